#include "platform/ui/BROWSECLASS.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/data/ViewManager.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/RecordNavigation.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WINDOWMANAGER.h"

namespace kv {

namespace {

// Rows a page key (PgUp, PgDn) moves the highlight by in a list held whole.
constexpr int pageRows = 10;
// The height of a list's row in the layout's units.
constexpr int rowHeight = 8;

// The rows a search asks the database for at a time: as many as a scan of
// the data layer reads together.
constexpr std::size_t searchReadAhead = 512;

// Positions that stand before and after every record of equal key values.
constexpr std::int64_t beforeEqualKeys = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t afterEqualKeys = std::numeric_limits<std::int64_t>::max();

bool isText(const FieldRef& field) { return field.type == FieldType::String || field.type == FieldType::CString; }

// The field of the primary that a range names ("ARS:CUSTOMERID"); -1 when none.
int rangeField(const File& file, const std::string& name) {
  std::size_t colon = name.find(':');
  return file.layout().fieldIndex(colon == std::string::npos ? name : name.substr(colon + 1));
}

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
    firstPageNext_ = true;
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
  std::int64_t keep = PositionOf(Choice());
  int keepRow = Choice();
  if (Paging()) {
    refreshPage(keep, keepRow);
  } else {
    load();
    arrange();
    fillQueue(keep, keepRow);
  }
  RESETFROMVIEW();
}

File& BROWSECLASS::primary() const { return *orders_[order_ - 1].key->file; }

// Opens the view on the sort order with its ranges and the filter as they
// are now.
bool BROWSECLASS::openView() {
  loaded_ = true;
  if (order_ == 0 && !orders_.empty()) order_ = 1;
  if (order_ == 0) return false;
  view_->Close();
  view_->AddSortOrder(*orders_[order_ - 1].key);
  APPLYRANGE();
  view_->SetFilter(filter_);
  // The rows the list holds are read whole; a walk reads its fields alone.
  if (!walkFields_.empty()) view_->ReadFields({});
  // A page read asks for a page (and the row after it) at a time.
  view_->SetReadAhead(Paging() ? static_cast<std::size_t>(pageRows_) + 1 : 0);
  return view_->Open() == Level::Benign;
}

bool BROWSECLASS::viewReady() { return (loaded_ && order_ && view_->IsOpen()) || openView(); }

BROWSECLASS::CachedRow BROWSECLASS::currentRow(bool forPaging) {
  SETQUEUERECORD();
  File& file = primary();
  CachedRow row;
  row.position = POSITION(file);
  for (const FieldRef& f : bufferFields_()) row.values.push_back(f.get());
  if (forPaging) {
    const auto* bytes = static_cast<const unsigned char*>(file.buffer());
    row.record.assign(bytes, bytes + file.layout().recordSize());
  }
  return row;
}

void BROWSECLASS::load() {
  rows_.clear();
  paged_ = false;
  if (!openView()) return;
  while ((backwards() ? view_->Previous() : view_->Next()) == Level::Benign) {
    ++rowsRead_;
    if (VALIDATERECORD() != RecordOK) continue;
    rows_.push_back(currentRow(false));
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
  int chosen = 0;
  for (std::size_t r = 0; keepPosition && r < rows_.size(); ++r) {
    if (rows_[r].position == keepPosition) chosen = static_cast<int>(r + 1);
  }
  show(chosen ? chosen : keepRow);
}

// Puts the rows held into the queue and the list, highlighting `highlight`
// (kept within the rows).
void BROWSECLASS::show(int highlight) {
  putRows(rows_);
  highlight_ = rows_.empty() ? 0 : std::clamp(highlight, 1, static_cast<int>(rows_.size()));
  if (!window()) return;
  Control& list = (*window())[list_];
  list.queue = queue_;
  list.pages = paged_ ? this : nullptr;
  list.selected = highlight_;
  list.cellColors = [this](int row, int column) { return ROWCOLORS(row, column); };
  if (sortHeader_) list.headings = Headings();
}

void BROWSECLASS::putRows(const std::vector<CachedRow>& rows) {
  freeRows_();
  std::vector<FieldRef> buffer = bufferFields_();
  for (const CachedRow& row : rows) {
    for (std::size_t i = 0; i < buffer.size() && i < row.values.size(); ++i) buffer[i].set(row.values[i]);
    addRow_();
  }
}

CellColors BROWSECLASS::ROWCOLORS(int row, int column) const {
  if (!window()) return {};
  const Control* list = window()->find(list_);
  if (!list) return {};
  const auto& columns = list->layout().columns;
  bool colored = column >= 1 && column <= static_cast<int>(columns.size()) && columns[column - 1].colored;
  if (!colored || row % 2 == 0) return {};
  return {-1, static_cast<long>(GLO.LISTBOXGREENBAR)};
}

std::int64_t BROWSECLASS::PositionOf(int row) const {
  if (row < 1 || row > static_cast<int>(rows_.size())) return 0;
  return rows_[static_cast<std::size_t>(row - 1)].position;
}

int BROWSECLASS::Choice() const {
  if (!window()) return highlight_;
  const Control* list = window()->find(list_);
  return list ? list->selected : 0;
}

void BROWSECLASS::select(int row) {
  if (rows_.empty()) return;
  row = std::clamp(row, 1, static_cast<int>(rows_.size()));
  if (Choice() == row) return;
  highlight_ = row;
  if (!window()) return;
  (*window())[list_].selected = row;
  window()->post(Event::NewSelection, list_);
}

bool BROWSECLASS::UpdateViewRecord() {
  std::int64_t position = PositionOf(Choice());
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
  // What was typed looked in another column.
  if (LOCATORCLASS* locator = order_ ? orders_[order_ - 1].locator : nullptr) locator->Reset();
  sortRows(Choice());
}

void BROWSECLASS::SetColumnSort(int column, bool descending) {
  headerSort_.clear();
  if (column > 0) headerSort_.push_back({column, descending});
}

// The rows in the sort header's order now: every row, read again when the
// list held a page or held them in the sort order's.
void BROWSECLASS::sortRows(int keepRow) {
  std::int64_t keep = PositionOf(keepRow);
  if (Paging()) {
    // The sort order, or its key's column either way: the page that starts
    // with the highlighted record, read by the key in the new direction.
    firstPageNext_ = true;
    refreshPage(0, 1);
    if (keep) ShowRecord(keep);
    return;
  }
  if (headerSort_.empty()) {
    // Back to the sort order: read as the order gives the rows.
    load();
  } else if (paged_ || !loaded_) {
    load();
    arrange();
  } else {
    arrange();
  }
  fillQueue(keep, keepRow);
}

FieldRef BROWSECLASS::locatorField() const {
  if (order_ == 0) return {};
  if (const LOCATORCLASS* locator = orders_[order_ - 1].locator) return locator->Field;
  return keyField();
}

int BROWSECLASS::columnOf(const FieldRef& field) const {
  if (!field.address) return 0;
  std::vector<FieldRef> buffer = bufferFields_();
  for (const auto& [record, queue] : fields_) {
    if (record.address != field.address) continue;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
      if (buffer[i].address == queue.address) return static_cast<int>(i + 1);
    }
  }
  return 0;
}

bool BROWSECLASS::keyColumnSort() const {
  return order_ && headerSort_.size() == 1 && headerSort_.front().column == columnOf(keyField());
}

bool BROWSECLASS::backwards() const { return reverse_ != (keyColumnSort() && headerSort_.front().descending); }

FieldRef BROWSECLASS::keyField() const {
  const Key& key = *orders_[order_ - 1].key;
  const auto& components = key.decl().components;
  for (const KeyComponent& c : components) {
    bool fixed = false;
    for (const Range& r : orders_[order_ - 1].ranges) fixed = fixed || rangeField(*key.file, r.field) == static_cast<int>(c.field);
    if (!fixed) return key.file->field(c.field);
  }
  return key.file->field(components.front().field);
}

int BROWSECLASS::locatorColumn() const {
  if (!headerSort_.empty()) return headerSort_.front().column;
  return columnOf(locatorField());
}

// Highlights the first row held at or after what was typed.
bool BROWSECLASS::locate(const std::string& typed) {
  int column = locatorColumn();
  if (!column || typed.empty()) return false;
  bool descending = headerSort_.empty() ? reverse_ : headerSort_.front().descending;
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    const Value& value = rows_[r].values[static_cast<std::size_t>(column - 1)];
    int c = compareForLocator(value, typed);
    if (descending ? c <= 0 : c >= 0) {
      select(static_cast<int>(r + 1));
      return true;
    }
  }
  select(static_cast<int>(rows_.size()));
  return false;
}

