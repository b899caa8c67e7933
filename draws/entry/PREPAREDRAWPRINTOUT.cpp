// PREPAREDRAWPRINTOUT: works out the draw printout of the job in the
// JCHEADER buffer (the cover sheet's figures, the continuation sheet's
// totals and its line queue, the address blocks) from the job's draw lines
// and change orders, and keeps the current application's history snapshot
// (JCBILLHD and its JCBILLDET lines) up to date. A printout prints from what
// it leaves in this thread's DrawPrintout.
#include "draws/entry/PREPAREDRAWPRINTOUT.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "draws/entry/DrawPrintout.h"
#include "draws/entry/DrawPercentLimits.h"
#include "draws/entry/DrawPrintoutSections.h"
#include "frame/CompanySetUp.h"
#include "invoices/printing/InvoicePrintRows.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/AddBatch.h"
#include "platform/data/Scan.h"
#include "platform/data/ScanMatchingFields.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/JCBILLDET.h"
#include "platform/dictionary/JCBILLHD.h"
#include "platform/dictionary/JCCOD.h"
#include "platform/dictionary/JCCOH.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "receivables/DrawFigures.h"

namespace kv {

namespace PREPAREDRAWPRINTOUTInternal {

const std::string NotStartedText =
    "The draw history could not be locked; nothing of this draw was written.|"
    "Another user may be printing or posting draws: try again in a moment.";
const std::string SetUpNotReadText = "The company set-up could not be read; nothing of this draw was written.";
const std::string NotWrittenText = "The draw history could not be written in full; nothing of this draw was written.";

struct Job {
  JCHEADERRecord header;
  std::string id;
  DATE periodTo;
  bool changeOrdersInPhases = false;
  std::vector<DrawChangeOrder> changeOrders;

