// TaxBreakout: the "Tax Breakdown" window, which lists the taxes that make up
// an invoice's sales tax (the GST, the state's tax and each local tax item,
// with rate and amount). Both invoice forms fill the list from the invoice and
// open the window only when it has rows; the window only shows it.
#pragma once

#include <vector>

#include "platform/dictionary/ARINVB.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/Queue.h"

namespace kv {

struct TaxBreakdownRow {
  STRING<50> Type;
  REAL Rate = 0;            // percent; shown blank when 0
  DECIMAL<15, 2> Amount;

  std::vector<FieldRef> kvFields() { return {fieldRef(Type), fieldRef(Rate), fieldRef(Amount)}; }
};

// The breakdown list of this thread, shared by the forms and the window.
extern thread_local Queue<TaxBreakdownRow> TaxBreakdownQ;

// Fills the list from the invoice's taxes, reading its tax code (ARTCODE),
// the code's local items (ARTITEM) and, for the GST, the company's rate
// (SYSTEMS). A tax of 0 gives no row.
void FillTaxBreakdown(const ARINVBRecord& invoice);
// Fills the list and runs TaxBreakout when it has rows; false when the
// invoice has no tax to show.
bool ShowTaxBreakdown(const ARINVBRecord& invoice);

// The window; GLOBALRESPONSE takes its run's result.
void TaxBreakout();

}  // namespace kv
