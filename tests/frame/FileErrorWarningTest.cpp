// Every case of the file-error messages: title, text, icon, buttons, the
// answer handed back and the cases that end the application.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "frame/FileErrorWarning.h"
#include "platform/data/FileErrors.h"
#include "platform/data/Halt.h"
#include "platform/runtime/Message.h"

namespace kv {
namespace {

// Stands in for the message box: it keeps what would have been shown and answers at once, so no
// test waits for a user.
class Recorder : public MessagePresenter {
public:
  int present(const MessageRequest& request) override {
    shown.push_back(request);
    // An answer of 0 presses the request's default button, so a table row can check that the
    // default leads to the right result.
    return answer ? answer : DefaultAnswer(request);
  }
  std::vector<MessageRequest> shown;
  int answer = 0;
};

constexpr std::string_view W = Icon::Exclamation;
constexpr std::string_view Q = Icon::Question;

// One row is one call: the error state before it, the message it must show, the button pressed,
// and then either the value handed back or the text the application ends with.
struct Case {
  int errorCase;
  const char* t1;
  const char* t2;
  // Rows whose message quotes no error use 0, which sets the error state to none before the call.
  int error;  // the runtime's error in place; 90: the driver's below
  const char* title;
  const char* text;
  std::string_view icon;
  int buttons;
  int defaultButton;
  int answer;                 // what the user presses (0: the default)
  // Often the button pressed, but not in cases 34, 35 and 36, which answer 0 although OK was
  // pressed. It is not compared in a row that has a halt text.
  int result;                 // what the call answers
  const char* halt;           // the application ends with this text, or nullptr
};

constexpr int OK = Button::OK;
constexpr int YES = Button::YES;
constexpr int NO = Button::NO;
constexpr int CANCEL = Button::CANCEL;
constexpr int RETRY = Button::RETRY;
// Buttons are single bits joined with OR, so a set of them fits the one buttons field and can be
// compared as a number.
constexpr int YESNO = YES | NO;
constexpr int YNC = YES | NO | CANCEL;

// A case has several rows where its outcome branches. Case 2 hands back YES but halts on NO; case
// 15 reports another station for errors 89 and 0 and gives the probable cause for 33; case 29
// speaks of the end for "Down" and of the beginning for "Up" or no text. Case 31 chooses its title
// and wording by "Put" or "Delete".
const Case cases[] = {
    {1, "ARInv", "", 47, "Invalid File",
     "Error: (Invalid Record Declaration (47)) accessing ARInv.  Press OK to end this application.", W, OK, OK, 0, 0,
     "Invalid File!"},
    {2, "ARInv", "", 46, "Invalid Key", "ARInv key file is invalid.  Do you want to rebuild the key?", Q, YESNO, YES,
     0, YES, nullptr},
    {2, "ARInv", "", 46, "Invalid Key", "ARInv key file is invalid.  Do you want to rebuild the key?", Q, YESNO, YES,
     NO, 0, "Invalid Key!"},
    {3, "ARInv", "", 5, "Key Rebuild Error",
     "Error: (Access Denied (5)) repairing key for ARInv.  Press OK to end this application.", W, OK, OK, 0, 0,
     "Error Rebuilding Key!"},
    {4, "ARInv", "", 2, "File Creation Error",
     "Error: (File Not Found (2)) creating ARInv.  Press OK to end this application.", W, OK, OK, 0, 0,
     "File Creation Error!"},
    {5, "ARInv", "", 5, "File Creation Error",
     "Error: (Access Denied (5)) opening created file:ARInv.  Press OK to end this application.", W, OK, OK, 0, 0,
     "File Creation Error!"},
    {6, "PrintARAging   ", "", 0, "Procedure not defined", "The Procedure PrintARAging has not been defined.", W, OK,
     OK, 0, OK, nullptr},
    {7, "", "", 35, "Record Read Error", "Unable to read keyed record.  Error: Record Not Found (35).  Insert Aborted",
     W, OK, OK, 0, OK, nullptr},
    {8, "Amount", "1000.00", 0, "Range Error", "The value of Amount must be lower than 1000.00.", W, OK, OK, 0, OK,
     nullptr},
    {9, "Amount", "0", 0, "Range Error", "The value of Amount must be higher than 0.", W, OK, OK, 0, OK, nullptr},
    {10, "Day", "1 and 31", 0, "Range Error", "The value of Day must be between 1 and 31.", W, OK, OK, 0, OK, nullptr},
    {11, "Tax Code", "ARTCode", 0, "Field Contents Error", "The value for Tax Code must be found in the ARTCode file.",
     W, OK, OK, 0, OK, nullptr},
    {12, "ARShipTo", "", 0, "Referential Integrity Update Error",
     "This record is referenced from the file ARShipTo.  Linking field(s) have been restricted from change and have "
     "been reset to original values.",
     W, OK, OK, 0, OK, nullptr},
    {13, "ARShipTo", "", 0, "Referential Integrity Delete Error",
     "This record is referenced from the file ARShipTo.  This record cannot be deleted while these references exist.",
     W, OK, OK, 0, OK, nullptr},
    {14, "", "", 40, "Record Insert Error",
     "An error was experienced during the update of record.  Error: Creates Duplicate Key (40).", W, OK, OK, 0, OK,
     nullptr},
    {15, "Record locked", "", 89, "Update Operation Error", "This record was changed by another station.", W, OK, OK,
     0, OK, nullptr},
    {15, "Record locked", "", 0, "Update Operation Error", "This record was changed by another station.", W, OK, OK,
     0, OK, nullptr},
    {15, "Record locked", "", 33, "Update Operation Error",
     "An error (Record Not Available (33)) was experienced when attempting to update a record from the file.  "
     "Probable Cause: Record locked.",
     W, OK, OK, 0, OK, nullptr},
    {16, "", "", 0, "Record Update Error",
     "An error was experienced changing this record.  Do you want to try to save again?", W, YNC, CANCEL, YES, YES,
     nullptr},
    {17, "ARCust", "", 33, "Delete Operation Error",
     "An error (Record Not Available (33)) was experienced when attempting to delete a record from the file ARCust.",
     W, OK, OK, 0, OK, nullptr},
    {18, "", "", 0, "Record Update Error",
     "An error was experienced deleting this record.  Do you want to try to save again?", W, YNC, CANCEL, 0, CANCEL,
     nullptr},
    {19, "", "", 0, "Invalid Request",
     "This procedure was called to insert a record, however inserts are not allowed for this procedure.  Press OK to "
     "return to the calling procedure",
     W, OK, OK, 0, OK, nullptr},
    {20, "", "", 0, "Invalid Request",
     "This procedure was called to change a record, however changes are not allowed for this procedure.  Press OK to "
     "return to the calling procedure",
     W, OK, OK, 0, OK, nullptr},
    {21, "", "", 0, "Invalid Request",
     "This procedure was called to delete a record, however deletions are not allowed for this procedure.  Press OK "
     "to return to the calling procedure",
     W, OK, OK, 0, OK, nullptr},
    {22, "ARInv", "", 2, "File Creation Not Allowed",
     "The File ARInv was not found, and creation of the file is not allowed.  Press OK to end this application.", W,
     OK, OK, 0, 0, "File Creation Error!"},
    {23, "", "", 0, "Update Cancelled", "Are you sure you want to cancel?", Q, YESNO, NO, 0, NO, nullptr},
    {24, "ARC:KEYCUSTOMERID", "", 40, "Duplicate Key Error",
     "Adding this record creates a duplicate entry for the key:ARC:KEYCUSTOMERID", W, OK, OK, 0, OK, nullptr},
    {25, "", "", 32, "Auto Increment Error",
     "Attempts to automatically number this record have failed.  Error: File Is Already Locked (32).", W,
     RETRY | CANCEL, CANCEL, RETRY, RETRY, nullptr},
    {26, "Import", "", 2, "File Load Error", "Import File Load Error.  Error: File Not Found (2).", W, OK, OK, 0, OK,
     nullptr},
    {27, "invoices", "", 0, "Cancel Request", "Are you certain you want to stop loading invoices?", Q,
     OK | CANCEL, CANCEL, 0, CANCEL, nullptr},
    {28, "Import", "", 0, "File Load Error", "Import File Load Error.  The file you've requested contains no text.", W,
     OK, OK, 0, OK, nullptr},
    {29, "Down", "", 0, "End of File Error",
     "The end of the viewed file was encountered.  Do you want to start again from the beginning?", Q, YESNO, YES, 0,
     YES, nullptr},
    {29, "", "", 0, "Beginning of File Error",
     "The beginning of the viewed file was encountered.  Do you want to start again from the end of the file?", Q,
     YESNO, YES, NO, NO, nullptr},
    {29, "Up", "", 0, "Beginning of File Error",
     "The beginning of the viewed file was encountered.  Do you want to start again from the end of the file?", Q,
     YESNO, YES, 0, YES, nullptr},
    {30, "ARInv", "", 5, "File Access Error", "File (ARInv) could not be opened.  Error: Access Denied (5).", W, OK, OK,
     0, OK, nullptr},
    {31, "Put", "ARInvB", 89, "Process PUT Error",
     "An error was experienced when making changes to the ARInvB file.  Error: Record Changed By Another Station (89)",
     W, OK, OK, 0, OK, nullptr},
    {31, "Delete", "ARInvB", 33, "Process DELETE Error",
     "An error was experienced when deleting a record from the ARInvB file.  Error: Record Not Available (33)", W, OK,
     OK, 0, OK, nullptr},
    {32, "", "", 0, "Confirm Delete",
     "You've selected to delete the highlighted record.  Press OK to confirm deletion of this record.", Q, OK | CANCEL,
     CANCEL, OK, OK, nullptr},
    {33, "", "", 0, "Update Cancelled", "Do you want to save the changes to this record?", Q, YNC, NO, 0, NO, nullptr},
    {34, "Posting", "ARInvB", 32, "Transaction Framing Error",
     "Error: (File Is Already Locked (32)) attempting to frame the posting transaction on ARInvB.  Posting transaction "
     "cancelled.",
     W, OK, OK, 0, 0, nullptr},
    {35, "ARLimits", "", 5, "Record Retrieval Error",
     "Error: (Access Denied (5)) attempting to access a record from the ARLimits file.  Returning to previous window.",
     W, OK, OK, 0, 0, nullptr},
    {35, "ARInv", "", 90, "Record Retrieval Error",
     "Error: (database disk image is malformed (11)) attempting to access a record from the ARInv file.  Returning to "
     "previous window.",
     W, OK, OK, 0, 0, nullptr},
    {36, "", "", 801, "View Open Error",
     "Error: (Unknown Name In Expression (801)) attempting to open the current VIEW. Filter and Range Limits ignored.",
     W, OK, OK, 0, 0, nullptr},
    {37, "", "", 0, "Record Added", "This record has been added to the file. Do you want to add another record?", Q,
     YESNO, YES, NO, NO, nullptr},
    {38, "", "", 0, "Record Was Not Updated",
     "This record was changed by another station. Those changes will now be displayed. Use the Ditto Button or "
     "Ctrl+' to recall your changes.",
     W, OK, OK, 0, OK, nullptr},
};

// Runs a table row with its own recorder in place of the thread's presenter. Both the presenter
// and the error state outlive a test, so they are put back after it.
class FileErrorWarningTest : public ::testing::TestWithParam<Case> {
protected:
  void SetUp() override { SetThreadMessagePresenter(&recorder); }
  void TearDown() override {
    // The recorder is a member and is destroyed after TearDown, so the thread must let go of it
    // here.
    SetThreadMessagePresenter(nullptr);
    // Otherwise the error planted by this row would still be in place for whatever runs next on
    // the thread.
    ClearError();
  }
  Recorder recorder;
};

// Plants the error, makes the call and compares the message first, since a row that halts shows
// its message too. How the call ended is compared last.
TEST_P(FileErrorWarningTest, ShowsTheCaseAndAnswers) {
  const Case& c = GetParam();
  // A driver error carries its own code and text, which SetError has no way to take, so rows with
  // this error go through SetDriverError.
  if (c.error == ErrorCode::DriverError) {
    // The blanks around both texts are deliberate: the row for case 35 expects "database disk
    // image is malformed (11)" with none of them left.
    SetDriverError(" 11 ", "database disk image is malformed  ");
  } else {
    SetError(c.error);
  }
  recorder.answer = c.answer;
  // Stays empty if the call throws, so a halt cannot be mistaken for a result of 0.
  std::optional<int> result;
  std::optional<std::string> halt;
  try {
    result = FileErrorWarning(c.errorCase, c.t1, c.t2);
  } catch (const ApplicationHalt& h) {
    // The halt arrives as an exception, which lets the test read its text and exit status while
    // the process goes on.
    halt = h.text();
    // A halt caused by a file error has to end the process with a failing status, whichever case
    // raised it.
    EXPECT_NE(h.exitStatus(), 0);
  }
  // Exactly one message per call; the ASSERT also protects the index into the list below.
  ASSERT_EQ(recorder.shown.size(), 1u);
  const MessageRequest& shown = recorder.shown[0];
  EXPECT_EQ(shown.caption, c.title);
  EXPECT_EQ(shown.text, c.text);
  EXPECT_EQ(shown.icon, c.icon);
  EXPECT_EQ(shown.buttons, c.buttons);
  EXPECT_EQ(shown.defaultButton, c.defaultButton);
  // The two outcomes exclude each other: a halting row must have thrown with this text, and any
  // other row must have returned.
  if (c.halt) {
    EXPECT_EQ(halt, std::optional<std::string>(c.halt));
  } else {
    // The text is streamed when the expectation fails, which is when halt holds a value, so
    // reading it here is valid.
    EXPECT_FALSE(halt) << *halt;
    EXPECT_EQ(result, c.result);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryCase, FileErrorWarningTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // Test names must be unique and some cases have several rows, so the
                           // row's index is added: the two rows of case 2 become Case2_1 and
                           // Case2_2.
                           return "Case" + std::to_string(info.param.errorCase) + "_" + std::to_string(info.index);
                         });

TEST(FileErrorWarningOutside, CaseOutsideTheTableShowsNothing) {
  Recorder recorder;
  SetThreadMessagePresenter(&recorder);
  // The table runs from 1 to 38, so 0 and 39 are the nearest numbers outside it. Such a call
  // answers 0 and leaves the presenter alone.
  for (int errorCase : {0, 39, -1, 1000}) EXPECT_EQ(FileErrorWarning(errorCase, "x", "y"), 0);
  EXPECT_TRUE(recorder.shown.empty());
  // The recorder is a local here, so the presenter is taken back before it goes out of scope.
  SetThreadMessagePresenter(nullptr);
}

// One wrapper passes a single text and the other none. The error set once serves both calls, and
// the first message shows that the file name and the error reach the text.
TEST(FileErrorWarningOutside, WrappersPassTheirTexts) {
  Recorder recorder;
  SetThreadMessagePresenter(&recorder);
  SetError(ErrorCode::RecordNotFound);
  EXPECT_EQ(FileErrorWarningText(35, "ARInv"), 0);
  FileErrorWarningPlain(36);
  // Both wrappers must have shown their message, in the order of the calls, before the two entries
  // are read.
  ASSERT_EQ(recorder.shown.size(), 2u);
  EXPECT_EQ(recorder.shown[0].text,
            "Error: (Record Not Found (35)) attempting to access a record from the ARInv file.  Returning to previous "
            "window.");
  EXPECT_EQ(recorder.shown[1].caption, "View Open Error");
  SetThreadMessagePresenter(nullptr);
  ClearError();
}

TEST(FileErrorWarningOutside, LongDriverMessageIsCutTo150Characters) {
  Recorder recorder;
  SetThreadMessagePresenter(&recorder);
  // Twice the length that is kept, so the cut is certain to happen. The expected text has 150
  // letters followed directly by the full stop, without the "(1)" that a shorter message would be
  // followed by.
  SetDriverError("1", std::string(300, 'x'));
  FileErrorWarning(14);
  ASSERT_EQ(recorder.shown.size(), 1u);
  EXPECT_EQ(recorder.shown[0].text,
            "An error was experienced during the update of record.  Error: " + std::string(150, 'x') + ".");
  SetThreadMessagePresenter(nullptr);
  ClearError();
}

}  // namespace
}  // namespace kv