  bool counts(const DrawChangeOrder& co) const { return DrawChangeOrderCounts(co, periodTo); }
};

// A line's text field without its blanks at the end (and, `both`, at the
// start). A long draw's description and text fields are mostly blanks,
// stepped over eight at a time.
std::string fieldText(std::string_view s, bool both = false) {
  constexpr std::uint64_t blanks = 0x2020202020202020ull;
  std::size_t n = s.size();
  while (n >= 8) {
    std::uint64_t word;
    std::memcpy(&word, s.data() + n - 8, sizeof word);
    if (word != blanks) break;
    n -= 8;
  }
  while (n > 0 && s[n - 1] == ' ') --n;
  std::size_t from = 0;
  if (both)
    while (from < n && s[from] == ' ') ++from;
  return std::string(s.substr(from, n - from));
}

// The fields of a line that the printout and its history read.
FieldsRead lineFields() {
  return {&JCP.COID,          &JCP.PRIORAMOUNTDUE,   &JCP.RECORDID,        &JCP.PHASENUMBER,
          &JCP.ORIGINALCONTRACTAMOUNT, &JCP.CONTRACTAMOUNT, &JCP.DESCRIPTION, &JCP.SORTID,
          &JCP.TEXTFLAG,      &JCP.TEXT,             &JCP.PRIORQUANTITY,   &JCP.CURRENTQUANTITY,
          &JCP.PRIORBILLED,   &JCP.CURRENTBILLED,    &JCP.CURRENTSTOREDMATERIAL, &JCP.PRIORSTOREDMATERIALS,
          &JCP.AIARETAINAGE,  &JCP.CHANGEORDERID,    &JCP.CURRENTAMOUNTDUE, &JCP.ESTIMATEDQUANTITY,
          &JCP.UNITNAME,      &JCP.PRIORRETAINAGE,   &JCP.CURRENTRETAINAGE};
}

// The snapshot header of the job's current application, created when it has
// none, with its lines deleted. 0 when it could not be had (told); a
// header whose old lines could not all be deleted is told and `held` goes
// false.
ULONG currentSnapshot(const Job& job, bool& held) {
  USHORT appNo = static_cast<USHORT>(std::atol(CLIP(job.header.AppNo.view()).c_str()));
  ULONG found = 0;
  CLEAR(JCBILLHD);
  JCBH.JOBID = job.id;
  ScanResult scan = ScanMatching(JCBILLHDRecord::KEYJOBID, 1, [&] {
    if (JCBH.AppNo != appNo) return ScanStep::Next;
    found = JCBH.BILLINGID;
    return ScanStep::Stop;
  });
  // A history that cannot be read gets no second header for the application.
  if (scan.failed()) {
    MESSAGE(ERROR() + " Reading JCBillHd", "Draw Printout", Icon::Hand);
    return 0;
  }
  if (found == 0) {
    CLEAR(JCBILLHD);
    if (ACCESS::JCBILLHD.TryPrimeAutoInc() != Level::Benign) {
      MESSAGE(ERROR() + " Autoincrementing JCBillHd");
      return 0;
    }
    JCBH.JOBID = job.id;
    JCBH.AppNo = appNo;
    if (ACCESS::JCBILLHD.TryInsert() != Level::Benign) {
      std::string error = ERROR();
      ACCESS::JCBILLHD.CancelAutoInc();
      MESSAGE(error + " Inserting JCBillHd");
      return 0;
    }
    found = JCBH.BILLINGID;
  }
  CLEAR(JCBILLDET);
  JCBD.BILLINGID = found;
  (void)DeleteMatching(JCBILLDETRecord::KEYBILLINGID, 1);
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Deleting JCBillDet");
    held = false;
  }
  return found;
}

// A line whose prior retainage the preparation brings back to its rate.
struct RetainageCorrection {
  ULONG recordID;
  Decimal priorRetainage;
};

// The billed figures of a row and its prior retainage as re-derived at the
// line's rate (the current one stays as entered, as the draw form keeps
// it); a line whose prior retainage moved is noted in `corrections`.
void fillBilledFigures(DrawPhaseRow& row, JCPHASERecord& line, std::vector<RetainageCorrection>& corrections) {
  row.PRIORUNITS = line.PRIORQUANTITY;
  row.CURRENTUNITS = line.CURRENTQUANTITY;
  row.PRIORBILLED = line.PRIORBILLED;
  row.CURRENTBILLED = line.CURRENTBILLED;
  row.CURRENTSTOREDMATERIAL = line.CURRENTSTOREDMATERIAL;
  row.PRIORSTOREDMATERIAL = line.PRIORSTOREDMATERIALS;
  row.AIARETAINAGE = line.AIARETAINAGE;
  row.CHANGEORDERID = fieldText(line.CHANGEORDERID.view());
  row.PREVIOUSBILLINGS = line.PRIORBILLED;
  row.AMOUNTDUE = line.CURRENTAMOUNTDUE;
  FillDrawUnitTexts(row, line.ESTIMATEDQUANTITY, line.CONTRACTAMOUNT, line.UNITNAME.view());
  Decimal prior = RederivedRetainage(line.PRIORRETAINAGE, line.PRIORBILLED, line.AIARETAINAGE);
  if (prior != Decimal(line.PRIORRETAINAGE)) corrections.push_back({line.RECORDID, prior});
  line.PRIORRETAINAGE = prior;
  row.PRIORRETAINAGE = prior;
  row.CURRENTRETAINAGE = line.CURRENTRETAINAGE;
}

// Writes the corrected prior retainage of each line; `held` goes false
// when one could not be written (told).
void writeCorrections(const std::vector<RetainageCorrection>& corrections, bool& held) {
  for (const RetainageCorrection& c : corrections) {
    CLEAR(JCPHASE);
    JCP.RECORDID = c.recordID;
    GET(JCPHASE, JCPHASERecord::KEYRECORDID);
    if (ERRORCODE() != 0) continue;
    JCP.PRIORRETAINAGE = c.priorRetainage;
    PUT(JCPHASE);
    if (ERRORCODE() != 0) {
      MESSAGE(ERROR() + " Saving JCPhase", "Draw Printout", Icon::Hand);
      held = false;
    }
  }
}

// The snapshot's lines, added a batch of rows at a time and numbered on
// from the first number the file gives: the preparation's transaction
// keeps other stations from the file meanwhile.
class HistoryLines {
public:
  HistoryLines(const Job& job, ULONG billingID, DrawPercentLimits& limits)
      : job_(job), billingID_(billingID), limits_(limits) {}

