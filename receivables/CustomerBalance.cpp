/*
 * Works out a customer's figures by scanning its invoices and then its receipts, adding each to
 * one ARValues. For each document that counts, the visitor reads the applications from ARINVREC
 * and hands their sum to AddInvoiceToFigures or AddReceiptToFigures. Both public entry points
 * share calcARValues, which opens the files, runs the scans and closes what it opened; they differ
 * only in whether whole records or listed fields are read. The record buffers belong to the thread
 * and carry both the search key and the record being visited.
 */
#include "receivables/CustomerBalance.h"

#include <array>

#include "platform/data/FileManager.h"
#include "platform/data/Scan.h"
#include "platform/data/ScanMatchingFields.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARLIMITS.h"
#include "receivables/InvoiceAmounts.h"
#include "receivables/ReceiptAmounts.h"

namespace kv {

namespace {

// The argument only switches the limit on: any non-zero value gives the period in
// ARL.HISTORICALFP, not the argument itself, so that buffer must be filled before the call.
PeriodLimit periodLimitOf(USHORT periodLimit) {
  if (periodLimit == 0) return std::nullopt;
  return ARL.HISTORICALFP;
}

// The visitor of one invoice of the customer, in this thread's ARINV buffer.
ScanStep addInvoice(ARValues& values, PeriodLimit throughPeriod) {
  // Tested here as well as in AddInvoiceToFigures, so that no applications are read for a voided
  // invoice.
  if (!InvoiceCountsInBalance(ARI)) return ScanStep::Next;
  Applications applied;
  if (ReadApplicationsToInvoice(ARI.InvoiceID, throughPeriod, applied).failed()) return ScanStep::Fail;
  AddInvoiceToFigures(values, ARI, SettledAmount(applied));
  return ScanStep::Next;
}

// The visitor of one receipt of the customer, in this thread's ARRCPT buffer.
ScanStep addReceipt(ARValues& values, PeriodLimit throughPeriod) {
  if (!ReceiptCountsInBalance(ARR)) return ScanStep::Next;
  Applications applied;
  // For a receipt that does not apply to invoices nothing is read, and the amount of the fresh
  // Applications is passed on.
  if (ReceiptAppliesToInvoices(ARR) &&
      ReadApplicationsOfReceipt(ARR.ReceiptNumber, throughPeriod, applied).failed()) {
    return ScanStep::Fail;
  }
  AddReceiptToFigures(values, ARR, applied.amount);
  return ScanStep::Next;
}

// The fields of an invoice and of a receipt that the figures take: what
// addInvoice and addReceipt read, InvoiceAmountsOf and the receipt's
// amounts among them.
const FieldsRead& invoiceFigureFields() {
  // The list holds addresses inside this thread's buffer, so each thread needs its own. A field
  // that the figures start to use must be added here, or the field-only scan leaves it cleared.
  thread_local const FieldsRead fields{&ARI.InvoiceID, &ARI.Voided, &ARI.InvoiceDate, &ARI.Type,
                                       &ARI.Amount, &ARI.Tax1, &ARI.Tax2, &ARI.Tax3, &ARI.Tax4, &ARI.Tax5,
                                       &ARI.DiscountReconciled, &ARI.AmountReconciled, &ARI.Retention,
                                       &ARI.RetentionReconciled, &ARI.RetentionBillingsApplied};
  return fields;
}

const FieldsRead& receiptFigureFields() {
  thread_local const FieldsRead fields{&ARR.ReceiptNumber, &ARR.VoidID, &ARR.MiscReceipt, &ARR.ReceiptDate,
                                       &ARR.Amount, &ARR.REFUNDDONE, &ARR.REFUNDAMOUNT, &ARR.REFUNDRETENTION};
  return fields;
}

// Reads the customer's invoices and receipts whole, or only the fields the
// figures take.
bool readFigures(ULONG customerId, PeriodLimit throughPeriod, bool wholeRecords, ARValues& values) {
  auto scan = [wholeRecords](const Key& key, const FieldsRead& fields, const ScanVisitor& visit) {
    return wholeRecords ? ScanMatching(key, 1, visit) : ScanMatchingFields(key, 1, fields, visit);
  };
  // The buffer is cleared before the customer is set, since the scan takes its starting key from
  // it.
  CLEAR(ARINV);
  ARI.CustomerID = customerId;
  if (scan(ARI.KEYCUSTOMERID, invoiceFigureFields(), [&] { return addInvoice(values, throughPeriod); }).failed())
    return false;
  CLEAR(ARRCPT);
  ARR.CustomerID = customerId;
  return !scan(ARR.KEYCUSTOMERID, receiptFigureFields(), [&] { return addReceipt(values, throughPeriod); }).failed();
}

std::optional<ARValues> calcARValues(ULONG customerId, USHORT periodLimit, bool wholeRecords) {
  const std::array<FILEMANAGER*, 3> managers{&ACCESS::ARINV, &ACCESS::ARINVREC, &ACCESS::ARRCPT};
  // Counts the files opened so far, so that after a failed open only those before it are closed,
  // in reverse order.
  std::size_t opened = 0;
  while (opened < managers.size() && managers[opened]->Open() == Level::Benign) ++opened;

  ARValues values;
  bool complete =
      opened == managers.size() && readFigures(customerId, periodLimitOf(periodLimit), wholeRecords, values);

  // Closing resets the error state; the caller is to learn what failed.
  ErrorSnapshot failure = SaveError();
  while (opened > 0) managers[--opened]->Close();
  // Figures of a scan that broke off are partly summed and are dropped here; the saved error is
  // put back after the closes.
  if (!complete) {
    RestoreError(failure);
    return std::nullopt;
  }
  ClearError();
  return values;
}

}  // namespace

bool InvoiceCountsInBalance(const ARINVRecord& invoice) { return invoice.Voided == 0; }

bool ReceiptCountsInBalance(const ARRCPTRecord& receipt) { return receipt.VoidID == 0; }

void AddInvoiceToFigures(ARValues& values, const ARINVRecord& invoice, const Decimal& settled) {
  if (!InvoiceCountsInBalance(invoice)) return;
  // Being strictly later is what keeps the first of several documents with the same date; a date
  // of 0 never replaces the initial 0.
  if (invoice.InvoiceDate > values.lastInvoiceDate) {
    values.lastInvoiceDate = invoice.InvoiceDate;
    values.lastInvoiceAmount = invoice.Amount;
  }
  // An original amount of 1000 with 100 applied from retention billings and 400 settled adds 500
  // to the balance.
  values.balance =
      values.balance + InvoiceOriginalAmount(InvoiceAmountsOf(invoice)) - invoice.RetentionBillingsApplied - settled;
}

void AddReceiptToFigures(ARValues& values, const ARRCPTRecord& receipt, const Decimal& applied) {
  if (!ReceiptCountsInBalance(receipt)) return;
  if (receipt.ReceiptDate > values.lastReceiptDate) {
    values.lastReceiptDate = receipt.ReceiptDate;
    values.lastReceiptAmount = receipt.Amount;
  }
  // Only the on-account part is taken off, because the applied part already came off through the
  // invoices' settled amounts: of 300 received with 250 applied and nothing refunded, 50 counts
  // here.
  values.balance = values.balance - ReceiptOnAccountAmount(receipt, applied);
}

std::optional<ARValues> CalcARValues(ULONG customerId, USHORT periodLimit) {
  return calcARValues(customerId, periodLimit, true);
}

std::optional<ARValues> CalcARValuesOfFigureFields(ULONG customerId, USHORT periodLimit) {
  return calcARValues(customerId, periodLimit, false);
}

}  // namespace kv
