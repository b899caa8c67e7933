// The fill of the print rows, as the driver and the tests call it.
#pragma once

namespace kv {

struct PrintRun;

// Fills this user's print rows for the request in DECIMALVARIABLE and the
// run's pass and options, then the run's company heading. The rows replace
// the user's in one transaction: false, told, when they could not be
// written (the user's rows are then as they were before).
bool FillPrintRows(PrintRun& run);

// The sample invoice of the alignment print: a trade invoice, or a progress
// billing. ARCUST, JCHEADER, SYSTEMS and the print files must be open.
void WriteAlignmentSample(bool progress);

}  // namespace kv
