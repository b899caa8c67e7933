// Writing an unposted receipt's applications to the invoices it pays: the
// in-process marks on ARINV and the receipt's links in ARINVREB.
//
// Each application, distribution and undo is one transaction over both
// files: the invoice is read again inside it, and a receipt claims an
// invoice only while no other receipt holds it, so that two receipts never
// apply to one invoice at once. A refused claim or a failed write rolls the
// whole step back and is told.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/ScanMatchingFields.h"
#include "platform/dictionary/ARINV.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"
#include "receivables/ReceiptApplication.h"

namespace kv {

// The receipt whose applications are written.
struct ReceiptBeingApplied {
  ULONG receipt = 0;
  ULONG customer = 0;
  bool billing = false;  // a job billing receipt: the second amount is retention
};

// One application: what the receipt applies to an invoice.
struct InvoiceApplication {
  ULONG invoice = 0;
  Decimal received;
  Decimal discRet;
  Decimal writeOff;
};

enum class ApplyOutcome {
  Applied,
  HeldByOther,  // another unposted receipt holds an invoice: nothing was written
  Failed,       // a read or write failed (told): nothing was written
};

// Writes the applications in one transaction: the marks of each invoice and
// its link (added, changed or, when nothing is applied, deleted). The
// pending totals move by the change of the link's parts. `after` gets each
// invoice as written, in the order given.
ApplyOutcome WriteApplications(const ReceiptBeingApplied& receipt, const std::vector<InvoiceApplication>& applications,
                               std::vector<ARINVRecord>* after = nullptr);

// The marks of the customer's open invoices as they stand when the receipt
// form sets the customer. Taking it mends what earlier work left: an
// invoice without an A/R account gets `arAccount`, and the pending totals of
// an invoice that no receipt holds are cleared.
//
// Each invoice's marks are kept as the record stores them (its fixed-place
// amounts as whole numbers of their smallest unit), and the amounts only
// when one of them is not zero: most of a customer's open invoices carry
// no receipt's marks, so a customer with thousands of them takes its
// snapshot without filling much fresh memory. The marks given back are
// exactly the ones read.
class InvoiceMarkSnapshot {
public:
  explicit InvoiceMarkSnapshot(const ARINVRecord& invoice);
  ULONG invoice() const { return invoice_; }
  InvoiceMarks marks() const;
  // Whether the invoice's marks are the ones kept.
  bool matches(const ARINVRecord& invoice) const;

private:
  using Amounts = std::array<std::int64_t, 8>;
  std::int64_t amount(std::size_t i) const { return amounts_ ? (*amounts_)[i] : 0; }

  ULONG invoice_ = 0;
  ULONG currentReceipt_ = 0;
  std::unique_ptr<const Amounts> amounts_;  // none when every amount is zero
};
std::vector<InvoiceMarkSnapshot> SnapshotInvoiceMarks(const ReceiptBeingApplied& receipt,
                                                      const std::string& arAccount);
// The same, handing each invoice of the customer, as mended, to `each` in
// ARI while it is read: a caller that lists the invoices reads them once.
// Given `eachReads`, the fields `each` reads, only those and the snapshot's
// own are read: `each` finds the other fields of ARI cleared (or as stored,
// for an invoice the snapshot mended, which it read whole to write it).
// Without it `each` gets whole records. False when the snapshot could not be taken
// (told; `snapshot` is empty).
bool SnapshotInvoiceMarks(const ReceiptBeingApplied& receipt, const std::string& arAccount,
                          std::vector<InvoiceMarkSnapshot>& snapshot, const std::function<void()>& each,
                          const FieldsRead* eachReads = nullptr);

// Reads the listed invoices of the customer for a pass over the list, in
// one transaction that writes nothing (its reads see one state of the
// file, and they take no lock each): each goes to `each` in ARI with its
// place in `invoices`, in the order the customer's invoices are kept, not
// the list's. Only `fields` and the snapshot's fields are read, the others
// cleared; an invoice that is no longer the customer's is read whole by its
// number. The buffers are left as they were. False when the transaction
// could not start or an invoice could not be read (told).
bool ReadListedInvoices(ULONG customer, const std::vector<ULONG>& invoices, const FieldsRead& fields,
                        const std::function<void(std::size_t)>& each);

// Puts the snapshot back for the invoices this receipt holds or let go of
// since (never over an invoice another receipt holds now), with the
// receipt's link as the snapshot had it; one transaction.
void RestoreInvoiceMarks(const ReceiptBeingApplied& receipt, const std::vector<InvoiceMarkSnapshot>& snapshot);

// Takes every application of the receipt off: the invoices it holds lose
// its share of their pending totals and all its marks, write-off included,
// and its links are deleted; one transaction. False when it failed (told).
bool WithdrawReceipt(const ReceiptBeingApplied& receipt);

// The deposits of the unposted receipts other than `receipt`, read from
// ARRCPTB (which must be open). False when the file could not be read
// (told): the deposit check then refuses the save.
bool OtherReceiptDeposits(ULONG receipt, std::vector<DepositUse>& uses);

}  // namespace kv
