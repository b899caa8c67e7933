#include "receipts/entry/ReceiptStartUpRepair.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "customers/OwnerAttachmentsRemoval.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARINVREB.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/ARRETREC.h"
#include "platform/dictionary/NOTES.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/WriteFailures.h"
#include "receipts/entry/ReceiptAttachmentTabs.h"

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

// Whether `file` has a record of number `receipt` by `key`; a file that
// cannot be read answers yes, so that nothing is cleared on a guess.
template <class Record>
bool onFile(File& file, Record& buffer, ULONG Record::*number, const Key& key, ULONG receipt) {
  Record kept = buffer;
  CLEAR(file);
  buffer.*number = receipt;
  GET(file, key);
  bool found = ERRORCODE() != ErrorCode::RecordNotFound;
  buffer = kept;
  return found;
}

bool unpostedReceiptOnFile(ULONG receipt) {
  return onFile(ARRCPTB, ARRB, &ARRCPTBRecord::ReceiptNumber, ARRB.KEYRECEIPTNUMBER, receipt);
}

// An invoice is left alone while an unposted receipt holds it, and while
// a posted receipt's reconciliation does.
bool receiptOwnsMarks(ULONG receipt) {
  return unpostedReceiptOnFile(receipt) ||
         onFile(ARRCPT, ARR, &ARRCPTRecord::ReceiptNumber, ARR.KEYRECEIPTNUMBER, receipt);
}

std::vector<std::int64_t> openInvoicesHeldByMissingReceipts(const std::function<void()>& eachInvoice) {
  std::vector<std::int64_t> held;
  CLEAR(ARINV);
  ARI.PayStatusFlag = "O";
  SET(ARI.KEYPAYSTATUSFLAG, ARI.KEYPAYSTATUSFLAG);
  for (NEXT(ARINV); ERRORCODE() == 0 && ARI.PayStatusFlag.view() == std::string_view("O"); NEXT(ARINV)) {
    if (eachInvoice) eachInvoice();
    std::int64_t position = POSITION(ARINV);
    if (ARI.CurrentReceipt != 0 && !receiptOwnsMarks(ARI.CurrentReceipt)) held.push_back(position);
  }
  if (ERRORCODE() != 0 && ERRORCODE() != ErrorCode::RecordNotAvailable) {
    MESSAGE(ERROR() + " Getting ARInv", "Invoice Repair", Icon::Hand);
  }
  return held;
}

void clearMarks(const std::vector<std::int64_t>& invoices) {
  for (std::int64_t position : invoices) {
    GET(ARINV, position);
    if (ERRORCODE() == 0) {
      ClearInvoiceMarks(ARI);
      PUT(ARINV);
    }
    if (ERRORCODE() != 0) TellWriteFailure(ERROR() + " Saving ARInv", "Invoice Repair");
  }
}

// The new invoice receipts a program left when it ended without saving
// them: a saved one always has its customer, and the form that enters one
// holds its number while it is open.
std::vector<std::int64_t> abandonedReceipts() {
  std::vector<std::int64_t> abandoned;
  CLEAR(ARRCPTB);
  ARRB.CUSTOMERID = 0;
  SET(ARRB.KEYCUSTOMERID, ARRB.KEYCUSTOMERID);
  for (NEXT(ARRCPTB); ERRORCODE() == 0 && ARRB.CUSTOMERID == 0; NEXT(ARRCPTB)) {
    if (ARRB.MISCRECEIPT == 0 && !ReservedNumberHeld(ARRCPTB, ARRB.ReceiptNumber)) {
      abandoned.push_back(POSITION(ARRCPTB));
    }
  }
  if (ERRORCODE() != 0 && ERRORCODE() != ErrorCode::RecordNotAvailable) {
    MESSAGE(ERROR() + " Getting ARRcptB", "Invoice Repair", Icon::Hand);
  }
  return abandoned;
}

// Each receipt goes with its attachments and notes; `removed` gets the
// attachment rows, whose stored copies go once the repair is committed.
void removeAbandonedReceipts(std::vector<IMAGESRecord>& removed) {
  for (std::int64_t position : abandonedReceipts()) {
    GET(ARRCPTB, position);
    const ULONG receipt = ARRB.ReceiptNumber;
    if (ERRORCODE() == 0) DELETE(ARRCPTB);
    if (ERRORCODE() != 0) {
      TellWriteFailure(ERROR() + " Deleting ARRcptB", "Invoice Repair");
      continue;
    }
    std::string failure;
    if (!RemoveOwnerAttachmentsAndNotes(ReceiptOwnerKind, receipt, removed, failure)) {
      TellWriteFailure(failure, "Invoice Repair");
    }
  }
}

// The links whose receipt is not on file, read by receipt.
std::vector<std::int64_t> linksOfMissingReceipts() {
  std::vector<std::int64_t> orphans;
  std::optional<ULONG> receipt;
  bool missing = false;
  CLEAR(ARINVREB);
  SET(ARIRB.KEYRECEIPTNUMBER);
  for (NEXT(ARINVREB); ERRORCODE() == 0; NEXT(ARINVREB)) {
    if (receipt != ARIRB.ReceiptNumber) {
      receipt = ARIRB.ReceiptNumber;
      missing = !unpostedReceiptOnFile(*receipt);
    }
    if (missing) orphans.push_back(POSITION(ARINVREB));
  }
  if (ERRORCODE() != ErrorCode::RecordNotAvailable) {
    MESSAGE(ERROR() + " Getting ARInvReB", "Invoice Repair", Icon::Hand);
    return {};
  }
  return orphans;
}

void removeLinksOfMissingReceipts() {
  std::vector<std::int64_t> orphans = linksOfMissingReceipts();
  if (orphans.empty()) return;
  DeletePositions(ARINVREB, orphans);
  if (ERRORCODE() != 0) TellWriteFailure(ERROR() + " Deleting ARInvReB", "Invoice Repair");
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
  LOGOUT(lockWait, ARRCPTB, ARINV, ARINVREB, IMAGES, NOTES);
  // What is removed is read and removed under the transaction's lock, so
  // that no station saves or claims it meanwhile.
  bool inTransaction = ERRORCODE() == 0;
  std::vector<IMAGESRecord> removedAttachments;
  if (inTransaction) removeAbandonedReceipts(removedAttachments);
  clearMarks(openInvoicesHeldByMissingReceipts(eachInvoice));
  if (!inTransaction) return;
  removeLinksOfMissingReceipts();
  COMMIT();
  if (ERRORCODE() != 0) {
    TellWriteFailure(ERROR() + " Committing the receipt repair", "Invoice Repair");
    return;
  }
  RemoveStoredAttachmentCopies(removedAttachments);
}

}  // namespace kv
