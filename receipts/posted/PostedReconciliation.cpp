/*
 * Works out what posted receipts still have to apply, then posts, clears or refunds it. Links,
 * amounts pending on invoices and checks waiting in the ledger are gathered first and handed to
 * UnreconciledOf, whose result decides whether a receipt is listed and what rowOf shows. The full
 * list scans the files once and joins them in maps, while ReconcileRowReader does the same work
 * one receipt at a time. Helpers pass records to each other through the shared file buffers (ARR,
 * ARI, ARC, GLTG, GLTB), so the order of reads matters. Each posting function holds a Transaction
 * and returns early on failure, which rolls it back.
 */
#include "receipts/posted/PostedReconciliation.h"

#include <algorithm>
#include <map>
#include <set>

#include "frame/CompanySetUp.h"
#include "platform/data/Connection.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/GLTRANSB.h"
#include "platform/dictionary/GLTRANSGROUP.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "receipts/posted/PostedTransaction.h"
#include "receivables/PostedReceiptAmounts.h"

namespace kv {

namespace PostedReconciliationInternal {

constexpr const char* caption = "Reconcile Posted Receipts";

// ERROR() describes the latest file statement, so this must be called before another one runs.
void tell(const std::string& action) { TellWriteFailure(ERROR() + " " + action, caption); }

// A receipt's posting, rolled back unless committed.
class Transaction : public PostedTransaction {
public:
  // True brings the ledger's group and line files into the transaction, which PostRefund writes.
  Transaction() : PostedTransaction(caption, true) {}
};

// Leaves the receipt in ARR, where rowOf, addGroup and addLines expect it. A failure is not told
// here; the callers decide what to say.
bool readReceipt(ULONG receipt) {
  CLEAR(ARRCPT);
  ARR.ReceiptNumber = receipt;
  GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
  return ERRORCODE() == 0;
}

// Replaces whatever ARI held. Finding the invoice is not enough to call it in process for a
// receipt: callers also compare ARI.CurrentReceipt.
bool readInvoice(ULONG invoice) {
  CLEAR(ARINV);
  ARI.InvoiceID = invoice;
  GET(ARINV, ARI.KEYINVOICEID);
  return ERRORCODE() == 0;
}

// The receipt's links in key order; false when they could not be read (told).
bool linksOf(ULONG receipt, std::vector<ARINVRECRecord>& links) {
  links.clear();
  CLEAR(ARINVREC);
  ARIR.ReceiptNumber = receipt;
  // The links are copied out of the buffer, so callers can reread, rewrite or delete ARINVREC
  // records while they walk the list.
  ScanResult scan = ScanMatching(ARIR.KEYRECEIPTNUMBER, 1, [&] { links.push_back(ARIR); });
  if (!scan.failed()) return true;
  tell("Reading ARInvRec");
  return false;
}

// Rewrites the link stored as `link` (found again by invoice and receipt).
bool putLink(const ARINVRECRecord& link, bool remove) {
  CLEAR(ARINVREC);
  ARIR.InvoiceID = link.InvoiceID;
  ARIR.ReceiptNumber = link.ReceiptNumber;
  GET(ARINVREC, ARIR.KEYINVOICERECEIPT);
  if (ERRORCODE() != 0) {
    tell("Getting ARInvRec");
    return false;
  }
  if (remove) {
    DELETE(ARINVREC);
    if (ERRORCODE() == 0) return true;
    tell("Deleting ARInvRec");
    return false;
  }
  // The GET above makes the stored link the current record for PUT. The whole buffer is then
  // replaced, so `link` must be a full copy with its invoice and receipt numbers unchanged.
  ARIR = link;
  PUT(ARINVREC);
  if (ERRORCODE() == 0) return true;
  tell("Saving ARInvRec");
  return false;
}

bool putInvoice() {
  PUT(ARINV);
  if (ERRORCODE() == 0) return true;
  tell("Saving ARInv");
  return false;
}

// The check amounts of the ledger's waiting groups, by receipt.
// False when the ledger's groups could not be read (told).
bool checksWaiting(std::map<ULONG, Decimal>& waiting) {
  ScanResult scan = ScanFile(GLTRANSGROUP, [&] {
    // A receipt's first group starts from zero and later ones add up: checks of 100.00 and 50.00
    // give 150.00. Groups with receipt number 0 belong to no receipt and are passed over.
    if (GLTG.ReceiptNumber != 0) waiting[GLTG.ReceiptNumber] += GLTG.CheckAmount;
  });
  if (!scan.failed()) return true;
  tell("Reading GLTransGroup");
  return false;
}

// The one-receipt counterpart of allLinkFigures: it reads each linked invoice by key instead of
// scanning, and leaves ARI on the last one read.
std::vector<PostedLinkFigures> linkFigures(ULONG receipt) {
  std::vector<ARINVRECRecord> links;
  std::vector<PostedLinkFigures> figures;
  if (!linksOf(receipt, links)) return figures;
  for (const ARINVRECRecord& link : links) {
    PostedLinkFigures f{.amountReceived = link.AmountReceived,
                        .discountTaken = link.DiscountTaken,
                        .retentionReceived = link.RetentionReceived};
    if (readInvoice(link.InvoiceID) && ARI.CurrentReceipt == receipt) {
      f.inProcess = true;
      f.receivedThisReceipt = ARI.ReceivedThisReceipt;
      f.discRetThisReceipt = ARI.DiscRetThisReceipt;
    }
    figures.push_back(f);
  }
  return figures;
}

// A customer's name and balance as the list shows them.
using CustomerShown = ReconcileRowReader::Customer;

// Every link with what its invoice shows when it is in process for the
// link's receipt, by receipt, from one reading of the links and one of the
// invoices in process. False when a file could not be read (told).
bool allLinkFigures(std::map<ULONG, std::vector<PostedLinkFigures>>& byReceipt) {
  struct Held {
    ULONG receipt;
    Decimal received;
    Decimal discRet;
  };
  std::map<ULONG, Held> held;
  // Only the invoices in process, by their receipt's key: the rest of the
  // invoice file is never read.
  CLEAR(ARINV);
  // An invoice that is not in process has 0 here, and the number is unsigned, so starting the key
  // at 1 skips exactly those. With invoices at 0, 0, 12 and 15, the loop reads the last two.
  ARI.CurrentReceipt = 1;
  SET(ARI.KEYCURRENTRECEIPT, ARI.KEYCURRENTRECEIPT);
  for (NEXT(ARINV); ERRORCODE() == ErrorCode::NoError; NEXT(ARINV)) {
    held[ARI.InvoiceID] = {ARI.CurrentReceipt, ARI.ReceivedThisReceipt, ARI.DiscRetThisReceipt};
  }
  // Running off the end of the file is the normal finish. Any other error means `held` may be
  // incomplete, and pending amounts would be missing from the figures.
  if (ERRORCODE() != ErrorCode::RecordNotAvailable) {
    tell("Reading ARInv");
    return false;
  }
  ScanResult links = ScanFile(ARINVREC, [&] {
    PostedLinkFigures f{.amountReceived = ARIR.AmountReceived,
                        .discountTaken = ARIR.DiscountTaken,
                        .retentionReceived = ARIR.RetentionReceived};
    auto invoice = held.find(ARIR.InvoiceID);
    // Both invoice and receipt must match. If invoice 70 is in process for receipt 12 and has
    // links from receipts 9 and 12, only the link of 12 gets the pending amounts; the link of 9 is
    // still counted with its own.
    if (invoice != held.end() && invoice->second.receipt == ARIR.ReceiptNumber) {
      f.inProcess = true;
      f.receivedThisReceipt = invoice->second.received;
      f.discRetThisReceipt = invoice->second.discRet;
    }
    byReceipt[ARIR.ReceiptNumber].push_back(f);
  });
  if (!links.failed()) return true;
  tell("Reading ARInvRec");
  return false;
}

// Reads the receipt from ARR, so the caller must have put it there, and overwrites ARC when the
// customer is not yet in `customers`. The mark is Reconcile or None; a refund is never marked
// here.
ReconcileRow rowOf(const UnreconciledAmounts& left, std::map<ULONG, CustomerShown>& customers) {
  ReconcileRow row;
  row.mark = left.inProcess ? ReconcileMark::Reconcile : ReconcileMark::None;
  row.receipt = ARR.ReceiptNumber;
  row.customer = ARR.CustomerID;
  row.job = CLIP(ARR.JobID.view());
  row.date = ARR.ReceiptDate;
  row.amount = left.amount;
  row.retention = left.retention;
  row.discount = left.discount;
  auto known = customers.find(ARR.CustomerID);
  if (known == customers.end()) {
    CustomerShown shown;
    CLEAR(ARCUST);
    ARC.CustomerID = ARR.CustomerID;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    // When the customer cannot be read, the empty name and zero balance are remembered too, so the
    // read is not tried again for that customer's other receipts.
    if (ERRORCODE() == 0) shown = {CLIP(ARC.CustomerName.view()).substr(0, 40), ARC.CurrentBalance};
    known = customers.emplace(ARR.CustomerID, shown).first;
  }
  row.customerName = known->second.name;
  row.customerBalance = known->second.balance;
  return row;
}

// "City, ST  Zip", or "ST  Zip" without a city.
std::string cityLine() {
  std::string city = CLIP(ARC.City.view());
  std::string tail = CLIP(ARC.State.view()) + "  " + CLIP(ARC.Zip.view());
  return city.empty() ? tail : city + ", " + tail;
}

// Needs the receipt in ARR. Leaves the new group in GLTG, where PostRefund takes its GroupID and
// addLines the payee's name, so GLTG must not be cleared in between.
bool addGroup(const ReconcileRow& row, const SYSTEMSRecord& company) {
  CLEAR(GLTRANSGROUP);
  if (!ReserveAutoNumber(GLTRANSGROUP)) {
    tell("Autoincrementing GLTransGroup");
    return false;
  }
  GLTG.BatchID = std::to_string(row.refundBatch);
  GLTG.FiscalPeriod = static_cast<SHORT>(ARR.FPPosted);
  GLTG.PeriodLabel = ARR.FPPostedLabel.view();
  GLTG.EntryDate = TODAY();
  GLTG.Journal = "G/J";
  // Both totals and the check carry the same amount, so the group balances: a refund of 250.00
  // gives 250.00 in all three.
  GLTG.DebitTotal = row.amount;
  GLTG.CreditTotal = row.amount;
  GLTG.InstantCheck = 1;
  GLTG.CustomerRefund = 1;
  GLTG.CheckNumber = "Unassigned";
  GLTG.CheckAmount = row.amount;
  GLTG.CashAccount = company.CashAccount.view();
  if (ARR.CustomerID > 0) {
    CLEAR(ARCUST);
    ARC.CustomerID = ARR.CustomerID;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    GLTG.PayeeName = ARC.CustomerName.view();
    GLTG.PayeeAddress1 = ARC.Address.view();
    // The city line follows the last street line: third when there is a second address line,
    // otherwise second with the third left blank.
    bool secondLine = !CLIP(ARC.Address2.view()).empty();
    GLTG.PayeeAddress2 = secondLine ? CLIP(ARC.Address2.view()) : cityLine();
    GLTG.PayeeAddress3 = secondLine ? cityLine() : std::string();
    GLTG.CustomerID = ARR.CustomerID;
  }
  // checksWaiting finds the group by this number and counts its CheckAmount for the receipt from
  // then on.
  GLTG.ReceiptNumber = ARR.ReceiptNumber;
  GLTG.Memo = "Refund of over-paid amount";
  ADD(GLTRANSGROUP);
  if (ERRORCODE() == 0) return true;
  tell("Inserting GLTransGroup");
  return false;
}

// The buffer is not cleared here, because addLines carries fields over from one line to the next.
bool addLine() {
  if (!ReserveAutoNumber(GLTRANSB)) {
    tell("Autoincrementing GLTransB");
    return false;
  }
  ADD(GLTRANSB);
  if (ERRORCODE() == 0) return true;
  tell("Inserting GLTransB");
  return false;
}

// Writes a credit to cash for the check, a debit to the receipt's receivable account and, when
// there is retention, a debit to the retention control account. RefundLinesOf splits the amount.
// Runs after addGroup, as it needs the group's number and the payee in GLTG.
bool addLines(const ReconcileRow& row, const SYSTEMSRecord& company, USHORT group) {
  RefundLineAmounts amounts = RefundLinesOf(row.amount, row.retention);
  CLEAR(GLTRANSB);
  GLTB.GroupID = group;
  GLTB.Account = company.CashAccount.view();
  GLTB.FiscalPeriod = Decimal(ARR.FPPosted);
  GLTB.PeriodLabel = ARR.FPPostedLabel.view();
  GLTB.Journal = "C/R";
  GLTB.LineNumber = Decimal(1);
  GLTB.EntryDate = TODAY();
  GLTB.Reference = "Unassigned";
  GLTB.LineStatus = 'N';
  GLTB.DistributionName = "G/L Account";
  GLTB.DistributionType = 'N';
  GLTB.Description = "Instant Check to " + CLIP(GLTG.PayeeName.view());
  GLTB.DebitCredit = 'C';
  GLTB.Amount = amounts.check;
  GLTB.CustomerID = ARR.CustomerID;
  GLTB.UserID = UserID.view();
  if (!addLine()) return false;

  GLTB.CustomerID = 0;
  GLTB.Reference = "";
  GLTB.Description = "";
  GLTB.Account = ARR.ARAccount.view();
  GLTB.LineNumber = Decimal(2);
  GLTB.DebitCredit = 'D';
  GLTB.Amount = amounts.receivable;
  std::string job = CLIP(ARR.JobID.view());
  if (!job.empty()) {
    GLTB.DistributionName = "Job";
    GLTB.DistributionType = 'J';
    GLTB.JobID = job;
    GLTB.CostCategory = "0000000000";
    GLTB.CostCode = "0000000000";
    GLTB.JobCostKey = job + "0000000000";
  }
  if (!addLine()) return false;
  if (amounts.retention.isZero()) return true;

  GLTB.Account = company.RetentionControlAccount.view();
  GLTB.LineNumber = Decimal(3);
  GLTB.Amount = amounts.retention;
  return addLine();
}

SYSTEMSRecord companySetUp() {
  // The set-up is handed back as a copy, so the posting does not depend on what the SYS buffer
  // holds later.
  ReadCompanySetUpOpening();
  return SYS;
}

}  // namespace PostedReconciliationInternal

PostedReconciliationFiles::PostedReconciliationFiles() {
  for (File* file : {static_cast<File*>(&ARRCPT), static_cast<File*>(&ARINV), static_cast<File*>(&ARINVREC),
                     static_cast<File*>(&ARCUST), static_cast<File*>(&GLTRANSGROUP), static_cast<File*>(&GLTRANSB)}) {
    if (IsOpen(*file)) continue;
    OPEN(*file);
    if (ERRORCODE() != 0) {
      CREATE(*file);
      OPEN(*file);
    }
    if (ERRORCODE() == 0) {
      // Only files opened here are remembered, so the destructor leaves alone those that were open
      // before. After a failure the loop goes on: each file that fails is told, and those opened
      // are still closed at the end.
      opened_.push_back(file);
      continue;
    }
    TellWriteFailure(ERROR() + " Opening " + NAME(*file), PostedReconciliationInternal::caption);
    ok_ = false;
  }
}

PostedReconciliationFiles::~PostedReconciliationFiles() {
  for (File* file : opened_) CLOSE(*file);
}

// Gathers checks, links and candidate receipts before working out any row, so no receipt needs its
// own link or invoice reads. An empty list can also mean that a file could not be read, which has
// been told.
std::vector<ReconcileRow> UnreconciledPostedReceipts() {
  using namespace PostedReconciliationInternal;
  std::vector<ReconcileRow> rows;
  std::map<ULONG, Decimal> waiting;
  std::map<ULONG, std::vector<PostedLinkFigures>> links;
  std::vector<ARRCPTRecord> receipts;
  if (!checksWaiting(waiting) || !allLinkFigures(links)) return rows;
  ScanResult scan = ScanFile(ARRCPT, [&] {
    if (PostedReceiptOpenToReconcile(ARR)) receipts.push_back(ARR);
  });
  if (scan.failed()) {
    tell("Reading ARRcpt");
    return rows;
  }
  std::map<ULONG, CustomerShown> customers;
  static const std::vector<PostedLinkFigures> none;
  for (const ARRCPTRecord& receipt : receipts) {
    auto check = waiting.find(receipt.ReceiptNumber);
    auto linked = links.find(receipt.ReceiptNumber);
    UnreconciledAmounts left = UnreconciledOf(receipt, linked == links.end() ? none : linked->second,
                                              check == waiting.end() ? Decimal(0) : check->second);
    if (!left.listed()) continue;
    // rowOf reads the receipt from the buffer, not from a parameter. ARR is left on the last
    // receipt listed.
    ARR = receipt;
    rows.push_back(rowOf(left, customers));
  }
  std::sort(rows.begin(), rows.end(), [](const ReconcileRow& a, const ReconcileRow& b) { return a.receipt < b.receipt; });
  return rows;
}

std::optional<ReconcileRow> UnreconciledPostedReceipt(ULONG receipt) {
  using namespace PostedReconciliationInternal;
  // A new reader starts with no customers remembered, so the row shows the balance as stored now.
  ReconcileRowReader reader;
  if (!reader.Refresh() || !readReceipt(receipt)) return std::nullopt;
  return reader.RowOf(ARR);
}

void LimitToReceiptsToReconcile(VIEWMANAGER& view) {
  std::string links = QuoteIdentifier(ARINVREC.table());
  auto linked = [&links](const char* field) {
    // SUM over no rows is NULL, and a comparison with NULL is never true, so a receipt without
    // links would drop out of the view. With 0 instead, an unlinked receipt of 500.00 compares as
    // 500.00 <> 0 and stays.
    return std::string("(SELECT IFNULL(SUM(l.\"") + field + "\"), 0) FROM " + links +
           " AS l WHERE l.\"ReceiptNumber\" = p.\"ReceiptNumber\")";
  };
  // The first four tests must all hold; after them one reason is enough. A receipt of 500.00 with
  // links of 300.00 stays by its amount, and one linked in full still stays when a check waits or
  // an invoice names it.
  view.AddCondition(
      "p.\"Posted\" <> 0 AND p.\"MiscReceipt\" <> 1 AND p.\"VoidID\" = 0 AND p.\"REFUNDAMOUNT\" <> p.\"Amount\" AND "
      "(p.\"REFUNDDONE\" <> 0 OR p.\"Amount\" <> " +
          linked("AmountReceived") + " OR p.\"RetentionPaid\" <> " + linked("RetentionReceived") +
          " OR p.\"ReceiptNumber\" IN (SELECT \"ReceiptNumber\" FROM " + QuoteIdentifier(GLTRANSGROUP.table()) +
          ") OR p.\"ReceiptNumber\" IN (SELECT \"CurrentReceipt\" FROM " + QuoteIdentifier(ARINV.table()) +
          " WHERE \"CurrentReceipt\" <> 0))",
      {});
}

bool ReconcileRowReader::Refresh() {
  using namespace PostedReconciliationInternal;
  waiting_.clear();
  // Balances may have changed since they were read, so customers are looked up again along with
  // the checks.
  customers_.clear();
  return checksWaiting(waiting_);
}

std::optional<ReconcileRow> ReconcileRowReader::RowOf(const ARRCPTRecord& receipt) {
  using namespace PostedReconciliationInternal;
  if (!PostedReceiptOpenToReconcile(receipt)) return std::nullopt;
  auto check = waiting_.find(receipt.ReceiptNumber);
  UnreconciledAmounts left = UnreconciledOf(receipt, linkFigures(receipt.ReceiptNumber),
                                            check == waiting_.end() ? Decimal(0) : check->second);
  if (!left.listed()) return std::nullopt;
  // rowOf works from ARR, so the receipt is put there for the call and the caller's record put
  // back after it. ARIR, ARI and ARC are not restored.
  ARRCPTRecord kept = ARR;
  ARR = receipt;
  ReconcileRow row = rowOf(left, customers_);
  ARR = kept;
  return row;
}

std::vector<ULONG> ReceiptsInReconciliation() {
  using namespace PostedReconciliationInternal;
  // The set drops repeats, as several invoices may be in process for one receipt, and gives
  // ascending numbers. It is filled before any row is worked out because RowOf reads invoices by
  // key and would replace the ARI record this loop is reading through.
  std::set<ULONG> held;
  CLEAR(ARINV);
  ARI.CurrentReceipt = 1;
  SET(ARI.KEYCURRENTRECEIPT, ARI.KEYCURRENTRECEIPT);
  for (NEXT(ARINV); ERRORCODE() == ErrorCode::NoError; NEXT(ARINV)) held.insert(ARI.CurrentReceipt);
  std::vector<ULONG> receipts;
  if (ERRORCODE() != ErrorCode::RecordNotAvailable) {
    tell("Reading ARInv");
    return receipts;
  }
  ReconcileRowReader reader;
  if (!reader.Refresh()) return receipts;
  for (ULONG receipt : held) {
    // A number on an invoice is not enough: the receipt must be readable, pass the list's own test
    // and come out marked as pending.
    if (!readReceipt(receipt)) continue;
    std::optional<ReconcileRow> row = reader.RowOf(ARR);
    if (row && row->mark == ReconcileMark::Reconcile) receipts.push_back(receipt);
  }
  return receipts;
}

bool ReceiptHasPendingApplications(ULONG receipt) {
  using namespace PostedReconciliationInternal;
  std::vector<ARINVRECRecord> links;
  // False here means the links could not be read, not that nothing is pending; that has been told.
  if (!linksOf(receipt, links)) return false;
  return std::any_of(links.begin(), links.end(), [receipt](const ARINVRECRecord& link) {
    return readInvoice(link.InvoiceID) && ARI.CurrentReceipt == receipt;
  });
}

bool PostPendingReconciliation(ReconcileRow& row) {
  using namespace PostedReconciliationInternal;
  Transaction transaction;
  if (!transaction.started()) return false;
  if (!readReceipt(row.receipt)) {
    TellWriteFailure("Receipt " + std::to_string(row.receipt) + " could not be read: it was not posted.", caption);
    return false;
  }
  std::vector<ARINVRECRecord> links;
  if (!linksOf(row.receipt, links)) return false;
  // Worked out from the links as they were read; the loop below changes only their fiscal period.
  const ReceiptRemainder left = RemainingAfterLinks(ARR, links);
  for (ARINVRECRecord& link : links) {
    // Invoices not in process for this receipt are left as they are, but their links still get the
    // receipt's period below.
    if (readInvoice(link.InvoiceID) && ARI.CurrentReceipt == row.receipt) {
      PostPendingIntoInvoice(ARI);
      ARI.PaidDate = ARR.ReceiptDate;
      ARI.CheckNo = ARR.CheckNumber.view();
      if (!putInvoice()) return false;
    }
    link.FiscalPeriod = ARR.FPPosted;
    if (!putLink(link, false)) return false;
  }
  if (!transaction.commit()) return false;
  // The row changes only after the commit, so a posting that failed leaves the caller's row and
  // its mark as they were.
  row.amount = left.amount;
  row.retention = left.retention;
  row.discount = left.discount;
  row.mark = ReconcileMark::None;
  return true;
}

bool ClearPendingReconciliation(ULONG receipt) {
  using namespace PostedReconciliationInternal;
  Transaction transaction;
  if (!transaction.started()) return false;
  std::vector<ARINVRECRecord> links;
  if (!linksOf(receipt, links)) return false;
  for (ARINVRECRecord& link : links) {
    // Links whose invoice is not in process for this receipt keep their amounts and are not
    // rewritten.
    if (!readInvoice(link.InvoiceID) || ARI.CurrentReceipt != receipt) continue;
    // Must come before the pending fields are zeroed, since ARI is what tells the confirmed part
    // of the link from the pending part.
    LinkParts confirmed =
        ConfirmedLinkParts(ARI, {link.AmountReceived, link.DiscountTaken, link.RetentionReceived}, receipt);
    link.AmountReceived = confirmed.amountReceived;
    link.DiscountTaken = confirmed.discountTaken;
    link.RetentionReceived = confirmed.retentionReceived;
    ARI.PendingPayments = Decimal(0);
    ARI.PendingDiscounts = Decimal(0);
    ARI.PendingRetention = Decimal(0);
    ARI.CurrentReceipt = 0;
    ARI.ReceivedThisReceipt = Decimal(0);
    ARI.DiscRetThisReceipt = Decimal(0);
    ARI.ReceivedThisReceiptOld = Decimal(0);
    ARI.DiscRetThisReceiptOld = Decimal(0);
    ARI.RetentionToBePosted = Decimal(0);
    if (!putInvoice()) return false;
    // A link with nothing confirmed is deleted; otherwise it is saved with the confirmed amounts.
    if (!putLink(link, confirmed.empty())) return false;
  }
  return transaction.commit();
}

// Checked when a refund is to be marked. PostRefund makes the same test again inside its
// transaction, since the receipt may have changed by then.
std::string RefundRefusal(ULONG receipt) {
  using namespace PostedReconciliationInternal;
  if (!readReceipt(receipt)) return "Receipt " + std::to_string(receipt) + " could not be read.";
  if (!Decimal(ARR.REFUNDAMOUNT).isZero())
    return "Receipt " + std::to_string(receipt) + " already carries a refund of " +
           Decimal(ARR.REFUNDAMOUNT).toString(2) + ".";
  return {};
}

bool PostRefund(const ReconcileRow& row) {
  using namespace PostedReconciliationInternal;
  // Read before the transaction starts, as SYSTEMS is not one of the files it covers.
  SYSTEMSRecord company = companySetUp();
  Transaction transaction;
  if (!transaction.started()) return false;
  if (!readReceipt(row.receipt)) {
    TellWriteFailure("Receipt " + std::to_string(row.receipt) + " could not be read: it was not refunded.", caption);
    return false;
  }
  if (!Decimal(ARR.REFUNDAMOUNT).isZero()) {
    TellWriteFailure("Receipt " + std::to_string(row.receipt) + " already carries a refund: it was not refunded again.",
                     caption);
    return false;
  }
  if (row.amount <= Decimal(0)) return false;
  // A nonzero REFUNDAMOUNT is what makes later calls refuse this receipt. It is saved in the same
  // transaction as the check, so neither stays without the other.
  ARR.REFUNDAMOUNT = row.amount;
  ARR.REFUNDRETENTION = row.retention;
  ARR.REFUNDGLBATCH = row.refundBatch;
  PUT(ARRCPT);
  if (ERRORCODE() != 0) {
    tell("Saving ARRcpt");
    return false;
  }
  if (!addGroup(row, company)) return false;
  if (!addLines(row, company, GLTG.GroupID)) return false;
  return transaction.commit();
}

}  // namespace kv
