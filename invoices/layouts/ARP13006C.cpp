// ARP13006C: progress and retention billings on the plain-paper form
// "13006C". Each billing prints its heading and the job's printable note,
// then the contract summary (original contract, change orders, the revised
// contract, the work completed by the end of the billing's month, the
// retainage, the prior billings, the tax and the amount due) or, for a
// retention billing, the retained amount now due; each ends its page.
#include <string>

#include "invoices/layouts/QuelbyManager.h"
#include "invoices/layouts/StandardLayoutRun.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/data/FileStatements.h"
#include "platform/data/FileErrors.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCMANAGER.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/PREMP.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "receivables/InvoiceLayoutFigures.h"

namespace kv {

namespace ARP13006CInternal {

// The letter of a job note that prints on billings.
constexpr char BillingNoteLetter = 'E';

// A zero date gives an empty text, so an unset due date leaves its export cell blank.
std::string dateText(LONG date) { return date == 0 ? std::string() : FORMAT(Value(date), "@d01"); }

// PrintInvoice first works out a billing's figures into the members below, then prints the bands,
// which show those members through the names bound in the constructor, and queues matching export
// lines as it goes. Cells of an export line are parted by tabs, so the count of tabs decides the
// column.
class ProgressBillingReport : public StandardLayoutRun {
public:
  // The names are bound once, before a billing is worked out, so PrintInvoice must fill the
  // members before it prints a band that shows them.
  ProgressBillingReport() : StandardLayoutRun("ARP13006C", "zunar$zunarinv", 390, false) {
    // The retention band shows the contract figures again under names of
    // its own.
    Names.bindVariable("LOC:RETENTIONJOBTITLE", jobTitle_);
    Names.bindVariable("LOC:RETENTIONORIGINAL", JCH.OriginalContract);
    Names.bindVariable("LOC:RETENTIONCHANGEORDER", changeOrder_);
    Names.bindVariable("LOC:RETENTIONCURRENT", JCH.CurrentContract);
    Names.bindVariable("LOC:RETENTIONCUTOFF", cutOffDate_);
    Names.bindVariable("LOC:RETENTIONCOMPLETED", ARIP.CurrentTotalBilling);
    Names.bindVariable("LOC:RETENTIONWITHHELD", ARIP.Retention);
    // The amount due goes by two names, one for each kind of billing; both show TotalAmount.
    Names.bindVariable("LOC:RETAINAGENOWDUE", TotalAmount);
    Names.bindVariable("LOC:AMOUNTDUETHISREQUEST", TotalAmount);
    // These are added to the end, so controls already in the list stay there.
    AmountDueControls.insert(AmountDueControls.end(), {"?LOC:RETAINAGENOWDUE", "?LOC:AMOUNTDUETHISREQUEST"});
    AddFile(RELATE::NOTES);
    AddFile(RELATE::JCMANAGER);
    AddFile(RELATE::PREMP);
    Names.bindVariable("PRE:FULLNAME", PRE.FullName);
    Names.bindVariable("JOBTITLE", jobTitle_);
    Names.bindVariable("CHANGEORDER", changeOrder_);
    Names.bindVariable("CUTOFFDATE", cutOffDate_);
    Names.bindVariable("TOTALTAX", totalTax_);
    Names.bindVariable("LOC:PROGRESSBILLINGNOTE", note_);
  }

protected:
  // The order matters: the tax total goes into the amount due, and the project manager must be
  // read before exportHeader queues PRE.FullName.
  void PrintInvoice() override {
    bool retention = IsRetentionBillingType(ARIP.Type);
    // This comes from the two contract amounts alone, not from adding up the lines
    // printChangeOrders lists.
    changeOrder_ = ChangeOrderAmount(JCH.OriginalContract, JCH.CurrentContract);
    // A billing dated March 10 shows work completed by March 31.
    cutOffDate_ = LastDayOfMonth(ARIP.InvoiceDate);
    Decimal taxes[5] = {ARIP.Tax1, ARIP.Tax2, ARIP.Tax3, ARIP.Tax4, ARIP.Tax5};
    totalTax_ = TotalOfTaxes(taxes);
    jobTitle_ = BillingJobTitle(retention, JCH.JobID.view(), JCH.JobName.view());
    TotalAmount = BillingAmountDue(retention, ARIP.Amount, ARIP.GrossAmountThisInvoice, ARIP.Retention, totalTax_);
    ReadProjectManager(ManagerRow::First);
    report().print("?INVOICEHDR");
    exportHeader();
    printJobNote();
    if (retention) {
      report().print("?RETENTIONDET");
      exportRetention();
    } else {
      // The summary is split into two bands so that the change orders can be listed between them;
      // the export is split in the same way.
      report().print("?INVOICEDET");
      exportContract();
      if (JCH.ListChangeOrdersOnBillings != 0) printChangeOrders();
      report().print("?INVOICEDET2");
      exportCurrentContract();
    }
    // Kept for ExportTail. Each billing overwrites the one before: after billings of 100.00 and
    // 250.00, lastAmount_ holds 250.00.
    memo_ = CLIP(ARIP.Memo.view());
    lastAmount_ = TotalAmount;
  }

