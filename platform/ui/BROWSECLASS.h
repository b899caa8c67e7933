// BROWSECLASS: the list of a list window or pick list, on a view of the
// data files.
//
// The browse reads the records of the current sort order (a key of the
// primary file), limited by that order's ranges and by the filter, into the
// list's queue: for each record the procedure's VALIDATERECORD may leave it
// out (RecordFiltered), the fields named by AddField are copied into the
// queue's buffer and SETQUEUERECORD adds what the procedure computes. Rows
// in odd places take the green-bar colour (GLO:LISTBOXGREENBAR) in the
// columns the layout colours.
//
// By default the browse holds the whole of the limited list, so any row can
// be chosen and found again. With SetPageRows it pages by key instead: it
// holds only the rows it shows, read through the sort order's key from
// where the user is (from the top, from the end, past either end of the
// page, or around a record the locator or the procedure asks for). Ranges
// fix the leading components of the key to values and the list pages by the
// rest, so its work grows with the rows shown, never with the file. A click
// on the heading of the column that shows the key's first free field pages
// the key either way (backwards for "[-]"); sorting by any other column,
// which no key orders, holds every row again while a column is sorted, and
// the page then starts again from the highlighted record.
//
// Its buttons: Select (select mode, request SelectRecord: the highlighted
// record goes into the buffers and the window ends with RequestCompleted),
// Insert, Change and Delete (the window manager's Run(AskProcedure, request)
// calls the form; a completed request reloads the list). A click on a column
// heading sorts by that column (the sort header): once ascending "[+]", again
// descending "[-]", a third time back to the sort order; a click with Ctrl
// adds the column to those already sorting, numbered "[+1]", "[-2]" ...
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/File.h"
#include "platform/data/ScanMatchingFields.h"
#include "platform/data/ViewTotals.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Types.h"
#include "platform/runtime/Value.h"
#include "platform/ui/Control.h"
#include "platform/ui/LOCATORCLASS.h"
#include "platform/ui/STEPCLASS.h"
#include "platform/ui/WindowComponent.h"

namespace kv {

class VIEWMANAGER;
class WINDOWMANAGER;
class Window;

class BROWSECLASS : public WindowComponent, public ListPages {
public:
  static constexpr int RecordOK = 0;
  static constexpr int RecordFiltered = 2;

  BROWSECLASS() = default;
  ~BROWSECLASS() override;
  BROWSECLASS(const BROWSECLASS&) = delete;
  BROWSECLASS& operator=(const BROWSECLASS&) = delete;

  // The list control, its queue and the view it reads, in the manager's window.
  template <class Row>
  void Init(int listControl, Queue<Row>& queue, VIEWMANAGER& view, WINDOWMANAGER& manager) {
    bufferFields_ = [&queue] { return static_cast<Row&>(queue).kvFields(); };
    addRow_ = [&queue] { queue.Add(); };
    freeRows_ = [&queue] { queue.Free(); };
    attach(listControl, queue, view, manager);
  }

  // ---- set-up ----
  // A sort order on a key of the primary file; answers its number (1, 2 ...).
  int AddSortOrder(const Key& key);
  // The locator of the last sort order.
  void AddLocator(LOCATORCLASS& locator);
  // The step of the last sort order (STEPCLASS.h), on its key's first
  // field, which the list must show in one of its columns.
  void AddStep(STEPCLASS& step);
  // Limits the last sort order to records whose field ("ARS:CUSTOMERID")
  // equals the variable's value, or lies between two, when the list loads.
  void AddRange(std::string_view field, const FieldRef& limit);
  void AddRange(std::string_view field, const FieldRef& low, const FieldRef& high);
  void SetFilter(std::string_view filter) { filter_ = std::string(filter); }
  // A variable whose change makes the list load again.
  void AddResetField(const FieldRef& field);
  // A record field copied into a field of the queue's buffer.
  void AddField(const FieldRef& record, const FieldRef& queue) { fields_.push_back({record, queue}); }
  void InitSortHeader() { sortHeader_ = true; }
  // Pages by key, `rows` rows to a page; 0 holds the whole list again. Takes
  // effect when the list is next read (FETCH, SETSORT, ReadFirstPage).
  void SetPageRows(int rows) { pageRows_ = rows > 0 ? rows : 0; }
  // Pages by key, a page being as many rows as the list shows: call it once
  // the window is open.
  void PageByKey();
  int PageRows() const { return pageRows_; }
  // Paging by key in the sort order, or by the column that shows its key's
  // first field that no range fixes (the key read backwards for a
  // descending sort); sorting by any other column holds every row.
  bool Paging() const { return pageRows_ > 0 && (headerSort_.empty() || keyColumnSort()); }
  // Lists the sort order from its end backwards (when the list is next read).
  void SetReverse(bool reverse) {
    firstPageNext_ = firstPageNext_ || reverse != reverse_;
    reverse_ = reverse;
  }
  bool Reverse() const { return reverse_; }

