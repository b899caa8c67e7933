#include "invoices/batches/UnpostedInvoiceDelete.h"

#include <cstdlib>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "frame/DeleteInOneTransaction.h"
#include "invoices/entry/CommittedQuantity.h"
#include "platform/data/FileErrors.h"
#include "customers/OwnerAttachmentsRemoval.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/APINVB.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/ARRETRECB.h"
#include "platform/dictionary/GLAMORT.h"
#include "platform/dictionary/GLLOAN.h"
#include "platform/dictionary/GLTRANS.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/dictionary/InvoiceType.h"
#include "platform/dictionary/JCBILLHD.h"
#include "platform/dictionary/JCCOST.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/PRDETAIL.h"
#include "platform/runtime/Strings.h"
#include "receivables/DrawPostingFigures.h"

namespace kv {

namespace UnpostedInvoiceDeleteInternal {

void check(const char* what) { CheckDeleteStep(what); }

std::vector<ARDETBRecord> invoiceLines(ULONG invoiceID) {
  std::vector<ARDETBRecord> lines;
  CLEAR(ARDETB);
  ARDB.INVOICEID = invoiceID;
  for (std::int64_t position : PositionsToDelete(
           ARDB.KEYINVOICEID, ARDETB, [&] { return ARDB.INVOICEID == invoiceID; }, "Getting ARDetB")) {
    GET(ARDETB, position);
    check("Getting ARDetB");
    lines.push_back(ARDB);
  }
  return lines;
}

// The units of the line's item that the line holds go free, or back to
// the sales order the line came from; each unit once.
void releaseSerialUnits(const ARDETBRecord& line) {
  CLEAR(INPURCH);
  INPU.ItemID = line.ItemID.view();
  std::string item = UPPER(CLIP(line.ItemID.view()));
  std::vector<std::int64_t> held;
  for (std::int64_t position : PositionsToDelete(
           INPU.KEYITEMID, INPURCH, [&] { return UPPER(CLIP(INPU.ItemID.view())) == item; }, "Getting INPurch")) {
    GET(INPURCH, position);
    check("Getting INPurch");
    if (INPU.DetailID == line.DETAILID && CLIP(INPU.Status.view()) == "I") held.push_back(position);
  }
  for (std::int64_t position : held) {
    GET(INPURCH, position);
    check("Getting INPurch");
    if (line.ORDID != 0) {
      INPU.Status = "S";
      INPU.DetailID = line.ORDID;
    } else {
      INPU.Quantity = Decimal();
      INPU.DetailID = 0;
      INPU.Status = "";
    }
    PUT(INPURCH);
    check("Saving INPurch");
  }
}

void deleteCommissions(ULONG invoiceID) {
  for (;;) {
    CLEAR(ARINVC);
    ARIC.INVOICEID = invoiceID;
    GET(ARINVC, ARIC.KEYINVOICEID);
    if (ERRORCODE() == ErrorCode::RecordNotFound) return;
    check("Getting ARInvC");
    DELETE(ARINVC);
    check("Deleting ARInvC");
  }
}

// Changes every phase of the job and writes it back.
void changePhases(std::string_view jobID, const std::function<void()>& change) {
  CLEAR(JCPHASE);
  JCP.JOBID = jobID;
  std::string job = UPPER(CLIP(jobID));
  for (std::int64_t position : PositionsToDelete(
           JCP.KEYJOBID, JCPHASE, [&] { return UPPER(CLIP(JCP.JOBID.view())) == job; }, "Getting JCPhase")) {
    GET(JCPHASE, position);
    check("Getting JCPhase");
    change();
    PUT(JCPHASE);
    check("Writing JCPhase (1)");
  }
}

// The billing's shares of retention go: each earlier invoice it reconciled
// has no retention waiting to be posted any more.
void undoRetentionRows(ULONG invoiceID) {
  CLEAR(ARRETRECB);
  ARRRB.InvoiceID = invoiceID;
  for (std::int64_t position : PositionsToDelete(
           ARRRB.KEYINVOICEID, ARRETRECB, [&] { return ARRRB.InvoiceID == invoiceID; }, "Getting ARRetRecB")) {
    GET(ARRETRECB, position);
    check("Getting ARRetRecB");
    ULONG reconciled = ARRRB.InvoiceReconciled;
    DELETE(ARRETRECB);
    check("Deleting ARRetRecB");
    CLEAR(ARINV);
    ARI.InvoiceID = reconciled;
    GET(ARINV, ARI.KEYINVOICEID);
    if (ERRORCODE() == ErrorCode::RecordNotFound) continue;
    check("Getting ARInv");
    ARI.RetentionToBePosted = Decimal();
    PUT(ARINV);
    check("Saving ARInv");
  }
}

// Every posted invoice of the job and customer loses the retention still
// waiting to be posted.
void clearJobRetention(const ARINVBRecord& invoice) {
  std::vector<std::int64_t> waiting;
  SET(ARINV);
  for (;;) {
    NEXT(ARINV);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) break;
    check("Getting ARInv");
    if (UPPER(CLIP(ARI.JobID.view())) == UPPER(CLIP(invoice.JobID.view())) && ARI.CustomerID == invoice.CustomerID &&
        !Decimal(ARI.RetentionToBePosted).isZero())
      waiting.push_back(POSITION(ARINV));
  }
  for (std::int64_t position : waiting) {
    GET(ARINV, position);
    check("Getting ARInv");
    ARI.RetentionToBePosted = Decimal();
    PUT(ARINV);
    check("Saving ARInv");
  }
}

// Each line of the job as it was before the draw billing that posted it,
// the release it left current included.
void restoreDrawPhases(std::string_view jobID, DrawFigures draw) {
  changePhases(jobID, [draw] {
    TakeDrawLinePostingFigures(
        JCP, UnpostDrawLine(DrawLinePostingFiguresOf(JCP), JCP.CONTRACTAMOUNT, draw == DrawFigures::Reset));
  });
}

// The job's application number goes back by one, and its last application
// date to the one before.
void restoreDrawApplication(std::string_view jobID) {
  CLEAR(JCHEADER);
  JCH.JobID = jobID;
  GET(JCHEADER, JCH.KEYJOBID);
  if (ERRORCODE() == ErrorCode::RecordNotFound) return;
  check("Getting JCHeader");
  long number = std::atol(CLIP(JCH.AppNo.view()).c_str());
  JCH.AppNo = std::to_string(number - 1);
  JCH.LastAppDate = JCH.PrevAppDate;
  PUT(JCHEADER);
  check("Writing JCHeader (2)");
}

// The job's draw applications that this billing invoiced, while it is not
// posted, are no longer invoiced.
void restoreDrawHistory(const ARINVBRecord& invoice) {
  CLEAR(JCBILLHD);
  JCBH.JOBID = invoice.JobID.view();
  std::string job = UPPER(CLIP(invoice.JobID.view()));
  for (std::int64_t position : PositionsToDelete(
           JCBH.KEYJOBID, JCBILLHD, [&] { return UPPER(CLIP(JCBH.JOBID.view())) == job; }, "Getting JCBillHd")) {
    GET(JCBILLHD, position);
    check("Getting JCBillHd");
    if (JCBH.INVOICEPOSTED != 0 || JCBH.InvoiceID != invoice.InvoiceID) continue;
    JCBH.BILLED = 0;
    JCBH.InvoiceID = 0;
    PUT(JCBILLHD);
    check("Writing JCBillHd");
  }
}

void restoreUnitPricePhases(std::string_view jobID) {
  changePhases(jobID, [] {
    JCP.PRIORBILLED = Decimal(JCP.PRIORBILLED) - Decimal(JCP.LASTBILLED);
    JCP.PRIORQUANTITY = Decimal(JCP.PRIORQUANTITY) - Decimal(JCP.LASTQUANTITY);
    JCP.CURRENTBILLED = JCP.LASTBILLED;
    JCP.CURRENTQUANTITY = JCP.LASTQUANTITY;
    JCP.LASTBILLED = Decimal();
    JCP.LASTQUANTITY = Decimal();
  });
}

// The cost record of a cost the billing billed gives back what the billing
// raised its billed amounts by; a cost without a cost record has none.
void lowerCostRecordBilled(const GLTRANSRecord& cost) {
  CLEAR(JCCOST);
  JCC.RecordID = LEFT(cost.JobID.view(), 10) + LEFT(cost.CostCode.view(), 10) + LEFT(cost.CostType.view(), 1) +
                 LEFT(cost.GroupCode.view(), 3);
  GET(JCCOST, JCC.KEYRECORDID);
  if (ERRORCODE() == ErrorCode::RecordNotFound) return;
  check("Getting JCCost");
  JCC.BilledToDate = Decimal(JCC.BilledToDate) - cost.AMOUNTBILLED;
  JCC.BilledLastBilling = Decimal(JCC.BilledLastBilling) - cost.AMOUNTBILLED;
  PUT(JCCOST);
  check("Saving JCCost");
}

// The job costs an automatic job billing billed, from the first it read to
// the end of the file, are unbilled again.
void restoreJobCosts(const ARINVBRecord& invoice) {
  CLEAR(GLTRANS);
  GLT.RECORDID = invoice.AUTOBILLPOSITION;
  std::vector<std::int64_t> billed;
  SET(GLT.KEYRECORDID, GLT.KEYRECORDID);
  for (;;) {
    NEXT(GLTRANS);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) break;
    check("Getting GLTrans");
    if (GLT.BILLINGINVOICEID == invoice.InvoiceID && GLT.BILLED == 2) billed.push_back(POSITION(GLTRANS));
  }
  for (std::int64_t position : billed) {
    GET(GLTRANS, position);
    check("Getting GLTrans");
    const GLTRANSRecord cost = GLT;
    GLT.BILLINGINVOICEID = 0;
    GLT.BILLED = 0;
    GLT.AMOUNTBILLED = Decimal();
    PUT(GLTRANS);
    check("Saving GLTrans");
    lowerCostRecordBilled(cost);
  }
}

