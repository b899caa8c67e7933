/*
 * Works out the parts of a draw printout from change orders, queue rows, column totals and address
 * records. ReadDrawChangeOrders loads a job's change orders into memory once, and the line
 * functions then filter that list by period-to without reading files again. Row figures and
 * section totals are written into the caller's DrawPrintoutFigures, which is not cleared here, so
 * fields a function skips keep their earlier values.
 */
#include "draws/entry/DrawPrintoutSections.h"

#include "frame/CompanySetUp.h"
#include "invoices/printing/InvoicePrintRows.h"
#include "platform/data/Levels.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/JCCOD.h"
#include "platform/dictionary/JCCOH.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace kv {

// Runs in two passes: the headers are copied out of the JCCO buffer first, then the amounts are
// read for the orders spread over several lines. Orders on a single line keep phaseAmounts empty.
std::vector<DrawChangeOrder> ReadDrawChangeOrders(const std::string& jobID) {
  std::vector<DrawChangeOrder> orders;
  CLEAR(JCCOH);
  JCCO.JobID = jobID;
  (void)ScanMatching(JCCOHRecord::KEYJOBID, 1, [&] {
    DrawChangeOrder co;
    co.COID = JCCO.COID;
    co.CHANGEORDERID = CLIP(JCCO.CHANGEORDERID.view());
    co.PHASEID = JCCO.PHASEID;
    // Compares the first eight characters, the length of "Approved", so padding or further text
    // after the word does not matter.
    co.approved = JCCO.STATUS.view().substr(0, 8) == std::string_view("Approved");
    co.inDraw = JCCO.INDRAW != 0;
    // An order without an approval date is dated by its origination. This one date is what later
    // gets compared with period-to.
    co.date = DATE(JCCO.APPROVEDDATE).empty() ? JCCO.ORIGINATIONDATE : JCCO.APPROVEDDATE;
    co.APPROVEDAMT = JCCO.APPROVEDAMT;
    orders.push_back(co);
  });
  for (DrawChangeOrder& co : orders) {
    if (co.PHASEID != JCCOHRecord::SeveralPhases) continue;
    CLEAR(JCCOD);
    JCCD.COID = co.COID;
    (void)ScanMatching(JCCODRecord::KEYCOID, 1, [&] { co.phaseAmounts.emplace_back(JCCD.PHASEID, JCCD.AMOUNT); });
  }
  return orders;
}

// The tests run in this order: a line with no change order enters before the job's setting is
// looked at. Approval is not tested here, unlike in DrawChangeOrderCounts; the inDraw mark decides
// instead. With a period-to of the 31st, an order dated the 31st enters and one dated the 1st of
// the next month does not.
bool DrawLineEntersDraw(const std::vector<DrawChangeOrder>& orders, bool changeOrdersInPhases, DATE periodTo,
                        ULONG coid) {
  if (coid == 0) return true;
  if (changeOrdersInPhases) return false;
  for (const DrawChangeOrder& co : orders)
    if (co.COID == coid) return co.inDraw && co.date.serial() <= periodTo.serial();
  return true;
}

namespace DrawPrintoutSectionsInternal {

// What a change order that counts adds to the line: its whole amount when
// it changes that line alone, the line's share when it is spread.
Decimal changeOrderOnLine(const DrawChangeOrder& co, ULONG recordID) {
  // Tested before the comparison with recordID, so an order tied to no line adds nothing even if
  // recordID is 0.
  if (co.PHASEID == 0) return Decimal();
  if (co.PHASEID == recordID) return co.APPROVEDAMT;
  // Several entries for the same line add up: 100.00 and 50.00 give 150.00. A line absent from the
  // list gets zero.
  Decimal share;
  if (co.PHASEID == JCCOHRecord::SeveralPhases) {
    for (const auto& [phase, amount] : co.phaseAmounts)
      if (phase == recordID) share += amount;
  }
  return share;
}

}  // namespace DrawPrintoutSectionsInternal

Decimal DrawLineChangeOrders(const std::vector<DrawChangeOrder>& orders, DATE periodTo, ULONG recordID) {
  using namespace DrawPrintoutSectionsInternal;
  Decimal total;
  // With 500.00 on this line alone and a 150.00 share of a spread order, both counting, the total
  // is 650.00. An order that does not count by period-to is left out whole.
  for (const DrawChangeOrder& co : orders)
    if (DrawChangeOrderCounts(co, periodTo)) total += changeOrderOnLine(co, recordID);
  return total;
}

