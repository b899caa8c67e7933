// The contents of a list that the send-to window (SENDTO_WINDOW) passes
// on: the list's shown columns and rows, read from the calling window as
// the user sees them, with a total row when the caller asks for one, and
// the texts each destination makes of them. The list is read once, as the
// window opens (a list that pages, its control's ListPages, a page at a
// time from its top, no more than a page of it held in its queue); the
// cells of its rows are kept as they were shown, past a few pages' worth in
// a work file, and every destination writes those.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/WindowView.h"

namespace kv {

class Control;
class Window;
struct SendToParameters;

class WorkFile;

// The cells of every column of a list's rows, in their order, as the list
// showed them: up to `blockBytes` of them in memory, the rest in a work file
// in blocks of that size.
class SentCells {
public:
  explicit SentCells(std::size_t blockBytes = std::size_t{1} << 20);
  ~SentCells();
  SentCells(const SentCells&) = delete;
  SentCells& operator=(const SentCells&) = delete;

  void add(const std::vector<std::string>& cells);
  std::size_t rows() const { return rows_; }

  // Reads the rows from the first, one at a time.
  class Reader {
  public:
    explicit Reader(const SentCells& cells) : cells_(cells) {}
    // The next row's cells; false after the last, or when the work file
    // could not be read (failed(); the failure was told).
    bool next(std::vector<std::string>& cells);
    bool failed() const { return failed_; }

  private:
    bool load();

    const SentCells& cells_;
    std::size_t block_ = 0;      // the next block of the work file to load
    bool inMemory_ = false;      // reading the rows kept in memory
    std::string loaded_;         // the block being read
    std::size_t at_ = 0;         // where in it the next row begins
    bool failed_ = false;
  };

private:
  void writeOut();

  std::size_t blockBytes_;
  std::unique_ptr<WorkFile> file_;
  std::vector<std::uint64_t> blockEnds_;  // where each block written ends in the work file
  std::string memory_;                    // the rows not (or not yet) written
  std::size_t rows_ = 0;
};

struct SentList {
  std::vector<std::string> headings;  // of the shown columns, under a group with its heading first
  std::vector<std::string> totals;    // the total row; empty for none
  std::size_t rows = 0;               // the rows of the list
  std::vector<bool> shown;            // of every column of the list
  bool unreadable = false;            // its rows could not all be read
  Window* window = nullptr;           // where the rows are read from
  Control* list = nullptr;
  // The rows' cells as the list showed them, every column; none before
  // SentListOf has read the list.
  std::shared_ptr<const SentCells> cells;
};

// The list whose USE name the parameters give, of the window, read once
// through; its hidden columns, and columns without a heading that show only
// icons, are left out. With totals asked for, the total row sums the
// totalled columns (numbered among all the list's columns, from 1) and
// reads "Total" in the first column that is not summed. nullopt when the
// window has no such list; `unreadable` when its rows could not be read.
std::optional<SentList> SentListOf(Window& window, const SendToParameters& parameters);

// The rows of a sent list from its top, each cell of its shown columns as
// shown, without outer blanks: the rows SentListOf read, or, before it has
// read them, the list's own (its own page back in its queue once the reader
// is gone or has read the last row).
class SentRows {
public:
  explicit SentRows(const SentList& list);
  ~SentRows();
  SentRows(const SentRows&) = delete;
  SentRows& operator=(const SentRows&) = delete;
  // The next row's shown cells; false after the last, or when the rows
  // could not be read on (failed()).
  bool next(std::vector<std::string>& cells);
  // The next row as the list shows it, every column; nullptr as next's false.
  const ListRowView* nextRow();
  bool failed() const { return failed_; }

private:
  void finish();

  const SentList& list_;
  std::optional<SentCells::Reader> kept_;
  std::vector<std::string> keptCells_;
  std::vector<ListRowView> page_;
  std::size_t next_ = 0;
  bool started_ = false;
  bool done_ = false;
  bool failed_ = false;
};

// The sum of a column's amounts as shown ("1,234.50", "(12.00)", "12.00-",
// "$5.00"), with the places of the most precise of them and thousands
// separated; a cell that is no amount counts as nothing. "" when no cell
// is an amount.
std::string ColumnTotal(const std::vector<std::string>& cells);

// One cell of a delimited file: quoted when it holds the delimiter, a
// quote or a line break (its quotes doubled). A text that a spreadsheet
// would run as a formula (starting with "=", "+", "-", "@" or a tab, and
// not a plain number) is written after an apostrophe, so that it stays text.
std::string DelimitedCell(std::string_view cell, char delimiter);

// The lines of a delimited file, one at a time to `put`: the headings, the
// rows, the total row. False when the rows could not all be read.
bool PutDelimitedLines(const SentList& list, char delimiter, const std::function<void(const std::string&)>& put);

// The lines of a printed list in a fixed-pitch font: the columns padded to
// their widest cell (at most `widest` characters), amounts to the right,
// two blanks between columns. The first line holds the headings.
class PrintedLines {
public:
  // Reads the list through once to measure its columns; failed() when its
  // rows could not all be read.
  explicit PrintedLines(const SentList& list, std::size_t widest = 30);
  bool failed() const { return failed_; }
  // The next line, the headings first; false after the last.
  bool next(std::string& line);

private:
  std::string lineOf(const std::vector<std::string>& cells) const;

  const SentList& list_;
  std::vector<std::size_t> width_;
  std::vector<bool> amounts_;
  std::optional<SentRows> rows_;
  bool headed_ = false;
  bool totalled_ = false;
  bool failed_ = false;
};

}  // namespace kv
