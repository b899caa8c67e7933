// The plain-paper layouts of form "13006PF": golden dumps of a trade
// invoice, a progress billing and a retention billing with their export
// lines, the Letter page of their PDF, and the billing figures and heading
// places that customers read off the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/invoices/layouts/StandardLayoutFixture.h"
#include "platform/runtime/Procedures.h"

namespace kv::testing::standardlayouts {
namespace {

class PlainFormLayouts : public StandardLayoutTest {
protected:
  // The billings' job has prior billings of 40,000.00 with 4,000.00
  // retained, so that both percents of the contract lines show.
  static void setPriorRetention(ULONG id, const char* amount) {
    ARIP.RecordID = id;
    GET(ARINVPRT, ARIP.KEYRECORDID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    ARIP.PriorRetention = money(amount);
    PUT(ARINVPRT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
};

TEST_F(PlainFormLayouts, ATradeInvoiceDrawsItsFormAndNumbersItsPages) {
  addTradeInvoice(1, 1, "1001", DATE(7, 1, 2025), 30);
  addTradeInvoice(2, 2, "1002", DATE(7, 1, 2025), 0);
  std::filesystem::path pdf = pdfFolder / "Invoice ABC.pdf";
  user.previewAnswer = PreviewAnswer::Email;
  ASSERT_TRUE(CallProcedure("ART13006Formatted"));
  std::string pages = pagesShown();
  expectGoldenDump("invoice-13006pf-trade-pages.txt", pages);
  expectGoldenDump("invoice-13006pf-trade-export.txt", exportDumpOf());
  EXPECT_EQ(placeOf(user.keptPages, "1001"), std::optional(std::pair{6260, 1354})) << pages;
  // The page count of the first invoice's two pages stands in place of
  // the placeholder beside "PAGE".
  EXPECT_EQ(placeOf(user.keptPages, "2"), std::optional(std::pair{7771, 4010})) << pages;
  EXPECT_FALSE(contains(pages, "?PP?"));
  for (const char* shown : {"p1 y550: [5400] INVOICE", "[4260] SHIP", "TAX (8.0000%):", "$138.00"}) {
    EXPECT_TRUE(contains(pages, shown)) << shown;
  }
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(pageCount(pdf.string()), 3);
  EXPECT_TRUE(contains(pdfInfo(pdf.string(), "Page size"), "612 x 792 pts"));
}

TEST_F(PlainFormLayouts, ABillingShowsItsPriorPercentsAndNetBillingAndARetentionBillingItsRemittance) {
  addJob();
  addBilling(1, 2, "B-501");
  addBilling(2, 3, "B-502");
  setPriorRetention(1, "4000.00");
  std::filesystem::path pdf = pdfFolder / "Billing ABC.pdf";
  user.previewAnswer = PreviewAnswer::Email;
  ASSERT_TRUE(CallProcedure("ARP13006Formatted"));
  std::string pages = pagesShown();
  expectGoldenDump("invoice-13006pf-billing-pages.txt", pages);
  std::string lines = exportDumpOf();
  expectGoldenDump("invoice-13006pf-billing-export.txt", lines);
  ASSERT_EQ(user.keptPages.size(), 2u);
  std::string progress = pageDumpOf({user.keptPages[0]});
  std::string retention = pageDumpOf({user.keptPages[1]});
  for (const char* shown : {"Prior Billings: [5344] 40.00% [7438] 40,000.00",
                            "Prior Retention: [5344] 10.00% [7438] 4,000.00", "[6406] x   55.00%",
                            "Less: 10.00% Retention: [7437] 1,500.00", "Net Billing: [7437] 13,500.00",
                            "[7927] $13,500.00"}) {
    EXPECT_TRUE(contains(progress, shown)) << shown << "\n" << progress;
  }
  EXPECT_FALSE(contains(progress, "Final Retention Billing"));
  for (const char* shown : {"Retention Billing for Job: J-100 - Harbour Mill",
                            "Please Remit the Following Retained Amount: [7438] $5,000.00", "Final Retention Billing"}) {
    EXPECT_TRUE(contains(retention, shown)) << shown << "\n" << retention;
  }
  EXPECT_FALSE(contains(retention, "Net Billing:"));
  EXPECT_TRUE(contains(lines, "|||Less: 10.00% Retention:||1,500.00\n")) << lines;
  EXPECT_TRUE(lines.find("||Final Retention Billing\n") != std::string::npos) << lines;
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_TRUE(contains(pdfInfo(pdf.string(), "Page size"), "612 x 792 pts"));
}

// A job whose current contract is 0 has no percent of it to print; prior
// billings of 0 have none to retain from.
TEST_F(PlainFormLayouts, APercentOfNothingIsLeftBlank) {
  addJob();
  JCH.CurrentContract = 0;
  PUT(JCHEADER);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  addBilling(1, 2, "B-501");
  ARIP.PriorBillings = 0;
  PUT(ARINVPRT);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  ASSERT_TRUE(CallProcedure("ARP13006Formatted"));
  std::string pages = pagesShown();
  EXPECT_TRUE(contains(pages, "[4573] Prior Billings: [7438] 0.00\n")) << pages;
  EXPECT_TRUE(contains(pages, "[4438] Prior Retention: [7438] 0.00\n")) << pages;
}

}  // namespace
}  // namespace kv::testing::standardlayouts
