// The layouts of the pre-printed form "9040", 8.5 by 7 inches: answered
// "Form" they print the invoice's data and the footer message alone onto
// the stock, answered "Preview" the form's own printing too. Golden dumps
// of both answers and the export lines; an invoice that runs onto a second
// page; the other-charge line of a profit; one page per billing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "frame/ApplyReportAppearance.h"
#include "platform/runtime/Procedures.h"
#include "tests/invoices/layouts/StandardLayoutFixture.h"

namespace kv::testing::standardlayouts {
namespace {

class Form9040Layouts : public StandardLayoutTest {
protected:
  void SetUp() override {
    StandardLayoutTest::SetUp();
    CLEAR(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    SYS.InvoiceFormat = "9040";
    PUT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    REPORTFOOTERMESSAGE = "Printed by Larchmont";
  }
  void TearDown() override {
    REPORTFOOTERMESSAGE = "";
    StandardLayoutTest::TearDown();
  }
};

TEST_F(Form9040Layouts, ATradeInvoiceOnTheStockCarriesItsDataAloneAndAPreviewTheWholeForm) {
  addTradeInvoice(1, 1, "1001", DATE(7, 1, 2025), 0);
  updateInvoice(1, [] {
    ARIP.PurchaseOrderID = "P-2026-0042";
    ARIP.Memo = "Thank you for the order";
    ARIP.ShipTo1 = "Dock 4";
  });
  std::filesystem::path pdf = pdfFolder / "Invoice ABC.pdf";
  for (bool preview : {false, true}) {
    SCOPED_TRACE(preview ? "Preview" : "Form");
    std::filesystem::remove(pdf);
    runAnswered("ART9040", preview);
    std::string pages = pagesShown();
    expectGoldenDump(preview ? "invoice-9040-trade-preview-pages.txt" : "invoice-9040-trade-form-pages.txt", pages);
    EXPECT_EQ(placeOf(user.keptPages, "1001"), std::optional(std::pair{5521, 500})) << pages;
    EXPECT_TRUE(placeOf(user.keptPages, "Printed by Larchmont").has_value()) << pages;
    // The purchase order's box holds ten places.
    EXPECT_TRUE(placeOf(user.keptPages, "P-2026-004").has_value()) << pages;
    EXPECT_FALSE(contains(pages, "P-2026-0042")) << pages;
    for (const char* formsOwn : {"Larchmont Supply", "SOLD TO", "Thank You", "invoice", "YOUR ORDER NUMBER"}) {
      EXPECT_EQ(placeOf(user.keptPages, formsOwn).has_value(), preview) << formsOwn << "\n" << pages;
    }
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(pageCount(pdf.string()), 1);
    EXPECT_TRUE(contains(pdfInfo(pdf.string(), "Page size"), "612 x 504 pts"));
  }
  expectGoldenDump("invoice-9040-trade-export.txt", exportDumpOf());
}

// The lines that overflow the item area go on under the repeated heading;
// the totals print once, in their box on the last page.
TEST_F(Form9040Layouts, AnInvoiceLongerThanTheItemAreaTakesTwoPagesWithTheTotalsOnTheLast) {
  addTradeInvoice(1, 1, "1001", DATE(7, 1, 2025), 20);
  runAnswered("ART9040", false);
  std::string pages = pagesShown();
  ASSERT_EQ(user.keptPages.size(), 2u) << pages;
  EXPECT_TRUE(contains(page(0), "[6490] Page [7054] 1 [7094] of [7250] 2")) << pages;
  EXPECT_TRUE(contains(page(1), "[6490] Page [7054] 2 [7094] of [7250] 2")) << pages;
  EXPECT_TRUE(contains(page(1), "p1 y500: [4969] Invoice #: [5521] 1001")) << pages;
  EXPECT_FALSE(contains(page(0), "Subtotal:")) << pages;
  // The caption's box starts at 5635 and is 1552 wide; its text ends 30
  // inside it.
  EXPECT_TRUE(contains(page(1), "p1 y5104: [7157] Subtotal: [8229] 120.00\n")) << pages;
}

// The trade form shows the past-due stamp by the rule every layout
// follows; an invoice's note prints over the item area of the page with
// its totals, and the next invoice starts a page numbered 1.
TEST_F(Form9040Layouts, ATradeInvoiceShowsThePastDueStampAndItsNoteBesideItsTotals) {
  addTradeInvoice(1, 1, "1001", DATE(5, 1, 2025), 0);
  addTradeInvoice(2, 1, "1002", DATE(7, 1, 2025), 0);
  ThisThreadPrintRun().PrintPastDueStamp = 1;
  ThisThreadPrintRun().InvoiceNotesQueue.push_back(PrintedInvoiceNote{"Call before delivery", 1});
  runAnswered("ART9040", false);
  std::string pages = pagesShown();
  ASSERT_EQ(user.keptPages.size(), 2u) << pages;
  EXPECT_TRUE(contains(page(0), "PAST DUE")) << pages;
  EXPECT_FALSE(contains(page(1), "PAST DUE")) << pages;
  EXPECT_TRUE(contains(page(0), "y4177: [1375] Call before delivery\n")) << pages;
  EXPECT_TRUE(contains(page(0), "y5104: [7157] Subtotal:")) << pages;
  EXPECT_FALSE(contains(page(1), "Call before delivery")) << pages;
  EXPECT_TRUE(contains(page(1), "[6490] Page [7054] 1 [7094] of [7250] 1")) << pages;
}

TEST_F(Form9040Layouts, AnExemptInvoiceShowsItsTaxCodeInPlaceOfTheTax) {
  addTradeInvoice(1, 1, "1001", DATE(7, 1, 2025), 0);
  updateInvoice(1, [] { ARIP.TaxCode = "EXEMPT"; });
  runAnswered("ART9040", false);
  std::string shown = pagesShown();
  EXPECT_TRUE(contains(shown, "[8136] EXEMPT\n")) << shown;
  EXPECT_FALSE(contains(shown, "[8229] 8.00\n")) << shown;
}

// The other-charge line carries the misc charge with the profit, so that
// the printed lines add up to the amount due; a percent of nothing is left
// out.
TEST_F(Form9040Layouts, TheOtherChargeLineCarriesTheMiscChargeWithTheProfit) {
  struct Case {
    const char* preTax;
    const char* misc;
    const char* profit;
    const char* caption;
    const char* amount;
    const char* total;
  };
  const Case cases[] = {{"1000.00", "50.00", "100.00", "9.5% Profit:", "150.00", "$1,150.00"},
                        {"0.00", "0.00", "100.00", "Profit:", "100.00", "$100.00"},
                        {"1000.00", "50.00", "0.00", "Other:", "50.00", "$1,050.00"}};
  ULONG id = 0;
  for (const Case& c : cases) {
    ++id;
    addTradeInvoice(id, 1, ("100" + std::to_string(id)).c_str(), DATE(7, 1, 2025), 0);
    updateInvoice(id, [&] {
      ARIP.Tax1 = ARIP.Tax2 = ARIP.Tax3 = ARIP.Freight = 0;
      ARIP.PreTaxAmount = money(c.preTax);
      ARIP.MiscCharge = money(c.misc);
      ARIP.Profit = money(c.profit);
    });
  }
  runAnswered("ART9040", false);
  ASSERT_EQ(user.keptPages.size(), std::size(cases));
  std::string exported = exportDumpOf();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.profit);
    std::string shown = page(i);
    // The caption stands a point above its amount, as on the form.
    EXPECT_TRUE(contains(shown, "y5416: [7157] " + std::string(c.caption) + "\n")) << shown;
    EXPECT_TRUE(contains(shown, "y5417: [8229] " + std::string(c.amount) + "\n")) << shown;
    EXPECT_TRUE(contains(shown, "y6042: [8226] " + std::string(c.total) + "\n")) << shown;
    EXPECT_TRUE(contains(exported, "|||Other:|" + std::string(c.amount) + "\n")) << exported;
  }
}

TEST_F(Form9040Layouts, EachBillingTakesItsOwnPageWithItsMemoAndTotalInTheFooter) {
  addJob();
  addBilling(1, 2, "B-501");
  addBilling(2, 2, "B-502");
  addBilling(3, 3, "B-503");
  updateInvoice(1, [] {
    ARIP.PriorRetention = money("4000.00");
    ARIP.Memo = "First draw";
  });
  updateInvoice(2, [] {
    ARIP.Memo = "Second draw";
    ARIP.GrossAmountThisInvoice = money("5000.00");
    ARIP.Retention = money("500.00");
  });
  ThisThreadPrintRun().InvoiceNotesQueue.push_back(PrintedInvoiceNote{"Call before delivery", 2});
  std::filesystem::path pdf = pdfFolder / "Billing ABC.pdf";
  for (bool preview : {false, true}) {
    SCOPED_TRACE(preview ? "Preview" : "Form");
    std::filesystem::remove(pdf);
    runAnswered("ARP9040", preview);
    std::string pages = pagesShown();
    expectGoldenDump(preview ? "invoice-9040-billing-preview-pages.txt" : "invoice-9040-billing-form-pages.txt",
                     pages);
    ASSERT_EQ(user.keptPages.size(), 3u);
    EXPECT_TRUE(contains(page(0), "First draw")) << pages;
    EXPECT_TRUE(contains(page(0), "y6053: [8220] $13,500.00\n")) << pages;
    EXPECT_TRUE(contains(page(0), "Net Billing: [7376] $13,500.00")) << pages;
    EXPECT_TRUE(contains(page(1), "Second draw")) << pages;
    EXPECT_TRUE(contains(page(1), "y6053: [8220] $4,500.00\n")) << pages;
    EXPECT_FALSE(contains(page(1), "First draw")) << pages;
    // The billing's note prints on the stock too.
    EXPECT_TRUE(contains(page(1), "Call before delivery")) << pages;
    EXPECT_FALSE(contains(page(0), "Call before delivery")) << pages;
    EXPECT_TRUE(contains(page(2), "Final Retention Billing")) << pages;
    EXPECT_TRUE(contains(page(2), "Please Remit the Following Retained Amount: [7386] $5,000.00")) << pages;
    EXPECT_EQ(contains(pages, "Larchmont Supply"), preview) << pages;
    EXPECT_EQ(contains(pages, "Printed by Larchmont"), preview) << pages;
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(pageCount(pdf.string()), 3);
    EXPECT_TRUE(contains(pdfInfo(pdf.string(), "Page size"), "612 x 504 pts"));
  }
  std::string exported = exportDumpOf();
  EXPECT_EQ(exported.rfind("||INVOICE\n", 0), 0u) << exported;
  EXPECT_TRUE(contains(exported, "|||Net Billing:||13,500.00\n")) << exported;
  EXPECT_TRUE(contains(exported, "||Final Retention Billing\n")) << exported;
  expectGoldenDump("invoice-9040-billing-export.txt", exportDumpOf());
}

}  // namespace
}  // namespace kv::testing::standardlayouts
