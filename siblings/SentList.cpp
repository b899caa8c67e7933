/*
 * Reads a window's list once, row by row, into a store of cells, and makes the lines of delimited
 * files and printed lists from that store. SentListOf drives the first reading through
 * SentRows::nextRow, which goes to the list itself; once the cells are set, SentRows::next replays
 * them instead. Shown columns and totals are settled after the last row, as both depend on what
 * the rows held. SentRows and PrintedLines keep a reference to the SentList, so it must outlive
 * them. A failed reading travels on as a flag that keeps the total row out of the lines.
 */
#include "siblings/SentList.h"

#include <algorithm>
#include <cstring>

#include "platform/kits/SendToWindow.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/WorkFile.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Control.h"
#include "platform/ui/Window.h"

namespace kv {

namespace SentListInternal {

// An amount as a list shows it, or nullopt for any other text.
std::optional<Decimal> amountOf(std::string_view shown) {
  // Commas and dollar signs are dropped wherever they stand; a bracket or a closing minus gives
  // the sign, so "(1,200.50)" and "1,200.50-" both become -1200.50.
  std::string text;
  bool negative = false;
  for (char c : TRIM(shown)) {
    if (c == ',' || c == '$') continue;
    if (c == '(' || c == ')') {
      negative = true;
      continue;
    }
    text += c;
  }
  if (!text.empty() && text.back() == '-') {
    negative = !negative;
    text.pop_back();
  }
  // A blank cell, or a lone "-", is no amount rather than zero.
  if (text.empty()) return std::nullopt;
  std::optional<Decimal> value = Decimal::parse(text);
  if (value && negative) value = -*value;
  return value;
}

bool isPlainNumber(std::string_view cell) { return amountOf(cell).has_value(); }

bool showsIcon(const ListRowView& row, std::size_t column) {
  return column < row.icons.size() && !row.icons[column].empty();
}

// A column's sum, one shown cell at a time.
class ColumnSum {
public:
  void add(std::string_view cell) {
    std::optional<Decimal> amount = amountOf(cell);
    if (!amount) return;
    any_ = true;
    // The total takes the finest scale met: 1.5 and 2.25 give 3.75 with two places.
    places_ = std::max(places_, amount->scale());
    sum_ += *amount;
  }
  std::string text() const {
    // Amounts that cancel out, such as 5 and -5, still show a zero; only a column without amounts
    // stays blank.
    if (!any_) return "";
    std::string picture = "@n-31";
    if (places_ > 0) picture += "." + std::to_string(places_);
    return TRIM(FORMAT(sum_, picture));
  }

private:
  Decimal sum_;
  int places_ = 0;
  bool any_ = false;
};

// What reading the list through tells of its columns: which show an icon
// in every row, and the sums of those totalled.
struct ColumnsRead {
  std::size_t rows = 0;
  std::vector<bool> allIcons;
  std::vector<ColumnSum> sums;

