// The demo's batch on form "13006C" printed as a user prints it with the
// korvane program: "Invoice Printing Limits" over the tagged batch, numbers
// kept, the trade invoice through ART13006C and the two billings through
// ARP13006C into the PDF files asked for, read back with pdftotext. Every
// figure a page should show is worked out from the demo's own records.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "tests/invoices/entry/InvoiceFormFixture.h"
#include "tests/support/PdfTestSupport.h"

namespace kv::testing {
namespace DemoForm13006CBatchTestInternal {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string squeezed(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

Decimal amount(const std::string& dumped) { return *Decimal::parse(dumped); }

// An amount as the form prints it: "1,000.00", "$" before it when asked.
std::string printed(const Decimal& value, bool dollar = false) {
  std::string text = value.rounded(2).toString();
  std::string whole = text.substr(0, text.find('.'));
  for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) whole.insert(static_cast<std::size_t>(at), ",");
  return (dollar ? "$" : "") + whole + text.substr(text.find('.'));
}

class DemoForm13006CBatch : public InvoiceFormTest {
protected:
  static constexpr const char* Batch = "33";

  FormRun printBatch(const std::filesystem::path& trade, const std::filesystem::path& billing) {
    std::filesystem::path file = root / "script.txt";
    std::ofstream(file) << "global TAGQUE \"" << Batch << "\"\nglobal GLO:PRINTPREVIEW \"1\"\n"
                        << "window \"Invoice Printing Limits\"\nselect ?ASSIGNINVOICENUMBER 3\npress ?OK\n"
                        << "preview pdf\nfile \"" << trade.string() << "\"\nanswer 2\n"
                        << "preview pdf\nfile \"" << billing.string() << "\"\nanswer 2\nexpect closed 1\n";
    std::filesystem::path trace = root / "trace.jsonl";
    FormRun r = korvane({"run", "LimitPrintInvoices", "--data", data.string(), "--user", "ADM", "--today",
                         "2026-01-15", "--script", file.string(), "--trace", trace.string()});
    r.trace = kv::testsupport::ReadWholeFile(trace);
    return r;
  }

