#include "platform/ui/BROWSECLASS.h"

#include <algorithm>
#include <utility>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/data/ViewManager.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/RecordNavigation.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WINDOWMANAGER.h"

namespace kv {

namespace {

// Rows a page key (PgUp, PgDn) moves the highlight by.
constexpr int pageRows = 10;

int compareForLocator(const Value& value, const std::string& typed) {
  if (value.isNumeric()) return Value::compare(value, Value(typed));
  std::string text = UPPER(TRIM(value.toString()));
  std::string wanted = UPPER(typed);
  return text.compare(0, wanted.size(), wanted);
}

}  // namespace

// ---- set-up ----

void BROWSECLASS::attach(int listControl, QueueBase& queue, VIEWMANAGER& view, WINDOWMANAGER& manager) {
  list_ = listControl;
  queue_ = &queue;
  view_ = &view;
  manager_ = &manager;
  manager.AddItem(*this);
}

int BROWSECLASS::AddSortOrder(const Key& key) {
  orders_.push_back(SortOrder{&key, nullptr, {}});
  return static_cast<int>(orders_.size());
}

void BROWSECLASS::AddLocator(LOCATORCLASS& locator) {
  if (!orders_.empty()) orders_.back().locator = &locator;
}

void BROWSECLASS::AddStep(STEPCLASS& step) {
  if (!orders_.empty()) orders_.back().step = &step;
}

void BROWSECLASS::AddRange(std::string_view field, const FieldRef& limit) { AddRange(field, limit, limit); }

void BROWSECLASS::AddRange(std::string_view field, const FieldRef& low, const FieldRef& high) {
  if (!orders_.empty()) orders_.back().ranges.push_back({std::string(field), low, high});
}

void BROWSECLASS::AddResetField(const FieldRef& field) {
  resetFields_.push_back(field);
  resetValues_.push_back(field.get());
}

Window* BROWSECLASS::window() const { return manager_ ? manager_->window : nullptr; }

bool BROWSECLASS::Selecting() const { return manager_ && manager_->Request == SelectRecord; }

// ---- reading the list ----

int BROWSECLASS::SETSORT(int order, bool force) {
  if (order < 1 || order > static_cast<int>(orders_.size())) return 0;
  if (order == order_ && !force && loaded_) return 0;
  if (order != order_) {
    // Another sort order starts without the sort header's columns.
    headerSort_.clear();
    if (LOCATORCLASS* locator = orders_[order - 1].locator) locator->Reset();
  }
  order_ = order;
  FETCH();
  return 1;
}

void BROWSECLASS::APPLYRANGE() {
  view_->ClearRanges();
  for (const Range& r : orders_[order_ - 1].ranges) view_->AddRange(r.field, r.low.get(), r.high.get());
}

void BROWSECLASS::SETQUEUERECORD() {
  for (const auto& [record, queue] : fields_) queue.set(record.get());
}

void BROWSECLASS::FETCH() {
  std::int64_t keep = positionOf(Choice());
  int keepRow = Choice();
  load();
  arrange();
  fillQueue(keep, keepRow);
  RESETFROMVIEW();
}

void BROWSECLASS::load() {
  rows_.clear();
  loaded_ = true;
  if (order_ == 0 && !orders_.empty()) order_ = 1;
  if (order_ == 0) return;
  view_->Close();
  view_->AddSortOrder(*orders_[order_ - 1].key);
  APPLYRANGE();
  view_->SetFilter(filter_);
  if (view_->Open() != Level::Benign) return;
  File& primary = orders_[order_ - 1].key->file ? *orders_[order_ - 1].key->file : manager_->Primary->Me.file();
  while (view_->Next() == Level::Benign) {
    if (VALIDATERECORD() != RecordOK) continue;
    SETQUEUERECORD();
    CachedRow row{POSITION(primary), {}};
    for (const FieldRef& f : bufferFields_()) row.values.push_back(f.get());
    rows_.push_back(std::move(row));
  }
  view_->Close();
}

// Puts the rows in the sort header's order; the view's order stands when
// no column is sorted (and between rows the columns find equal).
void BROWSECLASS::arrange() {
  if (headerSort_.empty()) return;
  std::stable_sort(rows_.begin(), rows_.end(), [this](const CachedRow& a, const CachedRow& b) {
    for (const HeaderSort& h : headerSort_) {
      std::size_t i = static_cast<std::size_t>(h.column - 1);
      if (i >= a.values.size() || i >= b.values.size()) continue;
      int c = Value::compare(a.values[i], b.values[i]);
      if (c != 0) return h.descending ? c > 0 : c < 0;
    }
    return false;
  });
}

void BROWSECLASS::fillQueue(std::int64_t keepPosition, int keepRow) {
  freeRows_();
  std::vector<FieldRef> buffer = bufferFields_();
  int chosen = 0;
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    for (std::size_t i = 0; i < buffer.size() && i < rows_[r].values.size(); ++i) buffer[i].set(rows_[r].values[i]);
    addRow_();
    if (keepPosition && rows_[r].position == keepPosition) chosen = static_cast<int>(r + 1);
  }
  if (!chosen && !rows_.empty()) chosen = std::clamp(keepRow, 1, static_cast<int>(rows_.size()));
  if (window()) {
    Control& list = (*window())[list_];
    list.queue = queue_;
    list.selected = chosen;
    list.cellColors = [this](int row, int column) { return colorsOf(row, column); };
    list.headings = Headings();
  }
}