// The timesheet lines a time billing billed, from the first it read to the
// end of the file, are unbilled again.
void restoreTimesheets(const ARINVBRecord& invoice) {
  CLEAR(PRDETAIL);
  PRDET.DETAILID = invoice.TIMEBILLPOSITION;
  std::vector<std::int64_t> billed;
  SET(PRDET.KEYDETAILID, PRDET.KEYDETAILID);
  for (;;) {
    NEXT(PRDETAIL);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) break;
    check("Getting PRDetail");
    if (PRDET.BILLINGINVOICEID == invoice.InvoiceID) billed.push_back(POSITION(PRDETAIL));
  }
  for (std::int64_t position : billed) {
    GET(PRDETAIL, position);
    check("Getting PRDetail");
    PRDET.BILLINGINVOICEID = 0;
    PRDET.BILLED = 0;
    PRDET.AMOUNTBILLED = Decimal();
    PUT(PRDETAIL);
    check("Saving PRDetail");
  }
}

// The unposted subcontract vouchers the unit-price billing made for its
// job go with it.
void deleteSubcontractVouchers(const ARINVBRecord& invoice) {
  CLEAR(APINVB);
  APIB.JobID = invoice.JobID.view();
  std::string job = UPPER(CLIP(invoice.JobID.view()));
  for (std::int64_t position : PositionsToDelete(
           APIB.KEYJOBID, APINVB, [&] { return UPPER(CLIP(APIB.JobID.view())) == job; }, "Getting APInvB")) {
    GET(APINVB, position);
    check("Getting APInvB");
    if (APIB.ARInvoiceID != invoice.InvoiceID) continue;
    DELETE(APINVB);
    check("Deleting APInvB");
  }
}