  DumpRow job(const std::string& id) { return dump("JCHEADER", "JCH:JobID = '" + id + "'").at(0); }
};

// The trade invoice prints its subtotal, the rates' sum with the taxes,
// freight and total; the progress billing its change orders, retainage and
// the amount due (gross less retainage plus tax); the retention billing the
// retainage now due in place of the contract summary. Each in the company's
// copies, numbers kept, rows cleared afterwards.
TEST_F(DemoForm13006CBatch, PrintsTheTradeInvoiceAndBothBillingsThroughTheFormsLayouts) {
  std::vector<DumpRow> invoices = dump("ARINVB", std::string("ARIB:BatchNo = '") + Batch + "'");
  std::vector<DumpRow> trades, billings;
  for (DumpRow& i : invoices) (i["TYPE"] == "0" || i["TYPE"] == "1" ? trades : billings).push_back(i);
  std::sort(billings.begin(), billings.end(), [](const DumpRow& a, const DumpRow& b) { return a.at("InvoiceNo") < b.at("InvoiceNo"); });
  // The batch is what the demo says it is: a trade invoice, a progress and a
  // retention billing, none on the jobs the billing form's checks use.
  ASSERT_EQ(trades.size(), 1u);
  ASSERT_EQ(billings.size(), 2u);
  ASSERT_EQ(billings[0]["TYPE"], "2");
  ASSERT_EQ(billings[1]["TYPE"], "3");
  for (DumpRow& i : invoices) EXPECT_TRUE(i["JobID"] != "100800" && i["JobID"] != "100900") << i["JobID"];
  EXPECT_EQ(dump("ARBATCH", std::string("ARB:BatchID = ") + Batch).at(0)["InvoiceFormat"], "13006C");
  std::size_t copies = std::max<std::size_t>(1, std::stoul(dump("SYSTEMS").at(0)["InvoiceCopies"]));

  std::filesystem::path tradePdf = root / "trade.pdf", billingPdf = root / "billing.pdf";
  FormRun r = printBatch(tradePdf, billingPdf);
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_TRUE(contains(r.trace, "ART13006C")) << r.trace;
  EXPECT_TRUE(contains(r.trace, "ARP13006C")) << r.trace;

  DumpRow& trade = trades[0];
  Decimal taxes = amount(trade["TAX1"]) + amount(trade["Tax2"]) + amount(trade["Tax3"]);
  Decimal rate = amount(trade["TAXRATE1"]) + amount(trade["TaxRate2"]) + amount(trade["TaxRate3"]);
  std::string rateText = rate.toString();
  if (rateText.find('.') == std::string::npos) rateText += ".";
  rateText.resize(rateText.find('.') + 5, '0');
  std::vector<std::string> tradePages = pdftest::pageTexts(tradePdf.string());
  ASSERT_EQ(tradePages.size(), copies) << r.trace;
  for (const std::string& text : tradePages) {
    std::string page = squeezed(text);
    for (const std::string& shown : std::vector<std::string>{
             "PAGE: 1 of 1", "SUBTOTAL: " + printed(amount(trade["PRETAXAMOUNT"])),
          "TAX (" + rateText + "%): " + printed(taxes), "FREIGHT: " + printed(amount(trade["FREIGHT"])),
          "TOTAL: " + printed(amount(trade["AMOUNT"]), true), trade["InvoiceNo"]}) {
      EXPECT_TRUE(contains(page, shown)) << shown << "\n" << page;
    }
  }

  std::vector<std::string> billingPages = pdftest::pageTexts(billingPdf.string());
  ASSERT_EQ(billingPages.size(), billings.size() * copies) << r.trace;
  DumpRow& progress = billings[0];
  DumpRow progressJob = job(progress["JobID"]);
  Decimal changeOrders = amount(progressJob["CurrentContract"]) - amount(progressJob["OriginalContract"]);
  Decimal due = amount(progress["AMOUNT"]) - amount(progress["RETENTION"]) + amount(progress["TAX1"]) +
                amount(progress["Tax2"]) + amount(progress["Tax3"]);
  for (std::size_t copy = 0; copy < copies; ++copy) {
    std::string page = squeezed(billingPages[copy]);
    for (const std::string& shown : std::vector<std::string>{
             "Change Orders: " + printed(changeOrders, true), "Less: Retainage: " + printed(amount(progress["RETENTION"]), true),
          "Amount Due This Request: " + printed(due, true), progressJob["JobName"]}) {
      EXPECT_TRUE(contains(page, shown)) << shown << "\n" << page;
    }
    EXPECT_FALSE(contains(page, "Retainage Now Due:")) << page;
  }
  DumpRow& retention = billings[1];
  for (std::size_t copy = 0; copy < copies; ++copy) {
    std::string page = squeezed(billingPages[copies + copy]);
    std::string shown = "Retainage Now Due: " + printed(amount(retention["AMOUNT"]), true);
    EXPECT_TRUE(contains(page, shown)) << shown << "\n" << page;
    EXPECT_TRUE(contains(page, job(retention["JobID"])["JobName"])) << page;
    EXPECT_FALSE(contains(page, "Amount Due This Request:")) << page;
  }

  for (DumpRow& i : invoices) {
    std::string where = "ARIB:InvoiceID=" + i["InvoiceID"];
    EXPECT_EQ(field("ARINVB", where, "InvoiceNo"), i["InvoiceNo"]) << where;
    EXPECT_EQ(field("ARINVB", where, "PrintFlag"), "1") << where;
  }
  EXPECT_TRUE(dump("ARINVPRT").empty());
  EXPECT_TRUE(dump("ARDETPRT").empty());
}

}  // namespace DemoForm13006CBatchTestInternal
}  // namespace kv::testing
