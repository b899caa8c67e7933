// The recipients of one printed invoice's PDF: tagging a second candidate
// opens the subject and message, untagging closes them again; "Proceed"
// keeps the tagged rows, with none tagged it asks and mails nothing, and
// Cancel mails nothing.
#include <string>
#include <vector>

#include "invoices/printing/InvoiceRecipients.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/runtime/Globals.h"
#include "tests/invoices/entry/InvoiceFormFixture.h"
#include "tests/support/RecordedRun.h"

namespace kv::testing {
namespace {

// Opens the recipient window on three fixed candidates and checks which rows, subject, message and
// mail flag come back. The candidates and the mail text belong to the thread the procedure runs
// on, so a registered wrapper fills them there, calls the window and copies what it left into
// these variables. The scripts run that wrapper by name, and the assertions read the copies after
// the run has returned. Each run overwrites the copies.
std::vector<InvoiceRecipientRow> resultRows;
BYTE resultEmailMe = 0;
std::string resultSubject;
std::string resultBody;

// The first value of a row is its tag, so Main Person starts tagged and the other two do not.
// Everything is set before the call and copied after it within the same procedure, since both
// sides are state of this thread.
void runOnThreeCandidates() {
  ThisThreadInvoiceRecipients() = {{1, 2, "Main Person", "main@x.com", "Main Contact"},
                                   {0, 1, "Ann Lee", "ann@x.com", "Owner"},
                                   {0, 1, "Bob Roe", "bob@x.com", "Clerk"}};
  ThisThreadPrintRun().InvoiceEmailSubject = "Invoice 1001 from Lee & Roe";
  ThisThreadPrintRun().InvoiceEmailBody = "Please find the attached invoice.";
  // Starts at 1, so that a 0 afterwards can only have come from the run.
  EMAILME = 1;
  CallProcedure("ARInvoiceEmailSelect");
  resultRows = ThisThreadInvoiceRecipients();
  resultEmailMe = EMAILME;
  resultSubject = ThisThreadPrintRun().InvoiceEmailSubject;
  resultBody = ThisThreadPrintRun().InvoiceEmailBody;
}

// Registered while the program starts, before any test runs, so that RunRecorded finds the wrapper
// by its name.
const ProcedureRegistration threeCandidatesRegistration{"EmailSelectOfThreeCandidates", ProcedureKind::Exported,
                                                         &runOnThreeCandidates};

using ARInvoiceEmailSelectTest = InvoiceFormTest;

std::vector<std::string> addressesOf(const std::vector<InvoiceRecipientRow>& rows) {
  std::vector<std::string> addresses;
  for (const InvoiceRecipientRow& row : rows) addresses.push_back(row.Address);
  return addresses;
}

TEST_F(ARInvoiceEmailSelectTest, ASecondTaggedRowOpensTheMessageAndProceedKeepsTheTaggedRows) {
  // Tags go from one to two (Ann), back to one, and to two again (Bob), and the subject follows
  // each time. A click in column 2 highlights Bob without tagging him; column 1 does the tagging.
  // The gaps in the expected rows are real tab characters, which an editor must not turn into
  // spaces.
  testsupport::RecordedRun run = testsupport::RunRecorded("EmailSelectOfThreeCandidates", 0, R"S(
window "Select Email Recipient(s)"
expect row ?RECIPIENTLIST 1 "~Checkon.ico	Main Person	main@x.com	Main Contact"
expect row ?RECIPIENTLIST 2 "~Checkoff.ico	Ann Lee	ann@x.com	Owner"
expect hidden ?ESUBJECT
expect hidden ?EXPLANATION
select ?RECIPIENTLIST 2 column 1
expect visible ?ESUBJECT
expect visible ?SIGNATUREBLOCK
expect field ?ESUBJECT "Invoice 1001 from Lee & Roe"
select ?RECIPIENTLIST 2 column 1
expect hidden ?ESUBJECT
select ?RECIPIENTLIST 3 column 2
expect hidden ?ESUBJECT
expect row ?RECIPIENTLIST 3 "~Checkoff.ico"
select ?RECIPIENTLIST 3 column 1
expect visible ?EXPLANATION
type ?ESUBJECT "Your invoice"
press ?PROCEED
expect closed 1
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  // Ann was tagged and untagged, so she is dropped, and the rest keep the order of the list.
  EXPECT_EQ(addressesOf(resultRows), (std::vector<std::string>{"main@x.com", "bob@x.com"}));
  EXPECT_EQ(resultEmailMe, 1);
  EXPECT_EQ(resultSubject, "Your invoice");
  EXPECT_EQ(resultBody, "Please find the attached invoice.");
}

// The space bar tags the highlighted row and moves the highlight down.
TEST_F(ARInvoiceEmailSelectTest, TheSpaceBarTagsAndMovesDown) {
  testsupport::RecordedRun run = testsupport::RunRecorded("EmailSelectOfThreeCandidates", 0, R"S(
select ?RECIPIENTLIST 1
key Space
key Space
press ?PROCEED
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  EXPECT_EQ(addressesOf(resultRows), (std::vector<std::string>{"ann@x.com"}));
}

TEST_F(ARInvoiceEmailSelectTest, NothingTaggedAsksAndYesMailsNothingWhileNoKeepsTheWindow) {
  // Clicking the one tagged row leaves none. After No, the three rows are still listed. Yes ends
  // with closed 1, as a normal Proceed does, so a caller learns that nothing is to be mailed from
  // EMAILME and the empty list, not from how the window closed.
  testsupport::RecordedRun run = testsupport::RunRecorded("EmailSelectOfThreeCandidates", 0, R"S(
select ?RECIPIENTLIST 1 column 1
press ?PROCEED
expect message "Are you sure you wish to |proceed without emailing?"
answer "&No"
expect rows ?RECIPIENTLIST 3
press ?PROCEED
expect message "If no contacts are tagged"
answer "&Yes"
expect closed 1
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  EXPECT_TRUE(resultRows.empty());
  EXPECT_EQ(resultEmailMe, 0);
}

TEST_F(ARInvoiceEmailSelectTest, CancelMailsNothing) {
  // Two rows are tagged when ?CANCEL is pressed, so the 0 comes from cancelling and not from an
  // empty choice.
  testsupport::RecordedRun run = testsupport::RunRecorded("EmailSelectOfThreeCandidates", 0, R"S(
select ?RECIPIENTLIST 2 column 1
press ?CANCEL
expect closed 2
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  EXPECT_EQ(resultEmailMe, 0);
}

// Odd rows, from the first, take the list colour of the opening in every
// column; tagging a row leaves the shading where it was.
TEST_F(ARInvoiceEmailSelectTest, OddRowsTakeTheListColourOfTheOpening) {
  // Set before the window opens, because that is when the colour is taken.
  GLO.LISTBOXGREENBAR = 0xE0FFE0;
  testsupport::WatchedRun run = testsupport::RunWatched("EmailSelectOfThreeCandidates", 0, R"S(
select ?RECIPIENTLIST 2 column 1
press ?CANCEL
)S");
  // Put back before the checks, so that a failed ASSERT cannot leave the colour to later tests.
  GLO.LISTBOXGREENBAR = 0;
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  // Rows 1 and 3 are shaded; -1 marks row 2 as having no colour of its own, although it was the
  // row just tagged.
  EXPECT_EQ(run.rowBackgrounds("?RECIPIENTLIST"), (std::vector<long>{0xE0FFE0, -1, 0xE0FFE0}));
}

}  // namespace
}  // namespace kv::testing