  // The four leading tabs put "Total:" in the fifth column and the amount in the sixth, in line
  // with the invoice captions of exportHeader.
  void ExportTail() override {
    Queue("");
    Queue(memo_);
    Queue("\t\t\t\tTotal:\t" + ExportAmount(lastAmount_));
  }

private:
  // The first note of the job, in key order, marked to print on billings.
  void printJobNote() {
    // The note is a member, so without this the text of an earlier job would stay in it.
    note_ = "";
    if (TRIM(ARIP.JobID.view()).empty()) return;
    bool found = false;
    CLEAR(NOTES);
    NOTE.Filename = "JCHeader";
    NOTE.EntityID = ARIP.JobID.str();
    ScanResult scan = ScanMatching(NOTE.KEYENTITYID, 2, [&] {
      // The letter may stand anywhere among the options, but only as a capital: "ACE" matches,
      // "AC" and "e" do not.
      if (NOTE.OPTIONS.str().find(BillingNoteLetter) == std::string::npos) return ScanStep::Next;
      note_ = NOTE.NOTE.str();
      found = true;
      return ScanStep::Stop;
    });
    // A failed read skips the note's bands, but PrintInvoice still prints the rest of the billing.
    if (scan.failed()) {
      MESSAGE(ErrorDescription() + " Reading Notes", Procedure, Icon::Hand);
      return;
    }
    // The flag, not the text, decides: a marked note with no text still prints its bands.
    if (!found) return;
    report().print("?NOTEDET");
    Queue("\t" + note_.str());
    report().print("?BLANKLINEDET");
    Queue("");
  }

  // Each detail row under the billing's user and invoice prints as a change order, with no further
  // test. Rows printed before a failed read stay, and the second half of the summary still
  // follows.
  void printChangeOrders() {
    CLEAR(ARDETPRT);
    ARDP.UserID = ARIP.UserID;
    ARDP.InvoiceID = ARIP.InvoiceID;
    ScanResult scan = ScanMatching(ARDP.KEYUSERINV, 2, [&] {
      report().print("?CHANGEORDERDET");
      Queue("\t    " + ARDP.ItemID.str() + "\t" + ARDP.Description.str() + "\t" + ExportAmount(ARDP.Amount));
    });
    if (scan.failed()) MESSAGE(ErrorDescription() + " Reading ARDetPrt", Procedure, Icon::Hand);
  }

  // The caption goes in the second column and the amount in the fourth, where printChangeOrders
  // puts its amounts too.
  static void amountLine(const std::string& caption, const Decimal& amount) {
    Queue("\t" + caption + "\t\t" + ExportAmount(amount));
  }