  // False when the line could not be written (told). A percentage too
  // large for its field is kept at the field's limit.
  bool add(const JCPHASERecord& line) {
    if (next_ == 0) {
      CLEAR(JCBILLDET);
      if (!ReserveAutoNumber(JCBILLDET)) {
        MESSAGE(ERROR() + " Autoincrementing JCBillDet");
        return false;
      }
      next_ = JCBD.DETAILID;
    }
    CLEAR(JCBILLDET);
    JCBD.DETAILID = next_++;
    fill(line);
    if (rows_.add()) return true;
    MESSAGE(ERROR() + " Inserting JCBillDet");
    return false;
  }
  bool flush() {
    if (rows_.flush()) return true;
    MESSAGE(ERROR() + " Inserting JCBillDet");
    return false;
  }

private:
  void fill(const JCPHASERecord& line) {
    JCBD.JOBID = job_.id;
    JCBD.BILLINGID = billingID_;
    JCBD.PHASENUMBER = line.PHASENUMBER.view();
    JCBD.PHASEID = line.RECORDID;
    JCBD.TEXTFLAG = line.TEXTFLAG;
    JCBD.TEXT = line.TEXT.view();
    if (line.TEXTFLAG != 0) return;
    DrawLineAmounts a{line.CONTRACTAMOUNT,    line.PRIORBILLED,      line.CURRENTBILLED,
                      line.CURRENTSTOREDMATERIAL, line.PRIORRETAINAGE, line.CURRENTRETAINAGE,
                      line.PRIORAMOUNTDUE,    line.AIARETAINAGE};
    DrawHistoryLine h = WorkOutDrawHistoryLine(a, line.PRIORSTOREDMATERIALS);
    JCBD.SCHEDULEDVALUE = line.CONTRACTAMOUNT;
    JCBD.ESTIMATEDQUANTITY = line.ESTIMATEDQUANTITY;
    JCBD.CURRENTBILLED = line.CURRENTBILLED;
    JCBD.CURRENTQUANTITY = line.CURRENTQUANTITY;
    JCBD.CURRENTRETAINAGE = Decimal(line.CURRENTRETAINAGE).rounded(2);
    JCBD.CURRENTSTOREDMATERIAL = line.CURRENTSTOREDMATERIAL;
    JCBD.PRIORBILLED = line.PRIORBILLED;
    JCBD.COMPLETEDTODATE = h.completedToDate;
    JCBD.QUANTITYTODATE = DrawUnitsToDate(line.PRIORQUANTITY, line.CURRENTQUANTITY);
    JCBD.RETAINAGETODATE = h.retainageToDate;
    JCBD.STOREDTODATE = h.storedToDate;
    const auto label = [&] { return DrawPercentLimits::lineLabel(line.PHASENUMBER.view()); };
    limits_.keep(JCBD.PERCENTTHISPERIOD, h.percentThisPeriod, label);
    limits_.keep(JCBD.RETAINAGEPERCENT, h.retainagePercent, label);
    JCBD.BALANCETOFINISH = h.balanceToFinish;
    JCBD.AMOUNTDUE = line.CURRENTAMOUNTDUE;
  }