void SummariseDrawLineChangeOrders(const std::vector<DrawChangeOrder>& orders, DATE periodTo, ULONG recordID,
                                   DrawChangeOrderSummary& summary) {
  using namespace DrawPrintoutSectionsInternal;
  for (const DrawChangeOrder& co : orders) {
    // Orders on other lines are skipped, but a spread order passes even when this line has no
    // share in it; it then reaches the summary with a zero amount.
    if (!DrawChangeOrderCounts(co, periodTo) || (co.PHASEID != recordID && co.PHASEID != JCCOHRecord::SeveralPhases))
      continue;
    AddDrawChangeOrder(summary, changeOrderOnLine(co, recordID), co.date, periodTo);
  }
}

void FillDrawUnitTexts(DrawPhaseRow& row, const Decimal& quantity, const Decimal& contractAmount,
                       std::string_view unitName) {
  row.CONTRACTUNITS = quantity;
  // Leaves before the division. The price and the unit texts keep what the row already held.
  if (row.CONTRACTUNITS.isZero()) return;
  // An amount of 1000.00 over 3 units gives 333.33, and with a blank unit name the text becomes
  // "333.33/Unit".
  row.CONTRACTUNITPRICE = (contractAmount / row.CONTRACTUNITS).rounded(2);
  // A line without a unit name prints "Unit"; the line itself keeps its blank.
  std::string unit = CLIP(unitName);
  row.CONTRACTUNITNAME = "/" + (unit.empty() ? std::string("Unit") : unit);
  // FORMAT pads to a fixed width, so the spaces are stripped on both sides to let the unit name
  // follow the price directly.
  row.CONTRACTUNITSTRING = CLIP(LEFT(FORMAT(Value(row.CONTRACTUNITPRICE), "n-15.2"))) + row.CONTRACTUNITNAME;
}

// The values are matched to DrawLineAmounts by position, so their order must follow that type's
// members. The seventh is passed as zero, as a queue row supplies no figure for it.
DrawLineAmounts DrawRowAmounts(const DrawPhaseRow& row) {
  return {row.CONTRACTAMOUNT,        row.PRIORBILLED,    row.CURRENTBILLED,    row.CURRENTSTOREDMATERIAL,
          row.PRIORRETAINAGE,        row.CURRENTRETAINAGE, Decimal(),          row.AIARETAINAGE};
}

DrawSheetRow DrawRowSheet(const DrawPhaseRow& row) {
  return {DrawRowAmounts(row), row.PRIORUNITS, row.CURRENTUNITS, row.AMOUNTDUE};
}

// Overwrites the single set of current-row figures, so it has to be called again for each row
// before that row is printed.
void SetDrawRowFigures(DrawPrintoutFigures& m, const DrawPhaseRow& row, bool withBalance) {
  DrawLineAmounts a = DrawRowAmounts(row);
  m.PHASENUMBER = row.PHASENUMBER;
  m.UNITSTODATE = row.PRIORUNITS + row.CURRENTUNITS;
  m.BILLEDTODATE = DrawBilledToDate(a);
  m.COMPLETEDPERCENT = Decimal::fromDouble(DrawCompletedPercent(a), 2);
  // Reads BILLEDTODATE, which must therefore be set first. Without a balance the figure is set to
  // zero, so the previous row's does not linger.
  m.BALANCETOFINISH = withBalance ? DrawBalanceToFinish(row.CONTRACTAMOUNT, m.BILLEDTODATE) : Decimal();
  m.RETAINAGE = DrawRetainageToDate(a);
  m.PREVIOUSBILLINGS = row.PREVIOUSBILLINGS;
  m.AMOUNTDUE = row.AMOUNTDUE;
}

// TOTCOMPSTORETODATE and TOTRETAINAGE are also cover sheet figures, so this call changes the cover
// as well. TOTPERCOMPLETE is not set here.
void CopyDrawSheetTotals(DrawPrintoutFigures& m, const DrawColumnTotals& t) {
  m.TOTPREVIOUSAPPLYS = t.previousApplications;
  m.TOTALTHISAPPLY = t.thisApplication;
  m.TOTCURRENTSTOREDMATERIAL = t.storedMaterial;
  m.TOTCOMPSTORETODATE = t.completedStored;
  m.TOTBALANCETOFINISH = t.balanceToFinish;
  m.TOTRETAINAGE = t.retainage;
  m.TOTPREVIOUSBILLINGS = t.previousBillings;
  m.TOTAMOUNTDUE = t.amountDue;
  m.TOTUNITSTODATE = t.unitsToDate;
  m.TOTPREVIOUSQTY = t.previousQuantity;
  m.TOTCURRENTQTY = t.currentQuantity;
}

