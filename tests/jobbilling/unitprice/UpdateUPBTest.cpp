// The unit-price worksheet of job 300100 and its line form: quantities
// entered line after line with their amounts and the worksheet's totals,
// the options record made on first opening, the invoice run reached from
// the worksheet with the job saved first, the move to prior without an
// invoice, and a read-only user who may look but not write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "UnitPriceFixture.h"
#include "platform/ui/WindowGlobals.h"

namespace kv::testing {
namespace {

using testsupport::money;

const char* const OpenJob = R"S(fetch JCHEADER KEYJOBID "300100"
window "Unit Price Billing  (County Road 12 Resurfacing)"
)S";

class UpdateUPBTest : public UnitPriceFixture {
protected:
  void SetUp() override {
    UnitPriceFixture::SetUp();
    closeForTheWindow();
  }

  // `context` sets globals before the worksheet opens.
  testsupport::RecordedRun run(const std::string& script, int request = 2, const std::string& context = "") {
    closeForTheWindow();
    testsupport::RecordedRun r = testsupport::RunRecorded("UpdateUPB", request, context + OpenJob + script);
    closeForTheWindow();
    return r;
  }

  std::vector<ARLIMITSRecord> options() { return all(ARLIMITS, ARL); }
};

// OK in a line form opens the next line's at once; Cancel ends the chain.
TEST_F(UpdateUPBTest, QuantitiesAreEnteredLineAfterLineAndTheTotalsFollow) {
  testsupport::RecordedRun r = run(R"S(select ?LIST 1
press ?CHANGE
window "Changing a Billing Phase  (Excavation)"
type ?JCP:CURRENTQUANTITY "3"
expect field ?JCP:CURRENTBILLED "37.04"
press ?OK
window "Changing a Billing Phase  (Asphalt paving)"
type ?JCP:CURRENTQUANTITY "40"
expect field ?JCP:CURRENTBILLED "1,000.00"
press ?OK
window "Changing a Billing Phase  (Striping)"
press ?CANCEL
window "Unit Price Billing"
expect field ?TOTALCURRENTBILLED "1,037.04"
expect field ?TOTALESTIMATED "4,734.56"
expect field ?TOTALBILLEDTODATE "1,037.04"
expect row ?LIST 1 "010	Excavation	100.00	1,234.56	0.00	0.00	3.00	37.04	3.00	37.04	97.00	CY	12.35"
press ?OK
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(figures("010"), "0.00/0.00 3.00/37.04 0.00/0.00");
  EXPECT_EQ(figures("020"), "0.00/0.00 40.00/1000.00 0.00/0.00");
  EXPECT_EQ(figures("030"), "0.00/0.00 0.00/0.00 0.00/0.00");
}

// A line's current amount and the job's totals with it hold 13 whole
// digits: a quantity that would take one past it is refused by its name
// and limit and the quantity goes back to what it was; at the limit the
// line is saved.
TEST_F(UpdateUPBTest, AQuantityWhoseAmountCannotBeHeldIsRefused) {
  const char* limit = ", more than it can hold (at most 9,999,999,999,999.99).|The quantity was not changed.";
  struct Case {
    const char* quantity;  // of Excavation at 12.3456, once Asphalt paving bills 9,999,999,999,999.75
    std::string refusal;   // empty: taken
  };
  const Case cases[] = {
      {"1", std::string("The job's current billing would be 10,000,000,000,012.10") + limit},
      {"900000000000", std::string("Current Billing would be 11,111,040,000,000.00") + limit},
  };
  std::string steps = R"S(select ?LIST 2
press ?CHANGE
window "Changing a Billing Phase  (Asphalt paving)"
type ?JCP:CURRENTQUANTITY "399999999999.99"
press ?OK
window "Changing a Billing Phase  (Striping)"
press ?CANCEL
window "Unit Price Billing"
select ?LIST 1
press ?CHANGE
window "Changing a Billing Phase  (Excavation)"
)S";
  for (const Case& c : cases) {
    steps += std::string("type ?JCP:CURRENTQUANTITY \"") + c.quantity + "\"\nexpect message \"" + c.refusal +
             "\"\nanswer 1\nexpect field ?JCP:CURRENTBILLED \"0.00\"\n";
  }
  steps += R"S(press ?OK
window "Changing a Billing Phase  (Asphalt paving)"
press ?CANCEL
window "Unit Price Billing"
press ?OK
)S";
  testsupport::RecordedRun r = run(steps);
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(figures("010"), "0.00/0.00 0.00/0.00 0.00/0.00");
  EXPECT_EQ(figures("020"), "0.00/0.00 399999999999.99/9999999999999.75 0.00/0.00");
}

