/*
 * Keeps a window of rows in memory over a keyed file and copies it into the queue behind a list
 * control. Every read starts with a SET on the order's key, collects rows through readRows, stores
 * them in rows_ and ends in show, which refills the queue and sets the highlight. The file's
 * record buffer and the queue's buffer are working space that the reads overwrite. The highlight
 * itself lives in the control, so row numbers count from 1 and 0 means no row. Init and SetOrder
 * must come before the first read.
 */
#include "customers/BrowseARCustList.h"

#include <algorithm>
#include <limits>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/WINDOWMANAGER.h"
#include "platform/ui/Window.h"

namespace kv {

namespace {

// As a count this is never reached, so readRows goes on until the file gives no more records.
constexpr std::size_t allRows = std::numeric_limits<std::size_t>::max();

// The key's text as the data files compare it without regard to letter
// case: ASCII letters folded, trailing blanks off.
std::string foldedKeyText(const Value& value) {
  std::string text = CLIP(value.toString());
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

// Keeps plain pointers and owns none of them, so the queue, file and window manager must outlive
// their use here.
void PageLoadedBrowse::attach(int listControl, QueueBase& queue, File& file, WINDOWMANAGER& manager) {
  list_ = listControl;
  queue_ = &queue;
  file_ = &file;
  manager_ = &manager;
}

Window* PageLoadedBrowse::window() const { return manager_ ? manager_->window : nullptr; }

// Rows already held stay in the old order until the next read of a page.
void PageLoadedBrowse::SetOrder(const Order& order, bool descending) {
  order_ = order;
  descending_ = descending;
}

// ---- reading through the key ----

bool PageLoadedBrowse::sameKey(const Value& a, const Value& b) const {
  // Has to agree with the key's own comparison: under a key without letter case "Smith" and
  // "SMITH" are equal, and their rows are told apart by position alone.
  if (order_.noCase) return foldedKeyText(a) == foldedKeyText(b);
  return Value::compare(a, b) == 0;
}

void PageLoadedBrowse::setKeyFrom(const Value& key) { order_.field.set(key); }

// Expects the record to be in the file's buffer. The queue's buffer serves as scratch space: the
// record fields are copied first, fillRow_ then adds the computed ones, and the finished values
// are taken as a snapshot.
PageLoadedBrowse::CachedRow PageLoadedBrowse::currentRow() {
  CachedRow row;
  row.position = POSITION(*file_);
  row.key = order_.field.get();
  for (const auto& [record, queue] : fields_) queue.set(record.get());
  if (fillRow_) fillRow_();
  for (const FieldRef& f : bufferFields_()) row.values.push_back(f.get());
  return row;
}

std::vector<PageLoadedBrowse::CachedRow> PageLoadedBrowse::readRows(bool forward, std::size_t count,
                                                                    const CachedRow* after) {
  std::vector<CachedRow> rows;
  while (rows.size() < count) {
    if (forward) NEXT(*file_);
    else PREVIOUS(*file_);
    // The end of the file and a failed read both end the loop, so a result shorter than `count`
    // means that nothing more could be read.
    if (ERRORCODE() != 0) break;
    if (after && sameKey(order_.field.get(), after->key)) {
      // Rows of an equal key come in record order: skip those already shown.
      std::int64_t position = POSITION(*file_);
      // Going forward from position 57, rows of the same key at 40 and 57 are skipped and one at
      // 63 is kept; going backward 57 and 63 are skipped and 40 is kept.
      if (forward ? position <= after->position : position >= after->position) continue;
    }
    // Rejected records do not count towards `count`, so a strict filter reads more records to fill
    // the same page.
    if (passes_ && !passes_()) continue;
    rows.push_back(currentRow());
  }
  return rows;
}

std::vector<PageLoadedBrowse::CachedRow> PageLoadedBrowse::readFromEnd(bool listTop, std::size_t count) {
  SET(*order_.key);
  // The top of an ascending list is the start of the key and is read with NEXT; the top of a
  // descending list is the end of the key and is read with PREVIOUS. For the list's bottom it is
  // the other way round.
  return readRows(listTop != descending_, count, nullptr);
}

std::vector<PageLoadedBrowse::CachedRow> PageLoadedBrowse::readBeyond(const CachedRow& row, bool downward,
                                                                      std::size_t count, bool inclusive) {
  bool forward = downward != descending_;
  setKeyFrom(row.key);
  SET(*order_.key, *order_.key);
  CachedRow after = row;
  // Moves the boundary one short of the row so that the skip in readRows lets it through: for
  // position 57 going forward it becomes 56, and going backward 58.
  if (inclusive) after.position += forward ? -1 : 1;
  return readRows(forward, count, &after);
}

// ---- pages ----

void PageLoadedBrowse::show(int highlight) {
  // The queue is rebuilt from rows_ each time, so queue row n and rows_[n - 1] are the same
  // record.
  freeRows_();
  std::vector<FieldRef> buffer = bufferFields_();
  for (const CachedRow& row : rows_) {
    for (std::size_t i = 0; i < buffer.size() && i < row.values.size(); ++i) buffer[i].set(row.values[i]);
    addRow_();
  }
  Window* w = window();
  if (!w) return;
  Control& list = (*w)[list_];
  list.queue = queue_;
  // Callers may pass a highlight outside the page and rely on the clamp. The empty case is split
  // off because std::clamp needs an upper bound no lower than 1.
  list.selected = rows_.empty() ? 0 : std::clamp(highlight, 1, static_cast<int>(rows_.size()));
  list.cellColors = [this](int row, int column) {
    if (colors_) return colors_(row, column);
    if (row % 2 == 0) return CellColors{};
    return CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)};
  };
}

void PageLoadedBrowse::placeFrom(const CachedRow& first, bool inclusive, std::int64_t highlightPosition,
                                 int highlightRow) {
  std::size_t page = static_cast<std::size_t>(pageRows_);
  std::vector<CachedRow> below = readBeyond(first, true, page, inclusive);
  // Near the end of the list the page is completed from above. With 20 rows to a page and 5 found
  // below, up to 15 are read upward; if all 15 come, a highlight on row 1 moves to row 16.
  if (below.size() < page) {
    const CachedRow& from = below.empty() ? first : below.front();
    // When an inclusive read found nothing, `first` itself is no longer listed and must not be
    // asked for again.
    bool fromIncluded = below.empty() && !inclusive;
    std::vector<CachedRow> above = readBeyond(from, false, page - below.size(), fromIncluded);
    std::reverse(above.begin(), above.end());
    highlightRow += static_cast<int>(above.size());
    above.insert(above.end(), below.begin(), below.end());
    below = std::move(above);
  }
  rows_ = std::move(below);
  // A position of 0 means that no record is to be followed, and the row number stands.
  for (std::size_t r = 0; highlightPosition && r < rows_.size(); ++r) {
    if (rows_[r].position == highlightPosition) highlightRow = static_cast<int>(r + 1);
  }
  show(highlightRow);
}

void PageLoadedBrowse::sortWhole() {
  if (before_) {
    // A stable sort leaves rows that compare equal in the order of the key they were read by.
    std::stable_sort(rows_.begin(), rows_.end(),
                     [this](const CachedRow& a, const CachedRow& b) { return before_(a.values, b.values); });
  }
}

void PageLoadedBrowse::ReadFirstPage() {
  rows_ = readFromEnd(true, whole_ ? allRows : static_cast<std::size_t>(pageRows_));
  if (whole_) sortWhole();
  show(1);
}

void PageLoadedBrowse::ReadLastPage() {
  if (whole_) {
    ReadFirstPage();
    show(static_cast<int>(rows_.size()));
    return;
  }
  rows_ = readFromEnd(false, static_cast<std::size_t>(pageRows_));
  // The rows were read from the end upward, so they are turned round into list order.
  std::reverse(rows_.begin(), rows_.end());
  show(static_cast<int>(rows_.size()));
}

void PageLoadedBrowse::Refresh() {
  std::int64_t keep = PositionOf(Choice());
  int keepRow = Choice();
  if (whole_ || rows_.empty()) {
    ReadFirstPage();
    for (std::size_t r = 0; keep && r < rows_.size(); ++r) {
      // If the record is gone, keepRow remains the old row number, and the highlight stays at the
      // same height in the list.
      if (rows_[r].position == keep) keepRow = static_cast<int>(r + 1);
    }
    show(keepRow);
    return;
  }
  CachedRow first = rows_.front();
  // The read starts from the cached key value, so it finds its place even when the first row's
  // record has since been deleted.
  placeFrom(first, true, keep, keepRow);
}

bool PageLoadedBrowse::Locate(const std::string& typed) {
  if (rows_.empty() && !whole_) ReadFirstPage();
  if (whole_) {
    std::size_t column = 0;
    std::vector<FieldRef> buffer = bufferFields_();
    for (const auto& [record, queue] : fields_) {
      if (record.address != order_.field.address) continue;
      for (std::size_t i = 0; i < buffer.size(); ++i) {
        if (buffer[i].address == queue.address) column = i;
      }
    }
    std::string wanted = foldedKeyText(Value(typed));
    for (std::size_t r = 0; r < rows_.size(); ++r) {
      const Value& value = rows_[r].values[column];
      // Text is compared only over the length typed: for "smi" the row "Smith" is cut to "SMI" and
      // counts as equal. Numbers are compared whole.
      int c = value.isNumeric() ? Value::compare(value, Value(typed))
                                : foldedKeyText(value).substr(0, wanted.size()).compare(wanted);
      if (descending_ ? c <= 0 : c >= 0) {
        show(static_cast<int>(r + 1));
        return true;
      }
    }
    show(static_cast<int>(rows_.size()));
    return false;
  }
  if (order_.noCase && descending_) {
    // The last of the rows that begin with the text: pad it with the highest
    // character the field can hold.
    std::string padded = typed;
    // For "SM" in a field of 30 characters this adds 28 bytes of 0xFF, so that reading backward
    // starts after "SMITH"; from the bare "SM" it would start before it. The max keeps a longer
    // typed text from being cut.
    padded.resize(std::max<std::size_t>(typed.size(), order_.field.size), '\xFF');
    order_.field.set(Value(padded));
  } else {
    order_.field.set(Value(typed));
  }
  SET(*order_.key, *order_.key);
  std::vector<CachedRow> found = readRows(!descending_, 1, nullptr);
  if (found.empty()) {
    ReadLastPage();
    return false;
  }
  placeFrom(found.front(), true, found.front().position, 1);
  return true;
}

bool PageLoadedBrowse::ShowRecord(std::int64_t position) {
  GET(*file_, position);
  // The filter looks at the file's buffer, which the GET has just filled, so the two tests must
  // stay in this order.
  if (ERRORCODE() != 0 || (passes_ && !passes_())) return false;
  CachedRow row = currentRow();
  if (whole_) {
    for (std::size_t r = 0; r < rows_.size(); ++r) {
      if (rows_[r].position == position) {
        show(static_cast<int>(r + 1));
        return true;
      }
    }
    return false;
  }
  placeFrom(row, true, position, 1);
  return true;
}

void PageLoadedBrowse::Move(int rows) {
  if (rows_.empty()) return;
  int size = static_cast<int>(rows_.size());
  int target = Choice() + rows;
  if (whole_ || (target >= 1 && target <= size)) {
    show(target);
    return;
  }
  std::size_t page = static_cast<std::size_t>(pageRows_);
  if (target > size) {
    std::vector<CachedRow> more = readBeyond(rows_.back(), true, static_cast<std::size_t>(target - size));
    rows_.insert(rows_.end(), more.begin(), more.end());
    int excess = rows_.size() > page ? static_cast<int>(rows_.size() - page) : 0;
    // Rows leave at the top for those added below. On row 20 of a full page, moving by 1 gives
    // target 21; one row is read, one is dropped, and the highlight is row 20 again. At the end of
    // the list nothing is read and the min holds it on the last row.
    rows_.erase(rows_.begin(), rows_.begin() + excess);
    show(std::min(target - excess, static_cast<int>(rows_.size())));
    return;
  }
  std::vector<CachedRow> more = readBeyond(rows_.front(), false, static_cast<std::size_t>(1 - target));
  // readBeyond gives the nearest row first, so the rows are reversed before they go in front. From
  // row 1, moving by -1 gives target 0, one row is read, and the highlight lands on row 1.
  std::reverse(more.begin(), more.end());
  rows_.insert(rows_.begin(), more.begin(), more.end());
  if (rows_.size() > page) rows_.resize(page);
  show(std::max(1, target + static_cast<int>(more.size())));
}

void PageLoadedBrowse::HoldAllRows(std::function<bool(const std::vector<Value>&, const std::vector<Value>&)> before) {
  // Taken before the reading, which replaces rows_ and moves the highlight to row 1.
  std::int64_t keep = PositionOf(Choice());
  whole_ = true;
  before_ = std::move(before);
  ReadFirstPage();
  for (std::size_t r = 0; keep && r < rows_.size(); ++r) {
    if (rows_[r].position == keep) show(static_cast<int>(r + 1));
  }
}

void PageLoadedBrowse::PageAgain() {
  whole_ = false;
  before_ = nullptr;
  ReadFirstPage();
}

// ---- for the procedure ----

int PageLoadedBrowse::Choice() const {
  const Control* list = window() ? window()->find(list_) : nullptr;
  return list ? list->selected : 0;
}

std::int64_t PageLoadedBrowse::PositionOf(int row) const {
  // Callers take 0 as "no record", which also covers a Choice of 0.
  if (row < 1 || row > static_cast<int>(rows_.size())) return 0;
  return rows_[static_cast<std::size_t>(row - 1)].position;
}

bool PageLoadedBrowse::UpdateViewRecord() {
  std::int64_t position = PositionOf(Choice());
  if (!position) return false;
  // The row is cached, so its record may have been deleted since; the GET then fails and the
  // answer is false.
  GET(*file_, position);
  return ERRORCODE() == 0;
}

long PageLoadedBrowse::CountRows() {
  // Moves the file's read sequence and overwrites its buffer. The page reads are not disturbed, as
  // each begins with its own SET.
  SET(*order_.key);
  long count = 0;
  while (true) {
    NEXT(*file_);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) return count;
    if (ERRORCODE() != 0) return -1;
    if (!passes_ || passes_()) ++count;
  }
}

void PageLoadedBrowse::Kill() {
  Window* w = window();
  Control* list = w ? w->find(list_) : nullptr;
  // The colour callback captures this object, so it is taken off the control before the object can
  // go away.
  if (list) list->cellColors = nullptr;
  rows_.clear();
  if (freeRows_) freeRows_();
}

}  // namespace kv
