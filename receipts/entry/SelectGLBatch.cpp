// SelectGLBatch: "Select a GLTransaction Batch", the pick list of the
// general ledger's transaction batches (GLBATCH) that a refund check is
// put into, with the number of unposted journal entries (GLTRANSGROUP)
// each holds; a batch that holds entries is drawn in bold.
//
// With GLOBALREQUEST 4 Select ends with GLOBALRESPONSE 1 and the chosen
// batch in the GLBATCH buffer, Close with 2.
#include <optional>
#include <string>

#include "frame/BatchPickList.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/GLBATCH.h"
#include "platform/dictionary/GLTRANSGROUP.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace SelectGLBatchInternal {

constexpr PickListControls BatchListControls{.list = 1, .select = 2, .close = 3};

// The journal entries of the batch. The group holds the batch's number as
// text, so the reading starts at that text and stops at the first group of
// another number ("20" follows "2"). A file that cannot be read counts
// nothing: the list only shows the count.
ULONG countGroups(USHORT batchID) {
  if (!IsOpen(GLTRANSGROUP)) return 0;
  GLTRANSGROUPRecord kept = GLTG;
  CLEAR(GLTRANSGROUP);
  GLTG.BatchID = std::to_string(batchID);
  SET(GLTG.KEYBATCHID, GLTG.KEYBATCHID);
  ULONG count = 0;
  for (NEXT(GLTRANSGROUP); ERRORCODE() == 0; NEXT(GLTRANSGROUP)) {
    std::string text = CLIP(GLTG.BatchID.view());
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || std::stoul(text) != batchID) {
      break;
    }
    ++count;
  }
  GLTG = kept;
  return count;
}

class ThisWindow : public BatchPickList {
public:
  explicit ThisWindow(Window& window)
      : BatchPickList("SelectGLBatch", window, GLBATCH, BatchListControls,
                      {GLBATCHRecord::KEYBATCHID, fieldRef(GLB.BATCHID), fieldRef(GLB.DESCRIPTION), GLTRANSGROUP,
                       countGroups}) {}
};

}  // namespace SelectGLBatchInternal

void SelectGLBatch() {
  using namespace SelectGLBatchInternal;
  RunPickList<ThisWindow>("zunar$zunarrcp", "SELECTGLBATCH$QUICKWINDOW");
}

KV_EXPORTED_PROCEDURE(SelectGLBatch);

}  // namespace kv
