/*
 * Carries the rows of one LIMLIST list from the file into a queue on screen and puts the user's
 * changes back into the file. Init opens the file and the window, then looks up the control
 * numbers by which TAKEACCEPTED tells the two buttons apart. addRow and deleteRow work through the
 * shared LL buffer, which both clear before setting their own fields. Unless they return early,
 * they end in fillRows, so the queue is rebuilt from the file and not changed row by row.
 */
#include "siblings/LimListEditor.h"

#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

LimListEditor::LimListEditor(std::string_view procedure, Window& window, LimListScope scope)
    : FrameWindowManager(procedure), window_(window), scope_(std::move(scope)) {
  names_.bindVariable("LOC:FIELDNAME", fieldName_);
  names_.bindVariable("LOC:VALUE", value_);
}

int LimListEditor::Init() {
  if (int level = InitFrame()) return level;
  opened_ = ACCESS::LIMLIST.Open() == Level::Benign;
  OpenFrameWindow(window_, &names_);
  list_ = window->number("?LIST");
  addButton_ = window->number("?AddValue");
  deleteButton_ = window->number("?DeleteValue");
  AddItem(window->number("?Close"), RequestCompleted);
  FirstField = window->number("?LOC:VALUE");
  fillRows();
  SetUpResizer();
  ApplyUserFont();
  AlertFrameKeys();
  SetUpHelp(ProcedureName);
  return Level::Benign;
}

int LimListEditor::Kill() {
  int level = FrameWindowManager::Kill();
  if (opened_) ACCESS::LIMLIST.Close();
  return level;
}

int LimListEditor::TAKEACCEPTED() {
  if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
  if (ACCEPTED() == addButton_) addRow();
  else if (ACCEPTED() == deleteButton_) deleteRow();
  return Level::Benign;
}

void LimListEditor::fillRows() {
  rows_.Free();
  LIMLISTRecord probe{};
  probe.Source = scope_.source;
  probe.LimitID = static_cast<ULONG>(scope_.limitId);
  probe.ListName = scope_.listName;
  // The search values stand in a record of their own, since each GET overwrites LL.
  for (std::int64_t position : PositionsMatching(LL.KEYLIMIT, 3, &probe)) {
    GET(LIMLIST, position);
    if (ERRORCODE() != 0) continue;
    rows_.FieldName = LL.FieldName.view();
    rows_.Value = LL.TextValue.view();
    rows_.RecordID = static_cast<LONG>(LL.RecordID);
    rows_.Add();
  }
  Control& rows = (*window)[list_];
  rows.queue = &rows_;
  // Rows count from 1; an empty list selects 0, which deleteRow turns away.
  rows.selected = rows_.Records() > 0 ? 1 : 0;
  DISPLAY();
}

void LimListEditor::addRow() {
  Update();
  if (value_.empty()) return;
  CLEAR(LIMLIST);
  if (ACCESS::LIMLIST.PrimeAutoInc() != Level::Benign) return;
  LL.Source = scope_.source;
  LL.LimitID = static_cast<ULONG>(scope_.limitId);
  LL.ListName = scope_.listName;
  LL.TextValue = TRIM(value_.view());
  // strtoul takes the leading digits: "12 days" gives 12 and "net" gives 0.
  LL.NumericValue = static_cast<ULONG>(std::strtoul(TRIM(value_.view()).c_str(), nullptr, 10));
  if (scope_.fieldNames) LL.FieldName = fieldName_.view();
  if (ACCESS::LIMLIST.Insert() != Level::Benign) {
    // The number reserved by PrimeAutoInc is given up when the insert fails; value_ keeps the
    // entry.
    ACCESS::LIMLIST.CancelAutoInc();
    return;
  }
  value_ = "";
  fillRows();
}

void LimListEditor::deleteRow() {
  int row = (*window)[list_].selected;
  if (row < 1 || row > rows_.Records()) return;
  CLEAR(LIMLIST);
  LL.RecordID = static_cast<ULONG>(rows_.row(static_cast<std::size_t>(row)).RecordID);
  // The queue holds only a copy of the row, so the record is fetched into LL by its RecordID
  // before Delete acts on it.
  if (ACCESS::LIMLIST.Fetch(LL.KEYRECORDID) != Level::Benign) return;
  ACCESS::LIMLIST.Delete();
  fillRows();
}

}  // namespace kv