  // The left block starts in the first two columns, and the captions of the right block stand in
  // the fifth. Captions without a value, such as "Ship VIA:", are queued alone.
  void exportHeader() {
    Queue("\t\tBILLING");
    Queue("");
    Queue(CompanyNameLine.str() + "\t\t\t\tInvoice Number:\t" + ARIP.InvoiceNo.str());
    Queue(CompanyLines[0].str() + "\t\t\t\tInvoice Date:\t" + dateText(ARIP.InvoiceDate));
    Queue(CompanyLines[1].str() + "\t\t\t\tDescription:\t" + ARIP.Description.str());
    Queue(CompanyLines[2].str() + "\t\t\t\t" + InvoicePhone.str());
    Queue(CompanyLines[3].str() + "\t\t\t\t" + InvoiceFax.str());
    // The first four company lines share rows with the invoice's details; the last three stand
    // alone.
    for (int i = 4; i < 7; ++i) Queue(CompanyLines[i].str());
    Queue("");
    Queue("SOLD\t" + ARIP.AddressLine1.str() + "\t\t\tJob " + ARIP.JobID.str());
    Queue("TO:\t" + ARIP.AddressLine2.str() + "\t\t\t" + JCH.JobName.str());
    Queue("\t" + ARIP.AddressLine3.str());
    Queue("\t" + ARIP.AddressLine4.str() + "\t\t\t" + InvoicePhone.str());
    Queue("\t\t\t\t" + InvoiceFax.str());
    Queue("");
    Queue("");
    Queue("\t\t\t\tCust ID:\t" + std::to_string(ARIP.CustomerID));
    Queue("\tShip VIA:\t\t\tP.O. Number:\t" + ARIP.PurchaseOrderID.str());
    Queue("\tShip Date:\t\t\tP.O. Date:");
    Queue("\tDue Date:\t" + dateText(ARIP.DueDate) + "\t\tOur Order No.:");
    Queue("\tTerms:\t" + ARIP.Terms.str() + "\t\tProject Manager:\t" + CLIP(PRE.FullName.view()));
    Queue("");
  }

  void exportContract() {
    Queue("");
    Queue("\t" + jobTitle_.str());
    Queue("");
    amountLine("Original Contract Amount:", JCH.OriginalContract);
    amountLine("Change Orders:", changeOrder_);
  }

  // "Less:" is only wording: the retainage and prior billings are exported with the sign they are
  // stored with.
  void exportCurrentContract() {
    amountLine("Revised Contract Amount:", JCH.CurrentContract);
    Queue("");
    amountLine("Work Completed By " + dateText(cutOffDate_) + ":", ARIP.CurrentTotalBilling);
    amountLine("Less: Retainage:", ARIP.Retention);
    amountLine("Less: Prior Billings:", ARIP.PriorBillings);
    amountLine("Amount Due This Request:", TotalAmount);
  }

  // A retention billing lists no change orders, so its whole summary is queued in one go, without
  // the prior billings.
  void exportRetention() {
    Queue("");
    Queue("\t" + jobTitle_.str());
    Queue("");
    amountLine("Original Contract Amount:", JCH.OriginalContract);
    amountLine("Change Orders:", changeOrder_);
    amountLine("Revised Contract Amount:", JCH.CurrentContract);
    Queue("");
    amountLine("Work Completed By " + dateText(cutOffDate_) + ":", ARIP.CurrentTotalBilling);
    amountLine("Retainage Withheld:", ARIP.Retention);
    Queue("");
    amountLine("Retainage Due Now:", TotalAmount);
  }

  STRING<80> jobTitle_;
  DECIMAL<15, 2> changeOrder_;
  LONG cutOffDate_ = 0;
  DECIMAL<15, 2> totalTax_;
  STRING<1000> note_;
  // The memo and amount of the billing printed last, held apart from the record for ExportTail.
  std::string memo_;
  Decimal lastAmount_;
};

}  // namespace ARP13006CInternal

// The report lives for one call, so a new run starts with empty figures.
void ARP13006C() {
  ARP13006CInternal::ProgressBillingReport report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(ARP13006C);

}  // namespace kv
