// The receipts list's "&Post Tagged Receipts": the checks, the company's
// one-posting-at-a-time guard (shared with the invoice batches), and the
// hand-off of the tagged batches to the posting engine.
#include <optional>
#include <string>

#include "invoices/batches/InvoicePosting.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/WindowRuntime.h"
#include "receipts/entry/BrowseARRecptWindow.h"
#include "siblings/PostingEngine.h"

namespace kv {

namespace BrowseARRecptPostingInternal {

constexpr BYTE ReceiptPosting = 3;
constexpr BYTE Posted = 99;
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

void raisePostingAlert() {
  std::string file = CLIP(CONTROLPATH.view()) + "\\NetNotify.ini";
  if (!PUTINI(CLIP(COMPANYID.view()), "Posting Alert", "0", file)) {
    MESSAGE("The posting alert could not be written to " + file + ".", "Posting Alert", Icon::Hand);
  }
}

}  // namespace BrowseARRecptPostingInternal

void BrowseARRecptWindow::postTaggedReceipts() {
  using namespace BrowseARRecptPostingInternal;
  if (refusedReadOnly()) return;
  std::optional<USERFILERecord> user = userRecord();
  if (!user) {
    MESSAGE(ERROR() + " Getting UserFile|Nothing was posted.", "Posting Not Started", Icon::Hand);
    return;
  }
  if (user->PostARReceipts == 0) {
    MESSAGE("This user is not allowed to post |Accounts Receivable Receipts.", "Access Denied", Icon::Exclamation);
    return;
  }
  if (TAGQUE.Records() == 0 && !tagBatch()) return;
  if (Receipts.Records() == 0) {
    MESSAGE("No receipts have been entered for Posting.", "No Receipts", Icon::Exclamation);
    return;
  }
  std::string refusal;
  PostingTask task = TakePostingTask(ReceiptPostingTask, refusal);
  if (task == PostingTask::Busy) {
    MESSAGE(refusal, "Please Wait ...", Icon::Asterisk);
    return;
  }
  if (task == PostingTask::Failed) {
    MESSAGE(refusal + "|Nothing was posted.", "Posting Not Started", Icon::Hand);
    return;
  }
  raisePostingAlert();
  if (user->BackupBeforePosting != 0) PREPOSTBACKUP();
  POSTTYPE = ReceiptPosting;
  POSTINGCONTROL();
  if (POSTTYPE == Posted) afterPosting();
  if (std::optional<std::string> failed = ReleasePostingTask()) MESSAGE(*failed, "Posting", Icon::Hand);
}

void BrowseARRecptWindow::afterPosting() {
  POSTTYPE = 0;
  TAGQUE.Free();
  refreshWindow();
}

}  // namespace kv