// Whether the item is one that stock is kept of; an item not on file
// counts as stocked.
bool stockedItem(std::string_view itemID) {
  CLEAR(INMASTER);
  INM.ItemID = itemID;
  GET(INMASTER, INM.KEYITEMID);
  if (ERRORCODE() == ErrorCode::RecordNotFound) return true;
  check("Getting INMaster");
  return INM.NonStock == 0;
}

// The order lines the invoice billed are open again: less invoiced, and
// their status by what was shipped, as fulfilment sets it.
void reopenOrderLines(ULONG invoiceID) {
  for (const ARDETBRecord& line : invoiceLines(invoiceID)) {
    if (line.TEXTFLAG != 0 || line.ORDID == 0) continue;
    CLEAR(ORDETAIL);
    ORD.DETAILID = line.ORDID;
    GET(ORDETAIL, ORD.KEYDETAILID);
    if (ERRORCODE() == ErrorCode::RecordNotFound) continue;
    check("Getting ORDetail");
    ORD.QUANTITYBILLED = ORD.QUANTITYBILLED - Decimal(line.QUANTITY).toDouble();
    // The fulfilment's states: nothing shipped, shipped in part, shipped whole.
    ORD.Status = ORD.QUANTITYSHIPPED == 0 ? 0 : ORD.EXTQUANTITY != ORD.QUANTITYSHIPPED ? 1 : 2;
    PUT(ORDETAIL);
    check("Saving ORDetail");
  }
}

