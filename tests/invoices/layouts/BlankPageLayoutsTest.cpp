// The trade invoice on a blank page: a golden dump of its pages and export
// lines, the heading's captions that leave out a missing value, the
// retention and discount wording, the column heads of a draw invoice and
// of the ordinary one after it, and the description's width.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/runtime/Procedures.h"
#include "tests/invoices/layouts/StandardLayoutFixture.h"

namespace kv::testing::standardlayouts {
namespace {

class BlankPageLayouts : public StandardLayoutTest {
protected:
  void run() {
    reopenFiles();
    user.keptPages.clear();
    user.previewAnswer = PreviewAnswer::Email;
    ASSERT_TRUE(CallProcedure("ART66L"));
  }

  static void updateInvoice(ULONG id, const std::function<void()>& change) {
    reopenFiles();
    ARIP.RecordID = id;
    GET(ARINVPRT, ARIP.KEYRECORDID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    change();
    PUT(ARINVPRT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  std::string page(std::size_t n) const { return pageDumpOf({user.keptPages.at(n)}); }
};

TEST_F(BlankPageLayouts, ATradeInvoiceDrawsTheWholePageAndNumbersItsPages) {
  addTradeInvoice(1, 1, "1001", DATE(7, 1, 2025), 30);
  addTradeInvoice(2, 2, "1002", DATE(7, 1, 2025), 0);
  updateInvoice(1, [] { ARIP.SalesRep = "Dana Whitfield"; });
  std::filesystem::path pdf = pdfFolder / "Invoice ABC.pdf";
  run();
  std::string pages = pagesShown();
  expectGoldenDump("invoice-66l-trade-pages.txt", pages);
  expectGoldenDump("invoice-66l-trade-export.txt", exportDumpOf());
  EXPECT_EQ(placeOf(user.keptPages, "1001"), std::optional(std::pair{5563, 1042})) << pages;
  EXPECT_EQ(placeOf(user.keptPages, "INVOICE"), std::optional(std::pair{5396, 448})) << pages;
  EXPECT_TRUE(contains(page(0), "Page [7694] 1 [7734] of [7890] 2\n")) << page(0);
  EXPECT_TRUE(contains(page(2), "Page [7694] 1 [7734] of [7890] 1\n")) << page(2);
  // A caption without its value is left out.
  EXPECT_TRUE(contains(page(0), "Sales Rep:")) << page(0);
  EXPECT_FALSE(contains(page(2), "Sales Rep:")) << page(2);
  EXPECT_FALSE(contains(pages, "Cust Phone:"));
  EXPECT_FALSE(contains(pages, "SHIP TO:"));
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(pageCount(pdf.string()), 3);
  EXPECT_TRUE(contains(pdfInfo(pdf.string(), "Page size"), "612 x 792 pts"));
}

// The retention is worded from the amount retained, and the total then
// reads as what is due net of it; a discount is one sentence.
TEST_F(BlankPageLayouts, RetentionAndDiscountAreWordedFromTheirAmounts) {
  struct Case {
    const char* retention;
    REAL rate;
    const char* discount;
    std::vector<std::string> shown;
    std::vector<std::string> notShown;
  };
  const Case cases[] = {
      {"0.00", 10, "0.00", {"Total: [8189] $138.00"}, {"Retention", "Net Due:", "discount"}},
      {"150.00", 10, "0.00", {"10% Retention: [8193] 150.00", "Net Due: [8189] $-12.00"}, {"Total:"}},
      {"0.00", 0, "25.00", {"You may take a discount of $25.00 if paid in full by 03/01/26"}, {"Retention"}},
  };
  ULONG id = 0;
  for (const Case& c : cases) {
    ++id;
    addTradeInvoice(id, 1, ("100" + std::to_string(id)).c_str(), DATE(7, 1, 2025), 0);
    updateInvoice(id, [&] {
      ARIP.Retention = money(c.retention);
      ARIP.RetentionRate = c.rate;
      ARIP.Discount = money(c.discount);
      ARIP.DiscountExpires = DATE(3, 1, 2026);
    });
  }
  run();
  ASSERT_EQ(user.keptPages.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].retention);
    for (const std::string& text : cases[i].shown) EXPECT_TRUE(contains(page(i), text)) << text << "\n" << page(i);
    for (const std::string& text : cases[i].notShown) EXPECT_FALSE(contains(page(i), text)) << text << "\n" << page(i);
  }
  // The discount's date stays in the print row.
  reopenFiles();
  ARIP.RecordID = 1;
  GET(ARINVPRT, ARIP.KEYRECORDID);
  EXPECT_EQ(ARIP.DiscountExpires, DATE(3, 1, 2026));
}

// A draw invoice shows the draw columns' heads; the ordinary invoice after
// it gets the item columns' heads back.
TEST_F(BlankPageLayouts, AnOrdinaryInvoiceAfterADrawInvoiceHasTheItemHeadsAgain) {
  setCompanySwitch(&SYSTEMSRecord::PrintDrawInvoices, 1);
  addTradeInvoice(1, 1, "1001", DATE(7, 1, 2025), 1);
  addTradeInvoice(2, 2, "1002", DATE(7, 1, 2025), 1);
  updateInvoice(1, [] { ARIP.AIADraw = 1; });
  run();
  ASSERT_EQ(user.keptPages.size(), 2u);
  for (const char* head : {"Contract Amt", "Current %", "Prior %", "Total %"}) {
    EXPECT_TRUE(contains(page(0), head)) << head << "\n" << page(0);
    EXPECT_FALSE(contains(page(1), head)) << head << "\n" << page(1);
  }
  for (const char* head : {"Quantity", "Item ID", "Unit Price", "Unit Name"}) {
    EXPECT_FALSE(contains(page(0), head)) << head << "\n" << page(0);
    EXPECT_TRUE(contains(page(1), head)) << head << "\n" << page(1);
  }
  // The text line stands in the draw description's column.
  EXPECT_EQ(placeOf(user.keptPages, "Delivery note 1"), std::optional(std::pair{542, 4354})) << page(0);
}

// The description reaches over the price and unit columns a line leaves
// empty: a long one wraps only where the line has a price.
TEST_F(BlankPageLayouts, TheDescriptionTakesTheColumnsALineLeavesEmpty) {
  const std::string longText = "Crushed limestone base course, delivered and spread";
  addTradeInvoice(1, 1, "1001", DATE(7, 1, 2025), 0);
  addLine(1901, 1, {"1", "0", "0", 0});
  addLine(1902, 1, {"1", "12.00", "12.00", 0});
  for (ULONG record : {ULONG(1901), ULONG(1902)}) {
    ARDP.RecordID = record;
    GET(ARDETPRT, ARDP.KEYRECORDID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    ARDP.Description = longText;
    ARDP.UnitName = "";
    PUT(ARDETPRT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  run();
  int whole = 0;
  for (const pages::TextItem& item : textOf(user.keptPages)) {
    if (item.text == longText) ++whole;
  }
  EXPECT_EQ(whole, 1) << pagesShown();
}

// Billings follow each other on a page as far as they fit; a retention
// billing ends its page, and its note stands in its own band.
TEST_F(BlankPageLayouts, ARetentionBillingEndsItsPageAndCarriesItsNote) {
  addJob();
  addBilling(1, 2, "B-501");
  addBilling(2, 3, "B-502");
  addBilling(3, 2, "B-503");
  updateInvoice(1, [] { ARIP.PriorRetention = money("4000.00"); });
  ThisThreadPrintRun().InvoiceNotesQueue.push_back({.Text = "Final walk-through on the 14th", .InvoiceID = 2});
  std::filesystem::path pdf = pdfFolder / "Billing ABC.pdf";
  reopenFiles();
  user.previewAnswer = PreviewAnswer::Email;
  ASSERT_TRUE(CallProcedure("ARP66L"));
  std::string pages = pagesShown();
  expectGoldenDump("invoice-66l-billing-pages.txt", pages);
  expectGoldenDump("invoice-66l-billing-export.txt", exportDumpOf());
  ASSERT_EQ(user.keptPages.size(), 3u) << pages;
  EXPECT_TRUE(contains(page(0), "B-501")) << page(0);
  EXPECT_TRUE(contains(page(1), "B-502")) << page(1);
  EXPECT_FALSE(contains(page(1), "B-503")) << page(1);
  EXPECT_TRUE(contains(page(2), "B-503")) << page(2);
  for (const char* shown : {"Prior Billings: [6135] 40.00% [8189] 40,000.00", "Less: 10.00% Retention: [8189] 1,500.00",
                            "Amount Due This Invoice: [8199] $13,500.00"}) {
    EXPECT_TRUE(contains(page(0), shown)) << shown << "\n" << page(0);
  }
  EXPECT_TRUE(contains(page(1), "Final walk-through on the 14th")) << page(1);
  EXPECT_FALSE(contains(page(0) + page(2), "Final walk-through")) << pages;
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_TRUE(contains(pdfInfo(pdf.string(), "Page size"), "612 x 792 pts"));
}

}  // namespace
}  // namespace kv::testing::standardlayouts
