// The demo's batch of invoices ready to print, printed as a user prints it
// with the korvane program: "Invoice Printing Limits" over the tagged batch,
// numbers given to the invoices with a blank number, by customer number,
// into a PDF read back with pdftotext. What each invoice should show is
// read from the demo itself: its invoices, the company's next number and
// its copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/invoices/entry/InvoiceFormFixture.h"
#include "tests/support/PdfTestSupport.h"

namespace kv::testing {
namespace DemoPrintBatchTestInternal {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A page's text with its runs of blanks made one.
std::string squeezed(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

// "2026-12-14" as the invoice prints a date: "12/14/26".
std::string printedDate(const std::string& dumped) {
  return dumped.substr(5, 2) + "/" + dumped.substr(8, 2) + "/" + dumped.substr(2, 2);
}

// "528.00" as the total prints: "$528.00", thousands grouped.
std::string printedTotal(const std::string& dumped) {
  std::string whole = dumped.substr(0, dumped.find('.'));
  for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) whole.insert(static_cast<std::size_t>(at), ",");
  return "$" + whole + dumped.substr(dumped.find('.'));
}

class DemoPrintBatch : public InvoiceFormTest {
protected:
  static constexpr const char* Batch = "32";

  FormRun printBatch(const std::filesystem::path& pdf, const std::string& firstNumber) {
    std::filesystem::path file = root / "script.txt";
    std::ofstream(file) << "global TAGQUE \"" << Batch << "\"\nglobal GLO:PRINTPREVIEW \"1\"\n"
                        << "window \"Invoice Printing Limits\"\n"
                        << "expect field ?INVOICENUMBER \"" << firstNumber << "\"\n"
                        << "select ?ASSIGNINVOICENUMBER 1\nselect ?INVOICESORT 3\npress ?OK\n"
                        << "preview pdf\nfile \"" << pdf.string() << "\"\nanswer 2\nexpect closed 1\n";
    std::filesystem::path trace = root / "trace.jsonl";
    FormRun r = korvane({"run", "LimitPrintInvoices", "--data", data.string(), "--user", "ADM", "--today",
                         "2026-01-15", "--script", file.string(), "--trace", trace.string()});
    r.trace = kv::testsupport::ReadWholeFile(trace);
    return r;
  }
};

// The blank-numbered invoices take the company's next numbers in the order
// they print (by customer number), the numbered one keeps its number, and
// the counter moves past the numbers given. Each invoice prints its copies
// with its number and total; the pre-paid one says what paid it, the others
// say nothing of payment.
TEST_F(DemoPrintBatch, PrintsWithNumbersForTheBlankOnesAndThePrepaidOneShownPaid) {
  std::vector<DumpRow> invoices = dump("ARINVB", std::string("ARIB:BatchNo = '") + Batch + "'");
  auto count = [&](auto test) { return std::count_if(invoices.begin(), invoices.end(), test); };
  // The batch is what the demo says it is.
  ASSERT_GT(count([](DumpRow& i) { return i["InvoiceNo"].empty() && i["PREPAID"] == "0"; }), 0);
  ASSERT_GT(count([](DumpRow& i) { return !i["InvoiceNo"].empty(); }), 0);
  ASSERT_GT(count([](DumpRow& i) { return i["PREPAID"] == "1" && !i["CheckNo"].empty(); }), 0);
  ASSERT_EQ(count([](DumpRow& i) { return i["PrintFlag"] != "0"; }), 0);

  DumpRow company = dump("SYSTEMS").at(0);
  ULONG next = static_cast<ULONG>(std::stoul(company["NextInvoiceNo"]));
  std::size_t copies = std::max<std::size_t>(1, std::stoul(company["InvoiceCopies"]));
  std::stable_sort(invoices.begin(), invoices.end(),
                   [](const DumpRow& a, const DumpRow& b) { return std::stoul(a.at("CustomerID")) < std::stoul(b.at("CustomerID")); });
  std::vector<std::string> numbers;
  ULONG given = next;
  for (DumpRow& i : invoices) numbers.push_back(i["InvoiceNo"].empty() ? std::to_string(given++) : i["InvoiceNo"]);

  std::filesystem::path pdf = root / "batch.pdf";
  std::string shownNext = std::to_string(next);
  if (shownNext.size() > 3) shownNext.insert(shownNext.size() - 3, ",");
  FormRun r = printBatch(pdf, shownNext);
  ASSERT_EQ(r.status, 0) << r.err << r.trace;

  for (std::size_t n = 0; n < invoices.size(); ++n) {
    std::string where = "ARIB:InvoiceID=" + invoices[n]["InvoiceID"];
    EXPECT_EQ(field("ARINVB", where, "InvoiceNo"), numbers[n]) << where;
    EXPECT_EQ(field("ARINVB", where, "PrintFlag"), "1") << where;
  }
  EXPECT_EQ(dump("SYSTEMS").at(0)["NextInvoiceNo"], std::to_string(given));
  EXPECT_TRUE(dump("ARINVPRT").empty());

  std::vector<std::string> pages = pdftest::pageTexts(pdf.string());
  ASSERT_EQ(pages.size(), invoices.size() * copies) << r.trace;
  for (std::size_t n = 0; n < invoices.size(); ++n) {
    DumpRow& invoice = invoices[n];
    bool prepaid = invoice["PREPAID"] == "1";
    std::string paid = prepaid ? "Paid " + printedDate(invoice["PAIDDATE"]) + " by Check #" + invoice["CheckNo"] : "";
    for (std::size_t copy = 0; copy < copies; ++copy) {
      std::string page = squeezed(pages[n * copies + copy]);
      EXPECT_TRUE(contains(page, "INVOICE NUMBER: " + numbers[n] + "\n")) << numbers[n] << "\n" << page;
      EXPECT_TRUE(contains(page, invoice["Description"])) << page;
      EXPECT_TRUE(contains(page, "TOTAL: " + printedTotal(invoice["AMOUNT"]))) << page;
      if (prepaid) {
        EXPECT_TRUE(contains(page, paid)) << paid << "\n" << page;
      } else {
        EXPECT_FALSE(contains(page, "Paid ")) << page;
      }
    }
  }
}

}  // namespace DemoPrintBatchTestInternal
}  // namespace kv::testing
