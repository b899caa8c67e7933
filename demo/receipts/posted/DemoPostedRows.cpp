/*
 * Replaces posted demo documents one at a time, deleting the row under the same key and refilling
 * the file's record buffer. The two primers stop there, so the caller sets its own fields and then
 * adds the record; only the job application is also added here.
 */
#include "demo/receipts/posted/DemoPostedRows.h"

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"

namespace kv {

void PrimeDemoPostedInvoice(ULONG id, const std::string& number, ULONG customer, const char* batch) {
  CLEAR(ARINV);
  ARI.InvoiceID = id;
  RemoveDemoRecord(ARINV, ARI.KEYINVOICEID);
  // The key value set for the removal has served its purpose; clearing again makes the new row
  // start blank, whatever the removal left in the buffer.
  CLEAR(ARINV);
  ARI.InvoiceID = id;
  ARI.InvoiceNo = number;
  ARI.BatchNo = batch;
  ARI.Posted = 1;
  ARI.CustomerID = customer;
}

void PrimeDemoPostedReceipt(ULONG number, ULONG customer, LONG date, const Decimal& amount, const std::string& check,
                            const char* job) {
  CLEAR(ARRCPT);
  ARR.ReceiptNumber = number;
  RemoveDemoRecord(ARRCPT, ARR.KEYRECEIPTNUMBER);
  CLEAR(ARRCPT);
  ARR.ReceiptNumber = number;
  ARR.CustomerID = customer;
  ARR.ReceiptDate = date;
  ARR.Amount = amount;
  ARR.JobID = job;
  // An empty job gives 0 and "100610" gives 1; `job` must point to a string, since its first
  // character is read.
  ARR.ProgressBillingReceipt = *job ? 1 : 0;
  ARR.CheckNumber = check;
  ARR.DepositRef = "D-" + std::to_string(number);
  ARR.Posted = 1;
  ARR.GLAccount = "1000-00";
  ARR.ARAccount = "1200-00";
  ARR.BATCHID = 1;
}

bool AddDemoJobApplication(ULONG receipt, ULONG billing, ULONG customer, const char* job, const Decimal& amount,
                           DemoContext& demo) {
  CLEAR(ARINVREC);
  ARIR.InvoiceID = billing;
  ARIR.ReceiptNumber = receipt;
  RemoveDemoRecord(ARINVREC, ARIR.KEYINVOICERECEIPT);
  CLEAR(ARINVREC);
  // The row takes the receipt's number, so a second application of the same receipt made here
  // would carry the same record number.
  ARIR.RECORDID = receipt;
  ARIR.ReceiptNumber = receipt;
  ARIR.InvoiceID = billing;
  ARIR.CustomerID = customer;
  ARIR.JobID = job;
  ARIR.AmountReceived = ARIR.OrigAmountReceived = amount;
  return AddDemoRecord(ARINVREC, demo);
}

}  // namespace kv
