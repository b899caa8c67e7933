// A day on a copy of the demo company, each step a `korvane run` of the
// windows a clerk uses: a customer added with the form's defaults, a trade
// invoice of one taxable line for it entered and posted, and every sales
// tax report then run on a format without limits and exported. The
// invoice's tax reaches each report under the company's tax code.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/Decimal.h"
#include "reports/formats/FormatKinds.h"
#include "tests/support/DemoCompanyCopy.h"
#include "tests/support/InProcessDump.h"
#include "tests/support/InProcessRun.h"
#include "tests/support/KorvaneProgram.h"

namespace kv::testing {
namespace {

constexpr const char* Today = "2026-03-16";

class TaxOfANewCustomerTest : public ::testing::Test {
protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() / ("kv-newcustomertax-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    data = root / "data";
    std::filesystem::create_directories(root / "settings");
    kv::testsupport::CopyDemoCompany(data);
    SetDataFolder(data.string());
  }

  void TearDown() override {
    CloseIdleConnections();
    std::filesystem::remove_all(root);
  }

  // `korvane run` of the procedure with the script; the trace on failure.
  void play(const std::string& procedure, int request, const std::string& script) {
    std::filesystem::path file = root / "script.txt";
    std::ofstream(file) << script;
    CloseIdleConnections();
    testsupport::ProgramRun r = testsupport::KorvaneInProcess(
        root, {"--today", Today, "run", procedure, "--data", data.string(), "--user", "ADM", "--request",
               std::to_string(request), "--script", file.string(), "--trace", (root / "trace.jsonl").string()});
    ASSERT_EQ(r.status, 0) << procedure << ": " << r.err << testsupport::ReadWholeFile(root / "trace.jsonl");
  }

  // A tax format of the type that selects every posted invoice.
  void addFormat(ULONG id, const char* type) {
    OPEN(ARLIMITS);
    ARLIMITSRecord f{};
    TaxFormat t(f);
    t.Id() = id;
    t.Kind() = TaxReportKind;
    t.Title() = std::string("Everything ") + type;
    t.ReportType() = type;
    t.TradeInvoices() = 1;
    t.TimeAndMaterialBillings() = 1;
    t.ProgressBillings() = 1;
    f.ORIENTATION = "P";
    ARL = f;
    ADD(ARLIMITS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARLIMITS);
    CloseIdleConnections();
  }

  // The export lines of the format's report, tabs written as "|".
  std::vector<std::string> exportOf(const char* procedure, ULONG format) {
    std::filesystem::path lines = root / ("export-" + std::to_string(format) + ".txt");
    play(procedure, 0, "global REPORTFILTER \"" + std::to_string(format) + "\"\nwindow \"Generating Report\"\n"
                       "preview export\nfile \"" + lines.string() + "\"\n");
    std::vector<std::string> result;
    std::ifstream in(lines);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      for (char& c : line) c = c == '\t' ? '|' : c;
      result.push_back(line);
    }
    return result;
  }

  // The taxable amount and the tax of the code's line in the streamlined
  // report's export; zeros when the code has none.
  static std::pair<Decimal, Decimal> codeFigures(const std::vector<std::string>& lines, const std::string& code) {
    for (const std::string& line : lines) {
      if (line.rfind(code + "|", 0) != 0) continue;
      std::vector<std::string> fields;
      std::stringstream in(line);
      for (std::string field; std::getline(in, field, '|');) {
        std::erase(field, ',');
        fields.push_back(field);
      }
      if (fields.size() == 5) return {*Decimal::parse(fields[2]), *Decimal::parse(fields[4])};
    }
    return {};
  }

  static bool has(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::filesystem::path root;
  std::filesystem::path data;
};

TEST_F(TaxOfANewCustomerTest, AnInvoiceOfACustomerAddedWithTheDefaultsReachesEveryTaxReport) {
  addFormat(9901, "I");
  addFormat(9902, "S");
  addFormat(9903, "C");
  addFormat(9904, "R");
  std::pair<Decimal, Decimal> before = codeFigures(exportOf("PrintARTax", 9902), "TX-BEXA");
  play("UpdateARCust", 1, R"(window "Adding a Customer"
type ?ARC:CustomerName "Harbor Electric Supply"
press ?OK
close
expect closed 1
)");
  testsupport::ProgramRun customers = testsupport::DumpInProcess({"ARCUST", "--data", data.string(), "--where",
                                                                  "CustomerName = 'Harbor Electric Supply'"});
  std::vector<testsupport::DumpRow> added = testsupport::ParseDump(customers.out);
  ASSERT_EQ(added.size(), 1u) << customers.out << customers.err;
  EXPECT_EQ(added[0]["TaxCode"], "TX-BEXA");
  std::string id = added[0]["CustomerID"];

  play("BrowseARBatch", 0, R"(window "Accounts Receivable Invoices"
press ?INSERTBATCH
window "Adding an AR Invoice Batch"
type ?ARB:Description "Harbor Electric"
uncheck ?ARB:REINSERT
press ?OK
window "Accounts Receivable Invoices"
press ?INSERTINVOICE
window "Invoice Type"
press ?TRADE
window "Adding a Trade Invoice"
type ?ENTEREDCUSTOMER ")" + id + R"("
expect field ?LOCALCUSTOMERNAME "Harbor Electric Supply"
press ?INSERT:ARDETB
window "Adding a Line Item"
type ?ARDB:DESCRIPTION "Breaker panel"
type ?ARDB:QUANTITY "1"
type ?ARDB:UNITPRICE "100.00"
press ?OK
window "Adding a Trade Invoice"
expect field ?NETINVOICEAMOUNT "108.00"
press ?OK
window "Accounts Receivable Invoices"
press ?DASTAG
press ?POST
expect rows ?INVOICELIST 0
press ?CLOSE
)");

  // The summary lists the invoice under TX-BEXA with the state's and the
  // two local taxes; the streamlined report counts it under TX-BEXA; the
  // combined report and the register show its tax of 8.00.
  std::vector<std::string> summary = exportOf("PrintARTax", 9901);
  EXPECT_TRUE(has(summary, "Harbor Electric Supply|46502|03/16/26||108.00|0.00|100.00|6.25|1.00|0.75||"))
      << ::testing::PrintToString(summary);
  std::pair<Decimal, Decimal> after = codeFigures(exportOf("PrintARTax", 9902), "TX-BEXA");
  EXPECT_EQ(after.first.toString(2), (before.first + *Decimal::parse("100.00")).toString(2));
  EXPECT_EQ(after.second.toString(2), (before.second + *Decimal::parse("8.00")).toString(2));
  std::vector<std::string> combined = exportOf("PrintSalesAndUseTax", 9903);
  EXPECT_TRUE(has(combined, "|03/16/26|Harbor Electric Supply #46502|||||0.00|0.00|108.00|8.00|8.00"))
      << ::testing::PrintToString(combined);
  std::vector<std::string> register_ = exportOf("PrintARTax", 9904);
  EXPECT_TRUE(has(register_, "46502|03/16/26|Harbor Electric Supply|100.00|0.00|100.00|2.00|8.00|0.00|0.00|0.00|108.00|TX-BEXA"))
      << ::testing::PrintToString(register_);
}

}  // namespace
}  // namespace kv::testing
