/*
 * Turns one customer's invoices and receipts into the statement's work rows: heading, detail and
 * total lines in ARSPINV, and one row with the address and the sums in ARSPCUST. The caller puts
 * the customer in ARC and calls build, which reads the receipts, runs the invoice pass and then
 * the receipt pass over one shared Totals, and writes the customer row from it. Lines are put
 * together in the global buffer ARSI and handed to a batch, so finish must follow the last build.
 * A clearing run writes no detail lines and collects the numbers of settled invoices and receipts
 * instead. A failed scan or write is told where it happens and comes back from build as false.
 */
#include "reports/statements/StatementBuilder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/data/ScanFileFields.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARSPCUST.h"
#include "platform/dictionary/ARSPINV.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "reports/formats/FormatJobSelection.h"
#include "reports/statements/StatementCustomerLines.h"
#include "reports/statements/StatementEmailQueue.h"
#include "reports/statements/StatementSelection.h"

namespace kv {

namespace StatementBuilderInternal {

// The result is false in every case, so a caller can tell the failure and give up in one return.
// ERROR() speaks of the last file statement, so no other may come between the failure and this
// call.
bool tellFailure(std::string_view action) {
  MESSAGE(CLIP(ERROR()) + " " + std::string(action));
  return false;
}

// Zero in cents. The statement's sums begin from it: every amount they add
// is a DECIMAL of two places, and Decimal adds equal places without
// rescaling either, to the same sum as from a zero of no places.
const Decimal NoCents = Decimal::fromScaled(0, 2);

Applications noApplications() { return {NoCents, NoCents, NoCents}; }

// A receipt applied to several jobs, one entry a job.
struct JobShare {
  // Only links on selected jobs are added, so a receipt's shares can come to less than the sum
  // over all its links.
  Decimal allocated = NoCents;
};

}  // namespace StatementBuilderInternal

// The sums of one customer, started afresh by each build. The buckets, the retention, the grand
// total and the open discount take in every selected invoice, shown or not; the other invoice sums
// take in only the invoices that get a line. An invoice left out has neither balance nor
// retention, so the grand total still agrees with the lines.
struct StatementBuilder::Totals {
  static inline const Decimal& Zero = StatementBuilderInternal::NoCents;
  AgedAmounts buckets{Zero, Zero, Zero, Zero, Zero};
  Decimal retention = Zero, grand = Zero;
  Decimal invoiceDiscount = Zero, invoiceBilled = Zero, invoiceRetained = Zero, invoicePaid = Zero,
          invoiceBalance = Zero;
  Decimal receiptDiscount = Zero, receiptAllocated = Zero, receiptRefunded = Zero, receiptFull = Zero,
          receiptBalance = Zero, receiptFees = Zero;
  // Set only once a detail line is written. They decide whether a section gets its total line and
  // whether the customer gets a row at all.
  bool invoiceLine = false, receiptLine = false;
};

// Reads the whole link file once, so that the passes can look links up in memory instead of
// scanning for each invoice and receipt. After a failure the links are incomplete and their
// indexes unsorted, so they may be used only when this returns true.
bool ReadStatementLinks(StatementLinks& links) {
  links = StatementLinks();
  const ARINVRECRecord& l = ARIR;
  FieldsRead fields = {&l.ReceiptNumber, &l.InvoiceID, &l.AmountReceived, &l.DiscountTaken, &l.RetentionReceived,
                       &l.JobID};
  if (ScanFileFields(ARINVREC, fields, [&] {
        // The indexes hold places, not pointers, because the vector moves its records as it grows.
        auto place = static_cast<std::uint32_t>(links.links_.size());
        links.links_.push_back(ARIR);
        links.byInvoice_.emplace_back(ARIR.InvoiceID, place);
        links.byReceipt_.emplace_back(ARIR.ReceiptNumber, place);
      }).failed()) {
    return StatementBuilderInternal::tellFailure("Reading ARInvRec");
  }
  // Sorted by number, and within a number by place: in record order.
  std::sort(links.byInvoice_.begin(), links.byInvoice_.end());
  // Links of receipts 7, 5 and 7 at places 0, 1 and 2 become (5,1), (7,0), (7,2), so the links of
  // one number lie side by side.
  std::sort(links.byReceipt_.begin(), links.byReceipt_.end());
  return true;
}

// In this mode both passes still select and add up, but an open document is passed over and a
// settled one is noted by number.
bool StatementBuilder::clearing() const { return s_.format.STATEMENTPROCESS.str() == "C"; }

bool StatementBuilder::jobSelected(std::string_view job) const { return FormatJobSelected(s_.format, s_.jobList, job); }

// With the full-statement option a customer shows everything, or nothing
// when none of its open invoices lies in the aging range.
bool StatementBuilder::fullStatementWanted(bool& wanted) {
  wanted = true;
  const ARLIMITSRecord& f = s_.format;
  // CHANGEORDERS decides what the aging range filters: when set, it picks whole customers here;
  // when 0, invoicePass applies it to each invoice. Without a range there is nothing to test and
  // the customer is wanted.
  if (f.HISTORICALAGING == 0 || f.CHANGEORDERS == 0) return true;
  wanted = false;
  CLEAR(ARINV);
  ARI.CustomerID = ARC.CustomerID;
  ScanResult scan = ScanMatching(ARI.KEYCUSTOMERID, 1, [&] {
    // One open invoice in the range is enough, so the scan ends there.
    if (StatementInvoiceOpen(ARI) && InStatementAgingRange(f.HISTORICALAGING, s_.limits, s_.agingDay, ARI.DueDate)) {
      wanted = true;
      return ScanStep::Stop;
    }
    return ScanStep::Next;
  });
  return !scan.failed() || StatementBuilderInternal::tellFailure("Reading ARInv");
}

// For detail lines, which take the next free number. Headings and totals pass a number set aside
// earlier.
bool StatementBuilder::writeLine(std::string_view type) { return writeLine(type, ++nextRecord_); }

// Adds the line the caller has filled in ARSI. The user, type, customer and number are set here,
// so the caller leaves them alone; the customer comes from ARC, which must still hold the one
// being built.
bool StatementBuilder::writeLine(std::string_view type, ULONG id) {
  ARSPINVRecord& line = ARSI;
  line.UserID = s_.user;
  line.DetailType = type;
  line.CustomerID = ARC.CustomerID;
  line.RecordID = id;
  // The buffer is blanked only after a successful add, because the failure message reads the
  // line's type from it.
  if (!lines_.add()) return tellLineFailure();
  clearLine();
  return true;
}

// Writes out what the two batches still hold. The customer rows follow only when the lines went
// through, so one failure gives one message.
bool StatementBuilder::finish() {
  return (lines_.flush() || tellLineFailure()) &&
         (customers_.flush() || StatementBuilderInternal::tellFailure("Inserting ARSPCust"));
}

// The batch leaves the line that failed in the buffer, as ADD does.
bool StatementBuilder::tellLineFailure() {
  std::string type = ARSI.DetailType.str();
  return StatementBuilderInternal::tellFailure(type == "IH" || type == "IT" ? "Inserting ARSPInv" : "InsertingARSPInv");
}

// Blanks the line by copying the empty record kept by the constructor. The reference returned is
// ARSI itself, so whatever a caller filled through it is gone after the next writeLine or
// writeHeading.
ARSPINVRecord& StatementBuilder::clearLine() {
  ARSPINVRecord& line = ARSI;
  line = blankLine_;
  return line;
}

// Writes the section's heading when its first line needs it, and does nothing on later calls. It
// blanks ARSI, so it must be called before a detail line is filled in.
bool StatementBuilder::writeHeading(Heading& heading) {
  if (heading.written) return true;
  clearLine();
  heading.written = writeLine(heading.type, heading.id);
  return heading.written;
}

// The line carries no amounts: it only marks the end of the section, and the sums stand in the
// customer's row.
bool StatementBuilder::writeTotalLine(const char* type, ULONG id) {
  clearLine();
  return writeLine(type, id);
}

namespace StatementBuilderInternal {

// Copies only what the invoice itself stores; invoicePass adds the computed amounts and the days
// past due. A field added here must also be listed in invoiceFieldsRead, or the scan won't fetch
// it.
void copyInvoice(const ARINVRecord& i, ARSPINVRecord& line) {
  line.InvoiceID = i.InvoiceID;
  line.BatchNo = i.BatchNo;
  line.FPPosted = std::to_string(i.FPPosted);
  line.FPPostedLabel = i.FPPostedLabel;
  line.WorkOrder = i.WorkOrder;
  line.PurchaseOrderID = i.PurchaseOrderID;
  line.Terms = i.Terms;
  line.EnterDate = i.EnterDate;
  line.Type = i.Type;
  line.AIADraw = i.AIADraw;
  line.InvoiceNo = i.InvoiceNo;
  line.InvoiceDate = i.InvoiceDate;
  line.PayStatusFlag = i.PayStatusFlag;
  line.DuePaidHist = i.DuePaidHist;
  line.DiscountFlag = i.DiscountFlag;
  line.PartialPayment = i.PartialPayment;
  line.DueDate = i.DueDate;
  line.DueDays = i.DueDays;
  line.DiscountDays = i.DiscountDays;
  line.JobID = i.JobID;
  line.CostCode = i.CostCode;
  line.GLAccount = i.GLAccount;
  line.FPPaid = i.FPPaid;
  line.FPPaidLabel = i.FPPaidLabel;
  line.Discount = i.Discount;
  line.Retention = i.Retention;
  line.DiscountExpires = i.DiscountExpires;
  line.Description = i.Description;
  line.Freight = i.Freight;
  line.MiscCharge = i.MiscCharge;
  line.DiscTerms = i.DiscTerms;
  line.Amount = i.Amount;
  line.PercentBilled = i.PercentBilled;
  line.PreTaxAmount = i.PreTaxAmount;
  line.Memo = i.Memo;
  line.TaxCode = i.TaxCode;
  line.AutoBillPosition = i.AutoBillPosition;
  line.TaxOnFreight = i.TaxOnFreight;
  line.UnitPriceBilling = i.UnitPriceBilling;
}

// The fields of an invoice that its line and its figures use: a scan of a
// customer's invoices reads these and leaves the other half of each record.
FieldsRead invoiceFieldsRead() {
  // The pointers lead into the global buffer ARI, which the scan fills, so the list can be built
  // once and used for each customer. CustomerID is not listed because the lines take it from ARC.
  const ARINVRecord& i = ARI;
  return {&i.InvoiceID,     &i.BatchNo,
          &i.FPPosted,      &i.FPPostedLabel,
          &i.WorkOrder,     &i.PurchaseOrderID,
          &i.Terms,         &i.EnterDate,
          &i.Type,          &i.AIADraw,
          &i.InvoiceNo,     &i.InvoiceDate,
          &i.PayStatusFlag, &i.DuePaidHist,
          &i.DiscountFlag,  &i.PartialPayment,
          &i.DueDate,       &i.DueDays,
          &i.DiscountDays,  &i.JobID,
          &i.CostCode,      &i.GLAccount,
          &i.FPPaid,        &i.FPPaidLabel,
          &i.Discount,      &i.Retention,
          &i.DiscountExpires, &i.Description,
          &i.Freight,       &i.MiscCharge,
          &i.DiscTerms,     &i.Amount,
          &i.PercentBilled, &i.PreTaxAmount,
          &i.Memo,          &i.TaxCode,
          &i.AutoBillPosition, &i.TaxOnFreight,
          &i.UnitPriceBilling, &i.Posted,
          &i.Voided,        &i.ARAccount,
          &i.StatementPrinted, &i.Tax1,
          &i.Tax2,          &i.Tax3,
          &i.Tax4,          &i.Tax5,
          &i.RetentionBillingsApplied, &i.DiscountReconciled,
          &i.RetentionReconciled};
}

// The fields of a receipt that its lines and its figures use.
FieldsRead receiptFieldsRead() {
  // MiscReceipt, VoidID and ARAccount are not used by name in the passes, but
  // StatementReceiptSelected and StatementReceiptFiguresOf are given the whole record, so a field
  // can't be judged unneeded from this code alone.
  const ARRCPTRecord& r = ARR;
  return {&r.ReceiptNumber, &r.Posted,        &r.MiscReceipt,   &r.JobID,         &r.ProgressBillingReceipt,
          &r.VoidID,        &r.ARAccount,     &r.ReceiptDate,   &r.Amount,        &r.REFUNDAMOUNT,
          &r.CreditCardFee, &r.DiscountTaken, &r.RetentionPaid, &r.StatementPrinted, &r.CheckNumber,
          &r.DepositRef};
}

// The applications of posted receipts to an invoice, each link read.
bool readPostedApplications(ULONG invoiceId, Applications& posted) {
  // Used when the run has no links in memory. It adds to what `posted` already holds, so the
  // caller starts from zeros, and it overwrites the buffers ARIR and ARR.
  CLEAR(ARINVREC);
  ARIR.InvoiceID = invoiceId;
  ScanResult scan = ScanMatching(ARIR.KEYINVOICEID, 1, [&] {
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = ARIR.ReceiptNumber;
    GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
    if (ERRORCODE() == 0 && ARR.Posted != 0) AddApplication(posted, ARIR);
  });
  return !scan.failed() || tellFailure("Reading ARInvRec");
}

// The customer's documents (the customer primed in the file's buffer,
// `byCustomer` the file's key on the customer alone) by job, and in the
// order stored within a job: read through the customer's key rather than
// the whole file for each customer.
template <class Record>
ScanResult ScanInJobOrder(File& file, const Key& byCustomer, const FieldsRead& fields, const Record& buffer,
                          std::vector<Record>& documents) {
  std::vector<std::pair<Record, std::int64_t>> found;
  // The position is taken while the record is current, since it can't be asked for once the scan
  // has moved on.
  ScanResult scan = ScanMatchingFields(byCustomer, 1, fields, [&] { found.emplace_back(buffer, POSITION(file)); });
  // Documents at positions 1, 2 and 3 with jobs B, A and B come out as 2, 1, 3: job A first, then
  // the two of job B as stored.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    if (auto order = a.first.JobID <=> b.first.JobID; order != 0) return order < 0;
    return a.second < b.second;
  });
  // Appends without clearing, so callers empty the vector first. After a failed scan it holds only
  // part of the documents, and callers test the result before using them.
  for (auto& [document, position] : found) documents.push_back(std::move(document));
  return scan;
}

