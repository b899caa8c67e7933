// The window "Changing an Import Item" that edits one row of a column list
// of the import source form: the header list's (UpdateARInvImportItem) or
// the detail list's (UpdateARDetailImportItem). It works on the list's row
// buffer: in add mode (LayoutItemMode 'I') OK appends the row, in change
// mode ('C') it puts it back; Cancel restores the buffer. The contents
// offered follow the source's file type, and the length is asked only of a
// fixed-position file. GLOBALRESPONSE answers 1 on OK, 2 on Cancel.
#pragma once

#include "invoices/import/ImportLayout.h"

namespace kv {

class Window;

// Runs the item window `window` on the list of `part`.
void RunImportItemWindow(Window& window, LayoutPart part);

}  // namespace kv
