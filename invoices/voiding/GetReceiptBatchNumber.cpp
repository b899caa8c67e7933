// GetReceiptBatchNumber: the "Voiding Options" of the receipt void run
// (VoidOptionsWindow.h), over the receipt batches, picked from
// SelectRBatch.
#include "invoices/voiding/VoidOptionsWindow.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARBATCHR.h"
#include "platform/runtime/Procedures.h"
#include "platform/data/Levels.h"

namespace kv {

namespace GetReceiptBatchNumberInternal {

// Reads the receipt batch with the lowest ID, since SET on the bare key starts ahead of all
// records. When there is no batch, the cleared buffer gives 0.
USHORT firstBatch() {
  CLEAR(ARBATCHR);
  SET(ARBR.KEYBATCHID);
  NEXT(ARBATCHR);
  if (ERRORCODE() != 0) CLEAR(ARBATCHR);
  return ARBR.BATCHID;
}

// An exact read by key: a number between two existing batches gives false, not the next one. A
// batch that is found stays in the ARBATCHR buffer for the caller.
bool readBatch(USHORT batch) {
  CLEAR(ARBATCHR);
  ARBR.BATCHID = batch;
  GET(ARBATCHR, ARBR.KEYBATCHID);
  return ERRORCODE() == 0;
}

}  // namespace GetReceiptBatchNumberInternal

void GetReceiptBatchNumber() {
  using namespace GetReceiptBatchNumberInternal;
  // Built once and kept, because the window holds a reference to it. It has the same layout module
  // as the invoice run but its own label.
  static const VoidOptionsKind kind{"GetReceiptBatchNumber",
                                    "zunar$zunarvd",
                                    "GETRECEIPTBATCHNUMBER$WINDOW",
                                    "SelectRBatch",
                                    firstBatch,
                                    readBatch,
                                    [] { return ARBR.BATCHID; },
                                    [] { return RELATE::ARBATCHR.Open() == Level::Benign; },
                                    [] { RELATE::ARBATCHR.Close(); }};
  RunVoidOptions(kind);
}

KV_INTERNAL_PROCEDURE(GetReceiptBatchNumber);

}  // namespace kv
