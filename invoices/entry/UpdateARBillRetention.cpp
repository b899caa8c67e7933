// Retention reconciliation on the billing form: the earlier invoices of the
// billing's job and customer whose retention is not yet billed, the share of
// each that this retention billing bills, the percent fields, the spread of
// a typed amount over the invoices, the rule of one unposted retention
// billing per job, and the writing of the shares with the billing.
//
// The shares stay the form's own while the billing is entered; the save
// writes them (ARI:RetentionToBePosted and one ARRETRECB row per invoice)
// in the billing's transaction. A typed amount is an amount: 0.25 bills
// 0.25.
#include <algorithm>

#include "invoices/entry/UpdateARBill.h"

#include "invoices/entry/UpdateARInvFieldRules.h"

#include "platform/dictionary/InvoiceType.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/KeptRecord.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARRETRECB.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/InvoiceAmounts.h"
#include "receivables/RetentionReconciliation.h"

namespace kv {

namespace UpdateARBillRetentionInternal {

Decimal unbilledOf(const ARINVRecord& invoice) {
  return InvoiceOpenRetention(invoice);
}

}  // namespace UpdateARBillRetentionInternal

std::vector<FieldRef> RetentionRow::kvFields() {
  return {fieldRef(InvoiceNo),           fieldRef(InvoiceDate), fieldRef(Description), fieldRef(UnbilledRetention),
          fieldRef(RetentionToBePosted), fieldRef(InvoiceID),   fieldRef(ReadOrder)};
}

// The earlier invoices of the job and customer with retention left to bill.
// A new billing starts by billing all of it; an existing one shows the
// shares it saved.
void UpdateARBillWindow::loadRetentionShares(bool adding) {
  using namespace UpdateARBillRetentionInternal;
  RetentionRows.Free();
  StoredShares.clear();
  RemainingRetention = Decimal(0);
  if (ARIB.JobID.empty()) return;
  KeptRecord<ARINVRecord> keep(ARI);
  CLEAR(ARINV);
  ARI.JobID = ARIB.JobID;
  ScanResult scan = ScanMatching(ARI.KEYJOBID, 1, [&] {
    Decimal unbilled = unbilledOf(ARI);
    if (ARI.CustomerID != ARIB.CustomerID || ARI.Type >= TypeByte(InvoiceType::RetentionBilling) || unbilled.isZero()) return;
    RetentionRows.InvoiceNo = ARI.InvoiceNo;
    RetentionRows.InvoiceDate = ARI.InvoiceDate;
    RetentionRows.Description = ARI.Description;
    RetentionRows.UnbilledRetention = unbilled;
    RetentionRows.RetentionToBePosted = adding ? unbilled : Decimal(ARI.RetentionToBePosted);
    RetentionRows.InvoiceID = ARI.InvoiceID;
    RetentionRows.ReadOrder = static_cast<ULONG>(RetentionRows.records() + 1);
    RetentionRows.Add();
    StoredShares[ARI.InvoiceID] = ARI.RetentionToBePosted;
    RemainingRetention += unbilled;
  });
  if (scan.failed()) MESSAGE(ErrorDescription() + " Reading ARInv", "Retention Reconciliation", Icon::Hand);
  if (adding) FINALRETENTIONBILLED = totalShares();
  TOTALRETENTIONTOBEBILLED = totalShares();
}

Decimal UpdateARBillWindow::totalShares() const {
  Decimal total;
  for (std::size_t r = 1; r <= RetentionRows.records(); ++r) total += RetentionRows.row(r).RetentionToBePosted;
  return total;
}

// The rows in the order the invoices were read, whatever column the list
// is sorted by: a spread of an amount leaves its odd cent to the same
// invoice however the user sorts the list.
std::vector<std::size_t> UpdateARBillWindow::rowsInReadOrder() const {
  std::vector<std::size_t> rows;
  for (std::size_t r = 1; r <= RetentionRows.records(); ++r) rows.push_back(r);
  std::sort(rows.begin(), rows.end(),
            [&](std::size_t a, std::size_t b) { return RetentionRows.row(a).ReadOrder < RetentionRows.row(b).ReadOrder; });
  return rows;
}

// The shares, in the order the invoices were read.
void UpdateARBillWindow::setShares(const std::vector<Decimal>& shares) {
  std::vector<std::size_t> rows = rowsInReadOrder();
  for (std::size_t i = 0; i < rows.size() && i < shares.size(); ++i) {
    RetentionRows.Get(static_cast<long>(rows[i]));
    RetentionRows.RetentionToBePosted = shares[i];
    RetentionRows.Put();
  }
  TOTALRETENTIONTOBEBILLED = totalShares();
}

// Another unposted retention billing of the job, in any batch and by any
// user, keeps this one from the job.
bool UpdateARBillWindow::retentionBillingExists() {
  using namespace UpdateARBillRetentionInternal;
  KeptRecord<ARINVBRecord> keep(ARIB1);
  CLEAR(ARINVBALIAS);
  ARIB1.JobID = PaddedJobID(ARIB.JobID.view(), JOBIDLEN);
  std::string batch;
  ScanResult scan = ScanMatching(ARIB1.KEYJOBID, 1, [&] {
    if (IsInvoiceType(ARIB1.TYPE, InvoiceType::RetentionBilling) && ARIB1.InvoiceID != ARIB.InvoiceID && batch.empty()) batch = CLIP(ARIB1.BatchNo.view());
  });
  if (scan.failed()) {
    MESSAGE(ErrorDescription() + " Reading ARInvB|The job's retention billings could not be checked.",
            "Retention Payment Invoice", Icon::Hand);
    return true;
  }
  if (batch.empty()) return false;
  MESSAGE("A Retention Payment Invoice has already been entered for Job " + CLIP(ARIB.JobID.view()) + "|" +
              "in batch " + batch + ". You cannot enter another Retention Payment Invoice|" +
              "for this job until that invoice is posted or deleted.",
          "Retention Payment Invoice Already Exists in Batch", Icon::Exclamation);
  return true;
}

void UpdateARBillWindow::showRetentionPercents() {
  PERCENTOFREMAININGRETENTION = RetentionPercent(FINALRETENTIONBILLED, RemainingRetention);
  PERCENTOFTOTALRETENTION = RetentionPercent(FINALRETENTIONBILLED, JCH.Retained);
}

int UpdateARBillWindow::percentOfTotalAccepted() {
  FINALRETENTIONBILLED = RetentionFromPercent(JCH.Retained, PERCENTOFTOTALRETENTION);
  if (inAcceptAllPass()) return Level::Benign;
  return retentionAmountAccepted();
}

int UpdateARBillWindow::percentOfRemainingAccepted() {
  FINALRETENTIONBILLED = RetentionFromPercent(RemainingRetention, PERCENTOFREMAININGRETENTION);
  if (inAcceptAllPass()) return Level::Benign;
  return retentionAmountAccepted();
}

// The amount typed is spread over the invoices as the user agrees: all of
// the remaining retention, none of it, or the same part of each invoice.
int UpdateARBillWindow::retentionAmountAccepted() {
  if (inAcceptAllPass()) return Level::Benign;
  Decimal amount = FINALRETENTIONBILLED;
  std::vector<Decimal> unbilled;
  for (std::size_t r : rowsInReadOrder()) unbilled.push_back(RetentionRows.row(r).UnbilledRetention);
  switch (ClassifyRetentionAmount(amount, RemainingRetention)) {
    case RetentionAmountCase::OverBilled:
      MESSAGE("You cannot bill more retention than there is |on the contract.", "Cannot Over Bill Retention",
              Icon::Asterisk);
      amount = Decimal(0);
      FINALRETENTIONBILLED = amount;
      break;
    case RetentionAmountCase::Whole:
      if (MESSAGE("You have selected to bill for all the remaining retention|on this job. Would you like to fully "
                  "reconcile all the |billings with outstanding retention?",
                  "Fully Reconcile Billings?", Icon::Question, "&Yes|&No") == 1) {
        setShares(unbilled);
      }
      break;
    case RetentionAmountCase::Nothing:
      if (MESSAGE("You have set the billing amount to zero. Would you |like to remove the reconciliation information "
                  "from |all the invoices below?",
                  "Remove Reconciliation Information?", Icon::Question, "&Yes|&No") == 1) {
        setShares(std::vector<Decimal>(unbilled.size(), Decimal(0)));
      }
      break;
    case RetentionAmountCase::Part: {
      std::string part = RetentionPartText(amount, RemainingRetention);
      if (MESSAGE("You have selected to bill for " + part + " of the|" + "remaining retention on this job. Would you |" +
                      "like to reconcile " + part + " of the outstanding |" +
                      "retention on each the invoices below?",
                  "Partially Reconcile Billings?", Icon::Question, "&Yes|&No") == 1) {
        setShares(SpreadRetention(unbilled, amount));
      }
      break;
    }
  }
  showRetentionPercents();
  if (ClassifyRetentionAmount(amount, RemainingRetention) == RetentionAmountCase::OverBilled) {
    PERCENTOFREMAININGRETENTION = PERCENTOFTOTALRETENTION = Decimal(0);
  }
  DISPLAY();
  SELECT(control("?FINALRETENTIONBILLED"));
  return Level::Benign;
}

// In the save's transaction: the billing's rows are made again from its
// shares, and every earlier invoice of the job and customer holds what this
// billing bills of it. False (having said why) when a write failed.
bool UpdateARBillWindow::writeRetentionShares() {
  using namespace UpdateARBillRetentionInternal;
  KeptRecord<ARRETRECBRecord> keepRow(ARRRB);
  KeptRecord<ARINVRecord> keepInvoice(ARI);
  std::vector<ULONG> rows;
  CLEAR(ARRETRECB);
  ARRRB.InvoiceID = ARIB.InvoiceID;
  ScanResult scan = ScanMatching(ARRRB.KEYINVOICEID, 1, [&] { rows.push_back(ARRRB.RecordID); });
  if (scan.failed()) {
    MESSAGE(ErrorDescription() + " Reading ARRetRecB|The billing was not saved.", "Billing Not Saved", Icon::Hand);
    return false;
  }
  for (ULONG id : rows) {
    CLEAR(ARRETRECB);
    ARRRB.RecordID = id;
    if (ACCESS::ARRETRECB.TryFetch(ARRRB.KEYRECORDID) != Level::Benign || ACCESS::ARRETRECB.TryDelete() != Level::Benign) {
      MESSAGE(ERROR() + " Deleting ARRetRecB|The billing was not saved.", "Billing Not Saved", Icon::Hand);
      return false;
    }
  }
  for (std::size_t r = 1; r <= RetentionRows.records(); ++r) {
    const RetentionRow& row = RetentionRows.row(r);
    CLEAR(ARINV);
    ARI.InvoiceID = row.InvoiceID;
    if (ACCESS::ARINV.TryFetch(ARI.KEYINVOICEID) != Level::Benign) {
      MESSAGE(ERROR() + " Getting ARInv|The billing was not saved.", "Billing Not Saved", Icon::Hand);
      return false;
    }
    if (!(Decimal(ARI.RetentionToBePosted) == Decimal(row.RetentionToBePosted))) {
      ARI.RetentionToBePosted = row.RetentionToBePosted;
      if (ACCESS::ARINV.TryUpdate() != Level::Benign) {
        MESSAGE(ERROR() + " Saving ARInv|The billing was not saved.", "Billing Not Saved", Icon::Hand);
        return false;
      }
    }
    if (Decimal(row.RetentionToBePosted).isZero()) continue;
    CLEAR(ARRETRECB);
    if (ACCESS::ARRETRECB.TryPrimeAutoInc() != Level::Benign) {
      MESSAGE(ERROR() + " Autoincrementing ARRetRecB|The billing was not saved.", "Billing Not Saved", Icon::Hand);
      return false;
    }
    ARRRB.InvoiceID = ARIB.InvoiceID;
    ARRRB.InvoiceReconciled = row.InvoiceID;
    ARRRB.Amount = row.RetentionToBePosted;
    if (ACCESS::ARRETRECB.TryInsert() != Level::Benign) {
      MESSAGE(ERROR() + " Inserting ARRetRecB|The billing was not saved.", "Billing Not Saved", Icon::Hand);
      return false;
    }
  }
  return true;
}

}  // namespace kv
