// The demo tour as `korvane demo` plays it without a display: the demo
// company made in a new home folder, then the clerk's day played on it by
// tools/demo-tour/run.sh. The PDF files it names must be there and show the
// day's figures (read back with pdftotext), and the company must hold what
// the day did: the invoice posted, the part payment applied, the customer's
// balance what the balance rule gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "receivables/CustomerBalance.h"
#include "receivables/InvoiceEntryAmounts.h"
#include "tests/support/PdfTestSupport.h"
#include "tests/support/InProcessDump.h"
#include "tests/support/KorvaneProgram.h"
#include "tests/support/TestEnvironment.h"

namespace kv::testing {
namespace DemoTourTestInternal {

namespace ts = kv::testsupport;

// The demo customer of the day, and what the tour enters for it.
constexpr ULONG customer = 10;
const char* const customerName = "Eastside Glass & Glazing";

Decimal money(const char* text) { return *Decimal::parse(text); }

// The invoice of the day: its lines (4 × 185.00 and 2 × 420.00 taxed, 6 ×
// 75.00 of labour not), with the tax of the customer's tax code, 6.625 %.
Decimal subtotal() { return money("740.00") + money("840.00") + money("450.00"); }
Decimal taxable() { return money("740.00") + money("840.00"); }
Decimal invoiceAmount() { return subtotal() + PercentOfAmount(taxable(), 6.625); }
Decimal payment() { return money("1000.00"); }

// Money as the reports print it: thousands separated, two places.
std::string printed(const Decimal& amount) { return CLIP(LEFT(FORMAT(amount, "@n-15.2"))); }

// The lines of a PDF file's text, each with its runs of blanks made one.
std::vector<std::string> pdfLines(const std::filesystem::path& pdf) {
  std::string text = pdftest::run("pdftotext -layout " + pdftest::shellQuoted(pdf.string()) + " -").output;
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::string flat;
    for (char c : line) {
      if (c == ' ' && (flat.empty() || flat.back() == ' ')) continue;
      flat += c;
    }
    while (!flat.empty() && flat.back() == ' ') flat.pop_back();
    lines.push_back(flat);
  }
  return lines;
}

// Whether some line holds every one of the texts.
bool aLineHolds(const std::vector<std::string>& lines, const std::vector<std::string>& texts) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
    return std::all_of(texts.begin(), texts.end(), [&](const std::string& t) { return line.find(t) != std::string::npos; });
  });
}

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

class DemoTour : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kv-tour-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    home = pattern;
    data = home / "demo-data";
  }
  void TearDown() override {
    CloseIdleConnections();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
  }

  // A run in the home folder with no display, as on a server.
  std::vector<std::pair<std::string, std::string>> headless() const {
    return {{"HOME", home.string()}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"KORVANE_TOUR_SCREENSHOTS", "0"}};
  }

  ts::ProgramRun tour() {
    return ts::RunSourceTreeProgram("tools/demo-tour/run.sh", home, {ts::korvaneProgram().string(), data.string()},
                                    headless());
  }

  std::vector<ts::DumpRow> dump(const std::string& label, const std::string& where) {
    ts::ProgramRun r = ts::DumpInProcess({label, "--data", data.string(), "--where", where});
    EXPECT_EQ(r.status, 0) << r.err;
    return ts::ParseDump(r.out);
  }

  std::filesystem::path home, data;
};

