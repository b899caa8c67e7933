/*
 * Prints one billing at a time on the report's bands and queues the matching export rows
 * alongside. The constructor ties the report's field names to members and record buffers, so
 * WorkOutFigures must fill the figures before a band prints them. A progress billing then goes
 * through the contract, any change orders and the summary, while a retention billing has a single
 * band of its own. The memo and total of the latest billing are set aside for ExportTail's closing
 * rows. Export rows are tab-separated, with the right-hand amounts kept in the sixth column.
 */
#include "invoices/layouts/FormBillingRun.h"

#include <string>

#include "invoices/printing/PrintRoad.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/NOTES.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "receivables/InvoiceLayoutFigures.h"

namespace kv {

namespace FormBillingRunInternal {

// The letter of a job note that prints on billings.
constexpr char BillingNoteLetter = 'E';

// A zero date gives an empty cell, so the export row keeps its columns.
std::string dateText(LONG date) { return date == 0 ? std::string() : FORMAT(Value(date), "@d01b"); }

}  // namespace FormBillingRunInternal

FormBillingRun::FormBillingRun(std::string procedure, std::string module, int number)
    : StandardLayoutRun(std::move(procedure), std::move(module), number, false) {
  AddFile(RELATE::NOTES);
  AmountDueControls.push_back("?TOTALAMT3");
  Names.bindVariable("LOC:PROGRESSBILLINGNOTE", note_);
  // Several names tied to one value let it appear in more than one control; setting the member
  // once serves them all.
  Names.bindVariable("JOBTITLE", jobTitle_);
  Names.bindVariable("JOBTITLE2", jobTitle_);
  Names.bindVariable("JOBTITLE3", jobTitle_);
  Names.bindVariable("CHANGEORDER", changeOrder_);
  Names.bindVariable("CHANGEORDER2", changeOrder_);
  Names.bindVariable("PRIORBILLINGSPERCENT", priorBillingsPercent_);
  Names.bindVariable("PRIORRETENTIONPER", priorRetentionPercent_);
  Names.bindVariable("CURRENTPERCENTCOMPLETE", percentComplete_);
  Names.bindVariable("SUBRETENTION", subRetention_);
  Names.bindVariable("TOTALTAX", totalTax_);
  Names.bindVariable("TOTALAMT2", TotalAmount);
  Names.bindVariable("TOTALAMT3", TotalAmount);
  Names.bindVariable("ARDP:ITEMID:2", ARDP.ItemID);
  Names.bindVariable("JCH:ORIGINALCONTRACT:2", JCH.OriginalContract);
  Names.bindVariable("JCH:CURRENTCONTRACT:2", JCH.CurrentContract);
  Names.bindVariable("JCH:CURRENTCONTRACT:3", JCH.CurrentContract);
  Names.bindVariable("ARIP:PRIORBILLINGS:2", ARIP.PriorBillings);
  Names.bindVariable("ARIP:PRIORBILLINGS:3", ARIP.PriorBillings);
  Names.bindVariable("ARIP:PRIORRETENTION:2", ARIP.PriorRetention);
}

void FormBillingRun::PrintInvoice() {
  // Must come first: the bands below print the values it sets, and its result picks the branch.
  bool retention = WorkOutFigures();
  report().print("?INVOICEHDR");
  ExportHeading();
  printJobNote();
  if (retention) {
    report().print("?RETENTIONDET");
    ExportRetention();
  } else {
    report().print("?INVOICEDET");
    ExportContract();
    // The change orders belong between the two bands, on paper as in the export, so that they
    // follow the contract and precede the summary.
    if (JCH.ListChangeOrdersOnBillings != 0) printChangeOrders();
    report().print("?INVOICEDET2");
    ExportSummary();
  }
  RememberForTail();
}

// Copies the values while this billing is still current. Each call overwrites the one before, so
// the tail shows the last billing's memo and amount, not a sum over the run.
void FormBillingRun::RememberForTail() {
  memo_ = CLIP(ARIP.Memo.view());
  lastAmount_ = TotalAmount;
}

void FormBillingRun::ExportTail() {
  Queue("");
  Queue(memo_);
  Queue("\t\t\t\tTotal:\t" + ExportAmount(lastAmount_));
}

bool FormBillingRun::WorkOutFigures() {
  bool retention = IsRetentionBillingType(ARIP.Type);
  changeOrder_ = ChangeOrderAmount(JCH.OriginalContract, JCH.CurrentContract);
  Decimal taxes[5] = {ARIP.Tax1, ARIP.Tax2, ARIP.Tax3, ARIP.Tax4, ARIP.Tax5};
  totalTax_ = TotalOfTaxes(taxes);
  jobTitle_ = BillingJobTitle(retention, JCH.JobID.view(), JCH.JobName.view());
  priorBillingsPercent_ = PercentOfWholeText(ARIP.PriorBillings, JCH.CurrentContract);
  // Prior retention is measured against the prior billings, not the contract. With 40,000.00
  // billed before on a 100,000.00 contract and 4,000.00 of it retained, the two percents are 40
  // and 10.
  priorRetentionPercent_ = PercentOfWholeText(ARIP.PriorRetention, ARIP.PriorBillings);
  percentComplete_ = CurrentPercentCompleteText(ARIP.PercentBilled);
  subRetention_ = SubRetentionText(ARIP.RetentionRate);
  // Needs totalTax_ from above. TotalAmount feeds the printed total, the export rows and the copy
  // kept for the tail.
  TotalAmount = BillingAmountDue(retention, ARIP.Amount, ARIP.GrossAmountThisInvoice, ARIP.Retention, totalTax_);
  return retention;
}

// The first note of the job, in key order, marked to print on billings.
void FormBillingRun::printJobNote() {
  // Emptied before the early return, so that an earlier job's note cannot linger in the bound
  // field.
  note_ = "";
  if (TRIM(ARIP.JobID.view()).empty()) return;
  bool found = false;
  CLEAR(NOTES);
  NOTE.Filename = "JCHeader";
  NOTE.EntityID = ARIP.JobID.str();
  // The first two parts of the key, the file name and the job, must match; the other fields were
  // cleared so that nothing left from an earlier read affects the scan.
  ScanResult scan = ScanMatching(NOTE.KEYENTITYID, 2, [&] {
    // The letter may stand anywhere among the note's options, but only as a capital.
    if (NOTE.OPTIONS.str().find(FormBillingRunInternal::BillingNoteLetter) == std::string::npos) {
      return ScanStep::Next;
    }
    note_ = NOTE.NOTE.str();
    found = true;
    return ScanStep::Stop;
  });
  // A failed read costs only the note: the message is shown and PrintInvoice carries on with the
  // billing.
  if (scan.failed()) {
    MESSAGE(ErrorDescription() + " Reading Notes", Procedure, Icon::Hand);
    return;
  }
  if (!found) return;
  report().print("?NOTEDET");
  Queue("\t" + note_.str());
  report().print("?BLANKLINEDET");
  Queue("");
}

// Finds the change orders among the billing's own ARDETPRT lines, keyed by user and invoice. Every
// matching line prints, with no test of its kind. The scan reuses the ARDP buffer, so its earlier
// contents are gone afterwards.
void FormBillingRun::printChangeOrders() {
  CLEAR(ARDETPRT);
  ARDP.UserID = ARIP.UserID;
  ARDP.InvoiceID = ARIP.InvoiceID;
  ScanResult scan = ScanMatching(ARDP.KEYUSERINV, 2, [&] {
    report().print("?CHANGEORDERDET");
    Queue(CLIP(ARDP.ItemID.view()) + "\t" + ExportAmount(ARDP.Amount) + "\t" + CLIP(ARDP.Description.view()));
  });
  // Change orders already printed stay on the page, and the summary still follows after the
  // message.
  if (scan.failed()) MESSAGE(ErrorDescription() + " Reading ARDetPrt", Procedure, Icon::Hand);
}

void FormBillingRun::ExportHeading() {
  using FormBillingRunInternal::dateText;
  Queue("\t\tBILLING");
  Queue("");
  Queue(CompanyNameLine.str() + "\t\t\t\tInvoice Date:\t" + dateText(ARIP.InvoiceDate));
  Queue(CompanyLines[0].str() + "\t\t\t\tInvoice #:\t" + CLIP(ARIP.InvoiceNo.view()));
  Queue(CompanyLines[1].str() + "\t\t\t\t" + CLIP(ARIP.Description.view()));
  Queue(CompanyLines[2].str() + "\t\t\t\t" + InvoicePhone.str());
  Queue(CompanyLines[3].str() + "\t\t\t\t" + InvoiceFax.str());
  // The first four lines shared their rows with the billing's values; these last three stand
  // alone.
  for (int i = 4; i < 7; ++i) Queue(CompanyLines[i].str());
  Queue("");
  Queue("SOLD\t" + CLIP(ARIP.AddressLine1.view()));
  Queue("TO:\t" + CLIP(ARIP.AddressLine2.view()));
  Queue("\t" + CLIP(ARIP.AddressLine3.view()));
  Queue("\t" + CLIP(ARIP.AddressLine4.view()));
  Queue("");
  Queue("");
  Queue("Customer ID\tPurchase Order\tPayment Terms");
  Queue(std::to_string(ARIP.CustomerID) + "\t" + CLIP(ARIP.PurchaseOrderID.view()) + "\t" + CLIP(ARIP.Terms.view()));
  Queue("");
}

// The letterhead runs down the first column while captions take the fifth and values the sixth.
// Seven values face the company name and its first six lines, so the seventh line has nothing
// beside it.
void FormBillingRun::ExportCaptionedHeader(std::string_view title) {
  using FormBillingRunInternal::dateText;
  Queue("\t\t" + std::string(title));
  Queue("");
  Queue(CompanyNameLine.str() + "\t\t\t\tBilling #:\t" + CLIP(ARIP.InvoiceNo.view()));
  Queue(CompanyLines[0].str() + "\t\t\t\tBilling Date:\t" + dateText(ARIP.InvoiceDate));
  Queue(CompanyLines[1].str() + "\t\t\t\tDue Date:\t" + dateText(ARIP.DueDate));
  Queue(CompanyLines[2].str() + "\t\t\t\tJob Name:\t" + CLIP(JCH.JobName.view()));
  Queue(CompanyLines[3].str() + "\t\t\t\tOur Job #:\t" + CLIP(JCH.JobID.view()));
  Queue(CompanyLines[4].str() + "\t\t\t\tContract #:\t" + CLIP(JCH.ContractNo.view()));
  Queue(CompanyLines[5].str() + "\t\t\t\tDescription:\t" + CLIP(ARIP.Description.view()));
  Queue(CompanyLines[6].str());
  Queue("");
  Queue("Sold To:\t" + CLIP(ARIP.AddressLine1.view()));
  Queue("\t" + CLIP(ARIP.AddressLine2.view()));
  Queue("\t" + CLIP(ARIP.AddressLine3.view()));
  Queue("\t" + CLIP(ARIP.AddressLine4.view()));
  Queue("");
  Queue("");
  Queue("Terms:\t" + CLIP(ARIP.Terms.view()) + "\t\t\tCustomer Phone:\t" + InvoicePhone.str());
  Queue("PO Number:\t" + CLIP(ARIP.PurchaseOrderID.view()) + "\t\t\tCustomer Fax:\t" + InvoiceFax.str());
  Queue("");
}

void FormBillingRun::exportJobTitle() {
  Queue("");
  Queue("\t" + jobTitle_.str());
  Queue("");
}

void FormBillingRun::ExportContract() {
  exportJobTitle();
  // The percents are trimmed of padding and take the fifth column, between the caption and its
  // amount.
  Queue("Original Contract:\t" + ExportAmount(JCH.OriginalContract) + "\t\tPrior Billings:\t" +
        TRIM(priorBillingsPercent_.view()) + "\t" + ExportAmount(ARIP.PriorBillings));
  Queue("Change Orders:\t" + ExportAmount(changeOrder_) + "\t\tPrior Retention:\t" +
        TRIM(priorRetentionPercent_.view()) + "\t" + ExportAmount(ARIP.PriorRetention));
}

void FormBillingRun::ExportSummary() {
  auto summaryLine = [](const std::string& caption, const std::string& value) {
    Queue("\t\t\t" + caption + "\t\t" + value);
  };
  // This row closes the left-hand block that ExportContract began; the next one opens the summary
  // on the right with the same figure.
  Queue("Current Contract:\t" + ExportAmount(JCH.CurrentContract));
  summaryLine("Current Contract:", ExportAmount(JCH.CurrentContract));
  summaryLine("Current % Complete:", percentComplete_.str());
  summaryLine("Current Total Billing:", ExportAmount(ARIP.CurrentTotalBilling));
  summaryLine("Less: Prior Billings:", ExportAmount(ARIP.PriorBillings));
  summaryLine("Gross Amount This Invoice:", ExportAmount(ARIP.GrossAmountThisInvoice));
  // The caption is itself a worked-out text, made from this billing's retention rate in
  // WorkOutFigures.
  summaryLine(subRetention_.str(), ExportAmount(ARIP.Retention));
  summaryLine("Net Billing:", ExportAmount(TotalAmount));
}

void FormBillingRun::ExportRetention() {
  exportJobTitle();
  // No percents are written here. The extra tab moves the caption one column right, so the amount
  // still lands in the sixth column as it does in ExportContract.
  Queue("Original Contract:\t" + ExportAmount(JCH.OriginalContract) + "\t\t\tPrior Billings:\t" +
        ExportAmount(ARIP.PriorBillings));
  Queue("Change Orders:\t" + ExportAmount(changeOrder_) + "\t\t\tPrior Retention:\t" +
        ExportAmount(ARIP.PriorRetention));
  Queue("Current Contract:\t" + ExportAmount(JCH.CurrentContract));
  Queue("\t\tPlease Remit the Following Retained Amount:\t\t\t" + ExportAmount(TotalAmount));
  Queue("");
  Queue("");
  Queue("\t\tFinal Retention Billing");
}

}  // namespace kv
