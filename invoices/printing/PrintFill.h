// The fill of the print rows, as the driver and the tests call it.
#pragma once

namespace kv {

struct PrintRun;

// Fills this user's print rows for the request in DECIMALVARIABLE and the
// run's pass and options, then the run's company heading.
void FillPrintRows(PrintRun& run);

// The sample invoice of the alignment print: a trade invoice, or a progress
// billing. ARCUST, JCHEADER, SYSTEMS and the print files must be open.
void WriteAlignmentSample(bool progress);

}  // namespace kv
