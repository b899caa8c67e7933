// The parts of a draw printout that a preparation from the live draw lines
// and a reprint from a history snapshot work out alike: the job's change
// orders and which of them count by a period-to, a queue row's printed
// figures, the section totals and the address blocks.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "draws/entry/DrawPrintout.h"
#include "platform/dictionary/JCHEADER.h"
#include "receivables/DrawFigures.h"

namespace kv {

// A change order of the job, with its amounts per line when it is spread
// over several lines.
struct DrawChangeOrder {
  ULONG COID = 0;
  std::string CHANGEORDERID;
  ULONG PHASEID = 0;
  bool approved = false;
  bool inDraw = false;
  DATE date;
  Decimal APPROVEDAMT;
  std::vector<std::pair<ULONG, Decimal>> phaseAmounts;  // JCCOD: line, amount
};

// The job's change orders (JCCOH and JCCOD open).
std::vector<DrawChangeOrder> ReadDrawChangeOrders(const std::string& jobID);

// A change order counts on the cover when it is approved and dated on or before period-to.
inline bool DrawChangeOrderCounts(const DrawChangeOrder& co, DATE periodTo) {
  return co.approved && co.date.serial() <= periodTo.serial();
}

// Whether a line enters the draw: a contract line always; a change-order
// line not on jobs that carry their change orders inside the lines, else
// when its change order is in the draw and dated on or before period-to, or
// cannot be found.
bool DrawLineEntersDraw(const std::vector<DrawChangeOrder>& orders, bool changeOrdersInPhases, DATE periodTo,
                        ULONG coid);

// The change orders a line carries inside it: those that count on the
// cover (approved, dated on or before period-to), so that the lines'
// scheduled values foot to lines 1 and 2. A pending change order is no part
// of a scheduled value until it is approved.
Decimal DrawLineChangeOrders(const std::vector<DrawChangeOrder>& orders, DATE periodTo, ULONG recordID);

// The change orders a contract line carries that count, into the summary:
// each with what it adds to the line's scheduled value.
void SummariseDrawLineChangeOrders(const std::vector<DrawChangeOrder>& orders, DATE periodTo, ULONG recordID,
                                   DrawChangeOrderSummary& summary);

// The unit texts of a row: its quantity, unit price and "/unit" name.
void FillDrawUnitTexts(DrawPhaseRow& row, const Decimal& quantity, const Decimal& contractAmount,
                       std::string_view unitName);

DrawLineAmounts DrawRowAmounts(const DrawPhaseRow& row);
DrawSheetRow DrawRowSheet(const DrawPhaseRow& row);
// The per-line figures a printout prints of a row.
void SetDrawRowFigures(DrawPrintoutFigures& m, const DrawPhaseRow& row, bool withBalance);

void CopyDrawSheetTotals(DrawPrintoutFigures& m, const DrawColumnTotals& t);
// The contract section's totals; its contract sum and percent are the caller's.
void CopyDrawContractSection(DrawPrintoutFigures& m, const DrawColumnTotals& t);
void CopyDrawChangeOrderSection(DrawPrintoutFigures& m, const DrawColumnTotals& t);

// The net change of the change orders as the cover prints it, negatives in brackets.
std::string DrawNetChangeText(const Decimal& netChange);

// The owner (the job's second customer when JCH:AIAOwner says so), project,
// architect and contractor address blocks (ARCUST and SYSTEMS open). False
// when the company's set-up could not be read: the contractor's block stays
// blank and the error state tells why.
[[nodiscard]] bool FillDrawAddresses(DrawPrintoutFigures& m, const JCHEADERRecord& job);

}  // namespace kv
