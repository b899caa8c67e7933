// The menu of a print button's right mouse button: where the print that
// follows goes.
#pragma once

namespace kv {

// Shows "&Preview the Report to Screen", "Print Report Directly to Default
// Printer" and "Cancel". The first turns GLO:PRINTPREVIEW on and the second
// turns it off, so that the print that follows goes where the user chose
// whatever the setting was before; the caller then prints (and turns the
// preview back on after a direct print). False for "Cancel" or no choice:
// nothing is printed and the setting stays as it was.
bool PrintDestinationPopup();

}  // namespace kv
