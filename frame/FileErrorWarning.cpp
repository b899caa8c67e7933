/*
 * Shows the standard message for a numbered file error and answers the button pressed.
 * FileErrorWarning clips the caller's texts, rowFor picks the table row by number and condition,
 * filledIn puts the texts and the error description into its wording, and the row then decides
 * whether the answer is returned, replaced by 0 or followed by HALT. The current runtime error is
 * read along the way, both to choose a wording and to describe it, so call this before another
 * data operation changes that error.
 */
#include "frame/FileErrorWarning.h"

#include <string>

#include "platform/data/FileErrors.h"
#include "platform/data/Halt.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace {

// The longest error description a message takes.
constexpr std::size_t MaxDescription = 150;

// A case with two wordings chooses by a condition.
enum class Choice { Always, ErrorIs0Or89, ErrorNot0Or89, T1IsDown, T1NotDown, T1IsPut, T1NotPut };
// What follows the message: Result returns the button pressed, NoResult returns 0 whatever was
// pressed, and Halt ends the application.
enum class After { Result, NoResult, Halt };

// Button values are combined with "|" into the set a message offers; the answer is compared with a
// single one of them, as in the test for Button::YES below.
constexpr int YesNo = Button::YES | Button::NO;
constexpr int YesNoCancel = Button::YES | Button::NO | Button::CANCEL;
constexpr int OkCancel = Button::OK | Button::CANCEL;
constexpr int RetryCancel = Button::RETRY | Button::CANCEL;

// {D} the error description, {1} and {2} the caller's texts, {1l} the
// first text in lower case.
struct Row {
  int errorCase;
  // Rows that share an errorCase need choices that exclude each other, since the first row that
  // fits is taken.
  Choice choice;
  const char* title;
  // The wording with its pieces still in braces. Each "{" needs a closing "}", because filledIn
  // continues its scan from there.
  const char* text;
  std::string_view icon;
  int buttons;
  // One of the buttons in the set above. Where the user could lose something it is the cautious
  // one: case 32 offers OK and Cancel for a delete and starts on Cancel.
  int defaultButton;
  After after;
  // Handed to HALT, so it must be set on each Halt row and also on case 2, which halts on any
  // answer but Yes although its After is Result. The other rows never reach HALT and leave it
  // null.
  const char* haltText;
};

constexpr std::string_view W = Icon::Exclamation;
constexpr std::string_view Q = Icon::Question;
constexpr int OK = Button::OK;