CellColors BROWSECLASS::colorsOf(int row, int column) const {
  if (!window()) return {};
  const Control* list = window()->find(list_);
  if (!list) return {};
  const auto& columns = list->layout().columns;
  bool colored = column >= 1 && column <= static_cast<int>(columns.size()) && columns[column - 1].colored;
  if (!colored || row % 2 == 0) return {};
  return {-1, static_cast<long>(GLO.LISTBOXGREENBAR)};
}

std::int64_t BROWSECLASS::positionOf(int row) const {
  if (row < 1 || row > static_cast<int>(rows_.size())) return 0;
  return rows_[row - 1].position;
}

int BROWSECLASS::Choice() const {
  const Control* list = window() ? window()->find(list_) : nullptr;
  return list ? list->selected : 0;
}

void BROWSECLASS::select(int row) {
  if (!window() || rows_.empty()) return;
  row = std::clamp(row, 1, static_cast<int>(rows_.size()));
  Control& list = (*window())[list_];
  if (list.selected == row) return;
  list.selected = row;
  window()->post(Event::NewSelection, list_);
}

bool BROWSECLASS::UpdateViewRecord() {
  std::int64_t position = positionOf(Choice());
  if (!position || order_ == 0) return false;
  File& primary = *orders_[order_ - 1].key->file;
  GET(primary, position);
  return ERRORCODE() == 0;
}

// ---- the sort header and locators ----

std::vector<std::string> BROWSECLASS::Headings() const {
  std::vector<std::string> headings;
  const Control* list = window() ? window()->find(list_) : nullptr;
  if (!list) return headings;
  for (std::size_t i = 0; i < list->layout().columns.size(); ++i) {
    std::string heading = list->layout().columns[i].heading;
    for (std::size_t place = 0; place < headerSort_.size(); ++place) {
      if (headerSort_[place].column != static_cast<int>(i + 1)) continue;
      heading += headerSort_[place].descending ? "[-" : "[+";
      if (headerSort_.size() > 1) heading += std::to_string(place + 1);
      heading += "]";
    }
    headings.push_back(heading);
  }
  return headings;
}

void BROWSECLASS::takeHeader(int column, bool add) {
  auto it = std::find_if(headerSort_.begin(), headerSort_.end(), [&](const HeaderSort& h) { return h.column == column; });
  if (!add && !(it != headerSort_.end() && headerSort_.size() == 1)) {
    headerSort_.clear();
    it = headerSort_.end();
  }
  if (it == headerSort_.end()) headerSort_.push_back({column, false});
  else if (!it->descending) it->descending = true;
  else headerSort_.erase(it);
  std::int64_t keep = positionOf(Choice());
  if (headerSort_.empty()) {
    // Back to the sort order: read as the order gives the rows.
    load();
  } else {
    arrange();
  }
  fillQueue(keep, Choice());
}

int BROWSECLASS::locatorColumn() const {
  if (!headerSort_.empty()) return headerSort_.front().column;
  if (order_ == 0) return 0;
  const LOCATORCLASS* locator = orders_[order_ - 1].locator;
  if (!locator) return 0;
  std::vector<FieldRef> buffer = bufferFields_();
  for (const auto& [record, queue] : fields_) {
    if (record.address != locator->Field.address) continue;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
      if (buffer[i].address == queue.address) return static_cast<int>(i + 1);
    }
  }
  return 0;
}

// Highlights the first row at or after what was typed.
void BROWSECLASS::locate(const std::string& typed) {
  int column = locatorColumn();
  if (!column || typed.empty()) return;
  bool descending = !headerSort_.empty() && headerSort_.front().descending;
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    const Value& value = rows_[r].values[static_cast<std::size_t>(column - 1)];
    int c = compareForLocator(value, typed);
    if (descending ? c <= 0 : c >= 0) {
      select(static_cast<int>(r + 1));
      return;
    }
  }
  select(static_cast<int>(rows_.size()));
}

