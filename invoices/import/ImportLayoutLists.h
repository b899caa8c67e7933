// The two column lists in which the import source form edits a layout
// (ImportLayout.h): the header list and the detail list, once in the
// library and shared with the import window, whose preview builds its
// columns from the header list. Each row is one column of the file: its
// place from 1, its spreadsheet column name, the caption of its contents,
// its length and, for fixed-position files, where it starts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "invoices/import/ImportLayout.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Types.h"

namespace kv {

struct ImportColumnRow {
  BYTE FQNUMBER = 0;
  STRING<2> FQCOLUMN;
  STRING<25> FQFIELD;
  BYTE FQLENGTH = 0;
  SHORT FQPOSITION = 0;
  std::vector<FieldRef> kvFields() {
    return {fieldRef(FQNUMBER), fieldRef(FQCOLUMN), fieldRef(FQFIELD), fieldRef(FQLENGTH), fieldRef(FQPOSITION)};
  }
};

using LayoutList = Queue<ImportColumnRow>;

LayoutList& LayoutListOf(LayoutPart part);

// Both lists from a layout string, refreshed; codes a part does not know
// read as "Unused".
void ReadLayoutIntoLists(std::string_view layout);
// The layout string of both lists: each row's code (a caption its part does
// not hold, as "Not Used", gives "0") and length, "###" between the parts.
std::string LayoutOfLists();
// Numbers the rows from 1, names their columns and gives each its start:
// the start of the row before plus that row's length (the first starts at 1).
void RefreshLayoutList(LayoutList& list);

enum class LayoutMove { ToTop, Up, Down, ToBottom };
// Moves row `row` and refreshes the list; answers the row's new place (the
// same place when the move goes past an end, `row` itself when out of range).
long MoveLayoutRow(LayoutList& list, long row, LayoutMove move);

// The mode of the next item window ('I' add, 'C' change).
extern char LayoutItemMode;
// The source's settings the item windows follow.
extern int LayoutItemFileType;
extern bool LayoutItemFixedPosition;

}  // namespace kv