// Cases 1 to 38 have one row each, except 15, 29 and 31, which have two with opposite conditions
// so that exactly one applies. In case 10 the second text carries both bounds, for example "1 and
// 10" for "must be between {2}".
const Row rows[] = {
    {1, Choice::Always, "Invalid File", "Error: ({D}) accessing {1}.  Press OK to end this application.", W, OK, OK,
     After::Halt, "Invalid File!"},
    {2, Choice::Always, "Invalid Key", "{1} key file is invalid.  Do you want to rebuild the key?", Q, YesNo,
     Button::YES, After::Result, "Invalid Key!"},
    {3, Choice::Always, "Key Rebuild Error",
     "Error: ({D}) repairing key for {1}.  Press OK to end this application.", W, OK, OK, After::Halt,
     "Error Rebuilding Key!"},
    {4, Choice::Always, "File Creation Error", "Error: ({D}) creating {1}.  Press OK to end this application.", W, OK,
     OK, After::Halt, "File Creation Error!"},
    {5, Choice::Always, "File Creation Error",
     "Error: ({D}) opening created file:{1}.  Press OK to end this application.", W, OK, OK, After::Halt,
     "File Creation Error!"},
    {6, Choice::Always, "Procedure not defined", "The Procedure {1} has not been defined.", W, OK, OK, After::Result,
     nullptr},
    {7, Choice::Always, "Record Read Error", "Unable to read keyed record.  Error: {D}.  Insert Aborted", W, OK, OK,
     After::Result, nullptr},
    {8, Choice::Always, "Range Error", "The value of {1} must be lower than {2}.", W, OK, OK, After::Result, nullptr},
    {9, Choice::Always, "Range Error", "The value of {1} must be higher than {2}.", W, OK, OK, After::Result,
     nullptr},
    {10, Choice::Always, "Range Error", "The value of {1} must be between {2}.", W, OK, OK, After::Result, nullptr},
    {11, Choice::Always, "Field Contents Error", "The value for {1} must be found in the {2} file.", W, OK, OK,
     After::Result, nullptr},
    {12, Choice::Always, "Referential Integrity Update Error",
     "This record is referenced from the file {1}.  Linking field(s) have been restricted from change and have been "
     "reset to original values.",
     W, OK, OK, After::Result, nullptr},
    {13, Choice::Always, "Referential Integrity Delete Error",
     "This record is referenced from the file {1}.  This record cannot be deleted while these references exist.", W,
     OK, OK, After::Result, nullptr},
    {14, Choice::Always, "Record Insert Error", "An error was experienced during the update of record.  Error: {D}.",
     W, OK, OK, After::Result, nullptr},
    {15, Choice::ErrorIs0Or89, "Update Operation Error", "This record was changed by another station.", W, OK, OK,
     After::Result, nullptr},
    {15, Choice::ErrorNot0Or89, "Update Operation Error",
     "An error ({D}) was experienced when attempting to update a record from the file.  Probable Cause: {1}.", W, OK,
     OK, After::Result, nullptr},
    {16, Choice::Always, "Record Update Error",
     "An error was experienced changing this record.  Do you want to try to save again?", W, YesNoCancel,
     Button::CANCEL, After::Result, nullptr},
    {17, Choice::Always, "Delete Operation Error",
     "An error ({D}) was experienced when attempting to delete a record from the file {1}.", W, OK, OK,
     After::Result, nullptr},
    {18, Choice::Always, "Record Update Error",
     "An error was experienced deleting this record.  Do you want to try to save again?", W, YesNoCancel,
     Button::CANCEL, After::Result, nullptr},
    {19, Choice::Always, "Invalid Request",
     "This procedure was called to insert a record, however inserts are not allowed for this procedure.  Press OK "
     "to return to the calling procedure",
     W, OK, OK, After::Result, nullptr},
    {20, Choice::Always, "Invalid Request",
     "This procedure was called to change a record, however changes are not allowed for this procedure.  Press OK "
     "to return to the calling procedure",
     W, OK, OK, After::Result, nullptr},
    {21, Choice::Always, "Invalid Request",
     "This procedure was called to delete a record, however deletions are not allowed for this procedure.  Press OK "
     "to return to the calling procedure",
     W, OK, OK, After::Result, nullptr},
    {22, Choice::Always, "File Creation Not Allowed",
     "The File {1} was not found, and creation of the file is not allowed.  Press OK to end this application.", W,
     OK, OK, After::Halt, "File Creation Error!"},
    {23, Choice::Always, "Update Cancelled", "Are you sure you want to cancel?", Q, YesNo, Button::NO, After::Result,
     nullptr},
    {24, Choice::Always, "Duplicate Key Error", "Adding this record creates a duplicate entry for the key:{1}", W, OK,
     OK, After::Result, nullptr},
    {25, Choice::Always, "Auto Increment Error",
     "Attempts to automatically number this record have failed.  Error: {D}.", W, RetryCancel, Button::CANCEL,
     After::Result, nullptr},
    {26, Choice::Always, "File Load Error", "{1} File Load Error.  Error: {D}.", W, OK, OK, After::Result, nullptr},
    {27, Choice::Always, "Cancel Request", "Are you certain you want to stop loading {1}?", Q, OkCancel,
     Button::CANCEL, After::Result, nullptr},
    {28, Choice::Always, "File Load Error", "{1} File Load Error.  The file you've requested contains no text.", W,
     OK, OK, After::Result, nullptr},
    {29, Choice::T1IsDown, "End of File Error",
     "The end of the viewed file was encountered.  Do you want to start again from the beginning?", Q, YesNo,
     Button::YES, After::Result, nullptr},
    {29, Choice::T1NotDown, "Beginning of File Error",
     "The beginning of the viewed file was encountered.  Do you want to start again from the end of the file?", Q,
     YesNo, Button::YES, After::Result, nullptr},
    {30, Choice::Always, "File Access Error", "File ({1}) could not be opened.  Error: {D}.", W, OK, OK,
     After::Result, nullptr},
    {31, Choice::T1IsPut, "Process PUT Error", "An error was experienced when making changes to the {2} file.  Error: {D}",
     W, OK, OK, After::Result, nullptr},
    {31, Choice::T1NotPut, "Process DELETE Error",
     "An error was experienced when deleting a record from the {2} file.  Error: {D}", W, OK, OK, After::Result,
     nullptr},
    {32, Choice::Always, "Confirm Delete",
     "You've selected to delete the highlighted record.  Press OK to confirm deletion of this record.", Q, OkCancel,
     Button::CANCEL, After::Result, nullptr},
    {33, Choice::Always, "Update Cancelled", "Do you want to save the changes to this record?", Q, YesNoCancel,
     Button::NO, After::Result, nullptr},
    {34, Choice::Always, "Transaction Framing Error",
     "Error: ({D}) attempting to frame the {1l} transaction on {2}.  {1} transaction cancelled.", W, OK, OK,
     After::NoResult, nullptr},
    {35, Choice::Always, "Record Retrieval Error",
     "Error: ({D}) attempting to access a record from the {1} file.  Returning to previous window.", W, OK, OK,
     After::NoResult, nullptr},
    {36, Choice::Always, "View Open Error",
     "Error: ({D}) attempting to open the current VIEW. Filter and Range Limits ignored.", W, OK, OK, After::NoResult,
     nullptr},
    {37, Choice::Always, "Record Added",
     "This record has been added to the file. Do you want to add another record?", Q, YesNo, Button::YES,
     After::Result, nullptr},
    {38, Choice::Always, "Record Was Not Updated",
     "This record was changed by another station. Those changes will now be displayed. Use the Ditto Button or "
     "Ctrl+' to recall your changes.",
     W, OK, OK, After::Result, nullptr},
};

