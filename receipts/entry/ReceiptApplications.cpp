#include "receipts/entry/ReceiptApplications.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <unordered_map>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/ScanMatchingFields.h"
#include "platform/dictionary/ARINVREB.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"

namespace kv {

namespace ReceiptApplicationsInternal {

constexpr double lockWait = 5;
constexpr const char* caption = "Receipt Applications";

// Keeps this thread's invoice and link buffers as the caller had them.
class KeptBuffers {
public:
  KeptBuffers() : invoice_(ARI), link_(ARIRB) {}
  ~KeptBuffers() {
    ARI = invoice_;
    ARIRB = link_;
  }
  KeptBuffers(const KeptBuffers&) = delete;
  KeptBuffers& operator=(const KeptBuffers&) = delete;

private:
  ARINVRecord invoice_;
  ARINVREBRecord link_;
};

// A step's transaction: rolled back unless committed.
class Transaction {
public:
  Transaction() {
    LOGOUT(lockWait, ARINV, ARINVREB);
    started_ = ERRORCODE() == 0;
    if (!started_) TellWriteFailure(ERROR() + " Starting the receipt's transaction", caption);
  }
  ~Transaction() {
    if (started_ && !done_) ROLLBACK();
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  bool started() const { return started_; }
  bool commit() {
    done_ = true;
    COMMIT();
    if (ERRORCODE() == 0) return true;
    TellWriteFailure(ERROR() + " Committing the receipt's applications", caption);
    return false;
  }

private:
  bool started_ = false;
  bool done_ = false;
};

bool readInvoice(ULONG invoice) {
  CLEAR(ARINV);
  ARI.InvoiceID = invoice;
  GET(ARINV, ARI.KEYINVOICEID);
  if (ERRORCODE() == 0) return true;
  TellWriteFailure(ERROR() + " Reading ARInv Record", caption);
  return false;
}

// The links a step writes, read once when it starts: where each of the
// receipt's links is stored, and the numbers new links take. The step's
// transaction holds the files, so no other station adds a link meanwhile
// and the numbers can be taken one after the other.
class ReceiptLinks {
public:
  // False when the receipt's links or the highest number could not be read (told).
  bool read(ULONG receipt) {
    CLEAR(ARINVREB);
    ARIRB.ReceiptNumber = receipt;
    ScanResult scan = ScanMatching(ARIRB.KEYRECEIPTNUMBER, 1, [&] { stored_[ARIRB.InvoiceID] = POSITION(ARINVREB); });
    if (scan.failed()) {
      TellWriteFailure(ERROR() + " Reading ARInvReB Record", caption);
      return false;
    }
    CLEAR(ARINVREB);
    SET(ARIRB.KEYRECORDID);
    PREVIOUS(ARINVREB);
    if (ERRORCODE() == 0) nextNumber_ = ARIRB.RECORDID + 1;
    else if (ERRORCODE() == ErrorCode::RecordNotAvailable) nextNumber_ = 1;
    else {
      TellWriteFailure(ERROR() + " Autoincrementing ARInvReB", caption);
      return false;
    }
    return true;
  }

  // Reads the receipt's link to the invoice into ARIRB; false when there is
  // none, or when the read failed (`failed` set, told).
  bool readLink(ULONG invoice, bool& failed) {
    auto found = stored_.find(invoice);
    if (found == stored_.end()) return false;
    GET(ARINVREB, found->second);
    if (ERRORCODE() == 0) return true;
    failed = true;
    TellWriteFailure(ERROR() + " Reading ARInvReB Record " + std::to_string(ERRORCODE()), caption);
    return false;
  }