// The order's bundle lines billed on the invoice are unbilled, and the
// order's billed status follows what is still billed: fully when every
// stocked line is invoiced and every bundle billed, partly when anything
// is, else not at all.
void restoreOrderHeader(const ARINVBRecord& invoice) {
  CLEAR(ORHEADER);
  ORH.ORDERID = invoice.ORHID;
  GET(ORHEADER, ORH.KEYORDERID);
  if (ERRORCODE() == ErrorCode::RecordNotFound) return;
  check("Getting ORHeader");
  ORHEADERRecord order = ORH;
  bool all = true;
  bool any = false;
  CLEAR(ORASHD);
  ORA.ORDERID = order.ORDERID;
  for (std::int64_t position : PositionsToDelete(
           ORA.KEYORDERID, ORASHD, [&] { return ORA.ORDERID == order.ORDERID; }, "Getting ORAsHd")) {
    GET(ORASHD, position);
    check("Getting ORAsHd");
    if (ORA.INVOICEID == invoice.InvoiceID) {
      ORA.INVOICEID = 0;
      PUT(ORASHD);
      check("Saving ORAsHd");
    }
    if (ORA.INVOICEID == 0) all = false;
    else any = true;
  }
  CLEAR(ORDETAIL);
  ORD.ORDERID = order.ORDERID;
  std::vector<ORDETAILRecord> lines;
  for (std::int64_t position : PositionsToDelete(
           ORD.KEYORDERID, ORDETAIL, [&] { return ORD.ORDERID == order.ORDERID; }, "Getting ORDetail")) {
    GET(ORDETAIL, position);
    check("Getting ORDetail");
    lines.push_back(ORD);
  }
  for (const ORDETAILRecord& line : lines) {
    if (line.TEXTFLAG != 0 || !stockedItem(line.ITEMID.view())) continue;
    if (line.Status < 3) all = false;
    if (line.Status > 2) any = true;
  }
  ORH = order;
  ORH.Billed = all ? 2 : any ? 1 : 0;
  PUT(ORHEADER);
  check("Saving ORHeader");
}

// The loan rows the invoice billed, unless settled for good, give their
// amounts back to their loan and are no longer marked billed.
void restoreLoanRows(ULONG invoiceID) {
  CLEAR(GLAMORT);
  GLA.ARINVOICEID = invoiceID;
  for (std::int64_t position : PositionsToDelete(
           GLA.KEYARINVOICEID, GLAMORT, [&] { return GLA.ARINVOICEID == invoiceID; }, "Getting GLAmort")) {
    GET(GLAMORT, position);
    check("Getting GLAmort");
    if (GLA.POSTED != 0) continue;
    GLAMORTRecord row = GLA;
    CLEAR(GLLOAN);
    GLLO.LOANID = row.LOANID;
    GET(GLLOAN, GLLO.KEYLOANID);
    if (ERRORCODE() != ErrorCode::RecordNotFound) {
      check("Getting GLLoan");
      GLLO.AMOUNT = Decimal(GLLO.AMOUNT) + Decimal(row.PRINCIPAL) + Decimal(row.INTEREST);
      PUT(GLLOAN);
      check("Saving GLLoan");
    }
    GET(GLAMORT, position);
    check("Getting GLAmort");
    GLA.BILLEDID = 0;
    GLA.BILLED = 0;
    PUT(GLAMORT);
    check("Saving GLAmort");
  }
}