bool BROWSECLASS::Locate(const std::string& typed) {
  if (!loaded_) FETCH();
  if (!Paging()) return locate(typed);
  FieldRef field = locatorField();
  if (!field.address || typed.empty()) return false;
  if (backwards() && isText(field)) {
    // Backwards, the last of the rows that begin with the text comes first:
    // pad it with the highest character the field can hold.
    std::string padded = typed;
    padded.resize(std::max<std::size_t>(typed.size(), field.size), '\xFF');
    return locateByKey(Value(padded));
  }
  return locateByKey(Value(typed));
}

// Reads the page that begins with the first row at or after `wanted` in the
// locator's field, the fields that ranges fix at their limits.
bool BROWSECLASS::locateByKey(const Value& wanted) {
  if (!viewReady()) return false;
  File& file = primary();
  CLEAR(file);
  for (const Range& r : orders_[order_ - 1].ranges) {
    int field = rangeField(file, r.field);
    if (field >= 0) file.field(static_cast<std::size_t>(field)).set(backwards() ? r.high.get() : r.low.get());
  }
  try {
    locatorField().set(wanted);
  } catch (const DecimalOverflow&) {
    // A number too large for the field: the field keeps the lowest value.
  }
  CachedRow probe;
  const auto* bytes = static_cast<const unsigned char*>(file.buffer());
  probe.record.assign(bytes, bytes + file.layout().recordSize());
  probe.position = backwards() ? afterEqualKeys : beforeEqualKeys;
  std::vector<CachedRow> found = readBeyond(probe, true, static_cast<std::size_t>(pageRows_));
  if (found.empty()) {
    ReadLastPage();
    return false;
  }
  showFound(std::move(found));
  return true;
}

