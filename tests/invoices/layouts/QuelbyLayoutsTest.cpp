// The Quelby firm's layouts on their own form: the trade invoice numbers
// each invoice's pages among themselves, prints an exempt tax code in place
// of the tax while still adding the taxes, offers its discount only when
// there is one, and names the job's project manager; the billing works out
// the work-completed date, the retainage and the prior billings.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "invoices/printing/InvoiceLayoutChoice.h"
#include "platform/dictionary/JCMANAGER.h"
#include "platform/dictionary/PREMP.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "tests/invoices/layouts/StandardLayoutFixture.h"

namespace kv::testing::standardlayouts {
namespace {

class QuelbyLayouts : public StandardLayoutTest {
protected:
  void SetUp() override {
    StandardLayoutTest::SetUp();
    for (File* f : {&JCMANAGER, &PREMP}) {
      CREATE(*f);
      OPEN(*f);
    }
  }
  void TearDown() override {
    for (File* f : {&JCMANAGER, &PREMP}) {
      f->relate().Kill();
      f->access().Kill();
      while (IsOpen(*f)) CLOSE(*f);
    }
    StandardLayoutTest::TearDown();
  }

  static void reopen() {
    reopenFiles();
    for (File* f : {&JCMANAGER, &PREMP}) {
      if (!IsOpen(*f)) OPEN(*f);
    }
  }