// Adds an amount to the bucket its day falls in, as AgeAmount spreads it:
// the other buckets would only gain zero.
void addAged(AgedAmounts& buckets, const AgingLimits& limits, LONG agingDay, LONG day, const Decimal& amount) {
  buckets[static_cast<std::size_t>(AgingBucketOf(limits, agingDay, day))] += amount;
}

// An invoice with a balance or retention is shown in every mode. One with neither is shown in mode
// "H", and in mode "R" only until its printed flag is set: with flag 0 it appears, with flag 1 it
// doesn't.
bool invoiceShown(const StatementInvoiceFigures& f, std::string_view process, BYTE printed) {
  if (!f.balance.isZero() || !f.retained.isZero()) return true;
  return (process == "R" && printed == 0) || process == "H";
}

}  // namespace StatementBuilderInternal

StatementBuilder::StatementBuilder(const StatementRunSettings& settings)
    : s_(settings),
      invoiceFields_(StatementBuilderInternal::invoiceFieldsRead()),
      receiptFields_(StatementBuilderInternal::receiptFieldsRead()),
      lines_(ARSPINV),
      customers_(ARSPCUST) {
  // CLEAR is the way to get the file's empty record, but it works on the shared buffer, so what
  // ARSI held is put back afterwards.
  ARSPINVRecord held = ARSI;
  CLEAR(ARSPINV);
  blankLine_ = ARSI;
  ARSI = held;
}