  int SelectControl = 0;
  int InsertControl = 0;
  int ChangeControl = 0;
  int DeleteControl = 0;
  int AskProcedure = 0;     // the number the window manager's Run(number, request) gets
  bool HideSelect = true;   // the Select button shows only in select mode

  // ---- the virtual operations ----
  // Reads the list again (from the view), keeping the highlighted record
  // highlighted when it is still there.
  virtual void FETCH();
  // Fills the queue's buffer from the records just read.
  virtual void SETQUEUERECORD();
  // Makes `order` the sort order; answers 1 when that changed anything.
  virtual int SETSORT(int order, bool force = false);
  virtual int VALIDATERECORD() { return RecordOK; }
  // After the list was read (totals and the like).
  virtual void RESETFROMVIEW() {}
  // Puts the ranges of the sort order into the view.
  virtual void APPLYRANGE();
  // A key alerted on the list; Level::Notify when the browse took it.
  virtual int TAKEKEY();

  // ---- what the window manager calls ----
  int TakeEvent() override;
  void Reset(bool force) override;
  void SetAlerts() override;
  void Kill() override;

  // ---- for the procedure ----
  bool Selecting() const;
  // The number of rows listed (on the page, when paging).
  long Records() const { return static_cast<long>(rows_.size()); }
  // The highlighted row (1-based; 0 none).
  int Choice() const;
  // The record position and the queue values of a listed row (1-based).
  std::int64_t PositionOf(int row) const;
  const std::vector<Value>& RowValues(int row) const { return rows_.at(static_cast<std::size_t>(row - 1)).values; }
  // The first rows of the list, the first highlighted.
  void ReadFirstPage();
  // The last rows of the list, the last highlighted.
  void ReadLastPage();
  // Moves the highlight by `rows` (down when positive), reading on past
  // either end of the page.
  void Move(int rows);
  // Highlights the first row at or after `typed` in the list's order (text:
  // the rows that begin with it, any letter case), in the locator's column,
  // or the key's first free one; the last row when nothing comes after.
  // Answers whether such a row was found.
  bool Locate(const std::string& typed);
  // Highlights the record at `position`, reading the page around it; false
  // (nothing changed) when the list does not hold that record.
  bool ShowRecord(std::int64_t position);
  // Finds the next row after the highlighted one, in the list's order, that
  // `matches` takes (asked with the row's values in the queue's buffer):
  // on to the end, then once from the top up to the highlighted row, which
  // is asked last. A list that pages reads on a page at a time and shows
  // the page that starts at the row found; when none matches, the page that
  // starts at the highlighted row. Highlights the row found without telling
  // the window (the procedure posts what it wants); false when none matched.
  // A list that pages and is given `narrowing` (a condition in SQL on the
  // primary's columns, VIEWMANAGER::AddCondition, that every row `matches`
  // takes passes) reads only the rows that pass it, and asks `matches` of
  // each of those: the same row is found, SQLite doing the looking.
  struct Narrowing {
    std::string where;
    std::vector<Value> parameters;
  };
  bool FindNext(const std::function<bool()>& matches, const std::optional<Narrowing>& narrowing = std::nullopt);
  // The fields of the primary that the list's rows need (those AddField
  // copies, those SETQUEUERECORD and VALIDATERECORD read): a walk through
  // the whole list (PutPage, FindNext) reads only these of each record,
  // the others cleared. None (the default): records are read whole.
  void WalkFields(FieldsRead fields) { walkFields_ = std::move(fields); }
  // The whole list a page at a time, for the send-to window (ListPages);
  // the window's list offers them while the browse holds a page.
  long PutPage(bool first) override;
  void PutOwnPage() override;
  // Sorts the rows by a column of the list (1-based; 0 back to the sort
  // order), as the sort header does, holding every row while it does; when
  // the list is next read (FETCH).
  void SetColumnSort(int column, bool descending);
  // Rows equal in the columns already sorting by are sorted by `column` too.
  void AddColumnSort(int column, bool descending) { headerSort_.push_back({column, descending}); }
  // The rows the list holds when it holds them all: those of the view that
  // VALIDATERECORD keeps, reading every one; -1 when the reading failed.
  long RecordCount();
  // How many rows the list's view passes (its ranges and filter) and the
  // sums over them, worked out by the database: the totals under a list
  // that pages, over every row and not the page (VIEWMANAGER::Totals).
  // Rows VALIDATERECORD would leave out count too. Nothing when the view
  // cannot work them out (the error state says why).
  std::optional<ViewTotals> Totals(const std::vector<ViewSum>& sums);
  // How many records the browse has read from its view for its rows, so
  // far: what paging saves.
  long RowsRead() const { return rowsRead_; }
  // The colours of a cell: the green bar, in the columns the layout colours.
  // A procedure's own may add the text colour and the colours the cell takes
  // while its row is highlighted.
  virtual CellColors ROWCOLORS(int row, int column) const;
  // Reads the highlighted record into the buffers of the view's files.
  bool UpdateViewRecord();
  // Insert, change or delete through the form (or, without a form for
  // delete, through the primary's relation manager); a form that asks for
  // record navigation (VCRREQUEST) is opened again on the row it asks for.
  int Ask(int request);
  // Where the scroll thumb stands (0 to 100) for the highlighted row, by
  // the sort order's step; by row count when the order has none (on the
  // page, when paging).
  int ThumbPosition();
  // The thumb dragged to `percent`: the first row whose value lies at least
  // that far along the step is highlighted.
  void ScrollTo(int percent);
  // The headings as the sort header shows them.
  std::vector<std::string> Headings() const;

private:
  struct Range {
    std::string field;
    FieldRef low;
    FieldRef high;
  };
  struct SortOrder {
    const Key* key;
    LOCATORCLASS* locator = nullptr;
    std::vector<Range> ranges;
    STEPCLASS* step = nullptr;
  };
  struct CachedRow {
    std::int64_t position = 0;
    std::vector<Value> values;
    std::vector<unsigned char> record;  // the primary's record, for reading on from it
  };
  struct HeaderSort {
    int column;       // 1-based column of the list
    bool descending;
  };

