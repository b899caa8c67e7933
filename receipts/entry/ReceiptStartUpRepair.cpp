#include "receipts/entry/ReceiptStartUpRepair.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/ARRETREC.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/WriteFailures.h"

namespace kv {

namespace ReceiptStartUpRepairInternal {

constexpr double lockWait = 5;

struct RetentionRow {
  ULONG invoice = 0;
  Decimal amount;
  ULONG reconciled = 0;
  bool operator==(const RetentionRow&) const = default;
};

// The positions of the rows to delete: each equal to the row read before it.
std::vector<std::int64_t> duplicateRetentionRows() {
  std::vector<std::int64_t> duplicates;
  RetentionRow previous;
  CLEAR(ARRETREC);
  SET(ARRR.KEYINVOICERECONCILED, ARRR.KEYINVOICERECONCILED);
  for (NEXT(ARRETREC); ERRORCODE() == 0; NEXT(ARRETREC)) {
    RetentionRow row{ARRR.InvoiceID, Decimal(ARRR.Amount), ARRR.InvoiceReconciled};
    if (row == previous) duplicates.push_back(POSITION(ARRETREC));
    previous = row;
  }
  if (ERRORCODE() != ErrorCode::RecordNotAvailable) {
    MESSAGE(ERROR() + " Getting ARRetRec", "Retention Rows", Icon::Hand);
  }
  return duplicates;
}

// Whether the receipt is on file; a file that cannot be read answers yes,
// so that no mark is cleared on a guess.
bool receiptOnFile(ULONG receipt) {
  ARRCPTBRecord kept = ARRB;
  CLEAR(ARRCPTB);
  ARRB.ReceiptNumber = receipt;
  GET(ARRCPTB, ARRB.KEYRECEIPTNUMBER);
  bool onFile = ERRORCODE() != ErrorCode::RecordNotFound;
  ARRB = kept;
  return onFile;
}

std::vector<std::int64_t> openInvoicesHeldByMissingReceipts(const std::function<void()>& eachInvoice) {
  std::vector<std::int64_t> held;
  CLEAR(ARINV);
  ARI.PayStatusFlag = "O";
  SET(ARI.KEYPAYSTATUSFLAG, ARI.KEYPAYSTATUSFLAG);
  for (NEXT(ARINV); ERRORCODE() == 0 && ARI.PayStatusFlag.view() == std::string_view("O"); NEXT(ARINV)) {
    if (eachInvoice) eachInvoice();
    std::int64_t position = POSITION(ARINV);
    if (ARI.CurrentReceipt != 0 && !receiptOnFile(ARI.CurrentReceipt)) held.push_back(position);
  }
  if (ERRORCODE() != 0 && ERRORCODE() != ErrorCode::RecordNotAvailable) {
    MESSAGE(ERROR() + " Getting ARInv", "Invoice Repair", Icon::Hand);
  }
  return held;
}

}  // namespace ReceiptStartUpRepairInternal

void ClearInvoiceMarks(ARINVRecord& invoice) {
  invoice.CurrentReceipt = 0;
  for (DECIMAL<15, 2>* amount :
       {&invoice.PendingPayments, &invoice.PendingDiscounts, &invoice.PendingRetention, &invoice.ReceivedThisReceipt,
        &invoice.DiscRetThisReceipt, &invoice.ReceivedThisReceiptOld, &invoice.DiscRetThisReceiptOld,
        &invoice.WriteOffThisReceipt}) {
    *amount = Decimal();
  }
}

void RemoveDuplicateRetentionRows() {
  using namespace ReceiptStartUpRepairInternal;
  for (std::int64_t position : duplicateRetentionRows()) {
    GET(ARRETREC, position);
    if (ERRORCODE() == 0) DELETE(ARRETREC);
    if (ERRORCODE() != 0) TellWriteFailure(ERROR() + " Deleting ARRetRec", "Retention Rows");
  }
}

void RepairInvoiceMarks(const std::function<void()>& eachInvoice) {
  using namespace ReceiptStartUpRepairInternal;
  std::vector<std::int64_t> held = openInvoicesHeldByMissingReceipts(eachInvoice);
  if (held.empty()) return;
  LOGOUT(lockWait, ARINV);
  bool inTransaction = ERRORCODE() == 0;
  for (std::int64_t position : held) {
    GET(ARINV, position);
    if (ERRORCODE() == 0) {
      ClearInvoiceMarks(ARI);
      PUT(ARINV);
    }
    if (ERRORCODE() != 0) TellWriteFailure(ERROR() + " Saving ARInv", "Invoice Repair");
  }
  if (inTransaction) COMMIT();
}

}  // namespace kv