bool chosen(Choice choice, std::string_view t1) {
  // Case 15 tells of a change by another station when the error is RecordChanged or when no error
  // is set at all; any other code gets the wording with the description and probable cause.
  bool changedElsewhere = ERRORCODE() == 0 || ERRORCODE() == ErrorCode::RecordChanged;
  switch (choice) {
    case Choice::Always: return true;
    case Choice::ErrorIs0Or89: return changedElsewhere;
    case Choice::ErrorNot0Or89: return !changedElsewhere;
    // The texts are compared exactly, letter case included. For case 29 "Down" gives the
    // end-of-file question, while "Up", an empty text or even "down" gives the beginning-of-file
    // one.
    case Choice::T1IsDown: return t1 == "Down";
    case Choice::T1NotDown: return t1 != "Down";
    case Choice::T1IsPut: return t1 == "Put";
    case Choice::T1NotPut: return t1 != "Put";
  }
  return false;
}

const Row* rowFor(int errorCase, std::string_view t1) {
  for (const Row& row : rows) {
    if (row.errorCase == errorCase && chosen(row.choice, t1)) return &row;
  }
  // A number outside the table, such as 0 or 39, finds no row, and the caller then answers 0
  // without showing anything.
  return nullptr;
}

// The text with its pieces put in, in one pass, so that nothing a caller
// passes is read as a piece.
std::string filledIn(std::string_view pattern, const std::string& d, std::string_view t1, std::string_view t2) {
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '{') {
      text += pattern[i];
      continue;
    }
    std::size_t close = pattern.find('}', i);
    // For "{1l}" at position 10 the brace closes at 13, so the piece is the 2 characters from 11.
    // Case 34 with "Update" and "Orders" thus reads "frame the update transaction on Orders.
    // Update transaction cancelled."
    std::string_view piece = pattern.substr(i + 1, close - i - 1);
    if (piece == "D") text += d;
    if (piece == "1") text += t1;
    if (piece == "1l") text += LOWER(t1);
    if (piece == "2") text += t2;
    // Moves to the closing brace; the loop's own step then goes past it. A piece with an unknown
    // name adds nothing to the text.
    i = close;
  }
  return text;
}

// D: the runtime's current error, described and cut to fit.
std::string errorDescription() {
  std::string d = ErrorDescription();
  // Only the description is limited; the caller's texts go into the message at full length.
  if (d.size() > MaxDescription) d.resize(MaxDescription);
  return d;
}

}  // namespace

int FileErrorWarning(int errorCase, std::string_view text1, std::string_view text2) {
  // Trailing blanks go first: a padded "Down  " would otherwise miss the comparison in chosen(),
  // and the padding would show inside the message.
  std::string_view t1 = clipView(text1);
  std::string_view t2 = clipView(text2);
  const Row* row = rowFor(errorCase, t1);
  if (!row) return 0;
  // The description is built before the message box opens, so it tells of the error that led to
  // this call.
  int answer = MESSAGE(filledIn(row->text, errorDescription(), t1, t2), row->title, row->icon, row->buttons,
                       row->defaultButton);
  // Case 2 ends the application unless the user wants the key rebuilt.
  bool ends = row->after == After::Halt || (errorCase == 2 && answer != Button::YES);
  // For case 2, No halts with "Invalid Key!", while Yes skips this and returns Button::YES, which
  // tells the caller to rebuild the key.
  if (ends) HALT(0, row->haltText);
  // Cases 34, 35 and 36 answer 0 even though OK was pressed, so a caller cannot tell them from an
  // unknown case by the result.
  return row->after == After::NoResult ? 0 : answer;
}

}  // namespace kv
