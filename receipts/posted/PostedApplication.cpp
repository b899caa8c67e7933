/*
 * Changes what a posted receipt applies to invoices, keeping the invoice's marks and the receipt's
 * link in step. The work runs through the shared records ARI and ARIR: readInvoice and readLink
 * fill them, and putInvoice and writeLink write what they hold, so the reads must come first.
 * RecordPostedApplication replaces the pending part of one invoice. SnapshotPostedInvoices and
 * RestorePostedInvoices form a pair around such changes, the second undoing what was done since
 * the first. Writes that must stand together are made in one PostedTransaction.
 */
#include "receipts/posted/PostedApplication.h"

#include <optional>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "receipts/posted/PostedTransaction.h"
#include "receivables/PostedReceiptAmounts.h"

namespace kv {

namespace PostedApplicationInternal {

constexpr const char* caption = "Changing a Receipt";

// ERROR() speaks of the latest file statement, so this must be called before another one runs.
void tell(const std::string& action) { TellWriteFailure(ERROR() + " " + action, caption); }

LinkParts partsOf(const ARINVRECRecord& link) {
  return {link.AmountReceived, link.DiscountTaken, link.RetentionReceived};
}

// The receipt's link of the invoice into ARIR; none when there is none.
std::optional<LinkParts> readLink(ULONG receipt, ULONG invoice) {
  // A link that is found stays in ARIR, where writeLink changes or deletes it; no other ARINVREC
  // record may be read in between.
  CLEAR(ARINVREC);
  ARIR.InvoiceID = invoice;
  ARIR.ReceiptNumber = receipt;
  GET(ARINVREC, ARIR.KEYINVOICERECEIPT);
  if (ERRORCODE() != 0) return std::nullopt;
  return partsOf(ARIR);
}

bool readInvoice(ULONG invoice) {
  CLEAR(ARINV);
  ARI.InvoiceID = invoice;
  GET(ARINV, ARI.KEYINVOICEID);
  if (ERRORCODE() == 0) return true;
  tell("Getting ARInv");
  return false;
}

// Writes `parts` as the receipt's link of the invoice in ARI: added when
// there was none, deleted when nothing is left.
bool writeLink(const PostedReceiptTarget& receipt, bool existed, const LinkParts& parts) {
  // Nothing left and no link stored needs no write; nothing left of a stored link deletes it.
  if (parts.empty()) {
    if (!existed) return true;
    DELETE(ARINVREC);
    if (ERRORCODE() == 0) return true;
    tell("Deleting ARInvRec");
    return false;
  }
  // A new link takes its invoice and job from ARI, so ARI must still hold the invoice. An existing
  // one keeps its keys and gets new amounts only.
  if (!existed) {
    CLEAR(ARINVREC);
    ARIR.ReceiptNumber = receipt.receipt;
    ARIR.InvoiceID = ARI.InvoiceID;
    ARIR.CustomerID = receipt.customer;
    ARIR.JobID = ARI.JobID.view();
  }
  ARIR.AmountReceived = parts.amountReceived;
  ARIR.DiscountTaken = parts.discountTaken;
  ARIR.RetentionReceived = parts.retentionReceived;
  if (existed) PUT(ARINVREC);
  else ADD(ARINVREC);
  if (ERRORCODE() == 0) return true;
  tell(existed ? "Saving ARInvRec" : "Inserting ARInvRec");
  return false;
}

bool putInvoice() {
  PUT(ARINV);
  if (ERRORCODE() == 0) return true;
  tell("Saving ARInv");
  return false;
}

bool showsReceiptWork(const ARINVRecord& invoice) {
  return !Decimal(invoice.ReceivedThisReceipt).isZero() || !Decimal(invoice.DiscRetThisReceipt).isZero();
}

}  // namespace PostedApplicationInternal

void MarkPostedApplication(ARINVRecord& invoice, const PostedReceiptTarget& receipt, const Decimal& received,
                           const Decimal& discRet) {
  // Either amount is enough to hold the invoice for this receipt; with both zero, the current
  // receipt becomes 0. The second amount goes to one pending part: 900 and 100 on a billing
  // receipt give 900 payments and 100 retention, on any other receipt 900 payments and 100
  // discount. This changes the record alone; the caller writes it.
  bool applied = !received.isZero() || !discRet.isZero();
  InvoiceMarks marks = MarksOf(invoice);
  marks.currentReceipt = applied ? receipt.receipt : 0;
  marks.pendingPayments = received;
  marks.pendingDiscounts = receipt.billing ? Decimal() : discRet;
  marks.pendingRetention = receipt.billing ? discRet : Decimal();
  marks.received = marks.receivedOld = received;
  marks.discRet = marks.discRetOld = discRet;
  PutMarks(invoice, marks);
  invoice.OverpaymentThisReceipt = Decimal();
}

bool RecordPostedApplication(const PostedReceiptTarget& receipt, ULONG invoice, const Decimal& received,
                             const Decimal& discRet) {
  using namespace PostedApplicationInternal;
  PostedTransaction transaction(caption, false);
  if (!transaction.started() || !readInvoice(invoice)) return false;
  std::optional<LinkParts> stored = readLink(receipt.receipt, invoice);
  // Must come before MarkPostedApplication, which overwrites the pending parts in ARI that tell
  // what of the stored link is still unconfirmed.
  LinkParts confirmed = ConfirmedLinkParts(ARI, stored.value_or(LinkParts{}), receipt.receipt);
  LinkParts pending = LinkPartsFor(receipt.billing, received, discRet);
  // The new link is the confirmed part plus the new pending part: 300 confirmed and 250 now
  // received make 550, whatever was pending before.
  LinkParts link{confirmed.amountReceived + pending.amountReceived, confirmed.discountTaken + pending.discountTaken,
                 confirmed.retentionReceived + pending.retentionReceived};
  MarkPostedApplication(ARI, receipt, received, discRet);
  // The commit is reached only when both the invoice and its link were written.
  if (!putInvoice() || !writeLink(receipt, stored.has_value(), link)) return false;
  return transaction.commit();
}

bool ClearSettledInvoiceWork(ULONG customer) {
  using namespace PostedApplicationInternal;
  // The numbers are collected first and the invoices changed after the scan, because readInvoice
  // refills ARI, the record the scan reads into.
  std::vector<ULONG> stale;
  CLEAR(ARINV);
  ARI.CustomerID = customer;
  ScanResult scan = ScanMatching(ARI.KEYCUSTOMERID, 1, [&] {
    if (InvoiceSettledForCleanUp(ARI) && showsReceiptWork(ARI)) stale.push_back(ARI.InvoiceID);
  });
  if (scan.failed()) {
    tell("Getting ARInv");
    return false;
  }
  for (ULONG id : stale) {
    if (!readInvoice(id)) return false;
    // The current and the old amounts are cleared together; the pending parts and the current
    // receipt are not touched.
    ARI.ReceivedThisReceipt = Decimal();
    ARI.ReceivedThisReceiptOld = Decimal();
    ARI.DiscRetThisReceipt = Decimal();
    ARI.DiscRetThisReceiptOld = Decimal();
    if (!putInvoice()) return false;
  }
  return true;
}

std::vector<PostedInvoiceSnapshot> SnapshotPostedInvoices(const PostedReceiptTarget& receipt,
                                                          const std::string& arAccount) {
  using namespace PostedApplicationInternal;
  std::vector<PostedInvoiceSnapshot> snapshot;
  std::vector<ULONG> unaccounted;
  CLEAR(ARINV);
  ARI.CustomerID = receipt.customer;
  ScanResult scan = ScanMatching(ARI.KEYCUSTOMERID, 1, [&] {
    // An invoice held by another receipt is left out, so a restore cannot disturb it: for receipt
    // 50, invoices marked 0 or 50 are taken and one marked 51 is not.
    if (ARI.CurrentReceipt != 0 && ARI.CurrentReceipt != receipt.receipt) return;
    snapshot.push_back({ARI.InvoiceID, MarksOf(ARI), CLIP(ARI.ARAccount.view()), false, {}});
    if (CLIP(ARI.ARAccount.view()).empty()) unaccounted.push_back(ARI.InvoiceID);
  });
  if (scan.failed()) tell("Getting ARInv");
  // The links are read once the scan is over, one for each invoice taken.
  for (PostedInvoiceSnapshot& s : snapshot) {
    std::optional<LinkParts> link = readLink(receipt.receipt, s.invoice);
    s.linked = link.has_value();
    if (link) s.link = *link;
  }
  if (arAccount.empty()) return snapshot;
  // Comes after the snapshot was filled, so that it holds the blank account and
  // RestorePostedInvoices sees the difference and puts the blank back.
  for (ULONG id : unaccounted) {
    if (!readInvoice(id)) continue;
    ARI.ARAccount = arAccount;
    putInvoice();
  }
  return snapshot;
}

bool RestorePostedInvoices(const PostedReceiptTarget& receipt, const std::vector<PostedInvoiceSnapshot>& snapshot) {
  using namespace PostedApplicationInternal;
  PostedTransaction transaction(caption, false);
  if (!transaction.started()) return false;
  for (const PostedInvoiceSnapshot& s : snapshot) {
    if (!readInvoice(s.invoice)) return false;
    bool marksChanged = !(MarksOf(ARI) == s.marks);
    bool accountChanged = CLIP(ARI.ARAccount.view()) != s.arAccount;
    // An untouched invoice is not written at all. When just the account differs, the invoice is
    // written but its link is left alone.
    if (!marksChanged && !accountChanged) continue;
    PutMarks(ARI, s.marks);
    ARI.ARAccount = s.arAccount;
    if (!putInvoice()) return false;
    if (!marksChanged) continue;
    // Read again so that ARIR holds the link as it stands now. An invoice without a link in the
    // snapshot gets empty parts, which makes writeLink delete a link added since.
    std::optional<LinkParts> now = readLink(receipt.receipt, s.invoice);
    if (!writeLink(receipt, now.has_value(), s.linked ? s.link : LinkParts{})) return false;
  }
  return transaction.commit();
}

}  // namespace kv
