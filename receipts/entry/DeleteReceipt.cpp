/*
 * Deletes unposted receipts, singly, as a list or by batch, together with their invoice links,
 * attachments and notes. The public functions run their steps inside DeleteInOneTransaction, where
 * a failed step ends the whole delete, and the steps share the files' global record buffers, so
 * each reads its record afresh before changing it. Deleted records are copied as they go, because
 * the activity log is written from those copies once the transaction has succeeded.
 */
#include "receipts/entry/DeleteReceipt.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "frame/BatchReceipts.h"
#include "frame/DeleteInOneTransaction.h"
#include "frame/LogUserActivity.h"
#include "platform/data/FileErrors.h"
#include "customers/OwnerAttachmentsRemoval.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREB.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/NOTES.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "receipts/entry/ReceiptCardPayment.h"
#include "receipts/entry/ReceiptStartUpRepair.h"

namespace kv {

namespace DeleteReceiptInternal {

constexpr std::string_view moduleTitle = "AR Receipts";
// The files handed to the transaction; a file changed by a new delete step belongs here too.
File* const deleteFiles[] = {&ARRCPTB, &ARINVREB, &ARINV, &IMAGES, &NOTES, &ARBATCHR};

void check(const char* what) { CheckDeleteStep(what); }

// Each invoice the receipt pays is free for another receipt again.
void deleteLinks(ULONG receipt) {
  CLEAR(ARINVREB);
  ARIRB.ReceiptNumber = receipt;
  // The positions are gathered first, so deleting links does not disturb the walk along the key.
  for (std::int64_t position : PositionsToDelete(
           ARIRB.KEYRECEIPTNUMBER, ARINVREB, [&] { return ARIRB.ReceiptNumber == receipt; }, "Getting ARInvReB")) {
    GET(ARINVREB, position);
    check("Getting ARInvReB");
    ULONG invoice = ARIRB.InvoiceID;
    CLEAR(ARINV);
    ARI.InvoiceID = invoice;
    GET(ARINV, ARI.KEYINVOICEID);
    // An invoice that is no longer on file has no marks to clear, and its link is still deleted.
    // Other errors go to check.
    if (ERRORCODE() != ErrorCode::RecordNotFound) {
      check("Getting ARInv Record");
      ClearInvoiceMarks(ARI);
      PUT(ARINV);
      check("Saving ARInv Record");
    }
    // Read again so that DELETE acts on this link, whatever the work on the invoice did to the
    // current record.
    GET(ARINVREB, position);
    check("Getting ARInvReB");
    DELETE(ARINVREB);
    check("Deleting ARInvReB Record");
  }
}



// A receipt that is no longer on file is passed over: another station
// deleted it first.
bool deleteOne(ULONG receipt, std::vector<ARRCPTBRecord>& deleted, std::vector<IMAGESRecord>& removedImages) {
  CLEAR(ARRCPTB);
  ARRB.ReceiptNumber = receipt;
  GET(ARRCPTB, ARRB.KEYRECEIPTNUMBER);
  if (ERRORCODE() == ErrorCode::RecordNotFound) return false;
  check("Getting ARRcptB");
  // Copied while the record still exists; the log needs its customer and amount after the delete.
  ARRCPTBRecord kept = ARRB;
  deleteLinks(receipt);
  std::string failure;
  if (!RemoveOwnerAttachmentsAndNotes("ARRcptB", receipt, removedImages, failure)) throw DeleteFailed{failure};
  CLEAR(ARRCPTB);
  ARRB.ReceiptNumber = receipt;
  // Here a missing receipt is no longer passed over: its links and attachments have been removed
  // in this transaction, so the error goes to check.
  GET(ARRCPTB, ARRB.KEYRECEIPTNUMBER);
  check("Getting ARRcptB");
  DELETE(ARRCPTB);
  check("Deleting ARRcptB");
  deleted.push_back(kept);
  return true;
}

std::vector<ULONG> batchReceipts(USHORT batchID) {
  std::optional<std::vector<ULONG>> receipts = ReceiptsOfBatch(batchID);
  // No list means the read failed, and check must end the delete here because the next line
  // unwraps the result. An empty list is valid and deletes no receipts.
  if (!receipts) check("Getting ARRcptB");
  return std::move(*receipts);
}

// Hands back a copy of the record in batch, since the log names the batch after it is gone. Unlike
// a receipt, a batch missing from file is not passed over.
void deleteBatchRecord(USHORT batchID, ARBATCHRRecord& batch) {
  CLEAR(ARBATCHR);
  ARBR.BATCHID = batchID;
  GET(ARBATCHR, ARBR.KEYBATCHID);
  check("Getting ARBatchR");
  batch = ARBR;
  DELETE(ARBATCHR);
  check("Deleting ARBatchR");
}

// Gives an empty name when the customer cannot be read, so the log entry is still written. The
// file is closed again only if it was opened here, and the caller's customer record is put back.
std::string customerName(ULONG customer) {
  bool opened = !IsOpen(ARCUST);
  if (opened) OPEN(ARCUST);
  ARCUSTRecord kept = ARC;
  CLEAR(ARCUST);
  ARC.CustomerID = customer;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  std::string name = ERRORCODE() == 0 ? CLIP(ARC.CustomerName.view()) : std::string();
  ARC = kept;
  if (opened && IsOpen(ARCUST)) CLOSE(ARCUST);
  return name;
}

void logDeleted(const std::vector<ARRCPTBRecord>& deleted) {
  for (const ARRCPTBRecord& receipt : deleted) LogUserActivity(moduleTitle, DeletedReceiptAction(receipt));
}

}  // namespace DeleteReceiptInternal

std::string DeletedReceiptAction(const ARRCPTBRecord& receipt) {
  using namespace DeleteReceiptInternal;
  return "Deleted receipt from customer (" + std::to_string(receipt.CUSTOMERID) + ") " +
         customerName(receipt.CUSTOMERID) + " for " + CLIP(LEFT(FORMAT(Decimal(receipt.AMOUNT), "@n$-18.2")));
}

bool DeleteReceipts(const std::vector<ULONG>& receiptNumbers, std::vector<ARRCPTBRecord>& deleted,
                    std::string& failure) {
  using namespace DeleteReceiptInternal;
  std::vector<ARRCPTBRecord> gone;
  bool done = DeleteInOneTransaction(deleteFiles,
      [&](std::vector<IMAGESRecord>& removedImages) {
        for (ULONG receipt : receiptNumbers) deleteOne(receipt, gone, removedImages);
      },
      failure);
  // The list gone may already hold receipts whose delete was undone, so after a failure it is
  // neither logged nor passed to the caller.
  if (!done) return false;
  logDeleted(gone);
  // The card payments go back once the receipts are gone: a delete that
  // failed reverses nothing, and a reversal the processor cannot carry out
  // now waits for the retry pass.
  for (const ARRCPTBRecord& receipt : gone) VoidReceiptCardPayments(receipt.ReceiptNumber);
  deleted = gone;
  return true;
}

// A receipt that another station has already deleted counts as success, because deleteOne passes
// over it without an error.
bool DeleteReceipt(ULONG receiptNumber, std::string& failure) {
  std::vector<ARRCPTBRecord> deleted;
  return DeleteReceipts({receiptNumber}, deleted, failure);
}

// Deletes the receipts of a batch and, when withBatch is set, the batch record after them in the
// same transaction, so a failure on the batch keeps its receipts too. Without withBatch the
// emptied batch stays on file.
bool DeleteReceiptBatch(USHORT batchID, bool withBatch, std::string& failure) {
  using namespace DeleteReceiptInternal;
  std::vector<ARRCPTBRecord> gone;
  ARBATCHRRecord batch{};
  bool done = DeleteInOneTransaction(deleteFiles,
      [&](std::vector<IMAGESRecord>& removedImages) {
        // The receipts are listed inside the transaction, not taken from what a window shows.
        for (ULONG receipt : batchReceipts(batchID)) deleteOne(receipt, gone, removedImages);
        if (withBatch) deleteBatchRecord(batchID, batch);
      },
      failure);
  if (!done) return false;
  logDeleted(gone);
  if (withBatch) {
    LogUserActivity(moduleTitle, "Deleted receipt batch (" + std::to_string(batch.BATCHID) + ") " +
                                     CLIP(batch.Description.view()));
  }
  return true;
}

}  // namespace kv
