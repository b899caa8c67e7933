// The receipts list's "&Post Tagged Receipts": the checks, the company's
// one-posting-at-a-time guard (shared with the invoice batches), and the
// hand-off of the tagged batches to the posting engine. Each press ends with
// its outcome in the window's posting line and in the trace: the receipts
// posted and their total, or why nothing was posted.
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
#include "platform/ui/WindowRuntime.h"
#include "receipts/entry/BrowseARRecptWindow.h"
#include "siblings/PostingEngine.h"

namespace kv {

namespace BrowseARRecptPostingInternal {

constexpr BYTE ReceiptPosting = 3;
constexpr std::string_view ReceiptPostingTask = "posting A/R Receipts";

// The user's record, or nothing when it cannot be read.
std::optional<USERFILERecord> userRecord() {
  USERFILERecord kept = USR;
  CLEAR(USERFILE);
  USR.USERID = UserID.view();
  GET(USERFILE, USR.KEYUSERID);
  std::optional<USERFILERecord> found;
  if (ERRORCODE() == 0) found = USR;
  USR = kept;
  return found;
}

}  // namespace BrowseARRecptPostingInternal

void BrowseARRecptWindow::postTagged() {
  using namespace BrowseARRecptPostingInternal;
  if (refusedReadOnly()) {
    showPostingOutcome(NothingPostedLine(ReadOnlyRefusalText(ModuleText::AccountsReceivable)));
    return;
  }
  std::optional<USERFILERecord> user = userRecord();
  if (!user) {
    refusePosting(ERROR() + " Getting UserFile|Nothing was posted.", "Posting Not Started", Icon::Hand);
    return;
  }
  if (user->PostARReceipts == 0) {
    refusePosting("This user is not allowed to post |Accounts Receivable Receipts.", "Access Denied", Icon::Exclamation);
    return;
  }
  if (TAGQUE.Records() == 0) {
    if (Highlighted.BATCHID != 0 && ReceiptBatchSecuredAgainst(Highlighted, UserID.view())) {
      refusePosting("This batch can only be tagged by user " + CLIP(Highlighted.UserID.view()) + ".",
                    "Unable to Tag Batch", Icon::Asterisk);
      return;
    }
    if (!tagBatch()) {
      showPostingOutcome(NothingPostedLine("no batch is tagged"));
      return;
    }
  }
  if (Receipts.Records() == 0) {
    refusePosting("No receipts have been entered for Posting.", "No Receipts", Icon::Exclamation);
    return;
  }
  PostingHandOff handOff{ReceiptPostingTask, ReceiptPosting, user->BackupBeforePosting != 0, "receipt", "receipts",
                         [] { POSTINGCONTROL(); }, [this] { afterPosting(); }};
  std::optional<std::string> outcome = HandOverPosting(
      handOff, [this](const std::string& text, std::string_view caption, std::string_view icon) {
        refusePosting(text, caption, icon);
      });
  if (outcome) showPostingOutcome(*outcome);
}

void BrowseARRecptWindow::afterPosting() {
  POSTTYPE = 0;
  TAGQUE.Free();
  refreshWindow();
}

}  // namespace kv
