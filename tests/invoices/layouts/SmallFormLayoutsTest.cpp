// The layouts of the pre-printed form "9050", 8.5 by 7 inches: answered
// "Form" they print the invoice's data alone onto the stock, answered
// "Preview" the form's own printing too; the run's PDF is named either way
// and its pages are the form's size. Golden dumps of both answers and the
// export lines; the other-charge line of a profit; one page per billing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/runtime/Procedures.h"
#include "tests/invoices/layouts/StandardLayoutFixture.h"

namespace kv::testing::standardlayouts {
namespace {

class SmallFormLayouts : public StandardLayoutTest {
protected:
  void SetUp() override {
    StandardLayoutTest::SetUp();
    CLEAR(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    SYS.InvoiceFormat = "9050";
    PUT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
};

TEST_F(SmallFormLayouts, ATradeInvoiceOnTheStockCarriesItsDataAloneAndAPreviewTheWholeForm) {
  addTradeInvoice(1, 1, "1001", DATE(7, 1, 2025), 20);
  addTradeInvoice(2, 2, "1002", DATE(7, 1, 2025), 0);
  std::filesystem::path pdf = pdfFolder / "Invoice ABC.pdf";
  for (bool preview : {false, true}) {
    SCOPED_TRACE(preview ? "Preview" : "Form");
    std::filesystem::remove(pdf);
    runAnswered("ART9050", preview);
    std::string pages = pagesShown();
    expectGoldenDump(preview ? "invoice-9050-trade-preview-pages.txt" : "invoice-9050-trade-form-pages.txt", pages);
    EXPECT_EQ(placeOf(user.keptPages, "invoice"), std::optional(std::pair{5448, 750})) << pages;
    EXPECT_EQ(placeOf(user.keptPages, "1001"), std::optional(std::pair{7500, 260})) << pages;
    for (const char* formsOwn : {"Larchmont Supply", "DATE", "NUMBER"}) {
      EXPECT_EQ(placeOf(user.keptPages, formsOwn).has_value(), preview) << formsOwn << "\n" << pages;
    }
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(pageCount(pdf.string()), 3);
    EXPECT_TRUE(contains(pdfInfo(pdf.string(), "Page size"), "612 x 504 pts"));
  }
  expectGoldenDump("invoice-9050-trade-export.txt", exportDumpOf());
}

// The other-charge line shows the profit of any invoice that has one, with
// its percent of the invoice without it; a percent of nothing is left out.
TEST_F(SmallFormLayouts, TheOtherChargeLineShowsAProfitWithItsPercent) {
  struct Case {
    const char* preTax;
    const char* profit;
    const char* caption;
    const char* amount;
    const char* total;
  };
  const Case cases[] = {{"1000.00", "100.00", "10.0% Profit:", "100.00", "1,100.00"},
                        {"0.00", "100.00", " Profit:", "100.00", "100.00"},
                        {"1000.00", "-100.00", "-10.0% Profit:", "-100.00", "900.00"},
                        {"1000.00", "0.00", "Other:", "0.00", "1,000.00"}};
  ULONG id = 0;
  for (const Case& c : cases) {
    ++id;
    addTradeInvoice(id, 1, ("100" + std::to_string(id)).c_str(), DATE(7, 1, 2025), 0);
    updateInvoice(id, [&] {
      ARIP.Tax1 = ARIP.Tax2 = ARIP.Tax3 = ARIP.Freight = 0;
      ARIP.PreTaxAmount = money(c.preTax);
      ARIP.Profit = money(c.profit);
    });
  }
  runAnswered("ART9050", false);
  ASSERT_EQ(user.keptPages.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.profit);
    std::vector<std::string> page{user.keptPages[i]};
    std::string shown = pageDumpOf(page);
    // The caption ends 30 inside its box; the amounts end 30 inside theirs.
    // The dump leaves out the blank that leads a caption without percent.
    std::string caption = c.caption[0] == ' ' ? c.caption + 1 : c.caption;
    EXPECT_TRUE(contains(shown, "y5344: [6782] " + caption + " [7656] " + c.amount + "\n"))
        << shown;
    EXPECT_TRUE(contains(shown, "Total: [7656] " + std::string(c.total) + "\n")) << shown;
    EXPECT_EQ(placeOf(page, c.caption).has_value(), true) << shown;
  }
}

TEST_F(SmallFormLayouts, EachBillingTakesItsOwnPageWithItsTotalInTheFooter) {
  addJob();
  addBilling(1, 2, "B-501");
  addBilling(2, 3, "B-502");
  updateInvoice(1, [] { ARIP.PriorRetention = money("4000.00"); });
  std::filesystem::path pdf = pdfFolder / "Billing ABC.pdf";
  for (bool preview : {false, true}) {
    SCOPED_TRACE(preview ? "Preview" : "Form");
    std::filesystem::remove(pdf);
    runAnswered("ARP9050", preview);
    std::string pages = pagesShown();
    expectGoldenDump(preview ? "invoice-9050-billing-preview-pages.txt" : "invoice-9050-billing-form-pages.txt",
                     pages);
    ASSERT_EQ(user.keptPages.size(), 2u);
    std::string progress = pageDumpOf({user.keptPages[0]});
    std::string retention = pageDumpOf({user.keptPages[1]});
    EXPECT_TRUE(contains(progress, "TOTAL THIS INVOICE: [7783] $13,500.00\n")) << progress;
    EXPECT_TRUE(contains(retention, "TOTAL THIS INVOICE: [7783] $5,000.00\n")) << retention;
    for (const char* shown : {"Prior Billings: [5719] 40.00% [7616] 40,000.00",
                              "Prior Retention: [5719] 10.00% [7616] 4,000.00", "[6677] x   55.00%",
                              "Less: 10.00% Retention: [7616] 1,500.00", "Net Billing: [7626] $13,500.00",
                              "Progress Billing for Job: J-100 - Harbour Mill"}) {
      EXPECT_TRUE(contains(progress, shown)) << shown << "\n" << progress;
    }
    EXPECT_TRUE(contains(retention, "Retention Billing for Job: J-100 - Harbour Mill")) << retention;
    EXPECT_EQ(contains(pages, "Larchmont Supply"), preview) << pages;
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_TRUE(contains(pdfInfo(pdf.string(), "Page size"), "612 x 504 pts"));
  }
  expectGoldenDump("invoice-9050-billing-export.txt", exportDumpOf());
}

}  // namespace
}  // namespace kv::testing::standardlayouts