bool StatementBuilder::invoicePass(Totals& t) {
  using namespace StatementBuilderInternal;
  const ARLIMITSRecord& f = s_.format;
  std::string process = f.STATEMENTPROCESS.str();
  bool byJob = f.SORTDETAILBYJOB != 0;
  // Mode "H" ignores the range and lists invoices of any age.
  bool rangeApplies = f.HISTORICALAGING != 0 && f.CHANGEORDERS == 0 && process != "H";
  std::vector<ARINVRecord>& invoices = invoices_;
  // The vector is a member so that its memory is reused from customer to customer; clearing it
  // keeps the last customer's invoices out.
  invoices.clear();
  CLEAR(ARINV);
  ARI.CustomerID = ARC.CustomerID;
  ScanResult scan = byJob ? ScanInJobOrder(ARINV, ARI.KEYCUSTOMERID, invoiceFields_, ARI, invoices)
                          : ScanMatchingFields(ARI.KEYCUSTOMERDATE, 1, invoiceFields_, [&] { invoices.push_back(ARI); });
  if (scan.failed()) return tellFailure("Reading ARInv");
  for (const ARINVRecord& invoice : invoices) {
    if (invoice.Posted != 1) continue;
    if (rangeApplies && !InStatementAgingRange(f.HISTORICALAGING, s_.limits, s_.agingDay, invoice.DueDate)) continue;
    if (!jobSelected(invoice.JobID.view())) continue;
    // Voided invoices are dropped only when the format's TMRECEIPTS is 1; otherwise they go on
    // through the remaining tests.
    if (f.TMRECEIPTS == 1 && invoice.Voided != 0) continue;
    if (!StatementAccountSelected(s_.format, invoice.ARAccount.view())) continue;
    Applications posted = noApplications();
    if (!postedApplications(invoice.InvoiceID, posted)) return false;
    StatementInvoiceFigures figures = StatementInvoiceFiguresOf(invoice, posted);
    // Added before the test for showing, so these sums don't depend on which lines are printed.
    addAged(t.buckets, s_.limits.buckets, s_.agingDay, invoice.DueDate, figures.balance);
    t.retention += figures.retained;
    t.grand += figures.balance;
    t.invoiceDiscount += figures.openDiscount;
    if (invoiceShown(figures, process, invoice.StatementPrinted)) {
      // Still open, or with retention held: it is neither listed nor noted as settled.
      if (clearing()) continue;
      // The heading goes through the same buffer, so it has to be written before the line is
      // filled.
      if (!writeHeading(invoiceHeading_)) return false;
      t.invoiceBalance += figures.balance;
      t.invoiceBilled += figures.billed;
      t.invoiceRetained += figures.retained;
      t.invoicePaid += figures.paid;
      ARSPINVRecord& line = clearLine();
      copyInvoice(invoice, line);
      line.DaysPastDue = StatementDaysPastDue(s_.agingDay, invoice.DueDate, figures.balance);
      line.AmountBilled = figures.billed;
      line.Retained = figures.retained;
      line.Paid = figures.paid;
      line.Balance = figures.balance;
      if (!writeLine("ID")) return false;
      t.invoiceLine = true;
    } else if (clearing() && figures.balance.isZero()) {
      settledInvoices_.push_back(invoice.InvoiceID);
    }
  }
  return true;
}

