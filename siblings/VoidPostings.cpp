/*
 * Voids posted invoices and receipts by adding a mirrored record with turned amounts and linking
 * the pair; the one thing deleted is a receipt's links to the invoices it paid. Both runs work
 * through the file buffers (ARI, ARD, ARR and so on), which hold one record each, so a record
 * needed later is kept in a local copy or fetched again by its position. A run checks the copy
 * batch first, voids the tagged documents one by one while gathering amounts and customers, and
 * refreshes those customers last. A refusal is thrown as PostingFailed, which leaves undoing
 * earlier writes to the surrounding transaction.
 */
#include "siblings/VoidPostings.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/data/ScanMatchingFields.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/JCBILLHD.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/LedgerPeriods.h"
#include "receivables/CustomerBalance.h"
#include "receivables/PostedReceiptAmounts.h"
#include "receivables/VoidAmounts.h"
#include "siblings/PostingCopy.h"

namespace kv {

namespace VoidPostingsInternal {

// The largest value a USHORT holds. Without this limit 65536 would be cast to 0 in copyBatch,
// which means "no copies wanted", and the run would quietly make none.
constexpr long long HighestBatchID = 65535;

// A step that comes to use another file needs that file added here, because the run's transaction
// is built from this list.
File* const invoiceVoidFiles[] = {&ARBATCH, &ARINVB, &ARDETB,   &ARINV,    &ARDETAIL,
                                  &ARCUST,  &ARRCPT, &ARINVREC, &JCHEADER, &JCBILLHD};
File* const receiptVoidFiles[] = {&ARBATCHR, &ARRCPTB, &ARRCPT, &ARINVREC, &ARINV, &ARCUST};

// The batch that receives the unposted copies: DECIMALVARIABLE's whole
// part, 0 for none. A number no batch ID can hold stops the run.
USHORT copyBatch() {
  long long batch = Decimal(DECIMALVARIABLE).toInt64();
  if (batch < 0 || batch > HighestBatchID)
    throw PostingFailed{"There is no batch " + std::to_string(batch) + " to place the copies in."};
  return static_cast<USHORT>(batch);
}

void requireInvoiceBatch(USHORT batch) {
  CLEAR(ARBATCH);
  ARB.BatchID = batch;
  GET(ARBATCH, ARB.KEYBATCHID);
  // The missing record is tested before CheckPostingStep so that the user reads which batch is
  // wrong, not a general file error.
  if (ERRORCODE() == ErrorCode::RecordNotFound)
    throw PostingFailed{"There is no invoice batch " + std::to_string(batch) + " to place the copies in."};
  CheckPostingStep("Getting ARBatch");
}

void requireReceiptBatch(USHORT batch) {
  CLEAR(ARBATCHR);
  ARBR.BATCHID = batch;
  GET(ARBATCHR, ARBR.KEYBATCHID);
  if (ERRORCODE() == ErrorCode::RecordNotFound)
    throw PostingFailed{"There is no receipt batch " + std::to_string(batch) + " to place the copies in."};
  CheckPostingStep("Getting ARBatchR");
}

// The queue is read by position from 1 and copied out before any voiding starts, in its own order.
// An ID tagged twice stays in the list twice; its second turn finds the document voided and stops
// the run.
std::vector<ULONG> taggedIDs() {
  std::vector<ULONG> ids;
  for (long i = 1; i <= TAGQUE.Records(); ++i) {
    TAGQUE.Get(i);
    ids.push_back(static_cast<ULONG>(TAGQUE.ID));
  }
  return ids;
}

// The lines of a posted invoice, in their key order.
std::vector<ARDETAILRecord> postedLines(ULONG invoice) {
  // The lines are collected first because both callers then assign to ARD, the very buffer the
  // scan reads into.
  std::vector<ARDETAILRecord> lines;
  CLEAR(ARDETAIL);
  ARD.INVOICEID = invoice;
  ScanResult scan = ScanMatching(ARD.KEYINVOICEID, 1, [&] { lines.push_back(ARD); });
  if (scan.failed()) CheckPostingStep("Getting ARDetail");
  return lines;
}

// A record of `file` numbered by its auto-numbered key: the buffer holds
// the record to add; the number the key gives it is set in it.
template <typename Record, typename Number>
void addNumbered(File& file, Record& buffer, Number Record::*number, const std::string& name) {
  // Reserving the number works in the same buffer that holds the finished record, so the record is
  // set aside, the number picked out, and both put together again before the ADD.
  Record record = buffer;
  ReserveAutoNumber(file);
  CheckPostingStep("Autoincrementing " + name);
  Number reserved = buffer.*number;
  buffer = record;
  buffer.*number = reserved;
  ADD(file);
  CheckPostingStep("Adding " + name);
}

// One nonzero figure is enough, whether already reconciled or still pending, and a negative one
// counts as well. A receipt named in CurrentReceipt also blocks the void even when all the amounts
// are zero.
bool invoiceHasPayments(const ARINVRecord& invoice) {
  return !Decimal(invoice.AmountReconciled).isZero() || !Decimal(invoice.DiscountReconciled).isZero() ||
         !Decimal(invoice.RetentionReconciled).isZero() || !Decimal(invoice.PendingPayments).isZero() ||
         !Decimal(invoice.PendingDiscounts).isZero() || !Decimal(invoice.PendingRetention).isZero() ||
         invoice.CurrentReceipt != 0;
}

}  // namespace VoidPostingsInternal

std::span<File* const> InvoiceVoidRun::files() { return VoidPostingsInternal::invoiceVoidFiles; }

std::span<File* const> ReceiptVoidRun::files() { return VoidPostingsInternal::receiptVoidFiles; }

Decimal InvoiceVoidRun::total() const { return VoidedTotal(amounts_); }

Decimal ReceiptVoidRun::total() const { return VoidedTotal(amounts_); }

// The order matters: the batch is checked before anything is written, the highest numbers are read
// before the first reversal is added, and the customers' figures are worked out after the last
// one, once for each customer. The members are not reset, so an object serves a single run.
void InvoiceVoidRun::run() {
  using namespace VoidPostingsInternal;
  periodLabel_ = LedgerPeriodLabel(CurrentFiscalPeriod);
  batch_ = copyBatch();
  if (batch_ != 0) requireInvoiceBatch(batch_);
  // The reversals take IDs above every posted invoice's, and one posting
  // number above the highest on file.
  CLEAR(ARINV);
  ScanResult scan = ScanMatchingFields(ARI.KEYINVOICEID, 0, {&ARI.InvoiceID, &ARI.PostingNumber}, [&] {
    number_ = std::max(number_, ARI.PostingNumber);
    highestID_ = std::max(highestID_, ARI.InvoiceID);
  });
  if (scan.failed()) CheckPostingStep("Getting ARInv");
  // With 7 as the highest posting number and 40 as the highest invoice ID, every reversal of this
  // run is posted under 8, and their IDs are 41, 42 and so on.
  ++number_;
  if (batch_ != 0) {
    CLEAR(ARDETB);
    ScanResult lines = ScanMatchingFields(ARDB.KEYSEQUENCENO, 0, {&ARDB.SEQUENCENO},
                                          [&] { nextSequence_ = std::max(nextSequence_, ARDB.SEQUENCENO); });
    if (lines.failed()) CheckPostingStep("Getting ARDetB");
  }
  for (ULONG id : taggedIDs()) {
    // The void goes first because it holds the checks that refuse an invoice; the copy then reads
    // the same invoice from the file again.
    voidInvoice(id);
    if (batch_ != 0) copyIntoBatch(id);
  }
  jobs_.write();
  for (ULONG customer : customers_) PostCustomerFigures(customer, CalcARValues(customer, 0), false);
}

void InvoiceVoidRun::voidInvoice(ULONG id) {
  using namespace VoidPostingsInternal;
  CLEAR(ARINV);
  ARI.InvoiceID = id;
  GET(ARINV, ARI.KEYINVOICEID);
  if (ERRORCODE() == ErrorCode::RecordNotFound) throw PostingFailed{"Invoice " + std::to_string(id) + " is not posted."};
  CheckPostingStep("Getting ARInv");
  if (ARI.Voided != 0) throw PostingFailed{"Invoice " + CLIP(ARI.InvoiceNo.view()) + " is voided already."};
  if (invoiceHasPayments(ARI))
    throw PostingFailed{"Invoice " + CLIP(ARI.InvoiceNo.view()) + " has payments applied to it."};
  const ARINVRecord original = ARI;
  // The position is taken while the original is still the current record. It is the way back to it
  // after the buffer has been turned into the reversal and added.
  const std::int64_t position = POSITION(ARINV);
  const ULONG reversalID = ++highestID_;

  // From here the buffer becomes the reversal. Fields not set below, such as the customer, the job
  // and the invoice number, carry over from the original.
  ReverseInvoiceAmounts(ARI);
  ARI.InvoiceID = reversalID;
  ARI.Voided = id;
  ARI.VoidNote = "Voids InvoiceID: " + std::to_string(id);
  ARI.Description = GLTRANSDESC.view();
  ARI.TaxTransactionCode = "";
  ARI.InvoiceDate = TODAY();
  ARI.EnterDate = TODAY();
  ARI.PaidDate = TODAY();
  ARI.CheckNo = "";
  ARI.Posted = 1;
  ARI.PostingNumber = number_;
  ARI.FPPosted = CurrentFiscalPeriod;
  ARI.FPPostedLabel = periodLabel_;
  ARI.StatementPrinted = 0;
  SettleInvoiceInFull(ARI);
  ADD(ARINV);
  CheckPostingStep("Adding ARInv");

  for (const ARDETAILRecord& line : postedLines(id)) {
    ARD = line;
    ARD.INVOICEID = reversalID;
    ReverseLineAmounts(ARD);
    ADD(ARDETAIL);
    CheckPostingStep("Adding ARDetail");
  }

  // Fetches the original again, since the buffer now holds the reversal and PUT would otherwise
  // write to the wrong record. If invoice 12 is reversed by 41, then 12 has 41 in Voided and 41
  // has 12, so neither passes the check for a second void.
  GET(ARINV, position);
  CheckPostingStep("Getting ARInv");
  ARI.Voided = reversalID;
  ARI.PaidDate = TODAY();
  SettleInvoiceInFull(ARI);
  PUT(ARINV);
  CheckPostingStep("Saving ARInv");

  if (original.CustomerID != 0) customers_.insert(original.CustomerID);
  amounts_.push_back(original.Amount);
  // The figures come from the copy taken before the void, with the signs they were posted with;
  // ARI has been settled in the meantime.
  jobs_.voided({CLIP(original.JobID.view()),
                original.Type,
                original.Amount,
                {original.Tax1, original.Tax2, original.Tax3, original.Tax4, original.Tax5},
                original.AIADraw,
                id,
                id});
}

void InvoiceVoidRun::copyIntoBatch(ULONG id) {
  using namespace VoidPostingsInternal;
  CLEAR(ARINV);
  ARI.InvoiceID = id;
  GET(ARINV, ARI.KEYINVOICEID);
  CheckPostingStep("Getting ARInv");
  // The copy is a new document: it answers to no posted invoice, tax
  // transaction or payment until it is posted itself.
  ARI.Voided = 0;
  // These changes stay in the buffer as the source for CopyFieldsByName. ARINV is not saved here,
  // so the posted invoice keeps its link to the reversal and its paid date.
  ARI.VoidNote = "";
  ARI.TaxTransactionCode = "";
  ARI.PaidDate = 0;
  ARI.CheckNo = "";
  ARI.PrintFlag = 0;
  CLEAR(ARINVB);
  CopyFieldsByName(ARINV, ARINVB);
  ARIB.BatchNo = std::to_string(batch_);
  addNumbered(ARINVB, ARIB, &ARINVBRecord::InvoiceID, "ARInvB");
  const ULONG copyID = ARIB.InvoiceID;
  for (const ARDETAILRecord& line : postedLines(id)) {
    ARD = line;
    CLEAR(ARDETB);
    CopyFieldsByName(ARDETAIL, ARDETB);
    // Set after the copying by name, which would otherwise leave the posted invoice's ID in the
    // line. The sequence numbers run on through all copies of the run: with 310 as the highest on
    // file, the first line gets 311.
    ARDB.INVOICEID = copyID;
    ARDB.SEQUENCENO = ++nextSequence_;
    addNumbered(ARDETB, ARDB, &ARDETBRecord::DETAILID, "ARDetB");
  }
}

void ReceiptVoidRun::run() {
  using namespace VoidPostingsInternal;
  periodLabel_ = LedgerPeriodLabel(CurrentFiscalPeriod);
  batch_ = copyBatch();
  if (batch_ != 0) requireReceiptBatch(batch_);
  for (ULONG number : taggedIDs()) voidReceipt(number);
  for (ULONG customer : customers_) PostCustomerFigures(customer, CalcARValues(customer, 0), true);
}

void ReceiptVoidRun::voidReceipt(ULONG number) {
  using namespace VoidPostingsInternal;
  CLEAR(ARRCPT);
  ARR.ReceiptNumber = number;
  GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
  if (ERRORCODE() == ErrorCode::RecordNotFound)
    throw PostingFailed{"Receipt " + std::to_string(number) + " is not posted."};
  CheckPostingStep("Getting ARRcpt");
  if (ARR.VoidID != 0) throw PostingFailed{"Receipt " + std::to_string(number) + " is voided already."};
  const ARRCPTRecord original = ARR;
  const std::int64_t position = POSITION(ARRCPT);

  reopenPaidInvoices(number);

  // The reversal's number is one a new receipt would take: above every
  // receipt number in use, posted or not, and every number links name. The
  // number is reserved in the unposted file and given back there once the
  // posted reversal holds it.
  CLEAR(ARRCPTB);
  ReserveAutoNumber(ARRCPTB);
  CheckPostingStep("Autoincrementing ARRcptB");
  const ULONG reversalNumber = ARRB.ReceiptNumber;
  ReleaseAutoNumber(ARRCPTB);
  CheckPostingStep("Releasing ARRcptB");

  // Starts again from the receipt as it was posted, whatever the steps above left in the buffer.
  ARR = original;
  ReverseReceiptAmounts(ARR);
  ARR.ReceiptNumber = reversalNumber;
  ARR.VoidID = number;
  ARR.VOIDNOTE = "Voids Receipt#: " + std::to_string(number);
  ARR.DESCRIPTION = GLTRANSDESC.view();
  ARR.ReceiptDate = TODAY();
  ARR.Posted = 1;
  ARR.FPPosted = CurrentFiscalPeriod;
  ARR.FPPostedLabel = periodLabel_;
  ARR.StatementPrinted = 0;
  ADD(ARRCPT);
  CheckPostingStep("Adding ARRcpt");

  GET(ARRCPT, position);
  CheckPostingStep("Getting ARRcpt");
  ARR.VoidID = reversalNumber;
  PUT(ARRCPT);
  CheckPostingStep("Saving ARRcpt");

  // The copy is made after the reversal is added, so its number lies above the reversal's: if 500
  // is the highest in use, the reversal takes 501 and the copy 502. Assigning the original also
  // brings back its VoidID of 0, as checked above, so the copy names no void.
  if (batch_ != 0) {
    ARR = original;
    copyIntoBatch();
  }
  if (original.CustomerID != 0) customers_.insert(original.CustomerID);
  amounts_.push_back(original.Amount);
}

// Each invoice the receipt paid gets back what the receipt's link carried,
// and the link goes: the invoice is open again by that much.
void ReceiptVoidRun::reopenPaidInvoices(ULONG number) {
  std::vector<ARINVRECRecord> links;
  std::vector<std::int64_t> positions;
  CLEAR(ARINVREC);
  ARIR.ReceiptNumber = number;
  ScanResult scan = ScanMatching(ARIR.KEYRECEIPTNUMBER, 1, [&] {
    links.push_back(ARIR);
    positions.push_back(POSITION(ARINVREC));
  });
  if (scan.failed()) CheckPostingStep("Getting ARInvRec");
  for (const ARINVRECRecord& link : links) {
    CLEAR(ARINV);
    ARI.InvoiceID = link.InvoiceID;
    GET(ARINV, ARI.KEYINVOICEID);
    // A link whose invoice is gone has nothing to reopen, but its position is already listed, so
    // the link is still deleted below.
    if (ERRORCODE() == ErrorCode::RecordNotFound) continue;
    CheckPostingStep("Getting ARInv " + std::to_string(link.InvoiceID));
    TakeLinkOffInvoice(ARI, number, link.AmountReceived, link.DiscountTaken, link.RetentionReceived);
    PUT(ARINV);
    CheckPostingStep("Saving ARInv");
    // The invoice's customer is noted apart from the receipt's, as the two need not be the same.
    if (ARI.CustomerID != 0) customers_.insert(ARI.CustomerID);
  }
  if (positions.empty()) return;
  std::int64_t deleted = DeletePositions(ARINVREC, positions);
  CheckPostingStep("Deleting ARInvRec");
  // Every link that was read must also be deleted: if three were read and two deleted, the
  // invoices were adjusted from links that no longer match the file, and the run stops.
  if (deleted != static_cast<std::int64_t>(positions.size()))
    throw PostingFailed{"Deleting ARInvRec: the receipt's links changed while it was voided"};
}

// The unposted copy of the receipt in ARR's buffer, without links or
// refund, under a new number.
void ReceiptVoidRun::copyIntoBatch() {
  using namespace VoidPostingsInternal;
  // Clearing first keeps values of an earlier record out of fields that have no namesake in
  // ARRCPT.
  CLEAR(ARRCPTB);
  CopyFieldsByName(ARRCPT, ARRCPTB);
  ARRB.BATCHID = batch_;
  ARRB.REFUNDAMOUNT = Decimal();
  ARRB.REFUNDRETENTION = Decimal();
  ARRB.REFUNDGLBATCH = 0;
  addNumbered(ARRCPTB, ARRB, &ARRCPTBRecord::ReceiptNumber, "ARRcptB");
}

}  // namespace kv
