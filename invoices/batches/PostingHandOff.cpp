#include "invoices/batches/PostingHandOff.h"

#include "frame/PostingAlert.h"
#include "frame/PostingOutcomeLine.h"
#include "invoices/batches/InvoicePosting.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "siblings/PostingEngine.h"

namespace kv {

namespace PostingHandOffInternal {

constexpr BYTE Posted = 99;

}  // namespace PostingHandOffInternal

std::optional<std::string> HandOverPosting(const PostingHandOff& handOff, const PostingRefusalTeller& refuse) {
  std::string refusal;
  PostingTask task = TakePostingTask(handOff.task, refusal);
  if (task == PostingTask::Busy) {
    refuse(refusal, "Please Wait ...", Icon::Asterisk);
    return std::nullopt;
  }
  if (task == PostingTask::Failed) {
    // Without NETUSER nobody can tell whether another user is posting.
    refuse(refusal + "|Nothing was posted.", "Posting Not Started", Icon::Hand);
    return std::nullopt;
  }
  RaisePostingAlert();
  if (handOff.backupFirst) PREPOSTBACKUP();
  POSTTYPE = handOff.postType;
  handOff.runEngine();
  const bool posted = POSTTYPE == PostingHandOffInternal::Posted;
  PostingOutcome outcome = LastPostingOutcome();
  if (posted) handOff.afterPosted();
  if (std::optional<std::string> failed = ReleasePostingTask()) MESSAGE(*failed, "Posting", Icon::Hand);
  // Only the engine's "posted" counts as posted; the count and total are
  // the engine's own of this posting.
  return posted && outcome.posted ? PostedLine(outcome.documents, outcome.total, handOff.one, handOff.many)
                                  : NothingPostedLine(outcome.refusal);
}

}  // namespace kv