  const Job& job_;
  ULONG billingID_;
  DrawPercentLimits& limits_;
  AddBatch rows_{JCBILLDET};
  ULONG next_ = 0;
};

// Steps through the job's lines into the queue (and the snapshot's lines,
// with a history `billingID`): one reading of the fields the printout
// takes; a line whose prior retainage is brought back to its rate is
// written after the reading when `write` holds. `held` goes false when a
// line could not be read or written (told).
void queueLines(DrawPrintout& d, const Job& job, ULONG billingID, bool write, bool& held, DrawPercentLimits& limits) {
  const bool scheduledOnly = d.ScheduledValuesOnly != 0;
  std::unordered_set<ULONG> queued;
  std::vector<RetainageCorrection> corrections;
  std::optional<HistoryLines> history;
  if (!scheduledOnly && billingID != 0) history.emplace(job, billingID, limits);
  CLEAR(JCPHASE);
  JCP.JOBID = job.id;
  ScanResult scan = ScanMatchingFields(JCPHASERecord::KEYJOBID, 1, lineFields(), [&] {
    JCPHASERecord& line = JCP;
    if (!DrawLineEntersDraw(job.changeOrders, job.changeOrdersInPhases, job.periodTo, line.COID)) return ScanStep::Next;
    d.MOD.PREVIOUSCERTIFICATES += Decimal(line.PRIORAMOUNTDUE);
    if (!queued.insert(line.RECORDID).second) return ScanStep::Next;
    DrawPhaseRow row;
    row.RECORDID = line.RECORDID;
    row.PHASENUMBER = fieldText(line.PHASENUMBER.view());
    row.CO = line.COID != 0 ? 2 : 1;
    if (job.changeOrdersInPhases) {
      row.ORIGINALCONTRACT = line.ORIGINALCONTRACTAMOUNT;
      row.CHANGEORDERS = DrawLineChangeOrders(job.changeOrders, job.periodTo, line.RECORDID);
      row.CONTRACTAMOUNT = row.ORIGINALCONTRACT + row.CHANGEORDERS;
    } else {
      row.CONTRACTAMOUNT = line.CONTRACTAMOUNT;
    }
    row.DESCRIPTION = fieldText(line.DESCRIPTION.view(), true);
    row.SORTID = line.SORTID;
    row.TEXTFLAG = line.TEXTFLAG;
    row.TEXT = fieldText(line.TEXT.view());
    if (!scheduledOnly) fillBilledFigures(row, line, corrections);
    d.PHQ.push_back(std::move(row));
    if (history && !history->add(line)) {
      held = false;
      return ScanStep::Stop;
    }
    return ScanStep::Next;
  });
  if (scan.failed()) {
    MESSAGE(ERROR() + " Reading JCPhase", "Draw Printout", Icon::Hand);
    held = false;
  }
  if (history && held && !history->flush()) held = false;
  if (write && held) writeCorrections(corrections, held);
  // The lines come in the job's order: only change-order lines among them
  // need the rows sorted.
  const auto before = [](const DrawPhaseRow& a, const DrawPhaseRow& b) {
    return a.CO != b.CO ? a.CO < b.CO : a.SORTID < b.SORTID;
  };
  if (!std::is_sorted(d.PHQ.begin(), d.PHQ.end(), before)) std::stable_sort(d.PHQ.begin(), d.PHQ.end(), before);
}

// The share of a row's retainage held on completed work (cover line 5a).
Decimal retainageOnWork(const DrawPhaseRow& row, Decimal retainage) {
  if (retainage.isZero()) return Decimal();
  Decimal work = row.PRIORBILLED + row.CURRENTBILLED;
  // A change-order row with stored material shares out this period's retainage alone.
  if (row.CO == 2 && !row.CURRENTSTOREDMATERIAL.isZero()) retainage = row.CURRENTRETAINAGE;
  return DrawRetainageOnWork(work, row.CURRENTSTOREDMATERIAL, retainage);
}

void sumSections(DrawPrintout& d, const Job& job) {
  DrawPrintoutFigures& m = d.MOD;
  bool scheduledOnly = d.ScheduledValuesOnly != 0;
  DrawColumnTotals contract, changes;
  DrawChangeOrderSummary summary;
  Decimal onWork;
  bool anyChangeOrderRow = false;
  // The row figures are left as the last row gives them.
  const DrawPhaseRow* last = nullptr;
  bool lastWithBalance = false;
  for (const DrawPhaseRow& row : d.PHQ) {
    if (row.CO == 2) {
      anyChangeOrderRow = true;
      last = &row;
      lastWithBalance = true;
      AddDrawSheetRow(changes, DrawRowSheet(row), true);
      onWork += retainageOnWork(row, DrawRetainageToDate(DrawRowAmounts(row)));
      m.COSCHEDULEDTOTAL += row.CONTRACTAMOUNT.sign() < 0 ? -row.CONTRACTAMOUNT : row.CONTRACTAMOUNT;
      const DrawChangeOrder* co = nullptr;
      for (const DrawChangeOrder& c : job.changeOrders)
        if (c.CHANGEORDERID == row.CHANGEORDERID) co = &c;
      m.CODATE = co != nullptr ? co->date : DATE();
      continue;
    }
    if (row.TEXTFLAG != 0) continue;
    last = &row;
    lastWithBalance = !scheduledOnly;
    m.ORIGINALCONTRACTSUM += job.changeOrdersInPhases ? row.ORIGINALCONTRACT : row.CONTRACTAMOUNT;
    m.CONTRACTSUMTODATE += row.CONTRACTAMOUNT;
    AddDrawSheetRow(contract, DrawRowSheet(row), !scheduledOnly);
    onWork += retainageOnWork(row, DrawRetainageToDate(DrawRowAmounts(row)));
    if (job.changeOrdersInPhases && !row.CHANGEORDERS.isZero())
      SummariseDrawLineChangeOrders(job.changeOrders, job.periodTo, row.RECORDID, summary);
  }
  if (last != nullptr) SetDrawRowFigures(m, *last, lastWithBalance);
  m.CTCONTRACTSUM = m.ORIGINALCONTRACTSUM;
  m.CTPERCOMPLETE = DrawPercent(contract.completedStored, m.ORIGINALCONTRACTSUM);
  CopyDrawContractSection(m, contract);
  if (!job.changeOrdersInPhases)
    for (const DrawChangeOrder& co : job.changeOrders)
      if (co.inDraw && job.counts(co)) AddDrawChangeOrder(summary, co.APPROVEDAMT, co.date, job.periodTo);
  m.NTCHGCHANGEORDER = summary.netChange;
  m.PREVADD = summary.prevAdd;
  m.PREVDED = summary.prevDed;
  m.CURRENTADD = summary.currentAdd;
  m.CURRENTDED = summary.currentDed;
  m.TOTALADD = summary.totalAdd();
  m.TOTALDED = summary.totalDed();
  CopyDrawChangeOrderSection(m, changes);
  if (anyChangeOrderRow) m.COPERCOMPLETE = DrawPercent(changes.completedStored, m.NTCHGCHANGEORDER);
  m.NETCHANGETEXT = DrawNetChangeText(m.NTCHGCHANGEORDER);
  if (!job.changeOrdersInPhases) m.CONTRACTSUMTODATE = m.ORIGINALCONTRACTSUM + m.NTCHGCHANGEORDER;
  DrawColumnTotals sheet = contract;
  AddDrawSectionMoney(sheet, changes);
  CopyDrawSheetTotals(m, sheet);
  m.TOTPERCOMPLETE = DrawPercent(m.TOTCOMPSTORETODATE, m.CONTRACTSUMTODATE);
  m.RETAINAGEA = onWork;
  m.BILLEDTODATE = m.BALANCETOFINISH = m.RETAINAGE = Decimal();
}

void fillCover(DrawPrintoutFigures& m, const Job& job) {
  DrawCoverTotals t;
  t.contractSumToDate = m.CONTRACTSUMTODATE;
  t.completedStored = m.TOTCOMPSTORETODATE;
  t.totalRetainage = m.TOTRETAINAGE;
  t.retainageOnWork = m.RETAINAGEA;
  t.previousApplications = m.TOTPREVIOUSAPPLYS;
  t.thisApplication = m.TOTALTHISAPPLY;
  t.storedMaterial = m.TOTCURRENTSTOREDMATERIAL;
  t.previousCertificates = m.PREVIOUSCERTIFICATES;
  t.retentionInLine9 = CLIP(job.header.Latitude.view()) != "Exclude";
  DrawCoverLines c = WorkOutDrawCover(t);
  m.TOTEARNLESSRETAIN = c.earnedLessRetainage;
  m.CURRENTPAYMENT = c.currentPayment;
  m.BALANCETOFINISHPLUSRETAINAGE = c.balanceToFinish;
  m.RETAINAGEB = c.retainageOnStored;
  m.PERCENTOFCOMPLETEDWORK = c.percentOnWork;
  m.PERCENTOFSTOREDMATEIAL = c.percentOnStored;
}

// False when the header could not be read or written (told).
bool writeSnapshotHeader(const DrawPrintoutFigures& m, const Job& job, ULONG billingID, DrawPercentLimits& limits) {
  CLEAR(JCBILLHD);
  JCBH.BILLINGID = billingID;
  if (ACCESS::JCBILLHD.TryFetch(JCBILLHDRecord::KEYBILLINGID) != Level::Benign) {
    MESSAGE(ERROR() + " Getting JCBillHd", "Draw Printout", Icon::Hand);
    return false;
  }
  const JCHEADERRecord& h = job.header;
  JCBH.APPDATE = m.APPLICATIONDATE;
  JCBH.PERIODTO = job.periodTo;
  JCBH.AIASTATE = h.AIAState.view();
  JCBH.AIACOUNTY = h.AIACounty.view();
  JCBH.AIAPRINTARCHITECT = h.AIAPrintArchitect;
  JCBH.AIAEXTRACOLUMNS = h.AIAExtraColumns;
  JCBH.DISTOWNER = h.DistOwner;
  JCBH.DISTARCHITECT = h.DistArchitect;
  JCBH.DISTCONTRACTOR = h.DistContractor;
  JCBH.DISTOTHER1 = h.DistOther1;
  JCBH.DISTOTHER2 = h.DistOther2;
  JCBH.DISTOTHER1DESC = h.DistOther1Desc.view();
  JCBH.DISTOTHER2DESC = h.DistOther2Desc.view();
  JCBH.ORIGINALCONTRACTSUM = m.ORIGINALCONTRACTSUM;
  JCBH.NETCHANGE = m.NTCHGCHANGEORDER;
  JCBH.CONTRACTSUMTODATE = m.CONTRACTSUMTODATE;
  JCBH.COMPLETEDSTOREDTODATE = m.TOTCOMPSTORETODATE;
  limits.keep(JCBH.PERCENTRETAINEDWORK, m.PERCENTOFCOMPLETEDWORK, "cover line 5a");
  JCBH.RETAINAGEWORK = m.RETAINAGEA.rounded(2);
  limits.keep(JCBH.PERCENTRETAINEDSTORED, m.PERCENTOFSTOREDMATEIAL, "cover line 5b");
  JCBH.RETAINAGESTORED = m.RETAINAGEB.rounded(2);
  JCBH.TOTALRETAMT = m.TOTRETAINAGE.rounded(2);
  JCBH.EARNEDLESSRETAINAGE = m.TOTEARNLESSRETAIN;
  JCBH.PREVIOUSCERTIFICATES = m.PREVIOUSCERTIFICATES;
  JCBH.CURRENTPAYMENTDUE = m.CURRENTPAYMENT;
  JCBH.BALANCETOFINISH = m.BALANCETOFINISHPLUSRETAINAGE;
  JCBH.PREVADD = m.PREVADD;
  JCBH.CURRENTADD = m.CURRENTADD;
  JCBH.TOTALADD = m.TOTALADD;
  JCBH.PREVDED = m.PREVDED;
  JCBH.CURRENTDED = m.CURRENTDED;
  JCBH.TOTALDED = m.TOTALDED;
  JCBH.NETCHANGES = m.NTCHGCHANGEORDER;
  if (ACCESS::JCBILLHD.TryUpdate() == Level::Benign) return true;
  MESSAGE(ERROR() + " Saving JCBillHd");
  return false;
}

void fillHeaderTexts(DrawPrintoutFigures& m, const Job& job) {
  const JCHEADERRecord& h = job.header;
  m.JOBNUMBERNAME = ("(" + CLIP(h.JobID.view()) + ") " + CLIP(h.JobName.view())).substr(0, 60);
  m.APPNO = CLIP(h.AppNo.view());
  m.INVOICENO = CLIP(h.AIAInvoiceNo.view());
  if (m.APPLICATIONDATE.empty()) m.APPLICATIONDATE = DATE(h.AIACURRENTAPPDATE).empty() ? DATE(TODAY()) : h.AIACURRENTAPPDATE;
  m.PERIODTO = job.periodTo;
}

}  // namespace PREPAREDRAWPRINTOUTInternal