// A page read down from the row found, which heads it; near the end of the
// list the page is completed upward.
void BROWSECLASS::showFound(std::vector<CachedRow> found) {
  if (found.size() < static_cast<std::size_t>(pageRows_)) {
    CachedRow first = found.front();
    placeFrom(first, true, first.position, 1);
    return;
  }
  rows_ = std::move(found);
  paged_ = true;
  show(1);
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

int BROWSECLASS::ThumbPosition() {
  int rows = static_cast<int>(rows_.size());
  int choice = Choice();
  if (rows < 1 || choice < 1) return 0;
  STEPCLASS* step = currentStep();
  int column = step ? stepColumn() : 0;
  if (column && paged_) {
    // The step runs from the list's first row to its last, off the page.
    std::vector<CachedRow> first = readFromEnd(true, 1);
    std::vector<CachedRow> last = readFromEnd(false, 1);
    if (first.empty() || last.empty()) return 0;
    std::size_t i = static_cast<std::size_t>(column - 1);
    step->SetLimits(first.front().values[i], last.front().values[i]);
    return step->GetPercentile(cell(choice, column));
  }
  if (rows < 2) return 0;
  if (!column) return (choice - 1) * 100 / (rows - 1);
  step->SetLimits(cell(1, column), cell(rows, column));
  return step->GetPercentile(cell(choice, column));
}

void BROWSECLASS::ScrollTo(int percent) {
  int rows = static_cast<int>(rows_.size());
  if (rows == 0) return;
  STEPCLASS* step = currentStep();
  int column = step ? stepColumn() : 0;
  if (paged_) {
    // Without a step only the ends can be told apart.
    if (percent >= 100) return ReadLastPage();
    if (percent <= 0 || !column) return ReadFirstPage();
    std::vector<CachedRow> first = readFromEnd(true, 1);
    std::vector<CachedRow> last = readFromEnd(false, 1);
    if (first.empty() || last.empty()) return;
    std::size_t i = static_cast<std::size_t>(column - 1);
    step->SetLimits(first.front().values[i], last.front().values[i]);
    locateByKey(step->GetValue(percent));
    return;
  }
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
  switch (key) {
    // Without a button for them, Insert and Delete are the procedure's.
    case KeyCode::Insert:
      if (!InsertControl) return Level::Benign;
      Ask(InsertRecord);
      return Level::Notify;
    case KeyCode::Delete:
      if (!DeleteControl) return Level::Benign;
      Ask(DeleteRecord);
      return Level::Notify;
    case KeyCode::Enter:
    case KeyCode::MouseLeft2:
      window()->post(Event::Accepted, list_);
      return Level::Notify;
    case KeyCode::Up: Move(-1); return Level::Notify;
    case KeyCode::Down: Move(1); return Level::Notify;
    case KeyCode::PgUp: Move(-pageMove()); return Level::Notify;
    case KeyCode::PgDn: Move(pageMove()); return Level::Notify;
    case KeyCode::Home: ReadFirstPage(); return Level::Notify;
    case KeyCode::End: ReadLastPage(); return Level::Notify;
    default: break;
  }
  LOCATORCLASS* locator = order_ ? orders_[order_ - 1].locator : nullptr;
  if (locator && locator->TakeKey(key)) {
    Locate(locator->Typed);
    return Level::Notify;
  }
  if (!locator && sortHeader_ && !headerSort_.empty()) {
    if (char c = TypedCharacter(key)) {
      if (Paging()) Locate(std::string(1, c));
      else locate(std::string(1, c));
      return Level::Notify;
    }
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
        // A double click or Enter: the choice in select mode, else a change;
        // the procedure's when the browse has neither button.
        if (Selecting() && SelectControl) window()->post(Event::Accepted, SelectControl);
        else if (ChangeControl) Ask(ChangeRecord);
        else return Level::Benign;
        return Level::Notify;
      default:
        return Level::Benign;
    }
  }
  if (event != Event::Accepted || !field) return Level::Benign;
  LOCATORCLASS* locator = order_ ? orders_[order_ - 1].locator : nullptr;
  if (locator && locator->Control == field) {
    Control& entry = (*window())[field];
    if (locator->TakeAccepted(TRIM(entry.screen))) Locate(locator->Typed);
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
  if (paged_) {
    // The page moves with the highlight: the request is done when the
    // highlighted record changed.
    std::int64_t before = PositionOf(Choice());
    switch (move) {
      case VcrForward: Move(1); break;
      case VcrBackward: Move(-1); break;
      case VcrPageForward: Move(pageMove()); break;
      case VcrPageBackward: Move(-pageMove()); break;
      case VcrFirst: ReadFirstPage(); break;
      case VcrLast: ReadLastPage(); break;
      default: return false;
    }
    return PositionOf(Choice()) != before;
  }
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
    std::int64_t keep = request == DeleteRecord ? 0 : POSITION(primary());
    int keepRow = Choice();
    if (!Paging()) {
      load();
      arrange();
      fillQueue(keep, keepRow);
    } else if (!keep || !ShowRecord(keep)) {
      refreshPage(0, keepRow);
    }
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
  if (list) {
    list->cellColors = nullptr;
    list->pages = nullptr;
  }
}

void BROWSECLASS::Kill() {
  if (view_) view_->Close();
  rows_.clear();
  paged_ = false;
  if (Control* list = window() ? window()->find(list_) : nullptr) list->pages = nullptr;
  if (freeRows_) freeRows_();
}

// ---- paging by key ----

void BROWSECLASS::PageByKey() {
  const Control* list = window() ? window()->find(list_) : nullptr;
  SetPageRows(list ? std::max(1, list->height / rowHeight) : pageRows);
}

// The view asks the database for as many rows at a time as a search does
// and reads on from where it stands, until PutOwnPage; each page put holds
// that many rows.
long BROWSECLASS::PutPage(bool first) {
  if (first) {
    if (!viewReady()) return -1;
    view_->SetReadAhead(searchReadAhead);
    view_->ReadFields(walkFields_);
    if (view_->Reset() != Level::Benign) return -1;
    walking_ = true;
  }
  // After a short page the list has ended.
  if (!walking_) return 0;
  // The rows go straight from the view into the queue, as many as the view
  // reads at a time: the reader wants every row, and the list's own page
  // comes back afterwards.
  freeRows_();
  bool forward = !backwards();
  long put = 0;
  while (put < static_cast<long>(searchReadAhead) && (forward ? view_->Next() : view_->Previous()) == Level::Benign) {
    ++rowsRead_;
    if (VALIDATERECORD() != RecordOK) continue;
    SETQUEUERECORD();
    addRow_();
    ++put;
  }
  if (put < static_cast<long>(searchReadAhead)) {
    if (ERRORCODE() != ErrorCode::RecordNotAvailable) return -1;
    walking_ = false;
  }
  return put;
}

void BROWSECLASS::PutOwnPage() {
  walking_ = false;
  openView();
  show(Choice());
}

bool BROWSECLASS::FindNext(const std::function<bool()>& matches, const std::optional<Narrowing>& narrowing) {
  if (!loaded_) FETCH();
  int choice = Choice();
  bool highlighted = choice >= 1 && choice <= static_cast<int>(rows_.size());
  if (!paged_) {
    std::vector<FieldRef> buffer = bufferFields_();
    // Each row is asked with its values in the queue's buffer.
    int found = WrapAroundScan(static_cast<int>(rows_.size()), choice, [&](int row) {
      const CachedRow& held = rows_[static_cast<std::size_t>(row - 1)];
      for (std::size_t i = 0; i < buffer.size() && i < held.values.size(); ++i) buffer[i].set(held.values[i]);
      return matches();
    });
    if (found) {
      highlight_ = found;
      if (window()) (*window())[list_].selected = found;
    }
    return found != 0;
  }
  if (rows_.empty()) return false;
  CachedRow start;
  if (highlighted) start = rows_[static_cast<std::size_t>(choice - 1)];
  std::int64_t found = findByKey(highlighted ? &start : nullptr, matches, narrowing);
  if (found) return ShowRecord(found);
  // As after a row found, the page starts at the row the search began from.
  if (highlighted) ShowRecord(start.position);
  return false;
}

// Each row is asked in the queue's buffer as SETQUEUERECORD fills it, and
// none is kept. The view asks the database for as many rows at a time as a
// scan of the data layer reads together, rather than a page, and for a
// page again afterwards.
std::int64_t BROWSECLASS::findByKey(const CachedRow* start, const std::function<bool()>& matches,
                                     const std::optional<Narrowing>& narrowing) {
  if (!viewReady()) return 0;
  std::size_t conditions = view_->ConditionCount();
  if (narrowing) {
    // The highlighted row passes too: the search that wraps around ends
    // there, asking it last, whether it matches or not.
    std::vector<Value> parameters = narrowing->parameters;
    if (start) parameters.emplace_back(static_cast<long long>(start->position));
    view_->AddCondition(start ? "(" + narrowing->where + ") OR p.rowid = ?" : narrowing->where, std::move(parameters));
  }
  // A narrowed search reads its few rows in one statement that finds them
  // first and then sorts them: a statement of a number of rows in the
  // list's order would look through the whole list for them in that order
  // before handing over the first.
  view_->SetReadAhead(narrowing ? 0 : searchReadAhead);
  view_->SetFewRows(narrowing.has_value());
  view_->ReadFields(walkFields_);
  std::int64_t found = view_->Reset() == Level::Benign ? searchFrom(start, matches) : 0;
  view_->KeepConditions(conditions);
  view_->SetFewRows(false);
  openView();
  return found;
}

std::int64_t BROWSECLASS::searchFrom(const CachedRow* start, const std::function<bool()>& matches) {
  bool forward = !backwards();
  // Without a highlighted row the search reads from the top to the end.
  bool wrapped = !start;
  int placed = start ? view_->Seek(start->record.data(), start->position) : view_->Rewind();
  if (placed != Level::Benign) return 0;
  File& file = primary();
  while (true) {
    while ((forward ? view_->Next() : view_->Previous()) == Level::Benign) {
      ++rowsRead_;
      if (VALIDATERECORD() != RecordOK) continue;
      std::int64_t position = POSITION(file);
      SETQUEUERECORD();
      if (matches()) return position;
      if (wrapped && start && position == start->position) return 0;
    }
    if (wrapped || ERRORCODE() != ErrorCode::RecordNotAvailable || view_->Rewind() != Level::Benign) return 0;
    wrapped = true;
  }
}

int BROWSECLASS::pageMove() const { return Paging() ? pageRows_ : pageRows; }

std::vector<BROWSECLASS::CachedRow> BROWSECLASS::readRows(bool downward, std::size_t count) {
  bool forward = downward != backwards();
  std::vector<CachedRow> rows;
  while (rows.size() < count && (forward ? view_->Next() : view_->Previous()) == Level::Benign) {
    ++rowsRead_;
    if (VALIDATERECORD() != RecordOK) continue;
    rows.push_back(currentRow(true));
  }
  return rows;
}

std::vector<BROWSECLASS::CachedRow> BROWSECLASS::readFromEnd(bool listTop, std::size_t count) {
  if (!viewReady() || view_->Rewind() != Level::Benign) return {};
  return readRows(listTop, count);
}

std::vector<BROWSECLASS::CachedRow> BROWSECLASS::readBeyond(const CachedRow& row, bool downward, std::size_t count,
                                                            bool inclusive) {
  if (!viewReady()) return {};
  bool forward = downward != backwards();
  std::int64_t from = row.position;
  // Within equal key values rows come in record order: one position short
  // of the row lets the row itself come first.
  if (inclusive) from += forward ? -1 : 1;
  if (view_->Seek(row.record.data(), from) != Level::Benign) return {};
  return readRows(downward, count);
}

void BROWSECLASS::placeFrom(const CachedRow& first, bool inclusive, std::int64_t highlightPosition,
                            int highlightRow) {
  std::size_t page = static_cast<std::size_t>(pageRows_);
  std::vector<CachedRow> below = readBeyond(first, true, page, inclusive);
  if (below.size() < page) {
    const CachedRow& from = below.empty() ? first : below.front();
    bool fromIncluded = below.empty() && !inclusive;
    std::vector<CachedRow> above = readBeyond(from, false, page - below.size(), fromIncluded);
    std::reverse(above.begin(), above.end());
    highlightRow += static_cast<int>(above.size());
    above.insert(above.end(), std::make_move_iterator(below.begin()), std::make_move_iterator(below.end()));
    below = std::move(above);
  }
  rows_ = std::move(below);
  paged_ = true;
  for (std::size_t r = 0; highlightPosition && r < rows_.size(); ++r) {
    if (rows_[r].position == highlightPosition) highlightRow = static_cast<int>(r + 1);
  }
  show(highlightRow);
}

// Reads the page again from its first row, keeping the record at
// `keepPosition` highlighted when it is still there; the first page when
// the list held no page of this order.
void BROWSECLASS::refreshPage(std::int64_t keepPosition, int keepRow) {
  if (!openView()) {
    rows_.clear();
    show(0);
    return;
  }
  if (!paged_ || rows_.empty() || firstPageNext_) {
    firstPageNext_ = false;
    rows_ = readFromEnd(true, static_cast<std::size_t>(pageRows_));
    paged_ = true;
    fillQueue(keepPosition, 1);
    return;
  }
  CachedRow first = rows_.front();
  placeFrom(first, true, keepPosition, keepRow);
}

void BROWSECLASS::ReadFirstPage() {
  if (!Paging()) {
    if (!loaded_) FETCH();
    select(1);
    return;
  }
  firstPageNext_ = false;
  rows_ = readFromEnd(true, static_cast<std::size_t>(pageRows_));
  paged_ = true;
  show(1);
}

void BROWSECLASS::ReadLastPage() {
  if (!Paging()) {
    if (!loaded_) FETCH();
    select(static_cast<int>(rows_.size()));
    return;
  }
  firstPageNext_ = false;
  rows_ = readFromEnd(false, static_cast<std::size_t>(pageRows_));
  std::reverse(rows_.begin(), rows_.end());
  paged_ = true;
  show(static_cast<int>(rows_.size()));
}

void BROWSECLASS::Move(int rows) {
  if (!loaded_) FETCH();
  if (rows_.empty()) return;
  int size = static_cast<int>(rows_.size());
  int target = Choice() + rows;
  if (!paged_ || (target >= 1 && target <= size)) {
    if (paged_) show(target);
    else select(target);
    return;
  }
  std::size_t page = static_cast<std::size_t>(pageRows_);
  if (target > size) {
    std::vector<CachedRow> more = readBeyond(rows_.back(), true, static_cast<std::size_t>(target - size));
    rows_.insert(rows_.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    int excess = rows_.size() > page ? static_cast<int>(rows_.size() - page) : 0;
    rows_.erase(rows_.begin(), rows_.begin() + excess);
    show(std::min(target - excess, static_cast<int>(rows_.size())));
    return;
  }
  std::vector<CachedRow> more = readBeyond(rows_.front(), false, static_cast<std::size_t>(1 - target));
  std::reverse(more.begin(), more.end());
  int added = static_cast<int>(more.size());
  rows_.insert(rows_.begin(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  if (rows_.size() > page) rows_.resize(page);
  show(std::max(1, target + added));
}

bool BROWSECLASS::ShowRecord(std::int64_t position) {
  if (!loaded_) FETCH();
  if (!paged_) {
    for (std::size_t r = 0; r < rows_.size(); ++r) {
      if (rows_[r].position != position) continue;
      select(static_cast<int>(r + 1));
      return true;
    }
    return false;
  }
  File& file = primary();
  GET(file, position);
  if (ERRORCODE() != 0) return false;
  CachedRow probe;
  const auto* bytes = static_cast<const unsigned char*>(file.buffer());
  probe.record.assign(bytes, bytes + file.layout().recordSize());
  probe.position = position;
  // The record is listed when the view, read on from it, gives it first.
  std::vector<CachedRow> found = readBeyond(probe, true, static_cast<std::size_t>(pageRows_), true);
  if (found.empty() || found.front().position != position) return false;
  showFound(std::move(found));
  return true;
}

std::optional<ViewTotals> BROWSECLASS::Totals(const std::vector<ViewSum>& sums) {
  if (!viewReady()) return std::nullopt;
  return view_->Totals(sums);
}

long BROWSECLASS::RecordCount() {
  if (!viewReady() || view_->Rewind() != Level::Benign) return -1;
  long count = 0;
  while (view_->Next() == Level::Benign) {
    if (VALIDATERECORD() == RecordOK) ++count;
  }
  if (ERRORCODE() != ErrorCode::RecordNotAvailable) return -1;
  ClearError();
  return count;
}

}  // namespace kv