// What the kind of invoice drew on; the first kind that matches decides.
void restoreKindSources(const ARINVBRecord& invoice, DrawFigures draw) {
  if (invoice.AIADRAW == 1) {
    // A retention billing is a draw's billing too: its application goes
    // back with it.
    if (IsInvoiceType(invoice.TYPE, InvoiceType::RetentionBilling)) undoRetentionRows(invoice.InvoiceID);
    restoreDrawPhases(invoice.JobID.view(), draw);
    restoreDrawApplication(invoice.JobID.view());
    restoreDrawHistory(invoice);
  } else if (invoice.AUTOBILLPOSITION != 0) {
    restoreJobCosts(invoice);
  } else if (invoice.TIMEBILLPOSITION != 0) {
    restoreTimesheets(invoice);
  } else if (invoice.UNITPRICEBILLING != 0) {
    restoreUnitPricePhases(invoice.JobID.view());
    deleteSubcontractVouchers(invoice);
  } else if (IsInvoiceType(invoice.TYPE, InvoiceType::RetentionBilling)) {
    undoRetentionRows(invoice.InvoiceID);
  } else if (invoice.ORHID != 0) {
    reopenOrderLines(invoice.InvoiceID);
    restoreOrderHeader(invoice);
  }
}

void deleteLine(const ARDETBRecord& line) {
  CLEAR(ARDETB);
  ARDB.DETAILID = line.DETAILID;
  GET(ARDETB, ARDB.KEYDETAILID);
  check("Getting ARDetB");
  DELETE(ARDETB);
  check("Deleting ARDetB");
}

void deleteHeader(ULONG invoiceID) {
  CLEAR(ARINVB);
  ARIB.InvoiceID = invoiceID;
  GET(ARINVB, ARIB.KEYINVOICEID);
  check("Getting ARInvB");
  DELETE(ARINVB);
  check("Deleting ARInvB");
}

ARINVBRecord deleteInvoice(ULONG invoiceID, DrawFigures draw, std::vector<IMAGESRecord>& removedImages) {
  CLEAR(ARINVB);
  ARIB.InvoiceID = invoiceID;
  GET(ARINVB, ARIB.KEYINVOICEID);
  check("Getting ARInvB");
  ARINVBRecord invoice = ARIB;
  restoreKindSources(invoice, draw);
  restoreLoanRows(invoiceID);
  if (IsInvoiceType(invoice.TYPE, InvoiceType::RetentionBilling)) clearJobRetention(invoice);
  for (const ARDETBRecord& line : invoiceLines(invoiceID)) {
    // A line billed from a sales order holds the quantity its order's
    // shipments committed: the shipments stand when the invoice goes, and
    // their quantity stays committed for the next invoice of the order.
    if (line.TEXTFLAG == 0 && line.RELIEVEINVENTORY && line.ORDID == 0) {
      std::string failure;
      if (!MoveCommittedQuantity(line, -Decimal(line.QUANTITY), failure)) throw DeleteFailed{failure};
    }
    if (!CLIP(line.ItemID.view()).empty()) releaseSerialUnits(line);
    deleteLine(line);
  }
  std::string failure;
  if (!RemoveOwnerAttachmentsAndNotes("ARInvB", invoiceID, removedImages, failure)) throw DeleteFailed{failure};
  deleteCommissions(invoiceID);
  deleteHeader(invoiceID);
  return invoice;
}