// Keeps copies of all the customer's receipts for receiptPass, unfiltered, because receiptPosted
// must be able to answer for any of them. Copies are needed since the invoice pass may read other
// receipts into ARR in between.
bool StatementBuilder::readReceipts() {
  std::vector<ARRCPTRecord>& receipts = receipts_;
  receipts.clear();
  CLEAR(ARRCPT);
  ARR.CustomerID = ARC.CustomerID;
  ScanResult scan =
      s_.format.SORTDETAILBYJOB
          ? StatementBuilderInternal::ScanInJobOrder(ARRCPT, ARR.KEYCUSTOMERID, receiptFields_, ARR, receipts)
          : ScanMatchingFields(ARR.KEYCUSTOMERDATE, 1, receiptFields_, [&] { receipts.push_back(ARR); });
  if (scan.failed()) return StatementBuilderInternal::tellFailure("Reading ARRcpt");
  receiptsPosted_.clear();
  for (const ARRCPTRecord& receipt : receipts) receiptsPosted_.emplace_back(receipt.ReceiptNumber, receipt.Posted != 0);
  std::sort(receiptsPosted_.begin(), receiptsPosted_.end());
  return true;
}

bool StatementBuilder::receiptPosted(ULONG number, bool& posted) {
  // The pair with false is the smallest for its number, so the search lands on that number if it
  // is there. With receipts 4 and 9 held, 9 is found, while 7 lands on 9, doesn't match and is
  // read from the file.
  auto found = std::lower_bound(receiptsPosted_.begin(), receiptsPosted_.end(), std::pair{number, false});
  if (found != receiptsPosted_.end() && found->first == number) {
    posted = found->second;
    return true;
  }
  CLEAR(ARRCPT);
  ARR.ReceiptNumber = number;
  GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
  posted = ERRORCODE() == 0 && ARR.Posted != 0;
  // A receipt that doesn't exist counts as not posted and the build goes on; any other error ends
  // it.
  return ERRORCODE() == 0 || ERRORCODE() == ErrorCode::RecordNotFound ||
         StatementBuilderInternal::tellFailure("Reading ARRcpt");
}

