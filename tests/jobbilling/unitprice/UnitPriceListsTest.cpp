// The unit-price job list (its three boxes, the colours of its rows, the
// refusal of a job billed otherwise, the way into the worksheet, the record
// count) and the AP batch pick list (each batch's vouchers counted apart,
// "2" from "12").
#include <gtest/gtest.h>

#include <string>

#include "UnitPriceFixture.h"
#include "platform/ui/WindowGlobals.h"

namespace kv::testing {
namespace {

class UnitPriceListsTest : public UnitPriceFixture {
protected:
  void SetUp() override {
    UnitPriceFixture::SetUp();
    addJob("300200", "U", 0, 0);
    addJob("300300", "U", 1, 1);
    addJob("100100", "B", 1, 0);
    closeForTheWindow();
  }
  void TearDown() override {
    GLO.RECORDCOUNTS = 0;
    UnitPriceFixture::TearDown();
  }

  void addJob(const char* id, const char* type, BYTE active, BYTE closed) {
    addNumbered(JCHEADER, [&] {
      JCH.JobID = id;
      JCH.JobName = std::string("Job ") + id;
      JCH.BillingType = type;
      JCH.Active = active;
      JCH.Closed = closed;
    });
  }

  static testsupport::RecordedRun run(const std::string& procedure, int request, const std::string& script) {
    closeForTheWindow();
    testsupport::RecordedRun r = testsupport::RunRecorded(procedure, request, script);
    closeForTheWindow();
    return r;
  }
};

TEST_F(UnitPriceListsTest, TheBoxesChooseTheJobsListed) {
  testsupport::RecordedRun r = run("BrowseUPB", 0, R"S(window "Unit Price Billing Job Selection"
expect rows ?BROWSE:1 1
expect row ?BROWSE:1 1 "300100"
check ?SHOWINACTIVE
expect rows ?BROWSE:1 2
expect row ?BROWSE:1 2 "300200"
uncheck ?SHOWINACTIVE
check ?SHOWCLOSED
expect rows ?BROWSE:1 2
expect row ?BROWSE:1 2 "300300"
uncheck ?UPBONLY
expect rows ?BROWSE:1 3
expect row ?BROWSE:1 1 "100100"
check ?SHOWINACTIVE
expect rows ?BROWSE:1 4
press ?CLOSE
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

// A job of another billing type is gray (silver when highlighted), an
// inactive one green (bright green), a closed one red (light red); an
// active open unit-price job keeps the list's colours. The highlight keeps
// its own background; the odd rows have the green bar.
TEST_F(UnitPriceListsTest, EachRowsColoursSayWhatKindOfJobItIs) {
  testsupport::RecordedRun r = run("BrowseUPB", 0, R"S(global GLO:LISTBOXGREENBAR "14745568"
window "Unit Price Billing Job Selection"
uncheck ?UPBONLY
check ?SHOWINACTIVE
check ?SHOWCLOSED
expect rows ?BROWSE:1 4
expect row ?BROWSE:1 1 "100100"
expect colors ?BROWSE:1 1 "text=0x808080 selectedtext=0xC0C0C0 background=14745568 selectedbackground=default"
expect row ?BROWSE:1 2 "300100"
expect colors ?BROWSE:1 2 "text=default selectedtext=default background=default selectedbackground=default"
expect row ?BROWSE:1 3 "300200"
expect colors ?BROWSE:1 3 "text=0x008000 selectedtext=0x00FF00 background=14745568"
expect row ?BROWSE:1 4 "300300"
expect colors ?BROWSE:1 4 "text=0x0000FF selectedtext=0x8080FF background=default"
press ?CLOSE
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

TEST_F(UnitPriceListsTest, OnlyAUnitPriceJobOpensItsWorksheet) {
  testsupport::RecordedRun r = run("BrowseUPB", 0, R"S(window "Unit Price Billing Job Selection"
uncheck ?UPBONLY
select ?BROWSE:1 1
press ?CHANGE
expect message "This job is not currently set up for Unit Price Billings."
answer 1
select ?BROWSE:1 2
press ?CHANGE
window "Unit Price Billing  (County Road 12 Resurfacing)"
press ?CANCEL
window "Unit Price Billing Job Selection"
press ?CLOSE
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(r.messages().front(), "Not a Unit Price Billing Job!: This job is not currently set up for Unit Price "
                                  "Billings.  |In order to use this feature you must first edit the |'Billing "
                                  "Phases' tab in the Job Setup program.");
}

// The start view adds the keys typed up to a prefix of the job ID, shown
// in the locator; the locator itself hands the focus on to the list.
TEST_F(UnitPriceListsTest, KeysTypedInTheStartViewMakeAJobIDPrefix) {
  OPEN(JCHEADER);
  addJob("310500", "U", 1, 0);
  addJob("310700", "U", 1, 0);
  testsupport::RecordedRun r = run("BrowseUPB", 0, R"S(window "Unit Price Billing Job Selection"
focus ?JOBLOCATOR
key 3
key 1
key 0
key 7
expect field ?JOBLOCATOR "3107"
press ?CHANGE
window "(Job 310700)"
press ?CANCEL
window "Unit Price Billing Job Selection"
check ?SHOWINACTIVE
expect field ?JOBLOCATOR ""
key 3
key 1
expect field ?JOBLOCATOR ""
press ?CLOSE
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

// At full height the list opens MAXHEIGHT high; its width stays, whatever
// the main window's.
TEST_F(UnitPriceListsTest, AtFullHeightTheListOpensMaxHeightHigh) {
  testsupport::RecordedRun r = run("BrowseUPB", 0, R"S(global OPENMAX "1"
global MAXHEIGHT "420"
global MAINWIDTH "300"
window "Unit Price Billing Job Selection"
expect size 360 420
press ?CLOSE
)S");
  OPENMAX = 0;
  MAXHEIGHT = 0;
  MAINWIDTH = 0;
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

TEST_F(UnitPriceListsTest, TheRecordCountSaysRecordForOne) {
  GLO.RECORDCOUNTS = 1;
  testsupport::RecordedRun r = run("BrowseUPB", 0, R"S(window "Unit Price Billing Job Selection"
expect field ?LOC:RECORDCOUNTDISPLAY "1 Record"
check ?SHOWINACTIVE
expect field ?LOC:RECORDCOUNTDISPLAY "2 Records"
press ?CLOSE
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

TEST_F(UnitPriceListsTest, TheAPBatchListCountsEachBatchsVouchersApart) {
  OPEN(APBATCH);
  add(APBATCH, [] {
    APB.BATCHID = 12;
    APB.DESCRIPTION = "Paving subs";
  });
  add(APBATCH, [] {
    APB.BATCHID = 20;
    APB.DESCRIPTION = "Empty";
  });
  OPEN(APINVB);
  for (const char* batch : {"2", "12", "2", "12", "12"}) {
    addNumbered(APINVB, [&] { APIB.BatchNo = batch; });
  }
  closeForTheWindow();
  testsupport::RecordedRun r = run("SelectUPBAPBatch", 4, R"S(window "Select an Invoice Batch"
expect rows ?BROWSE:1 3
expect row ?BROWSE:1 1 "2	Subcontracts	2"
expect row ?BROWSE:1 2 "12	Paving subs	3"
expect row ?BROWSE:1 3 "20	Empty	0"
expect bold ?BROWSE:1 2
expect regular ?BROWSE:1 3
select ?BROWSE:1 2
press ?SELECT:2
expect closed 1
expect value APB:BATCHID "12"
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

}  // namespace
}  // namespace kv::testing
