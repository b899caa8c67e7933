// The unit-price reports of job 300100 after one billing (line 020: 40
// units billed, 20 more now): the statement of work done to the customer
// and to each subcontractor, its real page numbers on a long job, and the
// subcontract payment voucher with its figures to date, paying only the
// subcontractor with current work, and the company logo on its heading.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "UnitPriceFixture.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/kits/ZunMisc.h"
#include "platform/pages/PageState.h"
#include "platform/runtime/Procedures.h"
#include "tests/support/FigureChecks.h"
#include "tests/support/ReportDumps.h"
#include "tests/frame/ReportFrameFixture.h"

namespace kv::testing {
namespace {

class UnitPriceReportsTest : public ReportFrameTest {
protected:
  void SetUp() override {
    ReportFrameTest::SetUp();
    clock::fixToday(DATE(1, 15, 2025));
    clock::fixNow(*clock::parseIsoTime("09:30"));
    for (File* f : {&JCHEADER, &JCPHASE, &JCCOST, &APVENDOR, &APBATCH, &SYSTEMS, &ARLIMITS, &USERDEF}) {
      CREATE(*f);
      ASSERT_EQ(f->access().Open(), 0) << ERROR();
    }
    CompanyName = "Redstone Builders";
    addRow(SYSTEMS, [] {
      SYS.CompanyName = "Redstone Builders";
      SYS.Address1 = "1200 Quarry Rd";
      SYS.City = "Austin";
      SYS.State = "TX";
      SYS.Zip = "78701";
    });
    AddUnitPriceJob();
    addRow(APVENDOR, [] {
      APV.VendorID = 8;
      APV.VendorName = "Lone Star Striping";
      APV.Address = "9 Depot St";
      APV.City = "Bastrop";
      APV.State = "TX";
      APV.Zip = "78602";
    });
    changeCostRecord("030", [] { JCC.VendorID = 8; });
    changeLine("010", [] {
      JCP.CURRENTQUANTITY = testsupport::money("3.00");
      JCP.CURRENTBILLED = testsupport::money("37.04");
    });
    changeLine("020", [] {
      JCP.PRIORQUANTITY = testsupport::money("40.00");
      JCP.PRIORBILLED = testsupport::money("1000.00");
      JCP.CURRENTQUANTITY = testsupport::money("20.00");
      JCP.CURRENTBILLED = testsupport::money("500.00");
    });
    addRow(ARLIMITS, [] {
      ARL.LimitID = 1;
      ARL.REPORT = UnitPriceOptionsName;
      ARL.DATETO = DATE(1, 10, 2025);
      ARL.TMBILLINGS = 1;
      SetAgreementTexts(ARL, "Sign below and return to us.", "Final quantities.");
    });
    JCH.JobID = "300100";
    GET(JCHEADER, JCH.KEYJOBID);
    JCH.AIACURRENTAPPDATE = DATE(1, 15, 2025);
    JCH.AIAStartDate = DATE(12, 16, 2024);
    JCH.AIAEndDate = DATE(1, 15, 2025);
    PUT(JCHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    REPORTFILTER = "300100";
  }

  void TearDown() override {
    GLOBALREPORTLIMIT = 0;
    clock::reset();
    ReportFrameTest::TearDown();
    for (File* f : File::all()) {
      f->relate().Kill();
      f->access().Kill();
      while (IsOpen(*f)) CLOSE(*f);
    }
  }

  template <class Change>
  static void changeLine(const char* phase, Change change) {
    CLEAR(JCPHASE);
    JCP.JOBID = "300100";
    JCP.PHASENUMBER = phase;
    SET(JCP.KEYJOBPHASE, JCP.KEYJOBPHASE);
    NEXT(JCPHASE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    change();
    PUT(JCPHASE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  template <class Change>
  static void changeCostRecord(const char* code, Change change) {
    CLEAR(JCCOST);
    JCC.RecordID = unitPriceCostKey("300100", code, 'S');
    GET(JCCOST, JCC.KEYRECORDID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    change();
    PUT(JCCOST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  std::string print(const char* procedure) {
    user.previewAnswer = PreviewAnswer::Close;
    EXPECT_TRUE(CallProcedure(procedure));
    return pageDumpOf(user.keptPages);
  }
};

TEST_F(UnitPriceReportsTest, TheCustomerStatementListsEveryLineWithItsTotals) {
  const std::string dump = print("PrintUPBilling");
  expectGoldenDump("PrintUPBilling-customer.txt", dump);
  EXPECT_NE(dump.find("Northgate Highway District"), std::string::npos);
  EXPECT_NE(dump.find("Totals:"), std::string::npos);
  // current 537.04 + prior 1,000.00 to date
  EXPECT_TRUE(testsupport::figureBeside(dump, "Totals:", "1,537.04"));
}

// Each subcontractor's statement has only its lines, starts on a page of
// its own and totals from nothing.
TEST_F(UnitPriceReportsTest, SubcontractorStatementsOnePerSubcontractor) {
  GLOBALREPORTLIMIT = 7777;
  const std::string dump = print("PrintUPBilling");
  expectGoldenDump("PrintUPBilling-subcontractors.txt", dump);
  EXPECT_NE(dump.find("p2 "), std::string::npos);
  EXPECT_EQ(dump.find("Excavation"), std::string::npos);
}

// A job of 60 lines runs over three pages, numbered as printed, and the
// totals are the sums of its lines.
TEST_F(UnitPriceReportsTest, ALongStatementNumbersItsPagesAsPrinted) {
  for (int i = 0; i < 57; ++i) {
    const std::string phase = "1" + std::to_string(100 + i);
    addUnitPriceLine(static_cast<USHORT>(10 + i), phase.c_str(), "Extra item", "1.0000", "10.00", "");
  }
  const std::string dump = print("PrintUPBilling");
  EXPECT_EQ(user.keptPages.size(), 3u);
  for (const char* footer : {"p1 y8100: [5000] Page: [5750] 1", "p2 y8100: [5000] Page: [5750] 2",
                             "p3 y8100: [5000] Page: [5750] 3"}) {
    EXPECT_NE(dump.find(footer), std::string::npos) << footer;
  }
  // 1,234.56 + 2,500.00 + 1,000.00 + 57 × 10.00 estimated; the prior,
  // current and to-date amounts of every page's lines, under the last page.
  EXPECT_NE(dump.find("p3 y"), std::string::npos);
  const std::size_t totals = dump.find("] Totals: ");
  ASSERT_NE(totals, std::string::npos);
  const std::size_t lineStart = dump.rfind('\n', totals) + 1;
  EXPECT_EQ(dump.substr(lineStart, dump.find('\n', totals) - lineStart).substr(0, 3), "p3 ");
  EXPECT_NE(dump.find("Totals: [4300] 5,304.56 [5700] 1,000.00 [7100] 537.04 [8500] 1,537.04"), std::string::npos);
}

TEST_F(UnitPriceReportsTest, TheVoucherPaysTheWorkToDateLessRetentionAndEarlierPayments) {
  const std::string dump = print("PrintUPSubVoucher");
  expectGoldenDump("PrintUPSubVoucher.txt", dump);
  const std::pair<const char*, const char*> figures[] = {
      {"Total Amount To Date", "1,500.00"}, {"Retention", "150.00"},        {"Retention", "10.0%"},
      {"Net Amount", "1,350.00"},           {"Previous Payents", "900.00"}, {"Amount Due This Estimate", "450.00"}};
  for (auto [caption, figure] : figures) EXPECT_TRUE(testsupport::figureBeside(dump, caption, figure));
  EXPECT_NE(dump.find("Sign below and return to us."), std::string::npos);
  EXPECT_EQ(dump.find("Lone Star Striping"), std::string::npos);
  EXPECT_EQ(CLIP(PDFFILENAME.view()), pdfFolder.string() + "\\Subcontract Payment Voucher.pdf");
}

// The pictures a page file draws: their left edges and heights, in
// thousandths of an inch from the page's corner.
std::vector<std::pair<int, int>> picturesOn(const std::string& file) {
  std::vector<std::pair<int, int>> found;
  pages::PageReadResult read = pages::readPageFile(file);
  if (!read) return found;
  pages::PageState state(*read.page);
  const double toThousandths = 1000.0 / read.page->unitsPerInch;
  for (const pages::PageRecordAt& record : read.page->records) {
    if (state.apply(record.record)) continue;
    if (const auto* picture = std::get_if<pages::StretchDib>(&record.record)) {
      const double top = state.pageY(picture->destination.top) * toThousandths;
      const double bottom = state.pageY(picture->destination.bottom) * toThousandths;
      found.emplace_back(static_cast<int>(std::lround(state.pageX(picture->destination.left) * toThousandths)),
                         static_cast<int>(std::lround(bottom - top)));
    }
  }
  return found;
}

// The logo of the company's invoice format, at its size and placement:
// beside the letterhead it stands 0.27 inch left of its place; above it,
// the company name goes under it; "N" prints none.
TEST_F(UnitPriceReportsTest, TheVoucherHeadingCarriesTheCompanyLogo) {
  struct Case {
    const char* placement;
    const char* textPosition;
    unsigned long percent;
    int height;       // 0: no logo
    int nameBelow;    // how far the company name moves down
  };
  CREATE(IMAGES);
  ASSERT_EQ(IMAGES.access().Open(), 0) << ERROR();
  SYS.InvoiceFormat = "UPB";
  PUT(SYSTEMS);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  int nameY = -1;
  for (const Case& c : {Case{"N", "", 100, 0, 0}, Case{"C", "", 150, 1275, 0}, Case{"C", "", 300, 850, 0},
                        Case{"C", "A", 100, 850, 950}}) {
    SCOPED_TRACE(std::string(c.placement) + c.textPosition + " " + std::to_string(c.percent));
    EMPTY(IMAGES);
    CLEAR(IMAGES);
    IMG.RECORDID = 1;
    IMG.Type = "ARInvoice";
    IMG.STRINGID = "UPB";
    IMG.FILENAME = (kv::testsupport::sourceDir() / "docs" / "screenshots" / "shipto-list.png").string();
    IMG.PLACEMENT = c.placement;
    IMG.TEXTPOSITION = c.textPosition;
    IMG.SCALE = c.percent;
    STOREIMAGEFILE();
    ADD(IMAGES);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    user.keptPages.clear();
    print("PrintUPSubVoucher");
    ASSERT_FALSE(user.keptPages.empty());
    const auto pictures = picturesOn(user.keptPages.front());
    const std::vector<pages::TextItem> names = itemsNamed(textOf({user.keptPages.front()}), "Redstone Builders");
    ASSERT_FALSE(names.empty());
    if (nameY < 0) nameY = names.front().y;  // where the name stands without a logo
    EXPECT_EQ(names.front().y - nameY, c.nameBelow);
    if (c.height == 0) {
      EXPECT_TRUE(pictures.empty());
      continue;
    }
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_NEAR(pictures.front().second, c.height, 2);
    if (*c.textPosition != 'A') {
      EXPECT_EQ(pictures.front().first, 500 + 2650 - 270);
    }
  }
}

}  // namespace
}  // namespace kv::testing