File* const deleteFiles[] = {&ARINVB,  &ARDETB,   &ARINVC,   &INITEM,  &INMASTER, &INPURCH, &ARINV,
                             &ARRETRECB, &JCPHASE, &JCHEADER, &NOTES,   &IMAGES,   &GLTRANS, &PRDETAIL,
                             &APINVB,  &ORDETAIL, &ORASHD,   &ORHEADER, &GLAMORT, &GLLOAN,
                             &JCBILLHD, &JCCOST};

// What an invoice that was never saved can own: the form writes its lines,
// commissions, notes and attachments as they are entered; the serial units
// its lines hold and retention shares go back as the delete gives them.
File* const abandonedFiles[] = {&ARINVB, &ARDETB, &ARINVC, &INPURCH, &ARINV, &ARRETRECB, &NOTES, &IMAGES};

// Whether the invoice in the ARINVB buffer was left by a program that
// ended without saving it: a saved invoice always has its customer, and
// the form that enters a new one claims its number until it saves it or
// gives it back. A header without a customer that is not such a leftover
// (one the recovery of orphaned lines made) is the user's to complete.
bool abandoned() { return ARIB.CustomerID == 0 && ReservedNumberLeftBehind(ARINVB, ARIB.InvoiceID); }

// Whether the line in the ARDETB buffer is the placeholder of a line that a
// program left unsaved when it died: the claim on its number was left
// behind, and it holds nothing a saved line holds (the line form saves no
// empty line). A saved line whose claim outlived its save stays.
bool abandonedLine() {
  return ReservedNumberLeftBehind(ARDETB, ARDB.DETAILID) && CLIP(ARDB.ItemID.view()).empty() &&
         CLIP(ARDB.Description.view()).empty() && CLIP(ARDB.TEXT.view()).empty() && Decimal(ARDB.AMOUNT).isZero();
}

// The placeholders among the lines whose claims were left behind.
void removeAbandonedLines(const std::vector<std::int64_t>& numbers) {
  for (std::int64_t number : numbers) {
    CLEAR(ARDETB);
    ARDB.DETAILID = static_cast<ULONG>(number);
    GET(ARDETB, ARDB.KEYDETAILID);
    if (ERRORCODE() == ErrorCode::RecordNotFound) continue;
    check("Getting ARDetB");
    if (!abandonedLine()) continue;
    DELETE(ARDETB);
    check("Deleting ARDetB");
  }
}

// The IDs of the invoices that look abandoned, read without a transaction
// (the removal reads each again under its lock).
bool abandonedInvoices(std::vector<ULONG>& found, std::string& failure) {
  bool opened = !IsOpen(ARINVB);
  if (opened) OPEN(ARINVB);
  // No invoice file yet: nothing was left behind.
  if (opened && ERRORCODE() == ErrorCode::FileNotFound) return true;
  if (ERRORCODE() != 0) {
    failure = ERROR() + " Opening ARInvB";
    return false;
  }
  ARINVBRecord kept = ARIB;
  CLEAR(ARINVB);
  ARIB.CustomerID = 0;
  SET(ARIB.KEYCUSTOMERID, ARIB.KEYCUSTOMERID);
  for (NEXT(ARINVB); ERRORCODE() == 0 && ARIB.CustomerID == 0; NEXT(ARINVB)) {
    if (abandoned()) found.push_back(ARIB.InvoiceID);
  }
  bool read = ERRORCODE() == 0 || ERRORCODE() == ErrorCode::RecordNotAvailable;
  if (!read) failure = ERROR() + " Getting ARInvB";
  ARIB = kept;
  if (opened) CLOSE(ARINVB);
  return read;
}

