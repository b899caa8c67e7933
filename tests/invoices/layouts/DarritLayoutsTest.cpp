// The Darrit firm's layouts on their own form: the trade invoice takes the
// job's salesman, purchase order and tax sentence (keeping the invoice's own
// purchase order when the job has none), prints its total at the form's
// fixed place and never a text line's amount; the billing words its prior
// percents, its retention caption and its net billing. Neither offers an
// export, and an empty preview is told with the report's own notice.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "invoices/layouts/FirmLayouts.h"
#include "platform/runtime/Procedures.h"
#include "tests/invoices/layouts/StandardLayoutFixture.h"

namespace kv::testing::standardlayouts {
namespace {

class DarritLayouts : public StandardLayoutTest {
protected:
  void SetUp() override {
    StandardLayoutTest::SetUp();
    PrintRun& road = ThisThreadPrintRun();
    road.Heading.Lines[2] = "Warehouse 4";
    road.Heading.Phone = "Phone: 555-0100";
    road.Heading.Fax = "Fax: 555-0101";
  }

  static void addDarritJob(ULONG record, const char* id, const char* salesman, const char* order, const char* taxField) {
    CLEAR(JCHEADER);
    JCH.RecordID = record;
    JCH.JobID = id;
    JCH.JobName = "Harbour Mill";
    JCH.Salesman = salesman;
    JCH.UD1 = order;
    JCH.UD5 = taxField;
    JCH.OriginalContract = money("100000.00");
    JCH.CurrentContract = money("110000.00");
    ADD(JCHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static void changeInvoice(ULONG id, const std::function<void()>& change) {
    ARIP.RecordID = id;
    GET(ARINVPRT, ARIP.KEYRECORDID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    change();
    PUT(ARINVPRT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  std::string pageOf(std::size_t index) const { return pageDumpOf({user.keptPages.at(index)}); }
};

// One invoice per case, in key order: the job decides the salesperson, the
// customer purchase order (cut to its 15 places) and the tax sentence; an
// invoice without a job, or of a job without an order of its own, keeps
// the invoice's purchase order.
TEST_F(DarritLayouts, ATradeInvoiceTakesItsJobsSalesmanOrderAndTaxSentence) {
  struct Case {
    const char* job;  // "" no job
    const char* salesman;
    const char* jobOrder;
    const char* taxField;
    const char* ownOrder;
    const char* printedOrder;
    const char* taxText;
  };
  const Case cases[] = {
      {"", "", "", "", "PO-77", "PO-77", "Exclusive of any applicable sales tax."},
      {"J-200", "Rena Vogt", "WO-2025-000123-LONG", "Yes", "PO-78", "WO-2025-000123-", "Including any applicable sales tax."},
      {"J-300", "Omar Haddad", "", "no", "PO-79", "PO-79", "Exclusive of any applicable sales tax."},
      {"J-400", "Ida Brun", "  ", "YES  ", "PO-80", "PO-80", "Including any applicable sales tax."},
  };
  ULONG id = 0;
  for (const Case& c : cases) {
    ++id;
    if (c.job[0] != '\0') addDarritJob(id + 10, c.job, c.salesman, c.jobOrder, c.taxField);
    addTradeInvoice(id, 1, ("D-10" + std::to_string(id)).c_str(), DATE(7, 1, 2025), 0);
    changeInvoice(id, [&] {
      ARIP.JobID = c.job;
      ARIP.PurchaseOrderID = c.ownOrder;
    });
  }
  ASSERT_TRUE(CallProcedure("ARTDarrit"));
  ASSERT_EQ(user.keptPages.size(), std::size(cases)) << pagesShown();
  id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ownOrder);
    std::string page = pageOf(id++);
    EXPECT_TRUE(contains(page, std::string("] ") + c.printedOrder + "\n")) << page;
    EXPECT_TRUE(contains(page, c.taxText)) << page;
    if (c.salesman[0] != '\0') EXPECT_TRUE(contains(page, c.salesman)) << page;
  }
  // The invoice without a job prints no salesperson at all, and no
  // other invoice's.
  for (const char* name : {"Rena Vogt", "Omar Haddad", "Ida Brun"}) EXPECT_FALSE(contains(pageOf(0), name));
  expectGoldenDump("invoice-darrit-trade-pages.txt", pagesShown());
}

// The total stands in the form's box at its fixed place whatever the number
// of lines; a text line prints its text without an amount, a blank one a
// spacer; taxes, freight and the other charge add up, retention comes off.
TEST_F(DarritLayouts, TheTotalStandsAtItsFixedPlaceAndTextLinesCarryNoAmount) {
  addTradeInvoice(1, 1, "D-201", DATE(7, 1, 2025), 2);
  addLine(1100, 1, {"0", "0", "0", 0, " "});
  addTradeInvoice(2, 2, "D-202", DATE(7, 1, 2025), 0);
  changeInvoice(2, [] {
    ARIP.VATaxAmount = money("2.00");
    ARIP.MiscCharge = money("5.00");
    ARIP.Retention = money("12.00");
  });
  ASSERT_TRUE(CallProcedure("ARTDarrit"));
  ASSERT_EQ(user.keptPages.size(), 2u) << pagesShown();
  std::string first = pageOf(0), second = pageOf(1);
  // 120.00 + 8.00 + 10.00; 120.00 + 8.00 + 2.00 + 5.00 + 10.00 - 12.00.
  EXPECT_TRUE(contains(first, "y7200: [5400] TOTAL [8070] $138.00\n")) << first;
  EXPECT_TRUE(contains(second, "y7200: [5400] TOTAL [8070] $133.00\n")) << second;
  // Each text line is its text alone on its row, the blank one a spacer
  // row below them; the items keep their amounts.
  for (const char* row : {"y3900: [400] Gravel, per ton [8070] 100.00\n", "y4240: [400] Delivery note 1\n",
                          "y4380: [400] Delivery note 2\n"}) {
    EXPECT_TRUE(contains(first, row)) << row << "\n" << first;
  }
  EXPECT_FALSE(contains(pagesShown(), "Continued on next page.")) << pagesShown();
}

// The form's heading: the company's name, its first two lines joined, its
// third line and its phone and fax, the same on every invoice of a run.
TEST_F(DarritLayouts, EveryPageCarriesTheFirmsHeadingWithItsJoinedAddressLine) {
  addTradeInvoice(1, 1, "D-301", DATE(7, 1, 2025), 0);
  addTradeInvoice(2, 2, "D-302", DATE(7, 1, 2025), 0);
  ASSERT_TRUE(CallProcedure("ARTDarrit"));
  ASSERT_EQ(user.keptPages.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    std::vector<std::string> page{user.keptPages[i]};
    EXPECT_TRUE(placeOf(page, "12 Quarry Road Fenwick, OH 44101").has_value()) << pageOf(i);
    EXPECT_TRUE(placeOf(page, "Warehouse 4").has_value()) << pageOf(i);
    EXPECT_TRUE(placeOf(page, "Phone: 555-0100").has_value()) << pageOf(i);
    EXPECT_TRUE(placeOf(page, "Fax: 555-0101").has_value()) << pageOf(i);
    EXPECT_TRUE(placeOf(page, "THANK YOU FOR YOUR BUSINESS!").has_value()) << pageOf(i);
  }
}

TEST_F(DarritLayouts, TheLayoutsOfferNoExportAndWriteNoExportLines) {
  addJob();
  addTradeInvoice(1, 1, "D-401", DATE(7, 1, 2025), 1);
  addBilling(2, 2, "B-402");
  for (const char* layout : {"ARTDarrit", "ARPDarrit"}) {
    SCOPED_TRACE(layout);
    reopenFiles();
    user.previews.clear();
    ASSERT_TRUE(CallProcedure(layout));
    ASSERT_EQ(user.previews.size(), 1u);
    EXPECT_FALSE(user.previews[0].canExport);
    EXPECT_TRUE(user.previews[0].canPdf);
    EXPECT_TRUE(user.previews[0].canEmail);
    EXPECT_EQ(user.previews[0].procedure, layout);
    EXPECT_TRUE(exportLines().empty());
  }
}

TEST_F(DarritLayouts, AnEmptyPreviewIsToldWithTheReportsOwnNotice) {
  for (const char* layout : {"ARTDarrit", "ARPDarrit"}) {
    SCOPED_TRACE(layout);
    reopenFiles();
    user.messages.clear();
    ASSERT_TRUE(CallProcedure(layout));
    EXPECT_TRUE(user.previews.empty());
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].caption, "NOTE...");
    EXPECT_EQ(user.messages[0].text, "Nothing to Preview.");
  }
}

// The billing of a contract of 100,000.00 with 10,000.00 of change orders,
// 30,000.00 billed and 3,000.00 retained before, billing 25,000.00 less 10 %
// retention plus 150.00 of taxes, on a job whose prices include the tax.
TEST_F(DarritLayouts, ABillingWordsItsPriorPercentsRetentionCaptionAndNetBilling) {
  addDarritJob(1, "J-500", "Rena Vogt", "", "yes");
  addBilling(1, 2, "B-501");
  addBilling(2, 3, "B-502");
  for (ULONG id : {1u, 2u}) {
    changeInvoice(id, [] {
      ARIP.JobID = "J-500";
      ARIP.PriorBillings = money("30000.00");
      ARIP.PriorRetention = money("3000.00");
    });
  }
  changeInvoice(1, [] {
    ARIP.GrossAmountThisInvoice = money("25000.00");
    ARIP.CurrentTotalBilling = money("55000.00");
    ARIP.PercentBilled = 50;
    ARIP.RetentionRate = 10;
    ARIP.Retention = money("2500.00");
    ARIP.Tax1 = money("100.00");
    ARIP.Tax2 = money("50.00");
  });
  ASSERT_TRUE(CallProcedure("ARPDarrit"));
  ASSERT_EQ(user.keptPages.size(), 2u) << pagesShown();
  std::string progress = pageOf(0), retention = pageOf(1);
  for (const char* shown : {"Prior Billings: [5700] 27.27% [8070] 30,000.00",
                            "Prior Retention: [5700] 10.00% [8070] 3,000.00",
                            "Less:   10.00% Retention: [8070] 2,500.00", "Tax: [8070] 150.00",
                            "Net Billing: [8070] 22,650.00", "Change Orders: [3170] 10,000.00",
                            "Including any applicable sales tax.",
                            "Progress Billing for Job: J-500 - Harbour Mill"}) {
    EXPECT_TRUE(contains(progress, shown)) << shown << "\n" << progress;
  }
  EXPECT_TRUE(contains(retention, "Please Remit the Following Retained Amount: [8070] $5,000.00")) << retention;
  EXPECT_TRUE(contains(retention, "Retention Billing for Job: J-500 - Harbour Mill")) << retention;
  expectGoldenDump("invoice-darrit-billing-pages.txt", pagesShown());
}

// Percents of nothing stay blank rather than dividing by zero.
TEST_F(DarritLayouts, ABillingWithoutContractOrPriorBillingsLeavesItsPercentsBlank) {
  addJob();
  addBilling(1, 2, "B-601");
  changeInvoice(1, [] { ARIP.PriorBillings = 0; });
  reopenFiles();
  JCH.JobID = "J-100";
  GET(JCHEADER, JCH.KEYJOBID);
  JCH.CurrentContract = 0;
  PUT(JCHEADER);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  ASSERT_TRUE(CallProcedure("ARPDarrit"));
  std::string page = pagesShown();
  EXPECT_TRUE(contains(page, "Prior Billings: [8070] 0.00\n")) << page;
  EXPECT_TRUE(contains(page, "Prior Retention: [8070] 0.00\n")) << page;
  EXPECT_TRUE(contains(page, "Exclusive of any applicable sales tax.")) << page;
}

TEST(DarritTexts, TheTaxSentenceReadsTheJobsFieldInAnyCase) {
  struct Case {
    const char* field;
    bool including;
  };
  for (const Case& c : {Case{"YES", true}, Case{"yes", true}, Case{"Yes   ", true}, Case{"", false},
                        Case{"no", false}, Case{"YESS", false}, Case{" yes", false}}) {
    EXPECT_EQ(DarritTaxableText(c.field), c.including ? "Including any applicable sales tax."
                                                       : "Exclusive of any applicable sales tax.")
        << "'" << c.field << "'";
  }
}

TEST(DarritTexts, TheAddressLineJoinsTheFirstTwoLinesWithOneBlankWithinFiftyPlaces) {
  EXPECT_EQ(DarritAddressLine("12 Quarry Road     ", "Fenwick, OH 44101"), "12 Quarry Road Fenwick, OH 44101");
  EXPECT_EQ(DarritAddressLine("", "Fenwick"), " Fenwick");
  std::string joined = DarritAddressLine(std::string(40, 'a'), std::string(20, 'b'));
  EXPECT_EQ(joined, std::string(40, 'a') + " " + std::string(9, 'b'));
}

}  // namespace
}  // namespace kv::testing::standardlayouts