bool StatementBuilder::postedApplications(ULONG invoiceId, Applications& posted) {
  if (!s_.links) return StatementBuilderInternal::readPostedApplications(invoiceId, posted);
  // The lookup gives the callback no way to stop it, so after a failure this flag makes the
  // remaining links do nothing.
  bool read = true;
  s_.links->forInvoice(invoiceId, [&](const ARINVRECRecord& link) {
    bool linkPosted = false;
    if (read && !receiptPosted(link.ReceiptNumber, linkPosted)) read = false;
    if (read && linkPosted) AddApplication(posted, link);
  });
  return read;
}

bool StatementBuilder::receiptPass(Totals& t) {
  using namespace StatementBuilderInternal;
  const ARLIMITSRecord& f = s_.format;
  std::string process = f.STATEMENTPROCESS.str();
  bool itemize = f.PROGRESSBILLINGRECEIPTS != 0;
  for (const ARRCPTRecord& receipt : receipts_) {
    if (!StatementReceiptSelected(f, s_.jobList, receipt)) continue;
    bool hasJob = !TRIM(receipt.JobID.view()).empty();
    // Only a progress billing receipt without a job of its own is split by job, and only when the
    // format asks for it.
    bool itemizable = itemize && receipt.ProgressBillingReceipt != 0 && !hasJob;
    Applications links = noApplications();
    std::map<std::string, JobShare> jobs;
    auto take = [&](const ARINVRECRecord& link) {
      // Every link counts towards the receipt's own figures, whatever its job; the job selection
      // limits only the shares.
      AddApplication(links, link);
      if (itemizable && jobSelected(link.JobID.view())) AddJobAllocation(jobs[link.JobID.str()].allocated, link);
    };
    if (s_.links) {
      s_.links->forReceipt(receipt.ReceiptNumber, take);
    } else {
      CLEAR(ARINVREC);
      ARIR.ReceiptNumber = receipt.ReceiptNumber;
      ScanResult linkScan = ScanMatching(ARIR.KEYRECEIPTNUMBER, 1, [&] { take(ARIR); });
      if (linkScan.failed()) return tellFailure("Reading ARInvRec");
    }
    // None of its links is on a selected job, so the receipt is left out before it can reach the
    // aging or the totals.
    if (itemizable && jobs.empty()) continue;
    StatementReceiptFigures figures = StatementReceiptFiguresOf(receipt, links);
    addAged(t.buckets, s_.limits.buckets, s_.agingDay, receipt.ReceiptDate, figures.aged);
    bool shown = !figures.unapplied.isZero() || (process == "R" && receipt.StatementPrinted == 0) || process == "H";
    if (!shown) {
      if (clearing() && figures.unapplied.isZero()) settledReceipts_.push_back(receipt.ReceiptNumber);
      continue;
    }
    if (clearing()) continue;
    if (!writeHeading(receiptHeading_)) return false;
    t.receiptAllocated += links.amount;
    t.receiptRefunded += receipt.REFUNDAMOUNT;
    t.receiptFull += receipt.Amount;
    t.receiptBalance += figures.unapplied;
    t.receiptFees += receipt.CreditCardFee;
    t.receiptDiscount += figures.discountColumn;
    // Money received but not yet applied lowers what the customer owes: invoice balances of 800.00
    // and 100.00 unapplied give 700.00. A receipt that isn't shown has nothing unapplied, so
    // skipping it changes nothing.
    t.grand -= figures.unapplied;
    ARSPINVRecord& line = clearLine();
    // With links on job A alone, the line takes job A and no more lines follow. With jobs A and B,
    // it keeps the receipt's blank job and an RJ line for A and one for B come after it.
    line.JobID = itemizable && jobs.size() == 1 ? jobs.begin()->first : receipt.JobID.str();
    line.ReceiptNumber = receipt.ReceiptNumber;
    line.ReceiptDate = receipt.ReceiptDate;
    line.ReceiptAmount = figures.received;
    line.DiscountTaken = receipt.DiscountTaken;
    line.RetentionPaid = receipt.RetentionPaid;
    line.CheckNumber = receipt.CheckNumber;
    line.DepositRef = receipt.DepositRef;
    line.DiscountAllowed = figures.discountColumn;
    line.Allocated = figures.allocated;
    line.Balance = figures.unapplied;
    line.RefundAmount = receipt.REFUNDAMOUNT;
    line.CreditCardFee = receipt.CreditCardFee;
    if (!writeLine("RD")) return false;
    t.receiptLine = true;
    if (!itemizable || jobs.size() < 2) continue;
    // The map gives the jobs in sorted order. These lines add nothing to the totals, as the
    // receipt is already counted in full.
    for (const auto& [job, share] : jobs) {
      ARSPINVRecord& part = clearLine();
      part.JobID = job;
      part.ReceiptNumber = receipt.ReceiptNumber;
      part.ReceiptDate = receipt.ReceiptDate;
      part.CheckNumber = receipt.CheckNumber;
      part.DepositRef = receipt.DepositRef;
      part.Allocated = share.allocated;
      if (!writeLine("RJ")) return false;
    }
  }
  return true;
}

