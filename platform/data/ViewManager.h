// VIEWMANAGER: the framework's view of a primary file with joined files,
// limited by ranges on fields and by a filter in the expression language,
// in a key's order with further order terms.
//
// A view is one SQL query. The filter goes into SQL where ToSql translates
// it exactly; otherwise each row is tested in C++. Order terms that are
// plain fields go into SQL; any other term (UPPER(...), arithmetic) makes the
// view read its rows first and sort them in C++. Each row read fills the
// buffers of the primary and joined files and becomes their current record
// (a record of an outer-joined file that has no match is cleared).
//
// Names in the filter: the fields of the view's files under their prefixes
// ("ARC:CustomerName"), and whatever the calling thread bound (BIND:
// "LOC:HideVoids"), read when the view opens or is reset.
//
// A view told to read only some fields of its primary file (ReadFields)
// has the database hand over those alone: a search through a file of many
// wide records that shows a few of their fields spends most of its time
// taking the others out of the database and decoding them otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/Connection.h"
#include "platform/data/Engine.h"
#include "platform/data/File.h"
#include "platform/data/Levels.h"
#include "platform/data/ScanMatchingFields.h"
#include "platform/data/ViewTotals.h"
#include "platform/runtime/Value.h"

namespace kv {

class VIEWMANAGER final : CursorOwner {
public:
  explicit VIEWMANAGER(File& primary);
  ~VIEWMANAGER();
  VIEWMANAGER(const VIEWMANAGER&) = delete;
  VIEWMANAGER& operator=(const VIEWMANAGER&) = delete;

  // Joins `child` to `parent` (the primary when null): for each parent
  // record, the child records whose `childKey` begins with the linked values.
  // An inner join leaves out parents without a child.
  void AddJoin(File& child, const Key& childKey, std::vector<std::pair<std::size_t, std::size_t>> links,
               bool inner = false, File* parent = nullptr);
  // The order: a key of the primary file, then further terms
  // ("-ARI:InvoiceDate,+ARI:InvoiceNo"). Without either, record order.
  void AddSortOrder(const Key& key);
  void AppendOrder(std::string_view order);
  // Limits a field of the primary ("ARS:CUSTOMERID") to one value or to a
  // range of values (both ends included).
  void AddRange(std::string_view field, const Value& value);
  void AddRange(std::string_view field, const Value& low, const Value& high);
  void ClearRanges() { ranges_.clear(); }
  // A condition in SQL on the primary's columns, named p."Field", with one
  // parameter per '?' (texts in code page 1252, as in memory), for a test
  // the filter language cannot put into SQL. Values never enter the text.
  void AddCondition(std::string_view where, std::vector<Value> parameters);
  void ClearConditions() { conditions_.clear(); }
  // The conditions added so far, and the dropping of those added after the
  // first `count` (a search's own, once it is done).
  std::size_t ConditionCount() const { return conditions_.size(); }
  void KeepConditions(std::size_t count) {
    if (count < conditions_.size()) conditions_.resize(count);
  }
  // The filter; "" for none.
  void SetFilter(std::string_view filter) { filter_ = filter; }
  const std::string& Filter() const { return filter_; }
  // Each statement reads at most `rows` rows (0: no limit), the view
  // reading on from the last of them when more are wanted, from Open or
  // Reset on. For a list that reads a page: a view without joins finds the
  // positions of those rows first and reads only them whole, so that where
  // no index gives the order (a customer's register sales newest first)
  // the database sorts positions for the page, not every record whole.
  void SetReadAhead(std::size_t rows) { readAhead_ = rows; }
  // The view's conditions leave few of its rows (a search): a view without
  // joins then finds them first, by whatever index the database finds best for
  // its conditions, and sorts just them, where a walk down the index of
  // its order would read every row in that order to find the few. For
  // reading every row it finds, without read-ahead. Takes effect at Open or
  // Reset.
  void SetFewRows(bool few) { fewRows_ = few; }
  // Each row reads only these fields of the primary ({&ARC.CustomerID,
  // &ARC.CustomerName}), and besides them the fields of its order (so that
  // Seek can start from a row read) and those that a filter tested in C++
  // or an order sorted in C++ names; every other field of the
  // primary's buffer is cleared in each row, as CLEAR leaves it. A member
  // that is no field of the primary, or an empty list (as before the first
  // call), reads the records whole. Takes effect at Open or Reset.
  // A record read in part is the primary's current record for POSITION,
  // GET by position and DELETE, but is never written back: PUT refuses it
  // (error 810, Record Read In Part) until a record is read whole, and
  // StoredRecord knows none.
  void ReadFields(FieldsRead fields) { readFields_ = std::move(fields); }