// Removes the invoice with what it owns when, read again under the
// transaction's lock, it is still abandoned; whether it was removed. Its
// lines committed no quantity and its kind drew on nothing: both happen
// only when an invoice is saved.
bool removeAbandonedInvoice(ULONG invoiceID, std::vector<IMAGESRecord>& removedImages) {
  CLEAR(ARINVB);
  ARIB.InvoiceID = invoiceID;
  GET(ARINVB, ARIB.KEYINVOICEID);
  if (ERRORCODE() == ErrorCode::RecordNotFound) return false;
  check("Getting ARInvB");
  if (!abandoned()) return false;
  for (const ARDETBRecord& line : invoiceLines(invoiceID)) {
    if (!CLIP(line.ItemID.view()).empty()) releaseSerialUnits(line);
    deleteLine(line);
  }
  undoRetentionRows(invoiceID);
  std::string failure;
  if (!RemoveOwnerAttachmentsAndNotes("ARInvB", invoiceID, removedImages, failure)) throw DeleteFailed{failure};
  deleteCommissions(invoiceID);
  deleteHeader(invoiceID);
  return true;
}

}  // namespace UnpostedInvoiceDeleteInternal

std::optional<bool> DrawStartedOnJob(std::string_view jobID) {
  bool opened = !IsOpen(JCPHASE);
  if (opened) OPEN(JCPHASE);
  // No phase file yet: no phase has a billing started.
  if (opened && ERRORCODE() == ErrorCode::FileNotFound) return false;
  if (ERRORCODE() != 0) return std::nullopt;
  JCPHASERecord kept = JCP;
  std::optional<bool> started = false;
  CLEAR(JCPHASE);
  JCP.JOBID = jobID;
  std::string job = UPPER(CLIP(jobID));
  SET(JCP.KEYJOBID, JCP.KEYJOBID);
  for (;;) {
    NEXT(JCPHASE);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) break;
    if (ERRORCODE() != 0) {
      started.reset();
      break;
    }
    if (UPPER(CLIP(JCP.JOBID.view())) != job) break;
    if (!Decimal(JCP.CURRENTBILLED).isZero()) {
      started = true;
      break;
    }
  }
  JCP = kept;
  if (opened) CLOSE(JCPHASE);
  return started;
}

bool DeleteUnpostedInvoices(const std::vector<ULONG>& invoiceIDs, DrawFigures draw, std::vector<ARINVBRecord>& deleted,
                            std::string& failure) {
  using namespace UnpostedInvoiceDeleteInternal;
  std::vector<ARINVBRecord> headers;
  bool done = DeleteInOneTransaction(
      deleteFiles,
      [&](std::vector<IMAGESRecord>& removedImages) {
        for (ULONG id : invoiceIDs) headers.push_back(deleteInvoice(id, draw, removedImages));
      },
      failure);
  if (done) deleted = headers;
  return done;
}

bool RemoveAbandonedInvoices(std::vector<ULONG>& removed, std::string& failure) {
  using namespace UnpostedInvoiceDeleteInternal;
  std::vector<ULONG> candidates;
  if (!abandonedInvoices(candidates, failure)) return false;
  const std::vector<std::int64_t> lines = ReservedNumbersLeftBehind(ARDETB);
  if (candidates.empty() && lines.empty()) return true;
  std::vector<ULONG> gone;
  bool done = DeleteInOneTransaction(
      abandonedFiles,
      [&](std::vector<IMAGESRecord>& removedImages) {
        for (ULONG id : candidates) {
          if (removeAbandonedInvoice(id, removedImages)) gone.push_back(id);
        }
        removeAbandonedLines(lines);
      },
      failure);
  if (!done) return false;
  removed = gone;
  // What the claims left behind stood for is gone, or saved: they are
  // forgotten, so that no later opening reads their records again.
  for (ULONG id : gone) ForgetReservedNumberLeftBehind(ARINVB, id);
  for (std::int64_t number : lines) ForgetReservedNumberLeftBehind(ARDETB, number);
  return true;
}

bool DeleteUnpostedInvoice(ULONG invoiceID, std::string& failure, DrawFigures draw) {
  std::vector<ARINVBRecord> deleted;
  if (!DeleteUnpostedInvoices({invoiceID}, draw, deleted, failure)) return false;
  ARIB = deleted.front();
  return true;
}

}  // namespace kv