// Must come after both passes, when the sums are complete. The row takes its number from the same
// counter as the lines, so it is higher than those of all the customer's lines.
bool StatementBuilder::writeCustomer(const Totals& t) {
  const ARCUSTRecord& c = ARC;
  CLEAR(ARSPCUST);
  ARSC.RecordID = ++nextRecord_;
  ARSC.UserID = s_.user;
  ARSC.CustomerID = c.CustomerID;
  ARSC.OneTimeCustomer = c.OneTimeCustomer;
  ARSC.CustomerName = StatementDisplayName(c.CustomerName.view());
  ARSC.Address = c.Address;
  ARSC.Address2 = c.Address2;
  ARSC.City = c.City;
  ARSC.State = c.State;
  ARSC.Zip = c.Zip;
  ARSC.Phone = c.Phone;
  ARSC.Fax = c.Fax;
  ARSC.Email = c.Email;
  ARSC.WebSite = c.WebSite;
  ARSC.Contact = c.Contact;
  ARSC.Type = c.Type;
  ARSC.Active = c.Active;
  ARSC.CurrentBalance = c.CurrentBalance;
  ARSC.AmountLastPayment = c.AmountLastPayment;
  ARSC.DateLastPayment = c.DateLastPayment;
  ARSC.DueTerms = c.DueTerms;
  ARSC.DueType = c.DueType;
  ARSC.DueDays = Decimal(c.DueDays);
  ARSC.DiscountTerms = c.DiscountTerms;
  ARSC.DiscountType = c.DiscountType;
  ARSC.DiscountDays = Decimal(c.DiscountDays);
  ARSC.DiscountRate = c.DiscountRate;
  ARSC.FinanceCharge = c.FinanceCharge;
  ARSC.CreditLimit = c.CreditLimit;
  ARSC.QualifierField = c.QualifierField;
  // Only the last digit is kept: level 3 stays 3, and 12 becomes 2.
  ARSC.PriceLevel = Decimal(c.PriceLevel % 10);
  ARSC.Comment1 = c.Comment1;
  ARSC.Comment2 = c.Comment2;
  STRING<20>* uds[] = {&ARSC.UD1, &ARSC.UD2, &ARSC.UD3, &ARSC.UD4, &ARSC.UD5,
                       &ARSC.UD6, &ARSC.UD7, &ARSC.UD8, &ARSC.UD9, &ARSC.UD10};
  const STRING<40>* customerUds[] = {&c.UD1, &c.UD2, &c.UD3, &c.UD4, &c.UD5, &c.UD6, &c.UD7, &c.UD8, &c.UD9, &c.UD10};
  // The customer's fields are 40 characters wide and the row's 20, so a longer text is not carried
  // whole.
  for (std::size_t i = 0; i < 10; ++i) *uds[i] = customerUds[i]->view();
  ARSC.ShipToName = c.ShipToName;
  ARSC.ShipToAddress1 = c.ShipToAddress1;
  ARSC.ShipToAddress2 = c.ShipToAddress2;
  ARSC.ShipToCity = c.ShipToCity;
  ARSC.ShipToState = c.ShipToState;
  ARSC.ShipToZip = c.ShipToZip;
  ARSC.TaxCode = c.TaxCode;
  auto block = StatementMailingBlock(c.Address.view(), c.Address2.view(),
                                     StatementCityLine(c.City.view(), c.State.view(), c.Zip.view()), c.Phone.view());
  ARSC.AddressLine1 = block[0];
  ARSC.AddressLine2 = block[1];
  ARSC.AddressLine3 = block[2];
  ARSC.Aging0 = t.buckets[0];
  ARSC.Aging1 = t.buckets[1];
  ARSC.Aging2 = t.buckets[2];
  ARSC.Aging3 = t.buckets[3];
  ARSC.Aging4 = t.buckets[4];
  ARSC.Retention = t.retention;
  ARSC.InvoiceDiscountTotal = t.invoiceDiscount;
  ARSC.InvoiceBilledTotal = t.invoiceBilled;
  ARSC.InvoiceRetainedTotal = t.invoiceRetained;
  ARSC.InvoicePaidTotal = t.invoicePaid;
  ARSC.InvoiceTotal = t.invoiceBalance;
  ARSC.ReceiptDiscountsAllowedTotal = t.receiptDiscount;
  ARSC.ReceiptAllocatedTotal = t.receiptAllocated;
  ARSC.ReceiptRefundedTotal = t.receiptRefunded;
  ARSC.ReceiptFullAmountTotal = t.receiptFull;
  ARSC.ReceiptTotal = t.receiptBalance;
  ARSC.ReceiptCreditCardFeeTotal = t.receiptFees;
  ARSC.GrandTotal = t.grand;
  // The captions name buckets 1 to 4; Aging0 gets none.
  ARSC.Aging1Desc = s_.captions.first;
  ARSC.Aging2Desc = s_.captions.second;
  ARSC.Aging3Desc = s_.captions.third;
  ARSC.Aging4Desc = s_.captions.last;
  return customers_.add() || StatementBuilderInternal::tellFailure("Inserting ARSPCust");
}

