// The Brenlock firm's layouts on their own form: the trade invoice prints
// an exempt tax code beside "TAX" in place of the tax, which its total still
// adds, and its totals block at its fixed place with the invoice number on
// every page; the billing words its prior percents and its ladder.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/runtime/Procedures.h"
#include "tests/invoices/layouts/StandardLayoutFixture.h"

namespace kv::testing::standardlayouts {
namespace {

// Each test fills the print tables, runs one layout procedure and reads the result from
// user.keptPages, one entry per printed page.
class BrenlockLayouts : public StandardLayoutTest {
protected:
  void SetUp() override {
    StandardLayoutTest::SetUp();
    ThisThreadPrintRun().Heading.Phone = "Phone: 555-0100";
    ThisThreadPrintRun().Heading.Fax = "Fax: 555-0101";
  }

  // Loads the print row into the shared ARIP buffer by its record ID, lets the callback alter that
  // buffer and writes it back. The row must already exist, so call this after the add helpers. A
  // failed ASSERT leaves only this helper, and the calling test runs on.
  static void changeInvoice(ULONG id, const std::function<void()>& change) {
    ARIP.RecordID = id;
    GET(ARINVPRT, ARIP.KEYRECORDID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    change();
    PUT(ARINVPRT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // Dumps a single page, so a match cannot come from another invoice's page. The index counts from
  // 0 and at() throws past the end, hence the page count asserted before each use.
  std::string pageOf(std::size_t index) const { return pageDumpOf({user.keptPages.at(index)}); }
};

// Taxes 6.25 + 1.00 + 0.75 and freight 10.00 on 120.00 of lines.
TEST_F(BrenlockLayouts, AnExemptTaxCodePrintsBesideTaxAndTheTotalStillAddsTheTaxes) {
  addTradeInvoice(1, 1, "BR-101", DATE(7, 1, 2025), 1);
  addTradeInvoice(2, 2, "BR-102", DATE(7, 1, 2025), 0);
  changeInvoice(1, [] {
    ARIP.TaxCode = "Exempt";
    ARIP.WorkOrder = "WO-5";
    ARIP.PurchaseOrderID = "PO-42";
    ARIP.ShipTo1 = "Dock 3";
  });
  ASSERT_TRUE(CallProcedure("ARTBrenlock"));
  ASSERT_EQ(user.keptPages.size(), 2u) << pagesShown();
  std::string exempt = pageOf(0), taxed = pageOf(1);
  // The closing newline in the expected text proves that nothing follows on the row, so the code
  // stands there instead of the 8.00.
  EXPECT_TRUE(contains(exempt, "y9400: [5400] TAX [8170] Exempt\n")) << exempt;
  EXPECT_TRUE(contains(taxed, "y9400: [5400] TAX [8170] 8.00\n")) << taxed;
  // Both pages must reach 120.00 + 10.00 + 8.00 = 138.00, though only the second shows the 8.00.
  for (const std::string& page : {exempt, taxed}) {
    EXPECT_TRUE(contains(page, "y9000: [5400] SUBTOTAL [8170] 120.00\n")) << page;
    EXPECT_TRUE(contains(page, "y9200: [5400] FREIGHT [8170] 10.00\n")) << page;
    EXPECT_TRUE(contains(page, "y9600: [5400] TOTAL [8170] $138.00\n")) << page;
  }
  EXPECT_TRUE(contains(exempt, "y10000: [300] INVOICE # [1200] BR-101\n")) << exempt;
  EXPECT_TRUE(contains(exempt, "Dock 3")) << exempt;
  EXPECT_TRUE(contains(exempt, "WO-5")) << exempt;
  EXPECT_TRUE(contains(exempt, "PO-42")) << exempt;
  expectGoldenDump("invoice-brenlock-trade-pages.txt", pagesShown());
}

TEST_F(BrenlockLayouts, ABillingWordsItsPriorPercentsAndLadder) {
  addJob();
  addBilling(1, 2, "B-901");
  addBilling(2, 3, "B-902");
  changeInvoice(1, [] {
    // Against the 40,000.00 billed before, 4,000.00 gives the 10.00% expected below.
    ARIP.PriorRetention = money("4000.00");
    ARIP.WorkOrder = "WO-77";
  });
  ASSERT_TRUE(CallProcedure("ARPBrenlock"));
  ASSERT_EQ(user.keptPages.size(), 2u) << pagesShown();
  std::string progress = pageOf(0), retention = pageOf(1);
  // The figures hang together: 10% of 15,000.00 is 1,500.00, which leaves 13,500.00 net.
  for (const char* shown : {"Prior Billings: [5700] 40.00% [8070] 40,000.00",
                            "Prior Retention: [5700] 10.00% [8070] 4,000.00",
                            "Less:   10.00% Retention: [8070] 1,500.00", "Net Billing: [8070] 13,500.00",
                            "[8070] x   55.00%", "INVOICE # [1200] B-901", "[400] WO-77"}) {
    EXPECT_TRUE(contains(progress, shown)) << shown << "\n" << progress;
  }
  EXPECT_FALSE(contains(progress, "sales tax")) << progress;
  // The second billing was added with type 3, the retention kind, so it asks for the retained
  // amount.
  EXPECT_TRUE(contains(retention, "Please Remit the Following Retained Amount: [8070] $5,000.00")) << retention;
  expectGoldenDump("invoice-brenlock-billing-pages.txt", pagesShown());
}

}  // namespace
}  // namespace kv::testing::standardlayouts
