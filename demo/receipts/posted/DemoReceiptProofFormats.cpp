// The demo company's receipt proof listing formats: ADM's listing of every
// receipt, and a listing of customers 5 and 6 only in customer order (the
// payers of the lockbox batch's checks), each numbered after the formats
// already on file.
#include "demo/Demo.h"
#include "demo/reports/DemoProofFormats.h"
#include "platform/dictionary/ARLIMITS.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace DemoReceiptProofFormatsInternal {

bool makeProofFormats(DemoContext& demo) {
  return AddDemoProofFormats(demo, ReceiptProofKind,
                             {{"Proof - All Receipts", 0, "E", "B"}, {"Proof - Lockbox Customers", 2, "C", "B"}},
                             [](const char* documents) { ReceiptProofFormat(ARL).ReceiptType() = documents; },
                             "receipt proof formats");
}

const DemoStep receiptProofFormatStep{430, "receipt proof listing formats", makeProofFormats};

}  // namespace DemoReceiptProofFormatsInternal

}  // namespace kv
