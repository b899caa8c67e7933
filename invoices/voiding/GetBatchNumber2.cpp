// GetBatchNumber2: the "Voiding Options" of the invoice void run
// (VoidOptionsWindow.h), over the invoice batches, picked from the invoice
// batch pick list.
#include "invoices/voiding/VoidOptionsWindow.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/runtime/Procedures.h"
#include "platform/data/Levels.h"

namespace kv {

namespace GetBatchNumber2Internal {

// Setting the file by key alone starts at its lowest batch ID, so NEXT reads the first batch. On
// an empty file NEXT fails, and clearing the record again makes the result 0.
USHORT firstBatch() {
  CLEAR(ARBATCH);
  SET(ARB.KEYBATCHID);
  NEXT(ARBATCH);
  if (ERRORCODE() != 0) CLEAR(ARBATCH);
  return ARB.BatchID;
}

// Clears the record so nothing of an earlier batch remains, then reads by exact ID. On success the
// batch stays in the ARBATCH buffer.
bool readBatch(USHORT batch) {
  CLEAR(ARBATCH);
  ARB.BatchID = batch;
  GET(ARBATCH, ARB.KEYBATCHID);
  return ERRORCODE() == 0;
}

}  // namespace GetBatchNumber2Internal

void GetBatchNumber2() {
  using namespace GetBatchNumber2Internal;
  // Static, so it is built on the first call and outlives the window that refers to it. The
  // lambdas read the buffer when called, not now.
  static const VoidOptionsKind kind{"GetBatchNumber2",
                                    "zunar$zunarvd",
                                    "GETBATCHNUMBER2$WINDOW",
                                    "SelectAIABatch",
                                    firstBatch,
                                    readBatch,
                                    [] { return ARB.BatchID; },
                                    [] { return RELATE::ARBATCH.Open() == Level::Benign; },
                                    [] { RELATE::ARBATCH.Close(); }};
  RunVoidOptions(kind);
}

KV_INTERNAL_PROCEDURE(GetBatchNumber2);

}  // namespace kv