  void take(const ListRowView& row, const std::vector<int>& totalled) {
    ++rows;
    // A column first met after row 1 starts as false, since the earlier rows had no icon there:
    // with rows of 2 and then 3 cells, the third column cannot count as all icons.
    if (allIcons.size() < row.cells.size()) allIcons.resize(row.cells.size(), rows == 1);
    for (std::size_t c = 0; c < allIcons.size(); ++c) allIcons[c] = allIcons[c] && showsIcon(row, c);
    for (int column : totalled) {
      // Totalled columns count from 1 and the vectors from 0; a number outside this row's cells is
      // passed over.
      if (column >= 1 && static_cast<std::size_t>(column) <= row.cells.size()) {
        if (sums.size() < static_cast<std::size_t>(column)) sums.resize(static_cast<std::size_t>(column));
        sums[static_cast<std::size_t>(column - 1)].add(row.cells[static_cast<std::size_t>(column - 1)]);
      }
    }
  }
};

// The columns the user reads: not hidden, and not a column without a
// heading whose every cell is an icon (a tag or attachment mark).
std::vector<bool> shownColumns(const ControlView& list, const ColumnsRead& read) {
  std::size_t count = std::max(list.headings.size(), read.allIcons.size());
  std::vector<bool> shown(count, true);
  for (std::size_t c = 0; c < count; ++c) {
    if (c < list.columnWidths.size() && list.columnWidths[c] == 0) shown[c] = false;
    bool headed = c < list.headings.size() && !TRIM(list.headings[c]).empty();
    // An empty list proves nothing about icons, so its columns without a heading stay.
    bool allIcons = read.rows > 0 && c < read.allIcons.size() && read.allIcons[c];
    if (!headed && allIcons) shown[c] = false;
  }
  return shown;
}

// The total row over every column of the list, before hidden ones go.
std::vector<std::string> totalRow(const ColumnsRead& read, const std::vector<int>& totalled, std::size_t columns) {
  std::vector<std::string> totals(columns);
  for (int column : totalled) {
    if (column < 1 || static_cast<std::size_t>(column) > columns) continue;
    std::size_t at = static_cast<std::size_t>(column - 1);
    totals[at] = at < read.sums.size() ? read.sums[at].text() : std::string();
  }
  return totals;
}

}  // namespace SentListInternal

std::optional<SentList> SentListOf(Window& window, const SendToParameters& parameters) {
  using namespace SentListInternal;
  if (parameters.listControl.empty()) return std::nullopt;
  Control* control = window.find(parameters.listControl);
  if (!control || control->type() != ControlType::List) return std::nullopt;
  window.display();
  SentList sent;
  sent.window = &window;
  sent.list = control;
  std::vector<int> totalled = parameters.totals ? parameters.totalledColumns : std::vector<int>{};
  ColumnsRead read;
  auto cells = std::make_shared<SentCells>();
  {
    // The inner scope ends this reader, and so has the list's own page back, before viewOf looks
    // at the control.
    SentRows rows(sent);
    while (const ListRowView* row = rows.nextRow()) {
      read.take(*row, totalled);
      // Hidden columns are kept too, because SentRows::next picks cells by their position in
      // `shown`, which counts every column.
      cells->add(row->cells);
    }
    sent.unreadable = rows.failed();
  }
  sent.cells = std::move(cells);
  ControlView list = window.viewOf(*control);
  sent.rows = read.rows;
  sent.shown = shownColumns(list, read);
  std::vector<std::string> totals;
  if (!totalled.empty()) {
    totals = totalRow(read, totalled, sent.shown.size());
    for (std::size_t c = 0; c < totals.size(); ++c) {
      // With column 3 totalled and column 1 hidden, the label lands in column 2. When every shown
      // column is totalled, the row has no label.
      if (sent.shown[c] && std::find(totalled.begin(), totalled.end(), static_cast<int>(c + 1)) == totalled.end()) {
        totals[c] = "Total";
        break;
      }
    }
  }
  for (std::size_t c = 0; c < sent.shown.size(); ++c) {
    if (!sent.shown[c]) continue;
    std::string heading = c < list.headings.size() ? TRIM(list.headings[c]) : std::string();
    // A column under a group heading is named with it, so that columns of
    // one heading in several groups stay apart: "Estimated Quantity".
    if (c < list.groups.size() && !TRIM(list.groups[c]).empty()) heading = TRIM(list.groups[c]) + " " + heading;
    sent.headings.push_back(heading);
    // Totals are narrowed together with the headings, so that both line up with the cells
    // SentRows::next returns.
    if (!totals.empty()) sent.totals.push_back(totals[c]);
  }
  return sent;
}

SentRows::SentRows(const SentList& list) : list_(list) {}

// A reader dropped midway gives the page back here; after the last row this does nothing more.
SentRows::~SentRows() { finish(); }

// The list's own page back, once.
void SentRows::finish() {
  if (list_.list && list_.list->pages && started_ && !done_) list_.list->pages->PutOwnPage();
  done_ = true;
}

const ListRowView* SentRows::nextRow() {
  // A loop, since a page may bring no rows although the list has more.
  while (!done_ && next_ >= page_.size()) {
    ListPages* pages = list_.list ? list_.list->pages : nullptr;
    if (!pages) {
      // The queue holds every row.
      if (started_ || !list_.list) {
        done_ = true;
        break;
      }
    } else {
      long put = pages->PutPage(!started_);
      if (put <= 0) {
        failed_ = put < 0;
        // Set before finish(), which acts only on a started reading; otherwise a first PutPage
        // returning 0 or less would skip PutOwnPage.
        started_ = true;
        finish();
        break;
      }
    }
    started_ = true;
    page_ = list_.window->rowsOf(*list_.list, false);
    next_ = 0;
  }
  // The pointer leads into page_ and holds only until a later call loads the next page.
  return done_ ? nullptr : &page_[next_++];
}

bool SentRows::next(std::vector<std::string>& cells) {
  const std::vector<std::string>* shown = nullptr;
  if (list_.cells) {
    if (!kept_) kept_.emplace(*list_.cells);
    if (!kept_->next(keptCells_)) {
      // The rows the first reading could not read are missing still.
      failed_ = kept_->failed() || list_.unreadable;
      return false;
    }
    shown = &keptCells_;
  } else {
    const ListRowView* row = nextRow();
    if (!row) return false;
    shown = &row->cells;
  }
  cells.clear();
  for (std::size_t c = 0; c < list_.shown.size(); ++c) {
    // A row with too few cells is filled with blanks, so each result has one cell per shown
    // column.
    if (list_.shown[c]) cells.push_back(c < shown->size() ? TRIM((*shown)[c]) : std::string());
  }
  return true;
}

// ---- the cells kept ----
// A row is its number of cells, then each cell's length and bytes. Rows
// are written out in blocks of about the block size, each a run of whole
// rows.

namespace SentListInternal {

// Four bytes in the machine's own order: the row "ab", "" takes 4 + (4 + 2) + 4 = 14 bytes.
void putNumber(std::string& to, std::uint32_t n) { to.append(reinterpret_cast<const char*>(&n), sizeof n); }

bool takeNumber(const std::string& from, std::size_t& at, std::uint32_t& n) {
  // `at` must not lie past the end, or the unsigned difference would wrap to a huge number.
  if (from.size() - at < sizeof n) return false;
  std::memcpy(&n, from.data() + at, sizeof n);
  at += sizeof n;
  return true;
}

}  // namespace SentListInternal

SentCells::SentCells(std::size_t blockBytes) : blockBytes_(blockBytes) {}
SentCells::~SentCells() = default;

void SentCells::add(const std::vector<std::string>& cells) {
  using namespace SentListInternal;
  putNumber(memory_, static_cast<std::uint32_t>(cells.size()));
  for (const std::string& cell : cells) {
    putNumber(memory_, static_cast<std::uint32_t>(cell.size()));
    memory_ += cell;
  }
  ++rows_;
  // Checked after a whole row, so a block may exceed the size but never splits a row; Reader::next
  // relies on that.
  if (memory_.size() >= blockBytes_) writeOut();
}

// The rows in memory go to the work file as one block; when it fails (told
// by the work file) they stay in memory, with every row after them.
void SentCells::writeOut() {
  if (!file_) file_ = std::make_unique<WorkFile>("the rows of the list sent");
  if (!file_->writable()) return;
  std::uint64_t start = blockEnds_.empty() ? 0 : blockEnds_.back();
  if (!file_->write(start, memory_.data(), memory_.size())) return;
  // Noted only after a successful write, so Reader never looks for a block that was not written.
  blockEnds_.push_back(start + memory_.size());
  memory_.clear();
}

bool SentCells::Reader::load() {
  if (block_ < cells_.blockEnds_.size()) {
    // Block ends of 100 and 250 make block 1 start at 100 and hold 150 bytes.
    std::uint64_t start = block_ == 0 ? 0 : cells_.blockEnds_[block_ - 1];
    loaded_.resize(static_cast<std::size_t>(cells_.blockEnds_[block_] - start));
    if (!cells_.file_->read(start, loaded_.data(), loaded_.size())) {
      failed_ = true;
      return false;
    }
    ++block_;
  } else if (!inMemory_) {
    // The rows in memory are later than those of every block, so they come last, and once. They
    // are copied, so all rows must be added before reading starts.
    inMemory_ = true;
    loaded_ = cells_.memory_;
  } else {
    return false;
  }
  at_ = 0;
  return true;
}

bool SentCells::Reader::next(std::vector<std::string>& cells) {
  using namespace SentListInternal;
  // A loop, since memory_ may be empty after a write: load() then succeeds with nothing, and the
  // next call ends the reading.
  while (!failed_ && at_ >= loaded_.size()) {
    if (!load()) return false;
  }
  if (failed_) return false;
  std::uint32_t count = 0;
  takeNumber(loaded_, at_, count);
  cells.resize(count);
  for (std::string& cell : cells) {
    std::uint32_t size = 0;
    takeNumber(loaded_, at_, size);
    cell.assign(loaded_, at_, size);
    at_ += size;
  }
  return true;
}

std::string ColumnTotal(const std::vector<std::string>& cells) {
  SentListInternal::ColumnSum sum;
  for (const std::string& cell : cells) sum.add(cell);
  return sum.text();
}

std::string DelimitedCell(std::string_view cell, char delimiter) {
  using namespace SentListInternal;
  std::string text(cell);
  // A negative amount such as "-5.00" stays a number, while =A1 gets the apostrophe.
  bool formula = !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos &&
                 !isPlainNumber(text);
  if (formula) text.insert(text.begin(), '\'');
  // Checked after the apostrophe is in, so that the quotes enclose it: with a comma as delimiter,
  // =A1,B1 is written "'=A1,B1".
  if (text.find_first_of(std::string{delimiter, '"', '\r', '\n'}) == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

bool PutDelimitedLines(const SentList& list, char delimiter, const std::function<void(const std::string&)>& put) {
  auto line = [delimiter](const std::vector<std::string>& cells) {
    std::string text;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c > 0) text += delimiter;
      text += DelimitedCell(cells[c], delimiter);
    }
    return text;
  };
  put(line(list.headings));
  SentRows rows(list);
  std::vector<std::string> cells;
  while (rows.next(cells)) put(line(cells));
  // The headings and the rows before the failure have already gone to `put`, so on false the
  // caller holds partial output.
  if (rows.failed()) return false;
  if (!list.totals.empty()) put(line(list.totals));
  return true;
}

PrintedLines::PrintedLines(const SentList& list, std::size_t widest)
    : list_(list), width_(list.headings.size(), 0), amounts_(list.headings.size(), true) {
  using namespace SentListInternal;
  auto measure = [&](const std::vector<std::string>& cells, bool heading) {
    for (std::size_t c = 0; c < width_.size() && c < cells.size(); ++c) {
      width_[c] = std::min(widest, std::max(width_[c], cells[c].size()));
      // One filled cell that is no amount turns its whole column to the left; empty cells do not
      // count, so a blank column stays right-aligned.
      if (!heading && !cells[c].empty() && !isPlainNumber(cells[c])) amounts_[c] = false;
    }
  };
  measure(list.headings, true);
  SentRows rows(list);
  std::vector<std::string> cells;
  while (rows.next(cells)) measure(cells, false);
  failed_ = rows.failed();
  // Measured like a heading, so that the word "Total" does not turn a column of amounts to the
  // left.
  if (!list.totals.empty()) measure(list.totals, true);
}

std::string PrintedLines::lineOf(const std::vector<std::string>& cells) const {
  std::string text;
  for (std::size_t c = 0; c < width_.size(); ++c) {
    // The cut to the measured width keeps the pad length below from wrapping under zero. With
    // widths 5 and 8, the text "Acme" and the amount "12.50" stand 1 + 2 + 3 = 6 blanks apart.
    std::string cell = c < cells.size() ? cells[c].substr(0, width_[c]) : std::string();
    std::string pad(width_[c] - cell.size(), ' ');
    if (c > 0) text += "  ";
    text += amounts_[c] ? pad + cell : cell + pad;
  }
  return CLIP(text);
}

bool PrintedLines::next(std::string& line) {
  if (!headed_) {
    headed_ = true;
    rows_.emplace(list_);
    line = lineOf(list_.headings);
    return true;
  }
  std::vector<std::string> cells;
  if (rows_ && rows_->next(cells)) {
    line = lineOf(cells);
    return true;
  }
  if (rows_) {
    failed_ = failed_ || rows_->failed();
    // The list's own page goes back into its queue.
    rows_.reset();
  }
  // failed_ may also come from the measuring pass in the constructor; either way no total is
  // printed under incomplete rows.
  if (totalled_ || list_.totals.empty() || failed_) return false;
  totalled_ = true;
  line = lineOf(list_.totals);
  return true;
}

}  // namespace kv