bool PrepareDrawPrintoutHeld() {
  using namespace PREPAREDRAWPRINTOUTInternal;
  DrawPrintout& d = ThisThreadDrawPrintout();
  DATE applicationDate = d.MOD.APPLICATIONDATE;
  d.MOD = DrawPrintoutFigures{};
  d.MOD.APPLICATIONDATE = applicationDate;
  d.PHQ.clear();
  // Without what it reads the preparation prepares nothing (the failed open
  // was told): the printout is blank and the job is prepared again later.
  OpenedFor files({&JCPHASE.access(), &JCCOH.access(), &JCCOD.access(), &JCBILLHD.access(), &JCBILLDET.access(),
                   &ARCUST.access(), &SYSTEMS.access()});
  if (!files.opened()) {
    d.JobID.clear();
    return false;
  }
  Job job;
  job.header = JCH;
  job.id = CLIP(JCH.JobID.view());
  d.JobID = job.id;
  job.periodTo = JCH.AIAEndDate;
  job.changeOrdersInPhases = JCH.AIAChangeOrdersInPhases != 0;
  job.changeOrders = ReadDrawChangeOrders(job.id);
  // The snapshot and the corrected lines are written in one transaction, or
  // not at all; the scheduled values alone, and a preview, write nothing.
  bool write = d.ScheduledValuesOnly == 0 && d.PreviewOnly == 0;
  bool written = true;
  if (write) {
    LOGOUT(5, JCBILLHD, JCBILLDET, JCPHASE);
    if (ERRORCODE() != 0) {
      write = written = false;
      MESSAGE(ERROR() + "|" + NotStartedText, "Draw Printout", Icon::Hand);
    }
  }
  // The history is written whole or not at all: a step that did not hold
  // (told) leaves nothing of the draw written.
  bool held = true;
  ULONG billingID = write ? currentSnapshot(job, held) : 0;
  if (write && billingID == 0) held = false;
  fillHeaderTexts(d.MOD, job);
  DrawPercentLimits limits;
  queueLines(d, job, billingID, write, held, limits);
  sumSections(d, job);
  const bool addressed = FillDrawAddresses(d.MOD, job.header);
  const std::string addressError = addressed ? std::string() : ERROR();
  fillCover(d.MOD, job);
  // A set-up that cannot be read among the history's writes refuses them
  // all too: the history would stand for a printout whose contractor's
  // block is blank.
  if (write && held && addressed) held = writeSnapshotHeader(d.MOD, job, billingID, limits);
  if (write && (!held || !addressed)) {
    ROLLBACK();
    TellWriteFailure(addressed ? NotWrittenText : addressError + " Reading Systems|" + SetUpNotReadText,
                     "Draw Printout");
    write = written = false;
  }
  if (write) {
    COMMIT();
    if (ERRORCODE() != 0) {
      written = false;
      MESSAGE(ERROR() + " Saving JCBillHd|" + NotStartedText, "Draw Printout", Icon::Hand);
    }
  }
  if (written) limits.tell("Draw Printout");
  JCH = job.header;
  return written;
}

void PREPAREDRAWPRINTOUT() { (void)PrepareDrawPrintoutHeld(); }

KV_EXPORTED_PROCEDURE(PREPAREDRAWPRINTOUT);

bool PrepareDrawPrintoutOfBufferJob() {
  const DrawPrintout& d = ThisThreadDrawPrintout();
  if (d.BlankDrawForm != 0 || CLIP(JCH.JobID.view()).empty()) return true;
  if (!d.JobID.empty() && d.JobID == CLIP(JCH.JobID.view())) return true;
  return PrepareDrawPrintoutHeld();
}

}  // namespace kv