// Builds the statement of the customer in ARC. True also covers a customer who was passed over or
// got only empty frames; false means a failure.
bool StatementBuilder::build() {
  bool wanted = true;
  if (!fullStatementWanted(wanted)) return false;
  // Nothing has been written or numbered yet, so such a customer leaves no trace.
  if (!wanted) return true;
  // The rows are numbered in their order, IH, ID ..., IT, RH, RD ..., RT;
  // a section without lines is left out when the other has lines.
  // The customer's receipts come first: the invoice pass asks them whether
  // the receipts applied to its invoices are posted.
  if (!readReceipts()) return false;
  Totals totals;
  // Each heading and total takes its number whether or not it is written. From 0, two invoices and
  // one receipt give IH 1, ID 2 and 3, IT 4, RH 5, RD 6, RT 7 and the customer row 8; without the
  // receipt, 5 and 6 stay unused and the customer row is 7.
  invoiceHeading_ = {"IH", ++nextRecord_};
  if (!invoicePass(totals)) return false;
  ULONG invoiceTotal = ++nextRecord_;
  if (totals.invoiceLine && !writeTotalLine("IT", invoiceTotal)) return false;
  receiptHeading_ = {"RH", ++nextRecord_};
  if (!receiptPass(totals)) return false;
  ULONG receiptTotal = ++nextRecord_;
  if (totals.receiptLine && !writeTotalLine("RT", receiptTotal)) return false;
  // These customers get neither a row in ARSPCUST nor a place in the mail queue, as the return
  // comes before both.
  if (clearing() || (!totals.invoiceLine && !totals.receiptLine)) {
    // A statement with nothing to show keeps both sections' empty frames.
    return writeHeading(invoiceHeading_) && (totals.invoiceLine || writeTotalLine("IT", invoiceTotal)) &&
           writeHeading(receiptHeading_) && (totals.receiptLine || writeTotalLine("RT", receiptTotal));
  }
  if (!writeCustomer(totals)) return false;
  if (s_.emailRun) {
    StatementRecipient customer;
    std::vector<StatementRecipient> contacts;
    if (!ReadStatementRecipients(customer, contacts)) return false;
    // One page a customer on a user-designed form: the customer's place
    // among the customers queued, never among the queue's rows.
    int page = ++customersQueued_;
    // The third customer queued gets pages 3 to 3 and the text "3 - 3", however many contacts the
    // first two have. Customers without a row never reach the counter, which keeps it in step with
    // the customer rows.
    AddStatementRecipients(ARC.CustomerID, ARC.CustomerName.view(), customer, contacts, {page, page},
                           std::to_string(page) + " - " + std::to_string(page));
  }
  return true;
}

}  // namespace kv