// ---- the scroll thumb ----

STEPCLASS* BROWSECLASS::currentStep() const {
  return order_ && headerSort_.empty() ? orders_[order_ - 1].step : nullptr;
}

const Value& BROWSECLASS::cell(int row, int column) const {
  return rows_[static_cast<std::size_t>(row - 1)].values[static_cast<std::size_t>(column - 1)];
}

// The column that shows the sort order's first key field.
int BROWSECLASS::stepColumn() const {
  const Key& key = *orders_[order_ - 1].key;
  const void* first = key.file->field(key.decl().components.front().field).address;
  std::vector<FieldRef> buffer = bufferFields_();
  for (const auto& [record, queue] : fields_) {
    if (record.address != first) continue;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
      if (buffer[i].address == queue.address) return static_cast<int>(i + 1);
    }
  }
  return 0;
}

int BROWSECLASS::ThumbPosition() const {
  int rows = static_cast<int>(rows_.size());
  int choice = Choice();
  if (rows < 2 || choice < 1) return 0;
  STEPCLASS* step = currentStep();
  int column = step ? stepColumn() : 0;
  if (!column) return (choice - 1) * 100 / (rows - 1);
  step->SetLimits(cell(1, column), cell(rows, column));
  return step->GetPercentile(cell(choice, column));
}

void BROWSECLASS::ScrollTo(int percent) {
  int rows = static_cast<int>(rows_.size());
  if (rows == 0) return;
  STEPCLASS* step = currentStep();
  int column = step ? stepColumn() : 0;
  if (!column) {
    select(1 + std::clamp(percent, 0, 100) * (rows - 1) / 100);
    return;
  }
  step->SetLimits(cell(1, column), cell(rows, column));
  for (int row = 1; row <= rows; ++row) {
    if (step->GetPercentile(cell(row, column)) >= percent) {
      select(row);
      return;
    }
  }
  select(rows);
}

// ---- events ----

void BROWSECLASS::SetAlerts() {
  if (!window()) return;
  if (SelectControl && HideSelect && !Selecting()) {
    if (Control* select = window()->find(SelectControl)) select->hidden = true;
  }
  Control* list = window()->find(list_);
  if (!list) return;
  for (int key : {KeyCode::Insert, KeyCode::Delete, KeyCode::Enter, KeyCode::MouseLeft2, KeyCode::Up, KeyCode::Down,
                  KeyCode::PgUp, KeyCode::PgDn, KeyCode::Home, KeyCode::End}) {
    list->alerts.insert(key);
  }
  bool typing = false;
  for (const SortOrder& o : orders_) typing = typing || o.locator;
  if (typing || sortHeader_) {
    for (int key = 'A'; key <= 'Z'; ++key) {
      list->alerts.insert(key);
      list->alerts.insert(key + KeyCode::Shift);
    }
    for (int key = '0'; key <= '9'; ++key) list->alerts.insert(key);
    list->alerts.insert(KeyCode::Space);
    list->alerts.insert(KeyCode::Backspace);
  }
}

int BROWSECLASS::TAKEKEY() {
  int key = window()->keyCode();
  int choice = Choice();
  switch (key) {
    case KeyCode::Insert:
      if (InsertControl) Ask(InsertRecord);
      return Level::Notify;
    case KeyCode::Delete:
      if (DeleteControl) Ask(DeleteRecord);
      return Level::Notify;
    case KeyCode::Enter:
    case KeyCode::MouseLeft2:
      window()->post(Event::Accepted, list_);
      return Level::Notify;
    case KeyCode::Up: select(choice - 1); return Level::Notify;
    case KeyCode::Down: select(choice + 1); return Level::Notify;
    case KeyCode::PgUp: select(choice - pageRows); return Level::Notify;
    case KeyCode::PgDn: select(choice + pageRows); return Level::Notify;
    case KeyCode::Home: select(1); return Level::Notify;
    case KeyCode::End: select(static_cast<int>(rows_.size())); return Level::Notify;
    default: break;
  }
  LOCATORCLASS* locator = order_ ? orders_[order_ - 1].locator : nullptr;
  if (locator && locator->TakeKey(key)) {
    locate(locator->Typed);
    return Level::Notify;
  }
  if (!locator && !headerSort_.empty()) {
    if (char c = TypedCharacter(key)) locate(std::string(1, c));
    return Level::Notify;
  }
  return Level::Benign;
}

