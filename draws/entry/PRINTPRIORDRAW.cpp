// PRINTPRIORDRAW: prints a past application for payment again from the
// history snapshot in the JCBILLHD buffer (its BILLINGID). The amounts come from the snapshot (JCBILLHD and its
// JCBILLDET lines) exactly as they were printed, the owner, descriptions,
// line order, line kinds and change orders from the job as it is now; the
// printout the job's settings choose then prints the refilled figures.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "draws/entry/DrawPrintout.h"
#include "draws/entry/DrawPrintoutSections.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/JCBILLDET.h"
#include "platform/dictionary/JCBILLHD.h"
#include "platform/dictionary/JCCOD.h"
#include "platform/dictionary/JCCOH.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "receivables/DrawFigures.h"

namespace kv {

namespace PRINTPRIORDRAWInternal {

// A line of the job as it is now, for a history row.
struct CurrentLine {
  bool found = false;
  ULONG RECORDID = 0;
  ULONG COID = 0;
  std::string DESCRIPTION;
  std::string CHANGEORDERID;
  std::string UNITNAME;
  Decimal ORIGINALCONTRACTAMOUNT;
  USHORT SORTID = 0;
  BYTE TEXTFLAG = 0;
  std::string TEXT;
};

struct Reprint {
  JCBILLHDRecord snapshot;
  std::string jobID;
  DATE periodTo;
  bool changeOrdersInPhases = false;
  std::vector<DrawChangeOrder> changeOrders;
};

std::string invoiceNumber(const JCBILLHDRecord& h) {
  if (h.InvoiceID == 0) return "";
  if (h.INVOICEPOSTED == 1) {
    CLEAR(ARINV);
    ARI.InvoiceID = h.InvoiceID;
    return ACCESS::ARINV.TryFetch(ARINVRecord::KEYINVOICEID) == Level::Benign ? CLIP(ARI.InvoiceNo.view()) : "";
  }
  CLEAR(ARINVB);
  ARIB.InvoiceID = h.InvoiceID;
  return ACCESS::ARINVB.TryFetch(ARINVBRecord::KEYINVOICEID) == Level::Benign ? CLIP(ARIB.InvoiceNo.view()) : "";
}

// A history row written before rows kept their line's record ID gets it,
// so that the next reprint finds its line by that.
void keepLineOfHistoryRow(ULONG detailID, ULONG recordID) {
  CLEAR(JCBILLDET);
  JCBD.DETAILID = detailID;
  if (ACCESS::JCBILLDET.TryFetch(JCBILLDETRecord::KEYDETAILID) == Level::Benign) {
    JCBD.PHASEID = recordID;
    if (ACCESS::JCBILLDET.TryUpdate() == Level::Benign) return;
  }
  TellWriteFailure(ERROR() + " Saving JCBillDet", "Reprint Draw");
}

// The history row's draw line: by its record ID, or by its phase number
// when the row has none.
CurrentLine lineOf(const Reprint& r, const JCBILLDETRecord& row) {
  CLEAR(JCPHASE);
  int found = Level::Notify;
  if (row.PHASEID != 0) {
    JCP.RECORDID = row.PHASEID;
    found = ACCESS::JCPHASE.TryFetch(JCPHASERecord::KEYRECORDID);
  } else {
    JCP.JOBID = r.jobID;
    JCP.PHASENUMBER = row.PHASENUMBER.view();
    (void)ScanMatching(JCPHASERecord::KEYJOBPHASE, 2, [&] {
      found = Level::Benign;
      return ScanStep::Stop;
    });
  }
  CurrentLine line;
  if (found != Level::Benign) return line;
  line.found = true;
  line.RECORDID = JCP.RECORDID;
  line.COID = JCP.COID;
  line.DESCRIPTION = CLIP(LEFT(JCP.DESCRIPTION.view()));
  line.CHANGEORDERID = CLIP(JCP.CHANGEORDERID.view());
  line.UNITNAME = CLIP(JCP.UNITNAME.view());
  line.ORIGINALCONTRACTAMOUNT = JCP.ORIGINALCONTRACTAMOUNT;
  line.SORTID = JCP.SORTID;
  line.TEXTFLAG = JCP.TEXTFLAG;
  line.TEXT = CLIP(JCP.TEXT.view());
  if (row.PHASEID == 0) keepLineOfHistoryRow(row.DETAILID, line.RECORDID);
  return line;
}

DrawPhaseRow queueRow(const Reprint& r, const JCBILLDETRecord& h, const CurrentLine& line) {
  DrawPhaseRow row;
  row.PHASENUMBER = CLIP(h.PHASENUMBER.view());
  row.CO = line.COID != 0 ? 2 : 1;
  row.PRIORBILLED = h.PRIORBILLED;
  row.CURRENTBILLED = h.CURRENTBILLED;
  row.CURRENTSTOREDMATERIAL = h.CURRENTSTOREDMATERIAL;
  if (r.changeOrdersInPhases) {
    row.ORIGINALCONTRACT = line.ORIGINALCONTRACTAMOUNT;
    row.CHANGEORDERS = DrawLineChangeOrders(r.changeOrders, r.periodTo, line.RECORDID);
    row.CONTRACTAMOUNT = row.ORIGINALCONTRACT + row.CHANGEORDERS;
  } else {
    row.CONTRACTAMOUNT = h.SCHEDULEDVALUE;
  }
  FillDrawUnitTexts(row, h.ESTIMATEDQUANTITY, h.SCHEDULEDVALUE, line.UNITNAME);
  row.PRIORUNITS = Decimal(h.QUANTITYTODATE) - Decimal(h.CURRENTQUANTITY);
  row.CURRENTUNITS = h.CURRENTQUANTITY;
  row.CHANGEORDERID = line.CHANGEORDERID;
  row.PRIORRETAINAGE = Decimal(h.RETAINAGETODATE) - Decimal(h.CURRENTRETAINAGE);
  row.CURRENTRETAINAGE = h.CURRENTRETAINAGE;
  row.DESCRIPTION = line.DESCRIPTION;
  row.PRIORSTOREDMATERIAL = Decimal(h.STOREDTODATE) - Decimal(h.CURRENTSTOREDMATERIAL);
  // What the first print showed: its previous billings and its amount due.
  row.PREVIOUSBILLINGS = h.PRIORBILLED;
  row.AMOUNTDUE = h.AMOUNTDUE;
  row.SORTID = line.SORTID;
  row.RECORDID = line.RECORDID;
  row.TEXTFLAG = line.TEXTFLAG;
  row.TEXT = line.TEXT;
  return row;
}

// The snapshot's lines into the queue, in the job's present order.
void queueLines(DrawPrintout& d, const Reprint& r) {
  std::vector<JCBILLDETRecord> history;
  CLEAR(JCBILLDET);
  JCBD.BILLINGID = r.snapshot.BILLINGID;
  (void)ScanMatching(JCBILLDETRecord::KEYBILLINGID, 1, [&] { history.push_back(JCBD); });
  for (const JCBILLDETRecord& h : history) {
    const CurrentLine line = lineOf(r, h);
    // A line since removed from the job still prints its amounts, last.
    if (line.found && !DrawLineEntersDraw(r.changeOrders, r.changeOrdersInPhases, r.periodTo, line.COID)) continue;
    const bool queued = line.found && std::any_of(d.PHQ.begin(), d.PHQ.end(), [&](const DrawPhaseRow& q) {
                          return q.RECORDID == line.RECORDID;
                        });
    if (queued) continue;
    DrawPhaseRow row = queueRow(r, h, line);
    if (!line.found) row.SORTID = USHRT_MAX;
    d.MOD.CONTRACTSUMTODATE += row.CONTRACTAMOUNT;
    d.PHQ.push_back(row);
  }
  std::stable_sort(d.PHQ.begin(), d.PHQ.end(), [](const DrawPhaseRow& a, const DrawPhaseRow& b) {
    return a.CO != b.CO ? a.CO < b.CO : a.SORTID < b.SORTID;
  });
}

Decimal absolute(const Decimal& amount) { return amount.sign() < 0 ? -amount : amount; }

void sumSections(DrawPrintout& d, const Reprint& r) {
  DrawPrintoutFigures& m = d.MOD;
  DrawColumnTotals contract, changes;
  DrawChangeOrderSummary summary;
  Decimal changeOrdersBilled;
  bool anyChangeOrderRow = false;
  for (const DrawPhaseRow& row : d.PHQ) {
    if (row.CO == 2) {
      anyChangeOrderRow = true;
      SetDrawRowFigures(m, row, true);
      AddDrawSheetRow(changes, DrawRowSheet(row), true);
      changeOrdersBilled += absolute(m.BILLEDTODATE);
      m.COSCHEDULEDTOTAL += absolute(row.CONTRACTAMOUNT);
      m.CODATE = DATE();
      for (const DrawChangeOrder& co : r.changeOrders)
        if (co.CHANGEORDERID == row.CHANGEORDERID) m.CODATE = co.date;
      continue;
    }
    if (row.TEXTFLAG != 0) continue;
    SetDrawRowFigures(m, row, true);
    AddDrawSheetRow(contract, DrawRowSheet(row), true);
    if (r.changeOrdersInPhases && !row.CHANGEORDERS.isZero())
      SummariseDrawLineChangeOrders(r.changeOrders, r.periodTo, row.RECORDID, summary);
  }
  CopyDrawContractSection(m, contract);
  if (!r.changeOrdersInPhases)
    for (const DrawChangeOrder& co : r.changeOrders)
      if (co.inDraw && DrawChangeOrderCounts(co, r.periodTo)) AddDrawChangeOrder(summary, co.APPROVEDAMT, co.date, r.periodTo);
  m.NTCHGCHANGEORDER = summary.netChange;
  m.PREVADD = summary.prevAdd;
  m.PREVDED = summary.prevDed;
  m.CURRENTADD = summary.currentAdd;
  m.CURRENTDED = summary.currentDed;
  m.TOTALADD = summary.totalAdd();
  m.TOTALDED = summary.totalDed();
  CopyDrawChangeOrderSection(m, changes);
  m.ORIGINALCONTRACTSUM = m.CONTRACTSUMTODATE - m.NTCHGCHANGEORDER;
  m.CTCONTRACTSUM = m.ORIGINALCONTRACTSUM;
  m.CTPERCOMPLETE = DrawPercent(m.CTCOMPSTOREDTODATE, m.ORIGINALCONTRACTSUM);
  m.NETCHANGETEXT = DrawNetChangeText(m.NTCHGCHANGEORDER);
  DrawColumnTotals sheet = contract;
  if (anyChangeOrderRow) {
    m.COPERCOMPLETE = DrawPercent(changeOrdersBilled, m.COSCHEDULEDTOTAL);
    AddDrawSectionMoney(sheet, changes);
  }
  CopyDrawSheetTotals(m, sheet);
  m.TOTPERCOMPLETE = DrawPercent(contract.completedStored + changeOrdersBilled,
                                 m.ORIGINALCONTRACTSUM + m.COSCHEDULEDTOTAL);
  m.BILLEDTODATE = m.BALANCETOFINISH = m.RETAINAGE = Decimal();
}

// The cover's lines 5a to 8 as the snapshot kept them; line 9 from them.
void fillCover(DrawPrintoutFigures& m, const JCBILLHDRecord& h, const JCHEADERRecord& job) {
  m.RETAINAGEA = h.RETAINAGEWORK;
  m.RETAINAGEB = h.RETAINAGESTORED;
  m.PERCENTOFCOMPLETEDWORK = h.PERCENTRETAINEDWORK;
  m.PERCENTOFSTOREDMATEIAL = h.PERCENTRETAINEDSTORED;
  m.TOTEARNLESSRETAIN = h.EARNEDLESSRETAINAGE;
  m.PREVIOUSCERTIFICATES = h.PREVIOUSCERTIFICATES;
  m.CURRENTPAYMENT = h.CURRENTPAYMENTDUE;
  m.APPLICATIONDATE = h.APPDATE;
  m.PERIODTO = h.PERIODTO;
  // The same rule as the first print, so that line 9 prints as it did.
  m.BALANCETOFINISHPLUSRETAINAGE = DrawBalanceToFinishLine9(m.CONTRACTSUMTODATE, m.TOTCOMPSTORETODATE,
                                                            m.TOTEARNLESSRETAIN,
                                                            CLIP(job.Latitude.view()) != "Exclude");
}

// The user-designed cover, from the form file the job names.
void printDesignedCover(const std::string& jobID) {
  const std::string path = CLIP(JCH.QuilletAIACover.view());
  std::error_code error;
  if (path.empty() || !std::filesystem::exists(MapPath(path), error)) {
    MESSAGE("Quillet filename: " + path + " does not exist.", "", Icon::Asterisk);
    return;
  }
  const std::size_t slash = path.rfind('\\');
  FRB_REPORTSEARCHPATH = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  FRB_REPORTFILENAME = slash == std::string::npos ? path : path.substr(slash + 1);
  FRB_REPORTEDITACTION = 0;
  JOBFIELD = jobID;
  if (ACCESS::JCHEADER.TryUpdate() != Level::Benign) TellWriteFailure(ERROR() + " Saving JCHeader", "Reprint Draw");
  CallProcedure("PrintAIACoverQZ");
  CLEAR(JCHEADER);
  JCH.JobID = jobID;
  (void)ACCESS::JCHEADER.TryFetch(JCHEADERRecord::KEYJOBID);
}

}  // namespace PRINTPRIORDRAWInternal

void PRINTPRIORDRAW() {
  const ULONG billingID = JCBH.BILLINGID;
  using namespace PRINTPRIORDRAWInternal;
  OpenedFor files({&ACCESS::JCHEADER, &ACCESS::JCPHASE, &ACCESS::JCCOH, &ACCESS::JCCOD, &ACCESS::JCBILLHD,
                   &ACCESS::JCBILLDET, &ACCESS::ARCUST, &ACCESS::SYSTEMS, &ACCESS::ARINV, &ACCESS::ARINVB});
  if (!files.opened()) return;
  DrawPrintout& d = ThisThreadDrawPrintout();
  d.MOD = DrawPrintoutFigures{};
  d.PHQ.clear();
  // A reprint is always the full application, whatever was printed last.
  d.ScheduledValuesOnly = 0;
  d.BlankDrawForm = 0;
  Reprint r;
  CLEAR(JCBILLHD);
  JCBH.BILLINGID = billingID;
  if (ACCESS::JCBILLHD.TryFetch(JCBILLHDRecord::KEYBILLINGID) != Level::Benign) return;
  r.snapshot = JCBH;
  r.jobID = CLIP(JCBH.JOBID.view());
  d.JobID = r.jobID;
  CLEAR(JCHEADER);
  JCH.JobID = r.jobID;
  if (ACCESS::JCHEADER.TryFetch(JCHEADERRecord::KEYJOBID) != Level::Benign) return;
  r.periodTo = r.snapshot.PERIODTO;
  r.changeOrdersInPhases = JCH.AIAChangeOrdersInPhases != 0;
  r.changeOrders = ReadDrawChangeOrders(r.jobID);
  DrawPrintoutFigures& m = d.MOD;
  m.JOBNUMBERNAME = ("(" + CLIP(JCH.JobID.view()) + ") " + CLIP(JCH.JobName.view())).substr(0, 60);
  m.APPNO = std::to_string(r.snapshot.AppNo);
  m.INVOICENO = invoiceNumber(r.snapshot);
  queueLines(d, r);
  sumSections(d, r);
  // A reprint writes nothing: a set-up that cannot be read leaves only the
  // contractor's block blank.
  (void)FillDrawAddresses(m, JCH);
  fillCover(m, r.snapshot, JCH);
  if (JCH.AIAPrintArchitect == 2) printDesignedCover(r.jobID);
  CallProcedure(JCH.AIAPrintArchitect != 3 && JCH.AIAExtraColumns == 2 ? "PrintAIADrawQty" : "PrintAIADraw");
  if (GLO.PRINTPREVIEW == 0) GLO.PRINTPREVIEW = 1;
}

KV_EXPORTED_PROCEDURE(PRINTPRIORDRAW);

}  // namespace kv
