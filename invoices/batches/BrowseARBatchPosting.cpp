// The batch list's "&Post Tagged Batches": the checks, the company's
// one-posting-at-a-time guard, the hand-off to the posting engine
// (PostingHandOff.h) and what follows a posting (InvoicePosting.h). Each press ends with its outcome in
// the window's posting line and in the trace: the invoices posted and their
// total, or why nothing was posted.
#include <string>

#include "frame/PostingOutcomeLine.h"
#include "frame/ReadOnlyRefusal.h"
#include "invoices/batches/BatchShared.h"
#include "invoices/batches/BrowseARBatchWindow.h"
#include "invoices/batches/InvoicePosting.h"
#include "invoices/batches/PostingHandOff.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/WindowRuntime.h"
#include "siblings/PostingEngine.h"

namespace kv {

namespace BrowseARBatchPostingInternal {

constexpr BYTE InvoicePosting = 2;

bool backupWanted() {
  bool opened = !IsOpen(USERFILE);
  if (opened) OPEN(USERFILE);
  CLEAR(USERFILE);
  USR.USERID = UserID.view();
  GET(USERFILE, USR.KEYUSERID);
  bool wanted = ERRORCODE() == 0 && USR.BackupBeforePosting != 0;
  if (opened && IsOpen(USERFILE)) CLOSE(USERFILE);
  return wanted;
}

}  // namespace BrowseARBatchPostingInternal

void BrowseARBatchWindow::postTagged() {
  using namespace BrowseARBatchPostingInternal;
  if (refusedReadOnly()) {
    showPostingOutcome(NothingPostedLine(ReadOnlyRefusalText(ModuleText::AccountsReceivable)));
    return;
  }
  std::optional<bool> mayPost = MayPostInvoices(CLIP(UserID.view()));
  if (!mayPost) {
    refusePosting(ERROR() + " Getting UserFile|Nothing was posted.", "Posting Not Started", Icon::Hand);
    return;
  }
  if (!*mayPost) {
    refusePosting("This user is not allowed to post |Accounts Receivable Invoices.", "Access Denied", Icon::Exclamation);
    return;
  }
  if (TAGQUE.Records() == 0) {
    if (BatchSecuredAgainst(Highlighted, UserID.view())) {
      refusePosting("This batch can only be tagged by user " + CLIP(Highlighted.UserID.view()) + ".",
                    "Unable to Tag Batch", Icon::Asterisk);
      return;
    }
    tagBatch();
  }
  if (std::optional<PostingRefusal> refusal = RefuseTaggedBatches()) {
    refusePosting(refusal->text, refusal->caption, Icon::Exclamation);
    return;
  }
  PostingHandOff handOff{InvoicePostingTask, InvoicePosting, backupWanted(), "invoice", "invoices",
                         [] { POSTINGCONTROL(RollRepeatingBatches); }, [this] { afterPosting(); }};
  std::optional<std::string> outcome = HandOverPosting(
      handOff, [this](const std::string& text, std::string_view caption, std::string_view icon) {
        refusePosting(text, caption, icon);
      });
  if (!outcome) return;
  CONFIRMATIONNO = "LBC";
  showPostingOutcome(*outcome);
}

// After the engine answered "posted" (the repeating batches rolled inside
// the posting), on return or when the window next gains focus: this
// posting's tax documents are committed, the invoice list is read again and
// the tags are released.
void BrowseARBatchWindow::afterPosting() {
  POSTTYPE = 0;
  CommitPostedTaxDocuments(LastPostingNumber());
  Invoices.FETCH();
  entryHighlighted();
  POST(Event::Accepted, untagAllButton);
}

}  // namespace kv
