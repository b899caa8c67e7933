#include "receivables/CustomerBalance.h"

#include <array>

#include "platform/data/FileManager.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARLIMITS.h"
#include "receivables/InvoiceAmounts.h"
#include "receivables/ReceiptAmounts.h"

namespace kv {

namespace {

PeriodLimit periodLimitOf(USHORT periodLimit) {
  if (periodLimit == 0) return std::nullopt;
  return ARL.HISTORICALFP;
}

// The visitor of one invoice of the customer, in this thread's ARINV buffer.
ScanStep addInvoice(ARValues& values, PeriodLimit throughPeriod) {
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
  if (ReceiptAppliesToInvoices(ARR) &&
      ReadApplicationsOfReceipt(ARR.ReceiptNumber, throughPeriod, applied).failed()) {
    return ScanStep::Fail;
  }
  AddReceiptToFigures(values, ARR, applied.amount);
  return ScanStep::Next;
}

bool readFigures(ULONG customerId, PeriodLimit throughPeriod, ARValues& values) {
  CLEAR(ARINV);
  ARI.CustomerID = customerId;
  if (ScanMatching(ARI.KEYCUSTOMERID, 1, [&] { return addInvoice(values, throughPeriod); }).failed()) return false;
  CLEAR(ARRCPT);
  ARR.CustomerID = customerId;
  return !ScanMatching(ARR.KEYCUSTOMERID, 1, [&] { return addReceipt(values, throughPeriod); }).failed();
}

}  // namespace

bool InvoiceCountsInBalance(const ARINVRecord& invoice) { return invoice.Voided == 0; }

bool ReceiptCountsInBalance(const ARRCPTRecord& receipt) { return receipt.VoidID == 0; }

void AddInvoiceToFigures(ARValues& values, const ARINVRecord& invoice, const Decimal& settled) {
  if (!InvoiceCountsInBalance(invoice)) return;
  if (invoice.InvoiceDate > values.lastInvoiceDate) {
    values.lastInvoiceDate = invoice.InvoiceDate;
    values.lastInvoiceAmount = invoice.Amount;
  }
  values.balance =
      values.balance + InvoiceOriginalAmount(InvoiceAmountsOf(invoice)) - invoice.RetentionBillingsApplied - settled;
}

void AddReceiptToFigures(ARValues& values, const ARRCPTRecord& receipt, const Decimal& applied) {
  if (!ReceiptCountsInBalance(receipt)) return;
  if (receipt.ReceiptDate > values.lastReceiptDate) {
    values.lastReceiptDate = receipt.ReceiptDate;
    values.lastReceiptAmount = receipt.Amount;
  }
  values.balance = values.balance - ReceiptOnAccountAmount(receipt, applied);
}

std::optional<ARValues> CalcARValues(ULONG customerId, USHORT periodLimit) {
  const std::array<FILEMANAGER*, 3> managers{&ACCESS::ARINV, &ACCESS::ARINVREC, &ACCESS::ARRCPT};
  std::size_t opened = 0;
  while (opened < managers.size() && managers[opened]->Open() == Level::Benign) ++opened;

  ARValues values;
  bool complete = opened == managers.size() && readFigures(customerId, periodLimitOf(periodLimit), values);

  // Closing resets the error state; the caller is to learn what failed.
  ErrorSnapshot failure = SaveError();
  while (opened > 0) managers[--opened]->Close();
  if (!complete) {
    RestoreError(failure);
    return std::nullopt;
  }
  ClearError();
  return values;
}

}  // namespace kv