TEST_F(DemoTour, PlaysTheClerksDayAndNamesTheDocumentsThatShowIt) {
  ts::ProgramRun demo = ts::RunKorvane(home, {"demo", "--data", data.string()}, headless());
  ASSERT_EQ(demo.status, 0) << demo.out << demo.err;
  ts::ProgramRun r = tour();
  ASSERT_EQ(r.status, 0) << r.out << r.err;

  // The summary names each PDF file by its full path, and the company.
  std::filesystem::path tourFolder = data / "tour";
  std::filesystem::path invoicePdf = tourFolder / "Eastside Glass - Invoice.pdf";
  std::filesystem::path agingPdf = tourFolder / "Aging - All Customers.pdf";
  std::filesystem::path statementPdf = tourFolder / "Eastside Glass - Statement.pdf";
  for (const std::filesystem::path& pdf : {invoicePdf, agingPdf, statementPdf}) {
    EXPECT_NE(r.out.find(": " + pdf.string() + "\n"), std::string::npos) << pdf << "\n" << r.out;
    EXPECT_TRUE(std::filesystem::is_regular_file(pdf)) << pdf;
  }
  EXPECT_NE(r.out.find(" is in " + data.string() + "."), std::string::npos) << r.out;

  // The invoice shows its three lines and its totals.
  std::vector<std::string> invoice = pdfLines(invoicePdf);
  EXPECT_TRUE(aLineHolds(invoice, {customerName})) << joined(invoice);
  EXPECT_TRUE(aLineHolds(invoice, {"4 Tempered glass panel 36 x 72 185.00 740.00 T"})) << joined(invoice);
  EXPECT_TRUE(aLineHolds(invoice, {"2 Aluminum storefront frame 420.00 840.00 T"})) << joined(invoice);
  EXPECT_TRUE(aLineHolds(invoice, {"6 Installation labor, hours 75.00 450.00"})) << joined(invoice);
  EXPECT_TRUE(aLineHolds(invoice, {"SUBTOTAL: " + printed(subtotal())})) << joined(invoice);
  EXPECT_TRUE(aLineHolds(invoice, {"TAXABLE: " + printed(taxable())})) << joined(invoice);
  EXPECT_TRUE(aLineHolds(invoice, {"TOTAL: $" + printed(invoiceAmount())})) << joined(invoice);

  // The invoice is posted, with the payment applied to it.
  std::vector<ts::DumpRow> posted = dump("ARINV", "CustomerID = " + std::to_string(customer));
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0]["Posted"], "1");
  EXPECT_EQ(money(posted[0]["Amount"].c_str()), invoiceAmount());
  EXPECT_EQ(money(posted[0]["AmountReconciled"].c_str()), payment());
  EXPECT_EQ(posted[0]["PayStatusFlag"], "O");
  std::string invoiceNo = posted[0]["InvoiceNo"];
  std::vector<ts::DumpRow> receipts = dump("ARRCPT", "CustomerID = " + std::to_string(customer));
  ASSERT_EQ(receipts.size(), 1u);
  EXPECT_EQ(receipts[0]["Posted"], "1");
  EXPECT_EQ(money(receipts[0]["Amount"].c_str()), payment());
  EXPECT_EQ(receipts[0]["CheckNumber"], "4471");
  std::vector<ts::DumpRow> applied = dump("ARINVREC", "InvoiceID = " + posted[0]["InvoiceID"]);
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0]["ReceiptNumber"], receipts[0]["ReceiptNumber"]);
  EXPECT_EQ(money(applied[0]["AmountReceived"].c_str()), payment());
  EXPECT_EQ(money(applied[0]["DiscountTaken"].c_str()), Decimal());

  // The balance is what the invoice and the payment leave, as the balance
  // rule works it out from the posted files, and as the customer holds it.
  Decimal left = invoiceAmount() - payment();
  SetDataFolder(data.string());
  std::optional<ARValues> figures = CalcARValues(customer, 0);
  ASSERT_TRUE(figures.has_value());
  EXPECT_EQ(figures->balance, left);
  std::vector<ts::DumpRow> customers = dump("ARCUST", "CustomerID = " + std::to_string(customer));
  ASSERT_EQ(customers.size(), 1u);
  EXPECT_EQ(money(customers[0]["CurrentBalance"].c_str()), left);

  // The aging shows the invoice with what is left of it, as current.
  std::vector<std::string> aging = pdfLines(agingPdf);
  EXPECT_TRUE(aLineHolds(aging, {"(10) Eastside Glass", "Inv. " + invoiceNo, printed(left)})) << joined(aging);
  EXPECT_TRUE(aLineHolds(aging, {"Totals for (10) Eastside Glass & Glazing", "Total Amount Due: " + printed(left)}))
      << joined(aging);

  // The statement shows the invoice billed, the payment and the balance.
  std::vector<std::string> statement = pdfLines(statementPdf);
  EXPECT_TRUE(aLineHolds(statement, {customerName})) << joined(statement);
  EXPECT_TRUE(aLineHolds(statement, {invoiceNo + " ", printed(invoiceAmount()) + " 0.00 " + printed(payment()) + " " +
                                                          printed(left)}))
      << joined(statement);
  EXPECT_TRUE(aLineHolds(statement, {"$" + printed(left)})) << joined(statement);
}

// On a folder without the demo company the first step cannot go as its
// script says: the tour stops there, names the step, its script and its
// trace, and fails.
TEST_F(DemoTour, AStepThatDoesNotHoldStopsTheTourAndSaysWhich) {
  std::filesystem::create_directories(data);
  ts::ProgramRun r = tour();
  EXPECT_NE(r.status, 0) << r.out;
  EXPECT_NE(r.err.find("demo tour: the step \"Entering an invoice of three lines"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find((data / "tour" / "scripts" / "invoice-batch.script").string()), std::string::npos) << r.err;
  EXPECT_NE(r.err.find((data / "tour" / "invoice-batch.trace").string()), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("The day's documents:"), std::string::npos) << r.out;
}

}  // namespace DemoTourTestInternal
}  // namespace kv::testing