  void deleted(ULONG invoice) { stored_.erase(invoice); }
  void added(ULONG invoice) {
    stored_[invoice] = POSITION(ARINVREB);
    ++nextNumber_;
  }
  ULONG nextNumber() const { return nextNumber_; }

private:
  std::unordered_map<ULONG, std::int64_t> stored_;
  ULONG nextNumber_ = 1;
};

void putParts(const LinkParts& parts) {
  ARIRB.AmountReceived = parts.amountReceived;
  ARIRB.DiscountTaken = parts.discountTaken;
  ARIRB.RetentionReceived = parts.retentionReceived;
}

// Brings the receipt's link to the invoice in ARI to `parts`: added,
// rewritten, or deleted when it carries nothing. False when a write failed (told).
bool writeLink(const ReceiptBeingApplied& receipt, ReceiptLinks& links, const LinkParts& parts) {
  bool failed = false;
  bool found = links.readLink(ARI.InvoiceID, failed);
  if (failed) return false;
  if (found) {
    if (parts.empty()) {
      DELETE(ARINVREB);
      if (ERRORCODE() == 0) {
        links.deleted(ARI.InvoiceID);
        return true;
      }
      TellWriteFailure(ERROR() + " Deleting ARInvReB", caption);
      return false;
    }
    putParts(parts);
    PUT(ARINVREB);
    if (ERRORCODE() == 0) return true;
    TellWriteFailure(ERROR() + " Saving ARInvReB Record " + std::to_string(ERRORCODE()), caption);
    return false;
  }
  if (parts.empty()) return true;
  CLEAR(ARINVREB);
  ARIRB.RECORDID = links.nextNumber();
  ARIRB.ReceiptNumber = receipt.receipt;
  ARIRB.InvoiceID = ARI.InvoiceID;
  ARIRB.CustomerID = receipt.customer;
  ARIRB.JobID = ARI.JobID.view();
  putParts(parts);
  ADD(ARINVREB);
  if (ERRORCODE() == 0) {
    links.added(ARI.InvoiceID);
    return true;
  }
  TellWriteFailure(ERROR() + " Inserting ARInvReB", caption);
  return false;
}

// What the snapshot itself reads of each invoice: its marks, what tells a
// closed invoice, and the account it mends.
FieldsRead snapshotFields() {
  return {&ARI.InvoiceID,           &ARI.ARAccount,          &ARI.Amount,
          &ARI.Type,                &ARI.Tax1,                 &ARI.Tax2,               &ARI.Tax3,
          &ARI.Tax4,                &ARI.Tax5,                 &ARI.AmountReconciled,   &ARI.Retention,
          &ARI.RetentionReconciled, &ARI.RetentionBillingsApplied, &ARI.CurrentReceipt, &ARI.PendingPayments,
          &ARI.PendingDiscounts,    &ARI.PendingRetention,     &ARI.ReceivedThisReceipt, &ARI.DiscRetThisReceipt,
          &ARI.ReceivedThisReceiptOld, &ARI.DiscRetThisReceiptOld, &ARI.WriteOffThisReceipt};
}

// Reads the invoice read in part whole again, before it is written.
bool readWholeInvoice() {
  GET(ARINV, POSITION(ARINV));
  if (ERRORCODE() == 0) return true;
  TellWriteFailure(ERROR() + " Reading ARInv Record", caption);
  return false;
}

bool writeInvoice() {
  PUT(ARINV);
  if (ERRORCODE() == 0) return true;
  TellWriteFailure(ERROR() + " Saving ARInv Record " + std::to_string(ERRORCODE()), caption);
  return false;
}

ApplyOutcome applyOne(const ReceiptBeingApplied& receipt, ReceiptLinks& links, const InvoiceApplication& application) {
  if (!readInvoice(application.invoice)) return ApplyOutcome::Failed;
  if (InvoiceHeldByOther(ARI, receipt.receipt)) return ApplyOutcome::HeldByOther;
  InvoiceMarks marks =
      ApplyToMarks(MarksOf(ARI), receipt.receipt, receipt.billing, application.received, application.discRet);
  if (marks.currentReceipt != 0) marks.writeOff = application.writeOff;
  PutMarks(ARI, marks);
  // The invoice is written first, while it is still the record just read:
  // its save then writes only the marks.
  if (!writeInvoice()) return ApplyOutcome::Failed;
  bool linked = writeLink(receipt, links, LinkPartsFor(receipt.billing, application.received, application.discRet));
  return linked ? ApplyOutcome::Applied : ApplyOutcome::Failed;
}

// Each invoice of the customer in turn, read into ARI; `each` answers false
// to end the walk as failed. False when a read failed (told).
// Given `fields`, only those are read (the rest cleared).
template <class Each>
bool eachInvoiceOfCustomer(ULONG customer, const FieldsRead* fields, Each each) {
  CLEAR(ARINV);
  ARI.CustomerID = customer;
  ScanVisitor visit([&] { return each() ? ScanStep::Next : ScanStep::Stop; });
  ScanResult scan =
      fields ? ScanMatchingFields(ARI.KEYCUSTOMERID, 1, *fields, visit) : ScanMatching(ARI.KEYCUSTOMERID, 1, visit);
  if (scan.failed()) {
    TellWriteFailure(ERROR() + " Reading ARInv Record", caption);
    return false;
  }
  return !scan.stopped();
}

// The amounts of the marks as the snapshot keeps them, each with the mark
// it gives back. They are all of one fixed-place type of at most 18 digits,
// so a whole number of 64 bits holds each exactly.
using MarkAmount = decltype(ARINVRecord::PendingPayments);
static_assert(MarkAmount::digits <= 18);
struct KeptAmount {
  MarkAmount ARINVRecord::*field;
  Decimal InvoiceMarks::*mark;
};
constexpr KeptAmount keptAmounts[] = {
    {&ARINVRecord::PendingPayments, &InvoiceMarks::pendingPayments},
    {&ARINVRecord::PendingDiscounts, &InvoiceMarks::pendingDiscounts},
    {&ARINVRecord::PendingRetention, &InvoiceMarks::pendingRetention},
    {&ARINVRecord::ReceivedThisReceipt, &InvoiceMarks::received},
    {&ARINVRecord::DiscRetThisReceipt, &InvoiceMarks::discRet},
    {&ARINVRecord::ReceivedThisReceiptOld, &InvoiceMarks::receivedOld},
    {&ARINVRecord::DiscRetThisReceiptOld, &InvoiceMarks::discRetOld},
    {&ARINVRecord::WriteOffThisReceipt, &InvoiceMarks::writeOff},
};

// Whether an invoice that no receipt holds still carries pending totals.
bool stalePending(const ARINVRecord& invoice) {
  return invoice.CurrentReceipt == 0 &&
         (invoice.PendingPayments.scaled() != 0 || invoice.PendingDiscounts.scaled() != 0 ||
          invoice.PendingRetention.scaled() != 0);
}

}  // namespace ReceiptApplicationsInternal

InvoiceMarkSnapshot::InvoiceMarkSnapshot(const ARINVRecord& invoice)
    : invoice_(invoice.InvoiceID), currentReceipt_(invoice.CurrentReceipt) {
  using namespace ReceiptApplicationsInternal;
  static_assert(std::size(keptAmounts) == std::tuple_size_v<Amounts>);
  Amounts amounts;
  bool any = false;
  for (std::size_t i = 0; i < amounts.size(); ++i) {
    amounts[i] = static_cast<std::int64_t>((invoice.*keptAmounts[i].field).scaled());
    any = any || amounts[i] != 0;
  }
  if (any) amounts_ = std::make_unique<const Amounts>(amounts);
}

InvoiceMarks InvoiceMarkSnapshot::marks() const {
  using namespace ReceiptApplicationsInternal;
  InvoiceMarks marks;
  marks.currentReceipt = currentReceipt_;
  for (std::size_t i = 0; i < std::size(keptAmounts); ++i) {
    marks.*keptAmounts[i].mark = Decimal::fromScaled(amount(i), MarkAmount::places);
  }
  return marks;
}

bool InvoiceMarkSnapshot::matches(const ARINVRecord& invoice) const {
  using namespace ReceiptApplicationsInternal;
  if (invoice.CurrentReceipt != currentReceipt_) return false;
  for (std::size_t i = 0; i < std::size(keptAmounts); ++i) {
    if ((invoice.*keptAmounts[i].field).scaled() != amount(i)) return false;
  }
  return true;
}

ApplyOutcome WriteApplications(const ReceiptBeingApplied& receipt, const std::vector<InvoiceApplication>& applications,
                               std::vector<ARINVRecord>* after) {
  using namespace ReceiptApplicationsInternal;
  KeptBuffers kept;
  Transaction transaction;
  if (!transaction.started()) return ApplyOutcome::Failed;
  ReceiptLinks links;
  if (!links.read(receipt.receipt)) return ApplyOutcome::Failed;
  std::vector<ARINVRecord> written;
  for (const InvoiceApplication& application : applications) {
    ApplyOutcome outcome = applyOne(receipt, links, application);
    if (outcome == ApplyOutcome::HeldByOther) {
      MESSAGE("Invoice " + CLIP(ARI.InvoiceNo.view()) + " is held by receipt " + std::to_string(ARI.CurrentReceipt) +
                  ", which is not posted yet.|Nothing was applied.",
              "Invoice In Use", Icon::Exclamation);
    }
    if (outcome != ApplyOutcome::Applied) return outcome;
    if (after) written.push_back(ARI);
  }
  if (!transaction.commit()) return ApplyOutcome::Failed;
  if (after) *after = std::move(written);
  return ApplyOutcome::Applied;
}

std::vector<InvoiceMarkSnapshot> SnapshotInvoiceMarks(const ReceiptBeingApplied& receipt,
                                                      const std::string& arAccount) {
  std::vector<InvoiceMarkSnapshot> snapshot;
  if (!SnapshotInvoiceMarks(receipt, arAccount, snapshot, {})) return {};
  return snapshot;
}

bool SnapshotInvoiceMarks(const ReceiptBeingApplied& receipt, const std::string& arAccount,
                          std::vector<InvoiceMarkSnapshot>& snapshot, const std::function<void()>& each,
                          const FieldsRead* eachReads) {
  using namespace ReceiptApplicationsInternal;
  KeptBuffers kept;
  snapshot.clear();
  Transaction transaction;
  if (!transaction.started()) return false;
  FieldsRead fields;
  if (eachReads || !each) {
    fields = snapshotFields();
    if (eachReads) fields.insert(fields.end(), eachReads->begin(), eachReads->end());
  }
  const bool inPart = !fields.empty();
  const bool accountGiven = !clipView(arAccount).empty();
  // The buffer the reading fills is named once for all the invoices: each
  // naming of a record buffer of this thread costs a call.
  ARINVRecord& invoice = ARI;
  bool read = eachInvoiceOfCustomer(receipt.customer, inPart ? &fields : nullptr, [&] {
    const bool accountMended = accountGiven && clipView(invoice.ARAccount.view()).empty();
    const bool pendingCleared = stalePending(invoice);
    if (accountMended || pendingCleared) {
      if (inPart && !readWholeInvoice()) return false;
      if (accountMended) invoice.ARAccount = arAccount;
      if (pendingCleared) {
        invoice.PendingPayments = Decimal();
        invoice.PendingDiscounts = Decimal();
        invoice.PendingRetention = Decimal();
      }
      if (!writeInvoice()) return false;
    }
    if (!InvoiceFullyClosed(invoice)) snapshot.emplace_back(invoice);
    if (each) each();
    return true;
  });
  if (!read || !transaction.commit()) {
    snapshot.clear();
    return false;
  }
  return true;
}

bool ReadListedInvoices(ULONG customer, const std::vector<ULONG>& invoices, const FieldsRead& fields,
                        const std::function<void(std::size_t)>& each) {
  using namespace ReceiptApplicationsInternal;
  KeptBuffers kept;
  Transaction transaction;
  if (!transaction.started()) return false;
  // Each invoice's places in the list, by number.
  std::vector<std::pair<ULONG, std::size_t>> places;
  places.reserve(invoices.size());
  for (std::size_t i = 0; i < invoices.size(); ++i) places.emplace_back(invoices[i], i);
  std::sort(places.begin(), places.end());
  std::vector<bool> seen(invoices.size(), false);
  FieldsRead read = snapshotFields();
  read.insert(read.end(), fields.begin(), fields.end());
  const ARINVRecord& invoice = ARI;
  bool scanned = eachInvoiceOfCustomer(customer, &read, [&] {
    auto place = std::lower_bound(places.begin(), places.end(), std::pair<ULONG, std::size_t>(invoice.InvoiceID, 0));
    for (; place != places.end() && place->first == invoice.InvoiceID; ++place) {
      seen[place->second] = true;
      each(place->second);
    }
    return true;
  });
  if (!scanned) return false;
  // An invoice that is no longer the customer's is read by its number.
  for (std::size_t i = 0; i < invoices.size(); ++i) {
    if (seen[i]) continue;
    if (!readInvoice(invoices[i])) return false;
    each(i);
  }
  return transaction.commit();
}

void RestoreInvoiceMarks(const ReceiptBeingApplied& receipt, const std::vector<InvoiceMarkSnapshot>& snapshot) {
  using namespace ReceiptApplicationsInternal;
  KeptBuffers kept;
  Transaction transaction;
  if (!transaction.started()) return;
  ReceiptLinks links;
  if (!links.read(receipt.receipt)) return;
  for (const InvoiceMarkSnapshot& row : snapshot) {
    if (!readInvoice(row.invoice())) return;
    // An invoice another receipt took since is that receipt's now.
    if (InvoiceHeldByOther(ARI, receipt.receipt)) continue;
    if (row.matches(ARI)) continue;
    const InvoiceMarks marks = row.marks();
    PutMarks(ARI, marks);
    LinkParts parts;
    if (marks.currentReceipt == receipt.receipt) {
      parts = LinkPartsFor(receipt.billing, marks.receivedOld, marks.discRetOld);
    }
    if (!writeInvoice() || !writeLink(receipt, links, parts)) return;
  }
  transaction.commit();
}

bool WithdrawReceipt(const ReceiptBeingApplied& receipt) {
  using namespace ReceiptApplicationsInternal;
  KeptBuffers kept;
  Transaction transaction;
  if (!transaction.started()) return false;
  // The invoices the receipt holds are found by their mark, not among all
  // of the customer's.
  CLEAR(ARINV);
  ARI.CurrentReceipt = receipt.receipt;
  ScanResult held = ScanMatching(ARI.KEYCURRENTRECEIPT, 1, ScanVisitor([&] {
                                   if (ARI.CustomerID != receipt.customer) return ScanStep::Next;
                                   PutMarks(ARI, WithdrawFromMarks(MarksOf(ARI), receipt.billing));
                                   return writeInvoice() ? ScanStep::Next : ScanStep::Stop;
                                 }));
  if (held.failed()) {
    TellWriteFailure(ERROR() + " Reading ARInv Record", caption);
    return false;
  }
  if (held.stopped()) return false;
  CLEAR(ARINVREB);
  ARIRB.ReceiptNumber = receipt.receipt;
  DeleteMatching(ARIRB.KEYRECEIPTNUMBER, 1);
  if (ERRORCODE() != 0) {
    TellWriteFailure(ERROR() + " Deleting ARInvReB Record", caption);
    return false;
  }
  return transaction.commit();
}

bool OtherReceiptDeposits(ULONG receipt, std::vector<DepositUse>& uses) {
  uses.clear();
  ARRCPTBRecord kept = ARRB;
  // The form changes the receipt it read last: it is read again after the scan.
  std::int64_t current = POSITION(ARRCPTB);
  CLEAR(ARRCPTB);
  SET(ARRB.KEYRECEIPTNUMBER);
  for (NEXT(ARRCPTB); ERRORCODE() == 0; NEXT(ARRCPTB)) {
    if (ARRB.ReceiptNumber == receipt || CLIP(ARRB.DepositRef.view()).empty()) continue;
    uses.push_back({ARRB.ReceiptNumber, CLIP(ARRB.DepositRef.view()), CLIP(ARRB.GLACCOUNT.view())});
  }
  bool read = ERRORCODE() == ErrorCode::RecordNotAvailable;
  if (!read) MESSAGE(ERROR() + " Reading ARRcptB", "Invalid Deposit Reference", Icon::Hand);
  if (current > 0) GET(ARRCPTB, current);
  ARRB = kept;
  return read;
}

}  // namespace kv