  // Opens the files' view from the start. Level::Notify when the filter or
  // the order cannot be understood or the query fails (the error state
  // says why: 800 a malformed text, 801 a name nobody bound).
  int Open();
  // Starts again from the first row with the ranges and the filter as they
  // are now.
  int Reset();
  // Starts again from either end (Next() the first row, Previous() the
  // last) with the ranges and the filter as they were at Open or Reset.
  int Rewind();
  // Places the view among its rows at the key values of `record` (a record
  // of the primary's layout) and the record position `position`: Next()
  // then reads the rows that come after that place in the view's order,
  // Previous() the rows before it. A position below every record's stands
  // before the rows of equal order values, one above every record's after
  // them: rows equal in every order term come in record order, whichever
  // way each term runs ("-ARI1:InvoiceDate": newest first, the invoices of
  // one day in the order they were added).
  // For an open view in a key's order (or record order) with further order
  // terms on the primary's fields, without joins; Level::Notify (error 47)
  // for any other.
  int Seek(const void* record, std::int64_t position);
  // The number of the rows the view passes (its ranges, conditions and
  // filter as at Open or Reset: every row, wherever the view stands) and
  // the sums over them, worked out by the database in one query. Nothing, with
  // the error set, when the filter is tested row by row in C++ (error 47),
  // a field is no DECIMAL field of the primary, a sum is no whole number
  // (values another program stored), or the query fails. Asked again while
  // the connection wrote no row, no other connection committed and the
  // schema stayed, it answers what it gave last, without reading again.
  [[nodiscard]] std::optional<ViewTotals> Totals(const std::vector<ViewSum>& sums);
  // The next / previous row; Level::Notify with error 33 past the end.
  int Next();
  int Previous();
  void Close();
  bool IsOpen() const { return open_; }

private:
  struct Join {
    File* child;
    File* parent;
    const Key* childKey;
    std::vector<std::pair<std::size_t, std::size_t>> links;
    bool inner;
  };
  struct Range {
    int field;
    Value low;
    Value high;
  };
  struct Condition {
    std::string where;
    std::vector<Value> parameters;
  };
  struct Query;

  void suspendCursor() override;
  bool prepareQuery();
  int step(bool forward);
  int stepInMemory(bool forward);
  bool readRow(Statement* statement);
  bool readPrimaryInPart(Statement* statement, int first);
  bool passesFilter();
  bool startStatement(bool forward);
  void forgetCurrentRow();
  void keepCurrentRow(Statement* statement);
  int fail(int code);
  // The most rows a statement reads before the view reads on from its
  // last (0: all it gives).
  std::size_t pageRows() const;

  File& primary_;
  std::vector<Join> joins_;
  int key_ = -1;
  std::string order_;
  std::vector<Range> ranges_;
  std::vector<Condition> conditions_;
  std::string filter_;
  FieldsRead readFields_;

  bool open_ = false;
  Connection* connection_ = nullptr;
  std::unique_ptr<Query> query_;
  Statement* cursor_ = nullptr;
  bool cursorForward_ = true;
  std::size_t readAhead_ = 0;
  bool fewRows_ = false;
  std::size_t statementRows_ = 0;  // rows the cursor's statement gave so far
  // Where the rows read so far end: the order values of the last row read
  // (for reading on after a suspension or a turn), or past an end.
  std::vector<StoredValue> lastOrderValues_;
  enum class Place { Start, Row, PastEnd, BeforeStart } place_ = Place::Start;
  // The anchor holds the values the ranges fix (so reading on seeks on the
  // key's columns after them).
  bool anchorInRanges_ = false;
  // Rows sorted in C++: the records of every file of the view, per row.
  std::vector<std::vector<unsigned char>> sortedRows_;
  long sortedIndex_ = -1;
};

}  // namespace kv
