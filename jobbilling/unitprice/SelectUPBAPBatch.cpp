// SelectUPBAPBatch: "Select an Invoice Batch", the pick list of the
// payables batches (APBATCH) that a unit-price billing's subcontract
// vouchers go into, with the number of unposted vouchers (APINVB) each
// holds; a batch that holds vouchers is drawn in bold.
//
// With GLOBALREQUEST 4 Select ends with GLOBALRESPONSE 1 and the chosen
// batch in the APBATCH buffer, Close with 2.
#include <string>

#include "frame/BatchPickList.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/APBATCH.h"
#include "platform/dictionary/APINVB.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace SelectUPBAPBatchInternal {

constexpr PickListControls BatchListControls{.list = 1, .select = 2, .close = 3};

// The vouchers of the batch. A voucher holds its batch's number as text,
// so the reading starts at that text and stops at the first voucher of
// another number ("12" follows "2"). A file that cannot be read counts
// nothing: the list only shows the count.
ULONG countVouchers(USHORT batchID) {
  if (!IsOpen(APINVB)) return 0;
  const APINVBRecord kept = APIB;
  CLEAR(APINVB);
  APIB.BatchNo = std::to_string(batchID);
  SET(APIB.KEYBATCHNO, APIB.KEYBATCHNO);
  ULONG count = 0;
  for (NEXT(APINVB); ERRORCODE() == 0; NEXT(APINVB)) {
    const std::string text = CLIP(APIB.BatchNo.view());
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 5 ||
        std::stoul(text) != batchID) {
      break;
    }
    ++count;
  }
  APIB = kept;
  return count;
}

class ThisWindow : public BatchPickList {
public:
  explicit ThisWindow(Window& window)
      : BatchPickList("SelectUPBAPBatch", window, APBATCH, BatchListControls,
                      {APBATCHRecord::KEYBATCHID, fieldRef(APB.BATCHID), fieldRef(APB.DESCRIPTION), APINVB,
                       countVouchers}) {}
};

}  // namespace SelectUPBAPBatchInternal

void SelectUPBAPBatch() {
  using namespace SelectUPBAPBatchInternal;
  RunPickList<ThisWindow>("zunar$zunarupb", "P78$QUICKWINDOW");
}

KV_EXPORTED_PROCEDURE(SelectUPBAPBatch);

}  // namespace kv