int BROWSECLASS::TakeEvent() {
  if (!window()) return Level::Benign;
  int event = window()->event();
  int field = window()->field();
  if (!loaded_) SETSORT(order_ ? order_ : 1, true);
  if (field == list_) {
    switch (event) {
      case Event::AlertKey: return TAKEKEY();
      case Event::HeaderPressed:
        if (!sortHeader_) return Level::Benign;
        takeHeader(window()->headerColumn(), window()->keyCode() & KeyCode::Ctrl);
        return Level::Notify;
      case Event::Accepted:
        // A double click or Enter: the choice in select mode, else a change.
        if (Selecting() && SelectControl) window()->post(Event::Accepted, SelectControl);
        else if (ChangeControl) Ask(ChangeRecord);
        return Level::Notify;
      default:
        return Level::Benign;
    }
  }
  if (event != Event::Accepted || !field) return Level::Benign;
  LOCATORCLASS* locator = order_ ? orders_[order_ - 1].locator : nullptr;
  if (locator && locator->Control == field) {
    Control& entry = (*window())[field];
    if (locator->TakeAccepted(TRIM(entry.screen))) locate(locator->Typed);
    return Level::Benign;
  }
  if (field == SelectControl) {
    if (UpdateViewRecord()) manager_->SETRESPONSE(RequestCompleted);
    return Level::Notify;
  }
  if (field == InsertControl) return Ask(InsertRecord), Level::Notify;
  if (field == ChangeControl) return Ask(ChangeRecord), Level::Notify;
  if (field == DeleteControl) return Ask(DeleteRecord), Level::Notify;
  return Level::Benign;
}

// The form may leave a record-navigation request (RecordNavigation.h): the
// list moves its highlight and opens the form again, until a form ends
// without one or the highlight can go no further.
int BROWSECLASS::Ask(int request) {
  LONG* navigation = manager_->VCRRequest;
  while (true) {
    if (navigation) *navigation = VcrNone;
    int response = askForm(request);
    LONG move = navigation ? std::exchange(*navigation, VcrNone) : VcrNone;
    if (move == VcrNone) return response;
    if (move == VcrInsert) {
      request = InsertRecord;
      continue;
    }
    if (!moveHighlight(move)) return response;
    if (request == InsertRecord) request = ChangeRecord;
  }
}

bool BROWSECLASS::moveHighlight(LONG move) {
  int last = static_cast<int>(rows_.size());
  int choice = Choice();
  int target = choice;
  switch (move) {
    case VcrForward: target = choice + 1; break;
    case VcrBackward: target = choice - 1; break;
    case VcrPageForward: target = std::min(choice + pageRows, last); break;
    case VcrPageBackward: target = std::max(choice - pageRows, 1); break;
    case VcrFirst: target = 1; break;
    case VcrLast: target = last; break;
    default: return false;
  }
  if (target < 1 || target > last || target == choice) return false;
  select(target);
  return true;
}

int BROWSECLASS::askForm(int request) {
  if (request != InsertRecord && !UpdateViewRecord()) return RequestCancelled;
  int response = RequestCancelled;
  if (AskProcedure) {
    response = manager_->Run(AskProcedure, request);
  } else if (request == DeleteRecord && manager_->Primary) {
    response = manager_->Primary->Delete(true) == Level::Benign ? RequestCompleted : RequestCancelled;
  }
  if (response == RequestCompleted) {
    File& primary = *orders_[order_ - 1].key->file;
    std::int64_t keep = request == DeleteRecord ? 0 : POSITION(primary);
    int keepRow = Choice();
    load();
    arrange();
    fillQueue(keep, keepRow);
    RESETFROMVIEW();
  }
  return response;
}

bool BROWSECLASS::resetFieldsChanged() {
  bool changed = false;
  for (std::size_t i = 0; i < resetFields_.size(); ++i) {
    Value now = resetFields_[i].get();
    if (!(now == resetValues_[i])) {
      resetValues_[i] = now;
      changed = true;
    }
  }
  return changed;
}

void BROWSECLASS::Reset(bool force) {
  if (!window()) return;
  if (!loaded_ || force || resetFieldsChanged()) SETSORT(order_ ? order_ : 1, true);
}

// The list must not call back into a browse that is gone.
BROWSECLASS::~BROWSECLASS() {
  Window* w = window();
  Control* list = w ? w->find(list_) : nullptr;
  if (list) list->cellColors = nullptr;
}

void BROWSECLASS::Kill() {
  if (view_) view_->Close();
  rows_.clear();
  if (freeRows_) freeRows_();
}

}  // namespace kv
