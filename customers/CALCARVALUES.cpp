#include "customers/CALCARVALUES.h"

#include <array>

#include "platform/data/FileErrors.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRCPT.h"

namespace kv {

namespace {

enum class Read { Record, End, Failed };

// Reads on in the file's current key. Running out of records ends a scan;
// any other error is a failure, so that an unreadable file is never taken
// for an empty one.
Read readNext(FILEMANAGER& manager) {
  if (manager.Next() == Level::Benign) return Read::Record;
  return ERRORCODE() == ErrorCode::RecordNotAvailable ? Read::End : Read::Failed;
}

bool positioned() { return ERRORCODE() == ErrorCode::NoError; }

bool countsInPeriod(USHORT periodLimit) { return periodLimit == 0 || ARIR.FiscalPeriod <= ARL.HISTORICALFP; }

// What the receipts applied to the invoice in ARI (amounts and discounts).
std::optional<Decimal> appliedToInvoice(USHORT periodLimit) {
  const ULONG invoiceId = ARI.InvoiceID;
  CLEAR(ARINVREC);
  ARIR.InvoiceID = invoiceId;
  SET(ARIR.KEYINVOICEID, ARIR.KEYINVOICEID);
  if (!positioned()) return std::nullopt;
  Decimal applied;
  for (;;) {
    Read read = readNext(ACCESS::ARINVREC);
    if (read == Read::Failed) return std::nullopt;
    if (read == Read::End || ARIR.InvoiceID != invoiceId) return applied;
    if (countsInPeriod(periodLimit)) applied = applied + ARIR.AmountReceived + ARIR.DiscountTaken;
  }
}

// What the receipt in ARR applied to invoices (amounts only: a discount is
// no money received).
std::optional<Decimal> appliedByReceipt(USHORT periodLimit) {
  const ULONG receiptNumber = ARR.ReceiptNumber;
  CLEAR(ARINVREC);
  ARIR.ReceiptNumber = receiptNumber;
  SET(ARIR.KEYRECEIPTNUMBER, ARIR.KEYRECEIPTNUMBER);
  if (!positioned()) return std::nullopt;
  Decimal applied;
  for (;;) {
    Read read = readNext(ACCESS::ARINVREC);
    if (read == Read::Failed) return std::nullopt;
    if (read == Read::End || ARIR.ReceiptNumber != receiptNumber) return applied;
    if (countsInPeriod(periodLimit)) applied = applied + ARIR.AmountReceived;
  }
}

// A progress billing carries its taxes outside its amount.
Decimal invoiceTotal() {
  if (ARI.Type != 2) return ARI.Amount;
  return Decimal(ARI.Amount) + ARI.Tax1 + ARI.Tax2 + ARI.Tax3 + ARI.Tax4 + ARI.Tax5;
}

bool addInvoices(ULONG customerId, USHORT periodLimit, ARValues& values) {
  CLEAR(ARINV);
  ARI.CustomerID = customerId;
  SET(ARI.KEYCUSTOMERID, ARI.KEYCUSTOMERID);
  if (!positioned()) return false;
  for (;;) {
    Read read = readNext(ACCESS::ARINV);
    if (read == Read::Failed) return false;
    if (read == Read::End || ARI.CustomerID != customerId) return true;
    // Both invoices of a void carry the other's ID; together they are nothing.
    if (ARI.Voided != 0) continue;
    if (ARI.InvoiceDate > values.lastInvoiceDate) {
      values.lastInvoiceDate = ARI.InvoiceDate;
      values.lastInvoiceAmount = ARI.Amount;
    }
    std::optional<Decimal> applied = appliedToInvoice(periodLimit);
    if (!applied) return false;
    values.balance = values.balance + invoiceTotal() - ARI.RetentionBillingsApplied - *applied;
  }
}

bool subtractReceipts(ULONG customerId, USHORT periodLimit, ARValues& values) {
  CLEAR(ARRCPT);
  ARR.CustomerID = customerId;
  SET(ARR.KEYCUSTOMERID, ARR.KEYCUSTOMERID);
  if (!positioned()) return false;
  for (;;) {
    Read read = readNext(ACCESS::ARRCPT);
    if (read == Read::Failed) return false;
    if (read == Read::End || ARR.CustomerID != customerId) return true;
    if (ARR.VoidID != 0) continue;
    // A miscellaneous receipt can be the last receipt, though it pays nothing owed.
    if (ARR.ReceiptDate > values.lastReceiptDate) {
      values.lastReceiptDate = ARR.ReceiptDate;
      values.lastReceiptAmount = ARR.Amount;
    }
    if (ARR.MiscReceipt != 0) continue;
    std::optional<Decimal> applied = appliedByReceipt(periodLimit);
    if (!applied) return false;
    if (ARR.REFUNDDONE != 0) applied = *applied + ARR.REFUNDAMOUNT - ARR.REFUNDRETENTION;
    // What was neither applied nor refunded is a payment on account.
    values.balance = values.balance - (Decimal(ARR.Amount) - *applied);
  }
}

}  // namespace

std::optional<ARValues> CalcARValues(ULONG customerId, USHORT periodLimit) {
  const std::array<FILEMANAGER*, 3> managers{&ACCESS::ARINV, &ACCESS::ARINVREC, &ACCESS::ARRCPT};
  std::size_t opened = 0;
  while (opened < managers.size() && managers[opened]->Open() == Level::Benign) ++opened;

  ARValues values;
  bool complete = opened == managers.size() && addInvoices(customerId, periodLimit, values) &&
                  subtractReceipts(customerId, periodLimit, values);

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

std::string ARValuesText(const ARValues& values) {
  return values.balance.toString(2) + "," + std::to_string(values.lastInvoiceDate) + "," +
         values.lastInvoiceAmount.toString(2) + "," + std::to_string(values.lastReceiptDate) + "," +
         values.lastReceiptAmount.toString(2);
}

std::string CALCARVALUES(ULONG customerId, USHORT periodLimit) {
  std::optional<ARValues> values = CalcARValues(customerId, periodLimit);
  return values ? ARValuesText(*values) : std::string();
}

}  // namespace kv
