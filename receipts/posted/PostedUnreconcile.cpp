/*
 * Undoes the application of receipts to invoices, starting from one invoice or from one receipt.
 * Either way the links are collected first, the invoice amounts are put back and the links
 * deleted, all in one transaction that an early return rolls back.
 */
#include "receipts/posted/PostedUnreconcile.h"

#include <string>
#include <vector>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/runtime/WriteFailures.h"
#include "receipts/posted/PostedTransaction.h"
#include "receivables/PostedReceiptAmounts.h"

namespace kv {

namespace PostedUnreconcileInternal {

constexpr const char* caption = "Unreconcile Posted Receipts from Posted Invoices";

void tell(const std::string& action) { TellWriteFailure(ERROR() + " " + action, caption); }

bool readInvoice(ULONG invoice) {
  CLEAR(ARINV);
  ARI.InvoiceID = invoice;
  GET(ARINV, ARI.KEYINVOICEID);
  return ERRORCODE() == 0;
}

bool putInvoice() {
  PUT(ARINV);
  if (ERRORCODE() == 0) return true;
  tell("Saving ARInv Record");
  return false;
}

// The links found from `key` with its first component set; false when they
// could not be read (told).
bool linksFrom(const Key& key, std::vector<ARINVRECRecord>& links) {
  links.clear();
  // The caller clears ARINVREC and sets the key's first field beforehand. Copying the links first
  // keeps the later deletes from disturbing the scan.
  ScanResult scan = ScanMatching(key, 1, [&] { links.push_back(ARIR); });
  if (!scan.failed()) return true;
  tell("Reading ARInvRec");
  return false;
}

bool deleteLink(const ARINVRECRecord& link) {
  CLEAR(ARINVREC);
  ARIR.InvoiceID = link.InvoiceID;
  ARIR.ReceiptNumber = link.ReceiptNumber;
  GET(ARINVREC, ARIR.KEYINVOICERECEIPT);
  if (ERRORCODE() == 0) DELETE(ARINVREC);
  // Covers both steps: after a failed GET the delete is skipped and its error is still the one
  // tested.
  if (ERRORCODE() == 0) return true;
  tell("Deleting ARInvRec Record");
  return false;
}

}  // namespace PostedUnreconcileInternal

bool UnreconcileInvoice(ULONG invoice) {
  using namespace PostedUnreconcileInternal;
  PostedTransaction transaction(caption, false);
  if (!transaction.started()) return false;
  std::vector<ARINVRECRecord> links;
  CLEAR(ARINVREC);
  ARIR.InvoiceID = invoice;
  if (!linksFrom(ARIR.KEYINVOICEID, links)) return false;
  for (const ARINVRECRecord& link : links) {
    if (!deleteLink(link)) return false;
  }
  // An invoice that cannot be read does not stop the work; its links are still removed.
  if (readInvoice(invoice)) {
    ResetInvoiceReconciliation(ARI);
    if (!putInvoice()) return false;
  }
  return transaction.commit();
}

bool UnreconcileReceipt(ULONG receipt) {
  using namespace PostedUnreconcileInternal;
  PostedTransaction transaction(caption, false);
  if (!transaction.started()) return false;
  std::vector<ARINVRECRecord> links;
  CLEAR(ARINVREC);
  ARIR.ReceiptNumber = receipt;
  if (!linksFrom(ARIR.KEYRECEIPTNUMBER, links)) return false;
  for (const ARINVRECRecord& link : links) {
    if (readInvoice(link.InvoiceID)) {
      // Only this receipt's share comes off, using the link's amounts, so other receipts' links to
      // the invoice stay.
      TakeLinkOffInvoice(ARI, receipt, link.AmountReceived, link.DiscountTaken, link.RetentionReceived);
      if (!putInvoice()) return false;
    }
    if (!deleteLink(link)) return false;
  }
  return transaction.commit();
}

}  // namespace kv
