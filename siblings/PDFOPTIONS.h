// PDFOPTIONS: ZUNMISC's "PDF Options" for the PDF a report is about to
// write under PDFFILENAME. The user may change the file name there, which
// OK leaves in PDFFILENAME, and chooses whether the PDF opens once written.
#pragma once

#include "platform/runtime/Types.h"

namespace kv {

// 1: open the PDF once written. Cancel answers 0 and keeps the file name.
BYTE PDFOPTIONS();

}  // namespace kv
