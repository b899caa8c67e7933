/*
 * Holds the two column lists and carries them from and to the layout string. Only a row's contents
 * and length are stored in that string; its number, column name and start are worked out from its
 * place, so a change to the rows has to be followed by RefreshLayoutList.
 */
#include "invoices/import/ImportLayoutLists.h"

#include <utility>

#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Strings.h"

namespace kv {

char LayoutItemMode = 'I';
int LayoutItemFileType = 0;
bool LayoutItemFixedPosition = false;

namespace ImportLayoutListsInternal {

void fillList(LayoutList& list, LayoutPart part, const std::vector<LayoutEntry>& entries) {
  list.Free();
  for (const LayoutEntry& entry : entries) {
    list.FQFIELD = LayoutCaption(part, entry.code);
    list.FQLENGTH = static_cast<BYTE>(entry.length);
    list.Add();
  }
  RefreshLayoutList(list);
}

std::vector<LayoutEntry> entriesOf(LayoutList& list, LayoutPart part) {
  std::vector<LayoutEntry> entries;
  for (long row = 1; row <= list.Records(); ++row) {
    const ImportColumnRow& column = list.row(static_cast<std::size_t>(row));
    // The fixed-length field is trimmed first because captions are compared exactly; untrimmed, a
    // padded caption would match nothing and be saved as '0'.
    entries.push_back({LayoutCode(part, CLIP(column.FQFIELD.view())), column.FQLENGTH});
  }
  return entries;
}

}  // namespace ImportLayoutListsInternal

LayoutList& LayoutListOf(LayoutPart part) {
  // Function statics give one list per part for the whole program, so every caller edits the same
  // rows and shares the same row buffer.
  static LayoutList header;
  static LayoutList detail;
  return part == LayoutPart::Header ? header : detail;
}

void ReadLayoutIntoLists(std::string_view layout) {
  using namespace ImportLayoutListsInternal;
  ImportLayoutParts parts = ReadImportLayout(layout);
  fillList(LayoutListOf(LayoutPart::Header), LayoutPart::Header, parts.header);
  fillList(LayoutListOf(LayoutPart::Detail), LayoutPart::Detail, parts.detail);
}

std::string LayoutOfLists() {
  using namespace ImportLayoutListsInternal;
  ImportLayoutParts parts;
  parts.header = entriesOf(LayoutListOf(LayoutPart::Header), LayoutPart::Header);
  parts.detail = entriesOf(LayoutListOf(LayoutPart::Detail), LayoutPart::Detail);
  return WriteImportLayout(parts);
}

void RefreshLayoutList(LayoutList& list) {
  // Lengths of 5, 10 and 3 give starts of 1, 6 and 16.
  long start = 1;
  for (long row = 1; row <= list.Records(); ++row) {
    // Goes through the list's own row buffer, so whatever the buffer held is lost and it ends up
    // with the last row; a caller that needs a certain row must fetch it again.
    list.Get(row);
    list.FQNUMBER = static_cast<BYTE>(row);
    list.FQCOLUMN = GETCOLUMNNAME(row).substr(0, 2);
    list.FQPOSITION = static_cast<SHORT>(start);
    start += list.FQLENGTH;
    list.Put();
  }
}

long MoveLayoutRow(LayoutList& list, long row, LayoutMove move) {
  const long last = list.Records();
  if (row < 1 || row > last) return row;
  long target = row;
  switch (move) {
    case LayoutMove::ToTop: target = 1; break;
    case LayoutMove::Up: target = row > 1 ? row - 1 : row; break;
    case LayoutMove::Down: target = row < last ? row + 1 : row; break;
    case LayoutMove::ToBottom: target = last; break;
  }
  if (target == row) return row;
  list.Get(row);
  // Kept aside and set again after the delete, so the insert does not depend on what the delete
  // leaves in the buffer.
  ImportColumnRow moved = list.buffer();
  list.Delete();
  list.buffer() = moved;
  // The target counts places after the removal and needs no adjustment: moving B down in A B C D
  // leaves A C D, and adding at 3 gives A C B D.
  list.Add(target);
  RefreshLayoutList(list);
  return target;
}

}  // namespace kv