  void attach(int listControl, QueueBase& queue, VIEWMANAGER& view, WINDOWMANAGER& manager);
  int askForm(int request);
  bool moveHighlight(LONG move);
  void load();
  void arrange();
  void fillQueue(std::int64_t keepPosition, int keepRow);
  void select(int row);
  bool locate(const std::string& typed);
  void sortRows(int keepRow);
  int pageMove() const;
  // ---- paging by key ----
  File& primary() const;
  bool openView();
  bool viewReady();
  // The row of the record just read; a page's rows keep the record itself,
  // to read on from it.
  CachedRow currentRow(bool forPaging);
  // Rows read on from where the view stands, down the list or up.
  std::vector<CachedRow> readRows(bool downward, std::size_t count);
  std::vector<CachedRow> readFromEnd(bool listTop, std::size_t count);
  // Rows below (downward) or above `row` in the list, nearest first; with
  // `inclusive` the row itself comes first when it is still listed.
  std::vector<CachedRow> readBeyond(const CachedRow& row, bool downward, std::size_t count, bool inclusive = false);
  // Fills a page that starts at `first` and completes it upward when fewer
  // rows follow; highlights the row at `highlightPosition`, or row `highlightRow`.
  void placeFrom(const CachedRow& first, bool inclusive, std::int64_t highlightPosition, int highlightRow);
  void refreshPage(std::int64_t keepPosition, int keepRow);
  void showFound(std::vector<CachedRow> found);
  void show(int highlight);
  // Puts rows into the queue, changing nothing else.
  void putRows(const std::vector<CachedRow>& rows);
  // The row after `start` (from the top without one) in the list's order
  // that `matches` takes, reading on through the view and wrapping around
  // once, `start` asked last; its position, or 0.
  std::int64_t findByKey(const CachedRow* start, const std::function<bool()>& matches,
                         const std::optional<Narrowing>& narrowing);
  std::int64_t searchFrom(const CachedRow* start, const std::function<bool()>& matches);
  bool locateByKey(const Value& wanted);
  // The record field the locator or ScrollTo puts a value in: the locator's,
  // else the key's field (keyField).
  FieldRef locatorField() const;
  // The sort order's first key field that no range fixes.
  FieldRef keyField() const;
  // The list's column (1-based) that shows a record field; 0 none.
  int columnOf(const FieldRef& field) const;
  // The sort header sorts by the key field's column alone.
  bool keyColumnSort() const;
  // The view is read from the key's end backwards.
  bool backwards() const;
  int locatorColumn() const;
  int stepColumn() const;
  STEPCLASS* currentStep() const;
  // The value of a listed row's column (both 1-based).
  const Value& cell(int row, int column) const;
  void takeHeader(int column, bool add);
  bool resetFieldsChanged();
  // The manager's window, once it has opened it.
  Window* window() const;

  int list_ = 0;
  QueueBase* queue_ = nullptr;
  VIEWMANAGER* view_ = nullptr;
  WINDOWMANAGER* manager_ = nullptr;
  std::function<std::vector<FieldRef>()> bufferFields_;
  std::function<void()> addRow_;
  std::function<void()> freeRows_;

  std::vector<SortOrder> orders_;
  int order_ = 0;  // 1-based; 0 before the first SETSORT
  std::string filter_;
  std::vector<std::pair<FieldRef, FieldRef>> fields_;
  std::vector<FieldRef> resetFields_;
  std::vector<Value> resetValues_;
  bool sortHeader_ = false;
  std::vector<HeaderSort> headerSort_;
  std::vector<CachedRow> rows_;  // in the order listed
  bool loaded_ = false;
  int pageRows_ = 0;  // 0: the whole list
  bool walking_ = false;  // PutPage reads on from where the view stands
  FieldsRead walkFields_;
  bool reverse_ = false;
  bool paged_ = false;  // rows_ is a page (read by key), not the whole list
  bool firstPageNext_ = false;  // the sort order changed: paging starts again at the top
  int highlight_ = 0;   // the highlighted row when there is no window
  long rowsRead_ = 0;
};

}  // namespace kv
