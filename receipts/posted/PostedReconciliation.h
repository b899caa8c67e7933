// Reconciling posted receipts that were not fully applied: the list of
// those receipts with what each still has to apply, posting the pending
// applications a reconciliation left on the invoices, clearing them, and
// refunding what is left by an instant check in the general ledger.
//
// Every posting of a receipt is one transaction over the receipt, its
// invoices and links and the ledger's group and lines: a failed read or
// write rolls the receipt back whole and is told, and the next receipt is
// posted on its own.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/File.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

class VIEWMANAGER;

// The files the reconciliation reads and writes, opened for as long as it
// lives (those already open are left open).
class PostedReconciliationFiles {
public:
  PostedReconciliationFiles();
  ~PostedReconciliationFiles();
  PostedReconciliationFiles(const PostedReconciliationFiles&) = delete;
  PostedReconciliationFiles& operator=(const PostedReconciliationFiles&) = delete;
  // False when a file could not be opened (told).
  bool ok() const { return ok_; }

private:
  std::vector<File*> opened_;
  bool ok_ = true;
};

// A mark of the list: nothing, a pending reconciliation, a refund.
enum class ReconcileMark : BYTE { None = 0, Reconcile = 1, Refund = 2 };

// One listed receipt. A refund is a mark held here until it is posted: the
// receipt's refund fields are written only with the ledger's check.
struct ReconcileRow {
  ReconcileMark mark = ReconcileMark::None;
  ULONG receipt = 0;
  ULONG customer = 0;
  std::string customerName;
  std::string job;
  LONG date = 0;
  Decimal amount;
  Decimal customerBalance;
  Decimal retention;
  Decimal discount;
  ULONG refundBatch = 0;  // the GL batch of a marked refund
};

// Every posted receipt with something still to apply or refund, by receipt
// number. The ledger's waiting groups are read once for all receipts.
std::vector<ReconcileRow> UnreconciledPostedReceipts();

// Limits a view of ARRCPT to the receipts that may still have something to
// apply or refund, in its query: a receipt open to reconciling whose links
// do not add up to its amount or its retention, or that has a refund made,
// a check waiting in the ledger or an invoice in process. The exact test
// stays ReconcileRowReader::RowOf's; this only spares it the receipts that
// were applied in full, which are most of them.
void LimitToReceiptsToReconcile(VIEWMANAGER& view);

// The list's rows read one receipt at a time, for a list that reads a page
// at a time: the ledger's waiting checks are read once (and again at each
// Refresh), each customer once.
class ReconcileRowReader {
public:
  // Reads the ledger's waiting checks again and forgets the customers read;
  // false when the checks could not be read (told).
  bool Refresh();
  // The receipt's row as the list shows it; none when it is not listed.
  // Reads the receipt's links and their invoices; the ARRCPT buffer keeps
  // what it held.
  std::optional<ReconcileRow> RowOf(const ARRCPTRecord& receipt);

  struct Customer {
    std::string name;
    Decimal balance;
  };

private:
  std::map<ULONG, Decimal> waiting_;
  std::map<ULONG, Customer> customers_;
};

// The listed receipts that have applications in process, by receipt number.
std::vector<ULONG> ReceiptsInReconciliation();

// The one receipt's row as the list would show it; none when the receipt
// is not listed (nothing left, not posted, voided, miscellaneous) or
// could not be read.
std::optional<ReconcileRow> UnreconciledPostedReceipt(ULONG receipt);

// Whether any invoice is in process for the receipt.
bool ReceiptHasPendingApplications(ULONG receipt);

// Posts the receipt's pending applications into its invoices and gives
// every link of the receipt the receipt's fiscal period; the row then
// holds what the receipt has left. False when nothing was written (told).
bool PostPendingReconciliation(ReconcileRow& row);

// Takes the receipt's pending applications off its invoices and links (a
// link keeps what earlier postings confirmed). False when nothing was
// written (told).
bool ClearPendingReconciliation(ULONG receipt);

// Why a refund cannot be marked on the receipt; empty when it can.
std::string RefundRefusal(ULONG receipt);

// Writes a marked refund: the receipt's refund fields, the ledger group of
// the instant check and its lines, in one transaction. A refund the
// receipt already carries is never overwritten. False when nothing was
// written (told).
bool PostRefund(const ReconcileRow& row);

}  // namespace kv
