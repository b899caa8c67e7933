// PREPAREDRAWPRINTOUT: the draw printout of the job in the JCHEADER buffer,
// into this thread's DrawPrintout (draws/entry/DrawPrintout.h), with the
// current application's history snapshot. The caller sets the printout's
// ScheduledValuesOnly (or PreviewOnly, for figures that write nothing) and may set its application date before the call.
#pragma once

namespace kv {

void PREPAREDRAWPRINTOUT();

// Prepares the printout of the job in the JCHEADER buffer unless this
// thread's printout already holds that job's figures: a printout the host
// runs on its own (menu, command line) finds no caller that prepared it.
void PrepareDrawPrintoutOfBufferJob();

}  // namespace kv