  static void addEmployee(ULONG id, const char* name) {
    CLEAR(PREMP);
    PRE.EmployeeID = id;
    PRE.FullName = name;
    ADD(PREMP);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static void addManager(ULONG record, const char* job, ULONG employee, const char* role) {
    CLEAR(JCMANAGER);
    JCM.RecordID = record;
    JCM.JobID = job;
    JCM.EmployeeID = employee;
    JCM.Role = role;
    ADD(JCMANAGER);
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

// The installation's "Custom" layouts are the Quelby firm's.
TEST_F(QuelbyLayouts, EachInvoiceNumbersItsOwnPagesFromOne) {
  addTradeInvoice(1, 1, "Q-101", DATE(7, 1, 2025), 0);
  for (ULONG line = 1; line <= 80; ++line) addLine(1100 + line, 1, {"1", "5.00", "5.00", 0});
  addTradeInvoice(2, 2, "Q-102", DATE(7, 1, 2025), 0);
  CustomerInvoiceLayout = "Quelby";
  bool ran = RunInvoiceLayout(InvoiceFormat{"Custom", "", ""}, true, ThisThreadPrintRun());
  CustomerInvoiceLayout = "";
  ASSERT_TRUE(ran);
  ASSERT_EQ(user.previews.size(), 1u);
  EXPECT_EQ(user.previews[0].procedure, "ARTQuelby");
  ASSERT_EQ(user.keptPages.size(), 4u) << pagesShown();
  EXPECT_TRUE(user.messages.empty()) << user.messages.front().text;
  const char* numbers[] = {"PAGE: [6300] Page [6620] 1 [6850] of [7020] 3", "PAGE: [6300] Page [6620] 2 [6850] of [7020] 3",
                           "PAGE: [6300] Page [6620] 3 [6850] of [7020] 3", "PAGE: [6300] Page [6620] 1 [6850] of [7020] 1"};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(contains(pageOf(i), numbers[i])) << pageOf(i);
  // The totals close the invoice's last page only.
  EXPECT_FALSE(contains(pageOf(0), "$138.00")) << pageOf(0);
  EXPECT_FALSE(contains(pageOf(1), "$138.00")) << pageOf(1);
  EXPECT_TRUE(contains(pageOf(2), "y10100: [5300] TOTAL: [8070] $138.00")) << pageOf(2);
  expectGoldenDump("invoice-quelby-trade-pages.txt", pageOf(2) + pageOf(3));
}

// Taxes 6.25 + 1.00 + 0.75 on every invoice: an exempt code in any case
// prints in the tax's place and the total still adds the taxes.
TEST_F(QuelbyLayouts, AnExemptTaxCodePrintsInPlaceOfTheTaxWhichTheTotalStillAdds) {
  const char* codes[] = {"Exempt", "EXEMPT    ", "exempt", "MN-STATE"};
  ULONG id = 0;
  for (const char* code : codes) {
    ++id;
    addTradeInvoice(id, 1, ("Q-20" + std::to_string(id)).c_str(), DATE(7, 1, 2025), 0);
    changeInvoice(id, [&] { ARIP.TaxCode = code; });
  }
  ASSERT_TRUE(CallProcedure("ARTQuelby"));
  ASSERT_EQ(user.keptPages.size(), std::size(codes));
  for (std::size_t i = 0; i < std::size(codes); ++i) {
    SCOPED_TRACE(codes[i]);
    std::string page = pageOf(i);
    bool exempt = i < 3;
    std::string taxRow = exempt ? "y9700: [5300] TAX: [8070] " : "y9700: [5300] TAX: [8070] 8.00\n";
    EXPECT_TRUE(contains(page, taxRow)) << page;
    if (exempt) EXPECT_TRUE(contains(page, std::string("] ") + CLIP(codes[i]) + "\n")) << page;
    EXPECT_EQ(contains(page, "] 8.00\n"), !exempt) << page;
    EXPECT_TRUE(contains(page, "TOTAL: [8070] $138.00")) << page;
  }
}

TEST_F(QuelbyLayouts, TheDiscountOfferPrintsOnlyWithADiscount) {
  addTradeInvoice(1, 1, "Q-301", DATE(7, 1, 2025), 0);
  addTradeInvoice(2, 1, "Q-302", DATE(7, 1, 2025), 0);
  changeInvoice(1, [] {
    ARIP.Discount = money("2.76");
    ARIP.DiscountExpires = DATE(6, 11, 2025);
  });
  changeInvoice(2, [] { ARIP.DiscountExpires = DATE(6, 11, 2025); });
  ASSERT_TRUE(CallProcedure("ARTQuelby"));
  ASSERT_EQ(user.keptPages.size(), 2u);
  EXPECT_TRUE(contains(pageOf(0), "y9500: [300] You may take a discount of: [3470] 2.76")) << pageOf(0);
  EXPECT_TRUE(contains(pageOf(0), "y9650: [300] If paid in full by: [3470] 06/11/25")) << pageOf(0);
  for (const char* offer : {"You may take a discount of:", "If paid in full by:", "06/11/25"}) {
    EXPECT_FALSE(contains(pageOf(1), offer)) << offer << "\n" << pageOf(1);
  }
}

// The last project manager row of the job names the manager; a job with
// none, or an invoice without a job, prints none (never the previous one's).
TEST_F(QuelbyLayouts, TheTradeInvoiceNamesTheJobsLastProjectManager) {
  addJob();
  CLEAR(JCHEADER);
  JCH.RecordID = 2;
  JCH.JobID = "J-200";
  ADD(JCHEADER);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  addEmployee(7, "Ada Lindqvist");
  addEmployee(8, "Bo Sandell");
  addEmployee(9, "Cy Marsh");
  addManager(1, "J-100", 7, "Project Manager");
  addManager(2, "J-100", 9, "Superintendent");
  addManager(3, "J-100", 8, "Project Manager");
  addManager(4, "J-200", 9, "Foreman");
  for (ULONG id : {1u, 2u, 3u}) addTradeInvoice(id, 1, ("Q-40" + std::to_string(id)).c_str(), DATE(7, 1, 2025), 0);
  changeInvoice(1, [] { ARIP.JobID = "J-100"; });
  changeInvoice(2, [] { ARIP.JobID = "J-200"; });
  ASSERT_TRUE(CallProcedure("ARTQuelby"));
  ASSERT_EQ(user.keptPages.size(), 3u);
  EXPECT_TRUE(contains(pageOf(0), "y2800: [400] TERMS: [1200] Net 30 [4300] PROJECT MANAGER: [5500] Bo Sandell\n")) << pageOf(0);
  for (std::size_t i : {1u, 2u}) {
    EXPECT_TRUE(contains(pageOf(i), "y2800: [400] TERMS: [1200] Net 30 [4300] PROJECT MANAGER:\n")) << pageOf(i);
  }
}

// A billing of 10 February 2028 (leap year) counts the work completed by
// 29 February; the retention billing of 31 December by that day. The first
// project manager row names the manager on billings.
TEST_F(QuelbyLayouts, ABillingCountsTheWorkCompletedByTheEndOfItsMonth) {
  addJob();
  addEmployee(7, "Ada Lindqvist");
  addEmployee(8, "Bo Sandell");
  addManager(1, "J-100", 7, "Project Manager");
  addManager(2, "J-100", 8, "Project Manager");
  addBilling(1, 2, "B-701");
  addBilling(2, 3, "B-702");
  changeInvoice(1, [] {
    ARIP.InvoiceDate = DATE(2, 10, 2028);
    ARIP.PriorRetention = money("4000.00");
    ARIP.Tax1 = money("150.00");
  });
  changeInvoice(2, [] {
    ARIP.InvoiceDate = DATE(12, 31, 2027);
    ARIP.PriorBillings = money("55000.00");
    ARIP.PriorRetention = money("5500.00");
    ARIP.Retention = 0;
  });
  ASSERT_TRUE(CallProcedure("ARPQuelby"));
  ASSERT_EQ(user.keptPages.size(), 2u) << pagesShown();
  std::string progress = pageOf(0), retention = pageOf(1);
  // Retainage 1,500.00 + 4,000.00; prior billings 40,000.00 - 4,000.00;
  // due 15,000.00 - 1,500.00 + 150.00 of tax.
  for (const char* shown : {"Work Completed By [4200] 02/29/28 [7870] $55,000.00",
                            "Less: Retainage: [7870] $5,500.00", "Less: Prior Billings: [7870] $36,000.00",
                            "Amount Due This Request: [7870] $13,650.00", "Change Orders: [7870] $5,000.00",
                            "Revised Contract Amount: [7870] $100,000.00", "[5800] Ada Lindqvist\n",
                            "Progress Billing for Job: J-100 - Harbour Mill"}) {
    EXPECT_TRUE(contains(progress, shown)) << shown << "\n" << progress;
  }
  for (const char* shown : {"Work Completed By [4200] 12/31/27 [7870] $55,000.00",
                            "Retainage Withheld: [7870] $5,500.00", "Retainage Now Due: [7870] $5,000.00",
                            "Retention Billing for Job: J-100 - Harbour Mill"}) {
    EXPECT_TRUE(contains(retention, shown)) << shown << "\n" << retention;
  }
  EXPECT_FALSE(contains(progress, "Bo Sandell")) << progress;
  expectGoldenDump("invoice-quelby-billing-pages.txt", pagesShown());
}

// A project manager whose employee record is gone prints blank.
TEST_F(QuelbyLayouts, AManagerWithoutAnEmployeeRecordPrintsBlank) {
  addJob();
  addManager(1, "J-100", 99, "Project Manager");
  addBilling(1, 2, "B-801");
  ASSERT_TRUE(CallProcedure("ARPQuelby"));
  EXPECT_TRUE(contains(pagesShown(), "y2800: [400] TERMS: [4300] PROJECT MANAGER:\n")) << pagesShown();
}

// With the company's currency pictures the firms' amounts due take the
// currency's picture, but the Quelby trade invoice keeps its dollar total,
// and the Darrit and Brenlock ladders keep their plain net billing.
TEST_F(QuelbyLayouts, TheCurrencyPictureShowsOnTheAmountsDueItIsMeantFor) {
  IniFile settings(root / "settings" / "zunar.INI");
  ASSERT_TRUE(settings.put("Currency", "Symbol", "EUR")) << settings.lastError();
  ASSERT_TRUE(settings.put("Currency", "Position", "After")) << settings.lastError();
  addJob();
  addTradeInvoice(1, 1, "T-1", DATE(7, 1, 2025), 0);
  addBilling(2, 2, "B-2");
  addBilling(3, 3, "B-3");
  setCompanySwitch(&SYSTEMSRecord::CurrencyPictures, 1);
  struct Case {
    const char* layout;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"ARTDarrit", {"TOTAL [8070] 138.00 EUR"}},
      {"ARTBrenlock", {"TOTAL [8170] 138.00 EUR"}},
      {"ARTQuelby", {"TOTAL: [8070] $138.00"}},
      {"ARPDarrit", {"Net Billing: [8070] 13,500.00\n", "[8070] 13,500.00 EUR", "Amount: [8070] 5,000.00 EUR"}},
      {"ARPBrenlock", {"Net Billing: [8070] 13,500.00\n", "[8070] 13,500.00 EUR", "Amount: [8070] 5,000.00 EUR"}},
      {"ARPQuelby", {"Revised Contract Amount: [7870] 100,000.00 EUR", "Request: [7870] 13,500.00 EUR",
                     "Retainage Now Due: [7870] 5,000.00 EUR", "TOTAL: [8070] 13,500.00 EUR"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    reopen();
    user.keptPages.clear();
    ASSERT_TRUE(CallProcedure(c.layout));
    std::string pages = pagesShown();
    for (const std::string& shown : c.shown) EXPECT_TRUE(contains(pages, shown)) << shown << "\n" << pages;
  }
}

}  // namespace
}  // namespace kv::testing::standardlayouts
