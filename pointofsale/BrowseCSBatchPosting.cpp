// The register list's "Post Tagged Registers": the user's right to post the
// registers, the company's one-posting-at-a-time guard (shared with the
// invoice batches and receipts), and the hand-off of the tagged registers
// to the posting engine (POSTTYPE 17). Each press ends with its outcome in
// the window's posting line and in the trace.
#include <optional>
#include <string>

#include "frame/PostingOutcomeLine.h"
#include "frame/ReadOnlyRefusal.h"
#include "invoices/batches/PostingHandOff.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TagQueue.h"
#include "platform/ui/WindowRuntime.h"
#include "pointofsale/BrowseCSBatchWindow.h"
#include "siblings/PostingEngine.h"

namespace kv {

namespace BrowseCSBatchPostingInternal {

// Permission checks run before tag checks, and the first one that fails ends the press with a line
// in the window's posting line. When they pass, a PostingHandOff carries the register list's
// wording, the backup choice and two callbacks to HandOverPosting. One read of the user's record
// supplies both the posting right and that backup choice. refusePosting and showPostingOutcome tie
// the shared frame helpers to this window and its PostingResult field.
constexpr BYTE RegisterPosting = 17;
constexpr std::string_view RegisterPostingTask = "posting Cash Register Receipts";

// The user's record, or nothing when it cannot be read.
std::optional<USERFILERecord> userRecord() {
  // USR is a shared buffer, so its contents are put back after the lookup on success and failure
  // alike.
  const USERFILERecord kept = USR;
  bool opened = false;
  if (!IsOpen(USERFILE)) {
    OPEN(USERFILE);
    // Stays false when the file was already open, so another user's open file is not closed below.
    opened = ERRORCODE() == 0;
  }
  CLEAR(USERFILE);
  USR.USERID = UserID.view();
  GET(USERFILE, USR.KEYUSERID);
  std::optional<USERFILERecord> found;
  if (ERRORCODE() == 0) found = USR;
  // The error text is taken before CLOSE, which can replace it.
  const std::string failure = found ? std::string() : ERROR();
  if (opened) CLOSE(USERFILE);
  USR = kept;
  if (!found) MESSAGE(failure + " Getting User Record|Nothing was posted.", "Posting Not Started", Icon::Hand);
  return found;
}

}  // namespace BrowseCSBatchPostingInternal

void BrowseCSBatchWindow::postTaggedRegisters() {
  using namespace BrowseCSBatchPostingInternal;
  if (ARREADONLY) {
    ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable);
    showPostingOutcome(NothingPostedLine(ReadOnlyRefusalText(ModuleText::AccountsReceivable)));
    return;
  }
  std::optional<USERFILERecord> user = userRecord();
  if (!user) {
    showPostingOutcome(NothingPostedLine("the user's record could not be read"));
    return;
  }
  if (user->PostRegisters == 0) {
    refusePosting("This user is not allowed to post |Cash Register Sales.", "Access Denied", Icon::Exclamation);
    return;
  }
  // With no tags, the highlighted register is tagged instead; a false return ends the press.
  if (TAGQUE.Records() == 0 && !autoTagHighlighted()) {
    showPostingOutcome(NothingPostedLine("no register is tagged"));
    return;
  }
  // Catches the case where auto-tagging returned true but the queue is still empty.
  if (TAGQUE.Records() == 0) {
    refusePosting("You have not tagged any registers for Posting.", "No Tagged Registers", Icon::Exclamation);
    return;
  }
  // Built while the tags still stand: the second callback logs this text, then untags the
  // registers.
  const std::string registers = taggedRegistersText();
  PostingHandOff handOff{RegisterPostingTask, RegisterPosting, user->BackupBeforePosting != 0, "sale", "sales",
                         [] { POSTINGCONTROL(); },
                         [this, &registers] {
                           logAction("Posted" + registers);
                           POSTTYPE = 0;
                           untagAllRegisters();
                           // Refreshed last, so the lists are redrawn after the tags are gone.
                           refreshLists();
                         }};
  std::optional<std::string> outcome = HandOverPosting(
      handOff, [this](const std::string& text, std::string_view caption, std::string_view icon) {
        refusePosting(text, caption, icon);
      });
  // An empty outcome leaves the posting line as it is.
  if (outcome) showPostingOutcome(*outcome);
}

void BrowseCSBatchWindow::refusePosting(const std::string& text, std::string_view caption, std::string_view icon) {
  RefusePosting(*window, PostingResult, text, caption, icon);
}

void BrowseCSBatchWindow::showPostingOutcome(const std::string& line) { ShowPostingOutcome(*window, PostingResult, line); }

}  // namespace kv
