// BROWSECLASS: the list of a list window or pick list, on a view of the
// data files.
//
// The browse reads the records of the current sort order (a key of the
// primary file), limited by that order's ranges and by the filter, into the
// list's queue: for each record the procedure's VALIDATERECORD may leave it
// out (RecordFiltered), the fields named by AddField are copied into the
// queue's buffer and SETQUEUERECORD adds what the procedure computes. The
// browse holds the whole of the limited list, so any row can be chosen and
// found again. Rows in odd places take the green-bar colour
// (GLO:LISTBOXGREENBAR) in the columns the layout colours.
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

class BROWSECLASS : public WindowComponent {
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
  // The number of rows listed.
  long Records() const { return static_cast<long>(rows_.size()); }
  // The highlighted row (1-based; 0 none).
  int Choice() const;
  // Reads the highlighted record into the buffers of the view's files.
  bool UpdateViewRecord();
  // Insert, change or delete through the form (or, without a form for
  // delete, through the primary's relation manager); a form that asks for
  // record navigation (VCRREQUEST) is opened again on the row it asks for.
  int Ask(int request);
  // Where the scroll thumb stands (0 to 100) for the highlighted row, by
  // the sort order's step; by row count when the order has none.
  int ThumbPosition() const;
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
    std::int64_t position;
    std::vector<Value> values;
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
  void locate(const std::string& typed);
  int locatorColumn() const;
  int stepColumn() const;
  STEPCLASS* currentStep() const;
  // The value of a listed row's column (both 1-based).
  const Value& cell(int row, int column) const;
  void takeHeader(int column, bool add);
  bool resetFieldsChanged();
  CellColors colorsOf(int row, int column) const;
  std::int64_t positionOf(int row) const;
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
};

}  // namespace kv
