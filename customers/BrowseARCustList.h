// The customer list's rows, loaded a page at a time.
//
// The list shows the customers that pass its filter in the order of a key
// of ARCUST (name, number or external ID, ascending or descending). It holds
// only the rows it shows, read through the key from where the user is: a
// page from the top, from the end, after the last row or before the first,
// or around a record the locator or the search found. Its work grows with
// the rows shown, never with the customers on file.
//
// Two things need every row: sorting by a column that no key orders, and
// handing the list's contents on (send-to). For them the list can hold all
// rows that pass the filter ("whole" mode), sorted in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/data/File.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Value.h"
#include "platform/ui/Control.h"

namespace kv {

class WINDOWMANAGER;
class Window;

class PageLoadedBrowse {
public:
  // An order of the list: a key of the file, which field of the record it
  // orders by, and whether its text compares without regard to letter case.
  struct Order {
    const Key* key = nullptr;
    FieldRef field;
    bool noCase = false;
  };

  template <class Row>
  void Init(int listControl, Queue<Row>& queue, File& file, WINDOWMANAGER& manager) {
    bufferFields_ = [&queue] { return static_cast<Row&>(queue).kvFields(); };
    addRow_ = [&queue] { queue.Add(); };
    freeRows_ = [&queue] { queue.Free(); };
    attach(listControl, queue, file, manager);
  }

  // ---- set-up ----
  // A record field copied into a field of the queue's buffer for each row.
  void AddField(const FieldRef& record, const FieldRef& queue) { fields_.push_back({record, queue}); }
  // Fills the queue's fields that no record field gives, after the copies.
  void SetQueueRecord(std::function<void()> fill) { fillRow_ = std::move(fill); }
  // Whether the record in the file's buffer is listed.
  void SetFilter(std::function<bool()> passes) { passes_ = std::move(passes); }
  // What a row shows in a cell, when the list's default green bar does not do.
  void SetColors(std::function<CellColors(int row, int column)> colors) { colors_ = std::move(colors); }
  // The rows a page holds.
  void SetPageRows(int rows) { pageRows_ = rows > 0 ? rows : 1; }
  // The order of the list (not yet read).
  void SetOrder(const Order& order, bool descending);
  const Order& CurrentOrder() const { return order_; }
  bool Descending() const { return descending_; }

  // ---- reading ----
  // The first page, highlighting its first row.
  void ReadFirstPage();
  // The page that ends with the last row, highlighting it.
  void ReadLastPage();
  // Reads the page again from its first row, keeping the highlighted record
  // highlighted when it is still listed.
  void Refresh();
  // The page whose first row is the first listed at or after `typed` in the
  // order (text: the rows that begin with it, any letter case), highlighted;
  // the last page when nothing comes after. Answers whether a row was found.
  bool Locate(const std::string& typed);
  // The page around the record at `position`, highlighted; false (nothing
  // changed) when that record is not listed.
  bool ShowRecord(std::int64_t position);
  // Moves the highlight by `rows` (down when positive), reading on past
  // either end of the page.
  void Move(int rows);
  // Holds every listed row from now on, in the order given (a compare of two
  // rows by their queue values), or in the list's order when none is given.
  void HoldAllRows(std::function<bool(const std::vector<Value>&, const std::vector<Value>&)> before = nullptr);
  bool HoldsAllRows() const { return whole_; }
  // Back to reading a page at a time, from the first page.
  void PageAgain();

  // ---- for the procedure ----
  long Records() const { return static_cast<long>(rows_.size()); }
  int Choice() const;
  std::int64_t PositionOf(int row) const;
  // Reads the highlighted record into the file's buffer.
  bool UpdateViewRecord();
  // The number of rows that pass the filter, reading every record once;
  // -1 when the reading failed.
  long CountRows();
  // The values of a shown row, in the queue's field order.
  const std::vector<Value>& RowValues(int row) const { return rows_.at(static_cast<std::size_t>(row - 1)).values; }

  // Forgets the rows and empties the queue.
  void Kill();

private:
  struct CachedRow {
    std::int64_t position = 0;
    Value key;
    std::vector<Value> values;
  };

  void attach(int listControl, QueueBase& queue, File& file, WINDOWMANAGER& manager);
  // Reads up to `count` listed rows from the key sequence now set, in the
  // file's direction `forward`, leaving out those at or before `after`.
  std::vector<CachedRow> readRows(bool forward, std::size_t count, const CachedRow* after);
  std::vector<CachedRow> readFromEnd(bool listTop, std::size_t count);
  // Rows below (downward) or above `row` in the list, nearest first; with
  // `inclusive` the row itself comes first when it is still listed.
  std::vector<CachedRow> readBeyond(const CachedRow& row, bool downward, std::size_t count, bool inclusive = false);
  void setKeyFrom(const Value& key);
  bool sameKey(const Value& a, const Value& b) const;
  CachedRow currentRow();
  // Fills a page that starts at `first` (included) and completes it upward
  // when fewer rows follow.
  void placeFrom(const CachedRow& first, bool inclusive, std::int64_t highlightPosition, int highlightRow);
  void sortWhole();
  void show(int highlight);
  Window* window() const;

  int list_ = 0;
  QueueBase* queue_ = nullptr;
  File* file_ = nullptr;
  WINDOWMANAGER* manager_ = nullptr;
  std::function<std::vector<FieldRef>()> bufferFields_;
  std::function<void()> addRow_;
  std::function<void()> freeRows_;
  std::vector<std::pair<FieldRef, FieldRef>> fields_;
  std::function<bool()> passes_;
  std::function<CellColors(int, int)> colors_;
  std::function<void()> fillRow_;
  std::function<bool(const std::vector<Value>&, const std::vector<Value>&)> before_;
  Order order_;
  bool descending_ = false;
  int pageRows_ = 20;
  bool whole_ = false;
  std::vector<CachedRow> rows_;
};

}  // namespace kv