// Takes the same eleven columns as the whole-sheet copy, under the CT names. A column added to one
// of the three copies needs its counterpart in the others.
void CopyDrawContractSection(DrawPrintoutFigures& m, const DrawColumnTotals& t) {
  m.CTPREVIOUSAPPLYS = t.previousApplications;
  m.CTTHISAPPLY = t.thisApplication;
  m.CTCURRENTSTOREDMATERIAL = t.storedMaterial;
  m.CTCOMPSTOREDTODATE = t.completedStored;
  m.CTBALANCETOFINISH = t.balanceToFinish;
  m.CTRETAINAGE = t.retainage;
  m.CTPREVIOUSBILLINGS = t.previousBillings;
  m.CTAMOUNTDUE = t.amountDue;
  m.CTUNITSTODATE = t.unitsToDate;
  m.CTPREVIOUSQTY = t.previousQuantity;
  m.CTCURRENTQTY = t.currentQuantity;
}

// COPERCOMPLETE is not set here and stays as the caller left it.
void CopyDrawChangeOrderSection(DrawPrintoutFigures& m, const DrawColumnTotals& t) {
  m.COPREVIOUSAPPLYS = t.previousApplications;
  m.COTHISAPPLY = t.thisApplication;
  m.COCURRENTSTOREDMATERIAL = t.storedMaterial;
  m.COCOMPSTORETODATE = t.completedStored;
  m.COBALANCETOFINISH = t.balanceToFinish;
  m.CORETAINAGE = t.retainage;
  m.COPREVIOUSBILLINGS = t.previousBillings;
  m.COAMOUNTDUE = t.amountDue;
  m.COUNITSTODATE = t.unitsToDate;
  m.COPREVIOUSQTY = t.previousQuantity;
  m.COCURRENTQTY = t.currentQuantity;
}

std::string DrawNetChangeText(const Decimal& netChange) {
  // The value is negated before formatting, so the brackets replace the minus sign: -250 prints as
  // "(250.00)". Zero takes the plain form below.
  if (netChange.sign() < 0) return "(" + CLIP(LEFT(FORMAT(Value(-netChange), "n14_.2"))) + ")";
  return CLIP(LEFT(FORMAT(Value(netChange), "n14_.2")));
}

bool FillDrawAddresses(DrawPrintoutFigures& m, const JCHEADERRecord& h) {
  ULONG owner = h.AIAOwner != 0 ? ULONG(h.CustomerID2) : ULONG(h.CustomerID);
  CLEAR(ARCUST);
  ARC.CustomerID = owner;
  // With no customer number, or a customer that cannot be fetched, the owner's name and address
  // are left as they were. This does not make the result false.
  if (owner != 0 && ACCESS::ARCUST.TryFetch(ARCUSTRecord::KEYCUSTOMERID) == Level::Benign) {
    m.OWNERNAME = PrintedCustomerName(ARC.CustomerName.view()).substr(0, 50);
    DrawAddressBlock b = MakeDrawAddressBlock(ARC.Address.view(), ARC.Address2.view(), ARC.City.view(),
                                              ARC.State.view(), ARC.Zip.view());
    m.OWNERONE = b.one, m.OWNERTWO = b.two, m.OWNERTHREE = b.three;
  }
  DrawAddressBlock p = MakeDrawAddressBlock(h.Address.view(), h.Address2.view(), h.City.view(), h.State.view(),
                                            h.Zip.view());
  m.PROJECTONE = p.one, m.PROJECTTWO = p.two, m.PROJECTTHREE = p.three;
  DrawAddressBlock v = MakeDrawAddressBlock(h.ArchitectAddress.view(), h.ArchitectAddress2.view(),
                                            h.ArchitectCity.view(), h.ArchitectState.view(), h.ArchitectZip.view());
  m.VIAONE = v.one, m.VIATWO = v.two, m.VIATHREE = v.three;
  // Read last, so a failure here still leaves the project and architect blocks filled.
  if (!ReadCompanySetUp()) return false;
  DrawAddressBlock f = MakeDrawAddressBlock(SYS.Address1.view(), SYS.Address2.view(), SYS.City.view(),
                                            SYS.State.view(), SYS.Zip.view());
  m.FROMONE = f.one, m.FROMTWO = f.two, m.FROMTHREE = f.three;
  return true;
}

}  // namespace kv