// The amounts' columns stand under the headings of their groups.
TEST_F(UpdateUPBTest, TheColumnsStandUnderTheirGroupsHeadings) {
  testsupport::RecordedRun r = run(R"S(expect heading ?LIST 1 "Item"
expect heading ?LIST 2 "Description"
expect heading ?LIST 3 "Estimated|Quantity"
expect heading ?LIST 4 "Estimated|Amount"
expect heading ?LIST 5 "Prior Billings|Quantity"
expect heading ?LIST 6 "Prior Billings|Amount"
expect heading ?LIST 7 "Current|Quantity"
expect heading ?LIST 8 "Current|Amount"
expect heading ?LIST 9 "Billed to Date|Quantity"
expect heading ?LIST 10 "Billed to Date|Amount"
expect heading ?LIST 11 "Remaining|Quantity"
expect heading ?LIST 12 "Unit|Name"
expect heading ?LIST 13 "Unit|Price"
press ?CANCEL
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

// Sent to a file, each amount column is named with its group.
TEST_F(UpdateUPBTest, TheLinesSentToAFileNameEachColumnWithItsGroup) {
  setCurrent("010", "3");
  const std::filesystem::path file = folder / "lines.csv";
  testsupport::RecordedRun r = run("press ?SENDTO\nwindow \"Send List Contents To\"\ntype ?LOC:FileName \"" +
                                   file.string() + "\"\npress ?OK\nwindow \"Unit Price Billing\"\npress ?CANCEL\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::ifstream in(file);
  std::string headings, first;
  std::getline(in, headings);
  std::getline(in, first);
  EXPECT_EQ(headings, "Item,Description,Estimated Quantity,Estimated Amount,Prior Billings Quantity,Prior Billings Amount,"
                      "Current Quantity,Current Amount,Billed to Date Quantity,Billed to Date Amount,Remaining Quantity,"
                      "Unit Name,Unit Price\r");
  EXPECT_EQ(first, "010,Excavation,100.00,\"1,234.56\",0.00,0.00,3.00,37.04,3.00,37.04,97.00,CY,12.35\r");
}

// At full height (OPENMAX) in a main window narrower than the worksheet,
// the worksheet is 40 narrower than the main window; in a wider one it
// keeps its width.
TEST_F(UpdateUPBTest, AtFullHeightTheWorksheetFitsANarrowMainWindow) {
  struct Case {
    const char* mainWidth;
    const char* size;
  };
  for (const Case& c : {Case{"580", "540 420"}, Case{"604", "604 420"}, Case{"1000", "604 420"}}) {
    testsupport::RecordedRun r = run(std::string("expect size ") + c.size + "\npress ?CANCEL\n", 2,
                                     std::string("global OPENMAX \"1\"\nglobal MAXHEIGHT \"420\"\nglobal MAINWIDTH \"") +
                                         c.mainWidth + "\"\n");
    EXPECT_EQ(r.result.status, 0) << c.mainWidth << ": " << r.result.failure;
  }
  OPENMAX = 0;
  MAXHEIGHT = 0;
  MAINWIDTH = 0;
}

// The list's right-click menu sends the list on as the Send To button does.
TEST_F(UpdateUPBTest, TheListsMenuSendsTheListOn) {
  testsupport::RecordedRun r = run(R"S(select ?LIST 1
rightclick ?LIST
popup "SendTo"
window "Send List Contents To"
close
window "Unit Price Billing"
rightclick ?LIST
popup 0
window "Unit Price Billing"
press ?CANCEL
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

// OK on the last line opens no further form; a line billed past its
// estimate shows a negative remaining quantity.
TEST_F(UpdateUPBTest, TheLastLinesOkEndsTheChain) {
  testsupport::RecordedRun r = run(R"S(select ?LIST 3
press ?CHANGE
window "Changing a Billing Phase  (Striping)"
type ?JCP:CURRENTQUANTITY "510"
press ?OK
window "Unit Price Billing"
expect row ?LIST 3 "-10.00"
press ?CANCEL
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(figures("030"), "0.00/0.00 510.00/1020.00 0.00/0.00");
}

// A company without the options record gets it at the first opening, with
// the two agreement texts, and keeps it when the worksheet is cancelled.
TEST_F(UpdateUPBTest, TheOptionsRecordIsMadeOnFirstOpening) {
  testsupport::RecordedRun r = run(R"S(select ?CURRENTTAB 2
expect field ?USERDEF1 "None"
expect field ?USERDEF3 "None"
press ?CANCEL
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  const std::vector<ARLIMITSRecord> made = options();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(CLIP(made[0].REPORT.view()), "Unit Price Billing");
  EXPECT_EQ(AgreementText(made[0], 1), DefaultFirstAgreementText());
  EXPECT_EQ(AgreementText(made[0], 2), DefaultSecondAgreementText());
  EXPECT_NE(DefaultSecondAgreementText().find("please  contact"), std::string::npos);
}

// The texts keep their leading blanks and their own halves of the record,
// and the drop lists store the number of the chosen caption.
TEST_F(UpdateUPBTest, OkKeepsTheAgreementTextsAndTheChosenCaptions) {
  OPEN(USERDEF);
  add(USERDEF, [] {
    USD.File = "JCHeader";
    USD.U1 = "County";
    USD.U2 = "Contract No.";
  });
  closeForTheWindow();
  testsupport::RecordedRun r = run(R"S(select ?CURRENTTAB 2
select ?USERDEF2 3
select ?ARL:TMBILLINGS 2
type ?MEMO1 "   Indented first text."
type ?MEMO2 "Second text."
press ?OK
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  const std::vector<ARLIMITSRecord> saved = options();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(AgreementText(saved[0], 1), "   Indented first text.");
  EXPECT_EQ(AgreementText(saved[0], 2), "Second text.");
  EXPECT_EQ(saved[0].PAYSTATUSREADY, 2);
  EXPECT_EQ(saved[0].PAYSTATUSOPEN, 0);
  EXPECT_EQ(saved[0].TMBILLINGS, 1);

  testsupport::RecordedRun again = run(R"S(select ?CURRENTTAB 2
expect field ?USERDEF2 "Contract No."
expect field ?MEMO1 "Indented first text."
press ?CANCEL
)S");
  ASSERT_EQ(again.result.status, 0) << again.result.failure;
}

// The run reads the job from file: the dates typed on the worksheet are
// saved before it opens.
TEST_F(UpdateUPBTest, GenerateSavesTheJobFirstAndBillsTheCurrentFigures) {
  setCurrent("010", "3");
  setCurrent("020", "40");
  testsupport::RecordedRun r = run(R"S(select ?CURRENTTAB 2
type ?JCH:AIAENDDATE "01/10/25"
press ?PROGRESSBILLING
expect message "Do you wish to create this |Accounts Receivable billing?"
answer 1
window "Create A/R and A/P Invoices"
type ?APBATCHID "2"
press ?OKBUTTON
answer 1
expect message "A Unit Price Billing has been created in AR Invoice Batch|# 3.  Also, an invoice has been created in AP Invoice|Batch #2."
answer 1
window "Unit Price Billing"
expect field ?TOTALCURRENTBILLED ""
expect field ?TOTALPRIORBILLED "1,037.04"
press ?CANCEL
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(all(ARINVB, ARIB).size(), 1u);
  EXPECT_EQ(figures("020"), "40.00/1000.00 0.00/0.00 40.00/1000.00");
  OPEN(JCHEADER);
  CLEAR(JCHEADER);
  JCH.JobID = "300100";
  GET(JCHEADER, JCH.KEYJOBID);
  EXPECT_EQ(static_cast<LONG>(JCH.AIAEndDate), static_cast<LONG>(DATE(1, 10, 2025)));
  EXPECT_EQ(static_cast<LONG>(JCH.AIACURRENTAPPDATE), static_cast<LONG>(DATE(1, 15, 2025)));
  CLOSE(JCHEADER);
}

// Without an invoice the lines with current figures move to prior; a line
// with nothing current keeps what its last billing moved.
TEST_F(UpdateUPBTest, MovingToPriorWithoutAnInvoiceMovesOnlyTheCurrentLines) {
  setCurrent("010", "3");
  OPEN(JCPHASE);
  CLEAR(JCPHASE);
  JCP.JOBID = "300100";
  JCP.PHASENUMBER = "030";
  SET(JCP.KEYJOBPHASE, JCP.KEYJOBPHASE);
  NEXT(JCPHASE);
  JCP.PRIORQUANTITY = money("5.00");
  JCP.PRIORBILLED = money("10.00");
  JCP.LASTQUANTITY = money("5.00");
  JCP.LASTBILLED = money("10.00");
  PUT(JCPHASE);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  closeForTheWindow();
  testsupport::RecordedRun r = run(R"S(press ?PROGRESSBILLING
answer 2
expect message "is not reversible"
answer 1
expect field ?TOTALPRIORBILLED "47.04"
press ?CANCEL
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(all(ARINVB, ARIB).empty());
  EXPECT_EQ(figures("010"), "3.00/37.04 0.00/0.00 3.00/37.04");
  EXPECT_EQ(figures("030"), "5.00/10.00 0.00/0.00 5.00/10.00");
}

// The statement prints what the window shows: the job is saved first. The
// vouchers print the agreement text as last saved, not as being edited;
// "&Both" prints the vouchers and then the subcontractors' statements.
TEST_F(UpdateUPBTest, PrintingSavesTheJobAndPrintsTheSavedAgreementText) {
  setCurrent("020", "40");
  testsupport::RecordedRun r = run(R"S(select ?CURRENTTAB 2
type ?JCH:AIASTARTDATE "12/16/24"
select ?ARL:TMBILLINGS 2
press ?OK
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  testsupport::RecordedRun printed = run(R"S(select ?CURRENTTAB 2
type ?JCH:AIAENDDATE "01/15/25"
type ?MEMO1 "Not saved yet."
press ?PRINTBILLING
preview close
press ?PRINTVOUCHERS
expect message "Indicate which of |these you wish to print."
answer 3
preview close
preview close
press ?CANCEL
)S");
  ASSERT_EQ(printed.result.status, 0) << printed.result.failure;
  const std::vector<std::string> previews = printed.of("preview");
  ASSERT_EQ(previews.size(), 3u);
  EXPECT_NE(previews[0].find("PrintUPBilling"), std::string::npos);
  EXPECT_NE(previews[1].find("PrintUPSubVoucher"), std::string::npos);
  EXPECT_NE(previews[2].find("PrintUPBilling"), std::string::npos);
  OPEN(JCHEADER);
  CLEAR(JCHEADER);
  JCH.JobID = "300100";
  GET(JCHEADER, JCH.KEYJOBID);
  EXPECT_EQ(static_cast<LONG>(JCH.AIAEndDate), static_cast<LONG>(DATE(1, 15, 2025)));
  CLOSE(JCHEADER);
  EXPECT_EQ(AgreementText(options().at(0), 1), DefaultFirstAgreementText());
}

// The statement and the invoice run read the job from file: a job that
// cannot be saved is told, and neither runs.
TEST_F(UpdateUPBTest, AJobThatCannotBeSavedStopsThePrintAndTheInvoiceRun) {
  setCurrent("010", "3");
  otherProgram("CREATE TRIGGER refuse BEFORE UPDATE ON JCHeader BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  testsupport::RecordedRun r = run(R"S(press ?PRINTBILLING
expect message "Saving JCHeader"
answer 1
press ?PROGRESSBILLING
expect message "Do you wish to create this |Accounts Receivable billing?"
answer 1
expect message "Saving JCHeader"
answer 1
window "Unit Price Billing"
press ?CANCEL
)S");
  EXPECT_NE(r.result.status, 0) << "a failed write fails the run";
  EXPECT_TRUE(r.of("preview").empty());
  for (const std::string& title : r.windows()) EXPECT_EQ(title.find("Create A/R and A/P Invoices"), std::string::npos);
  EXPECT_TRUE(all(ARINVB, ARIB).empty());
  EXPECT_EQ(figures("010"), "0.00/0.00 3.00/37.04 0.00/0.00");
}

// The worksheet's hand-off to the line form and the invoice run belongs to
// the thread that runs them: a worksheet on another thread starts clean.
TEST_F(UpdateUPBTest, TheHandOffIsEachThreadsOwn) {
  UnitPriceBillingState().EditNextLine = 1;
  UnitPriceBillingState().CUSTOMERID = 21;
  UnitPriceBillingState().APBATCHID = 2;
  UnitPriceHandOff other;
  std::thread([&] { other = UnitPriceBillingState(); }).join();
  EXPECT_EQ(other.EditNextLine, 0);
  EXPECT_EQ(other.CUSTOMERID, 0u);
  EXPECT_EQ(other.APBATCHID, 0);
  EXPECT_EQ(UnitPriceBillingState().CUSTOMERID, 21u);
}

TEST_F(UpdateUPBTest, AReadOnlyUserMayLookButNotWrite) {
  ARREADONLY = 1;
  testsupport::RecordedRun r = run(R"S(select ?LIST 1
press ?CHANGE
window "Changing a Billing Phase  (Excavation)"
type ?JCP:CURRENTQUANTITY "3"
press ?OK
expect message "has read only privileges"
answer 1
press ?CANCEL
window "Unit Price Billing"
press ?PROGRESSBILLING
expect message "has read only privileges"
answer 1
press ?OK
expect message "has read only privileges"
answer 1
select ?CURRENTTAB 2
type ?JCH:AIAENDDATE "01/10/25"
press ?PRINTBILLING
preview close
press ?CANCEL
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(figures("010"), "0.00/0.00 0.00/0.00 0.00/0.00");
  EXPECT_TRUE(options().empty());
  EXPECT_EQ(r.of("preview").size(), 1u) << "the statement prints what is on file";
  OPEN(JCHEADER);
  CLEAR(JCHEADER);
  JCH.JobID = "300100";
  GET(JCHEADER, JCH.KEYJOBID);
  EXPECT_EQ(static_cast<LONG>(JCH.AIAEndDate), 0) << "nothing saved";
  CLOSE(JCHEADER);
}

}  // namespace
}  // namespace kv::testing
