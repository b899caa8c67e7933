// PREPAREDRAWPRINTOUT: the draw printout of the job in the JCHEADER buffer,
// into this thread's DrawPrintout (draws/entry/DrawPrintout.h), with the
// current application's history snapshot. The caller sets the printout's
// ScheduledValuesOnly (or PreviewOnly, for figures that write nothing) and may set its application date before the call.
#pragma once

namespace kv {

void PREPAREDRAWPRINTOUT();

// PREPAREDRAWPRINTOUT for a caller that prints what it prepared: true when
// the figures were prepared and the history it was to write was written
// (the scheduled values alone and a preview write none). False when its
// files could not be opened, or its lock, a read or write among its writes
// or its commit did not hold: the user has been told, and figures that
// stand for no history are not printed.
[[nodiscard]] bool PrepareDrawPrintoutHeld();

// Prepares the printout of the job in the JCHEADER buffer unless this
// thread's printout already holds that job's figures: a printout the host
// runs on its own (menu, command line) finds no caller that prepared it.
// False when the preparation it ran did not hold (PrepareDrawPrintoutHeld):
// the user has been told, and the printout prints nothing.
[[nodiscard]] bool PrepareDrawPrintoutOfBufferJob();

}  // namespace kv
