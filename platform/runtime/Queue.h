// In-memory queues: the runtime's QUEUE.
//
// A Queue<Row> is its own buffer: it derives from Row, so a procedure fills
// the row's fields on the queue object itself and then calls Add(); Get()
// copies a stored row back into those fields, and Put() writes them over the
// current row. Positions are 1-based as in the runtime; Pointer() is the
// position of the row last added, got or put, 0 when there is none.
//
// Failures: an operation that finds no row (a position out of range, no
// match for GetBy, Put or Delete without a current row) leaves the buffer and
// the rows as they were and sets lastError() to QueueError::EntryNotFound
// (30, "Entry Not Found", the runtime's code for it). Every operation that
// succeeds sets lastError() to 0.
//
// Orders: a list of keys, each a member of the row or a function of the row,
// ascending or descending:
//
//     Q.Sort({ascending(&InvoiceRow::CustomerID), descending(&InvoiceRow::Date)});
//     Q.Sort({ascending<InvoiceRow>([](const InvoiceRow& r) { return UPPER(r.Name); })});
//
// Keys compare as the runtime compares values: text ignores trailing blanks
// (letter case counts), numbers, decimals, dates and times by value.
//
// GetBy(order) finds the first row that equals the buffer on every key of the
// order. When the queue is known to be in that order (it was sorted by it, or
// filled through AddSorted with it, and no later write broke the order) the
// search is binary, otherwise it reads the rows from the first. A key given
// as a function is recognised as "the same key" only when the function has no
// state (a lambda without captures, or a plain function); a capturing lambda
// may differ from call to call, so GetBy with it always scans.
//
// Keeping: a queue keeps each row whole, unless its row type offers a
// smaller form of itself (see KeptSmaller): then only that form is kept and
// a row is restored from it whenever it is read. A queue of a million report
// lines then holds their text, not a million fixed-size buffers. row() and
// rowFields() of such a queue answer from one restored copy, good until the
// next read of the queue.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/runtime/Field.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Value.h"

namespace kv {

namespace QueueError {
constexpr int EntryNotFound = 30;
}  // namespace QueueError

// What list controls need of a queue without knowing its row type.
class QueueBase {
public:
  virtual ~QueueBase() = default;
  virtual std::size_t records() const = 0;
  // Position of the current row, 0 when there is none.
  virtual std::size_t pointer() const = 0;
  // The fields of the stored row at 1-based `index`, in column order, as the
  // row's kvFields() gives them; empty when the index is out of range or the
  // row type does not list its fields.
  virtual std::vector<FieldRef> rowFields(std::size_t index) = 0;
};

namespace queue_detail {

template <class T>
int threeWay(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// One key value against another, as the runtime compares them.
template <class T>
int compareKeyValues(const T& a, const T& b) {
  if constexpr (requires { a.scaled(); }) {
    return threeWay(a.scaled(), b.scaled());  // DECIMAL<d,p>: same places on both sides
  } else if constexpr (std::is_same_v<T, Value>) {
    return Value::compare(a, b);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return compareBlankPadded(a, b);
  } else {
    return threeWay(a, b);
  }
}

// Enough to tell two keys apart: the type of the member pointer or of the key
// function, and the bytes of the member pointer or function pointer.
struct KeyIdentity {
  bool known = false;
  const std::type_info* type = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> bytes{};

  friend bool operator==(const KeyIdentity& a, const KeyIdentity& b) {
    return a.known && b.known && *a.type == *b.type && a.bytes == b.bytes;
  }
};

template <class P>
KeyIdentity identityOf(const P& pointer) {
  static_assert(sizeof(P) <= sizeof(KeyIdentity::bytes));
  KeyIdentity id{true, &typeid(P), {}};
  std::memcpy(id.bytes.data(), &pointer, sizeof(P));
  return id;
}

}  // namespace queue_detail

// One key of a queue order.
template <class Row>
class QueueKey {
public:
  using Compare = std::function<int(const Row&, const Row&)>;

  QueueKey(Compare compare, bool descending, queue_detail::KeyIdentity identity)
      : compare_(std::move(compare)), descending_(descending), identity_(identity) {}

  // -1, 0 or 1 with the key's direction applied.
  int compareInOrder(const Row& a, const Row& b) const {
    int c = compare_(a, b);
    return descending_ ? -c : c;
  }
  bool equal(const Row& a, const Row& b) const { return compare_(a, b) == 0; }
  bool sameAs(const QueueKey& other) const {
    return descending_ == other.descending_ && identity_ == other.identity_;
  }

private:
  Compare compare_;
  bool descending_;
  queue_detail::KeyIdentity identity_;
};

template <class Row>
using QueueOrder = std::vector<QueueKey<Row>>;

namespace queue_detail {

template <class Row, class T>
QueueKey<Row> memberKey(T Row::*member, bool descending) {
  auto compare = [member](const Row& a, const Row& b) { return compareKeyValues(a.*member, b.*member); };
  return QueueKey<Row>(compare, descending, identityOf(member));
}

template <class Row, class F>
QueueKey<Row> functionKey(F function, bool descending) {
  KeyIdentity id;
  if constexpr (std::is_pointer_v<F>) {
    id = identityOf(function);
  } else if constexpr (std::is_empty_v<F>) {
    id = KeyIdentity{true, &typeid(F), {}};
  }
  auto compare = [function](const Row& a, const Row& b) {
    using K = std::remove_cvref_t<std::invoke_result_t<const F&, const Row&>>;
    const K& x = std::invoke(function, a);
    const K& y = std::invoke(function, b);
    return compareKeyValues(x, y);
  };
  return QueueKey<Row>(compare, descending, id);
}

}  // namespace queue_detail

template <class Row, class T>
  requires(!std::is_function_v<T>)
QueueKey<Row> ascending(T Row::*member) {
  return queue_detail::memberKey(member, false);
}
template <class Row, class T>
  requires(!std::is_function_v<T>)
QueueKey<Row> descending(T Row::*member) {
  return queue_detail::memberKey(member, true);
}
template <class Row, class F>
  requires std::invocable<const F&, const Row&>
QueueKey<Row> ascending(F function) {
  return queue_detail::functionKey<Row>(std::move(function), false);
}
template <class Row, class F>
  requires std::invocable<const F&, const Row&>
QueueKey<Row> descending(F function) {
  return queue_detail::functionKey<Row>(std::move(function), true);
}

// A row type kept in a smaller form: Row::Kept, Row::keep(row) that makes
// it and Row::restore(kept, row) that gives the row back, field for field.
template <class Row>
concept KeptSmaller = requires(const Row& row, Row& into, const typename Row::Kept& kept) {
  { Row::keep(row) } -> std::same_as<typename Row::Kept>;
  Row::restore(kept, into);
};

namespace queue_detail {

template <class Row>
struct Keeping {
  using Stored = std::unique_ptr<Row>;
  static Stored keep(const Row& row) { return std::make_unique<Row>(row); }
  static void restore(const Stored& stored, Row& into) { into = *stored; }
  static void overwrite(Stored& stored, const Row& row) { *stored = row; }
};

template <KeptSmaller Row>
struct Keeping<Row> {
  using Stored = typename Row::Kept;
  static Stored keep(const Row& row) { return Row::keep(row); }
  static void restore(const Stored& stored, Row& into) { Row::restore(stored, into); }
  static void overwrite(Stored& stored, const Row& row) { stored = Row::keep(row); }
};

}  // namespace queue_detail

template <class Row>
class Queue : public QueueBase, public Row {
  using Keeping = queue_detail::Keeping<Row>;

  static_assert(std::is_copy_assignable_v<Row> && std::is_default_constructible_v<Row>);

public:
  Queue() = default;
  // A queue is one list with one current row; copying it would make two
  // lists that procedures believe to be one.
  Queue(const Queue&) = delete;
  Queue& operator=(const Queue&) = delete;
  Queue(Queue&&) = default;
  Queue& operator=(Queue&&) = default;

  // The buffer: the row's fields on this object.
  Row& buffer() { return *this; }
  const Row& buffer() const { return *this; }

  // Appends the buffer as the last row.
  void Add() { insertBuffer(rows_.size()); }

  // Inserts the buffer at `position`: a position past the end appends, one
  // below 1 inserts first, so that no row is ever lost.
  void Add(long position) {
    std::size_t index = position < 1 ? 0 : std::min(static_cast<std::size_t>(position - 1), rows_.size());
    insertBuffer(index);
  }

  // Inserts the buffer after every row that sorts before it or equal to it
  // in `order`, so rows with equal keys keep the order in which they came.
  void AddSorted(const QueueOrder<Row>& order) {
    bool keepsOrder = rows_.empty() || isSortedBy(order);
    std::size_t index = keepsOrder ? upperBound(order) : firstRowAfter(order);
    insertBuffer(index);
    if (keepsOrder) sortedBy_ = order;
  }

  // Copies the row at `position` into the buffer and makes it current.
  void Get(long position) {
    if (position < 1 || static_cast<std::size_t>(position) > rows_.size()) {
      error_ = QueueError::EntryNotFound;
      return;
    }
    selectRow(static_cast<std::size_t>(position - 1));
  }

  // Copies the first row that equals the buffer on every key of `order` into
  // the buffer and makes it current.
  void GetBy(const QueueOrder<Row>& order) {
    std::size_t index = isSortedBy(order) ? lowerBound(order) : firstEqual(order);
    if (index == rows_.size() || !equalOn(order, look(rows_[index]), buffer())) {
      error_ = QueueError::EntryNotFound;
      return;
    }
    selectRow(index);
  }

  // Writes the buffer over the current row.
  void Put() {
    if (!hasCurrentRow()) {
      error_ = QueueError::EntryNotFound;
      return;
    }
    std::size_t index = pointer_ - 1;
    Keeping::overwrite(rows_[index], buffer());
    forgetOrderIfBrokenAt(index);
    error_ = 0;
  }

  // Removes the current row; afterwards there is no current row, so that a
  // Put() without a new Get() cannot overwrite the row that moved up.
  void Delete() {
    if (!hasCurrentRow()) {
      error_ = QueueError::EntryNotFound;
      return;
    }
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(pointer_ - 1));
    pointer_ = 0;
    error_ = 0;
  }

  // Sorts the rows by `order`; rows with equal keys keep their order. There
  // is no current row afterwards. Rows already in the order (a list filled
  // in it) are only read through once.
  void Sort(const QueueOrder<Row>& order) {
    auto before = [&](const auto& a, const auto& b) { return compareInOrder(order, look(a, 0), look(b, 1)) < 0; };
    if (!std::is_sorted(rows_.begin(), rows_.end(), before)) std::stable_sort(rows_.begin(), rows_.end(), before);
    sortedBy_ = order;
    pointer_ = 0;
    error_ = 0;
  }

  // Removes every row; the buffer keeps its values.
  void Free() {
    rows_.clear();
    sortedBy_.reset();
    pointer_ = 0;
    error_ = 0;
  }

  long Records() const { return static_cast<long>(rows_.size()); }
  long Pointer() const { return static_cast<long>(pointer_); }

  int lastError() const { return error_; }
  std::string_view lastErrorText() const { return error_ == QueueError::EntryNotFound ? "Entry Not Found" : ""; }

  // The stored row at 1-based `index`, for code that reads rows without
  // moving the buffer (list controls); the index must be in range.
  const Row& row(std::size_t index) const { return look(rows_.at(index - 1)); }

  std::size_t records() const override { return rows_.size(); }
  std::size_t pointer() const override { return pointer_; }
  std::vector<FieldRef> rowFields(std::size_t index) override {
    if constexpr (requires(Row& r) { { r.kvFields() } -> std::convertible_to<std::vector<FieldRef>>; }) {
      if (index < 1 || index > rows_.size()) return {};
      if constexpr (KeptSmaller<Row>) {
        Keeping::restore(rows_[index - 1], scratch(0));
        return scratch(0).kvFields();
      } else {
        return rows_[index - 1]->kvFields();
      }
    } else {
      return {};
    }
  }

private:
  static int compareInOrder(const QueueOrder<Row>& order, const Row& a, const Row& b) {
    for (const QueueKey<Row>& key : order) {
      if (int c = key.compareInOrder(a, b); c != 0) return c;
    }
    return 0;
  }
  static bool equalOn(const QueueOrder<Row>& order, const Row& a, const Row& b) {
    return std::all_of(order.begin(), order.end(), [&](const QueueKey<Row>& key) { return key.equal(a, b); });
  }

  bool isSortedBy(const QueueOrder<Row>& order) const {
    if (!sortedBy_ || sortedBy_->size() != order.size()) return false;
    for (std::size_t i = 0; i < order.size(); ++i) {
      if (!(*sortedBy_)[i].sameAs(order[i])) return false;
    }
    return true;
  }

  // Index of the first row not before the buffer (binary search).
  std::size_t lowerBound(const QueueOrder<Row>& order) const {
    auto it = std::lower_bound(rows_.begin(), rows_.end(), buffer(), [&](const auto& row, const Row& key) {
      return compareInOrder(order, look(row), key) < 0;
    });
    return static_cast<std::size_t>(it - rows_.begin());
  }
  // Index of the first row after the buffer (binary search).
  std::size_t upperBound(const QueueOrder<Row>& order) const {
    auto it = std::upper_bound(rows_.begin(), rows_.end(), buffer(), [&](const Row& key, const auto& row) {
      return compareInOrder(order, key, look(row)) < 0;
    });
    return static_cast<std::size_t>(it - rows_.begin());
  }
  // Index of the first row that sorts after the buffer, reading from the
  // first row; for a queue that is in no known order.
  std::size_t firstRowAfter(const QueueOrder<Row>& order) const {
    auto it = std::find_if(rows_.begin(), rows_.end(), [&](const auto& row) {
      return compareInOrder(order, buffer(), look(row)) < 0;
    });
    return static_cast<std::size_t>(it - rows_.begin());
  }
  std::size_t firstEqual(const QueueOrder<Row>& order) const {
    auto it = std::find_if(rows_.begin(), rows_.end(), [&](const auto& row) { return equalOn(order, look(row), buffer()); });
    return static_cast<std::size_t>(it - rows_.begin());
  }

  void insertBuffer(std::size_t index) {
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(index), Keeping::keep(buffer()));
    pointer_ = index + 1;
    forgetOrderIfBrokenAt(index);
    error_ = 0;
  }

  void selectRow(std::size_t index) {
    Keeping::restore(rows_[index], buffer());
    pointer_ = index + 1;
    error_ = 0;
  }

  bool hasCurrentRow() const { return pointer_ >= 1 && pointer_ <= rows_.size(); }

  // A row written at `index` keeps the known order only when it still sorts
  // between its neighbours; otherwise binary searches would miss rows.
  void forgetOrderIfBrokenAt(std::size_t index) {
    if (!sortedBy_) return;
    const Row& written = look(rows_[index], 0);
    bool afterPrevious = index == 0 || compareInOrder(*sortedBy_, look(rows_[index - 1], 1), written) <= 0;
    bool beforeNext = index + 1 == rows_.size() || compareInOrder(*sortedBy_, written, look(rows_[index + 1], 1)) <= 0;
    if (!afterPrevious || !beforeNext) sortedBy_.reset();
  }

  // A stored row as a Row; a row kept small is restored into scratch row
  // `which` (there are two, for comparing two stored rows).
  const Row& look(const typename Keeping::Stored& stored, std::size_t which = 0) const {
    if constexpr (KeptSmaller<Row>) {
      Keeping::restore(stored, scratch(which));
      return scratch(which);
    } else {
      return *stored;
    }
  }
  Row& scratch(std::size_t which) const {
    if (!scratch_[which]) scratch_[which] = std::make_unique<Row>();
    return *scratch_[which];
  }

  std::vector<typename Keeping::Stored> rows_;
  mutable std::array<std::unique_ptr<Row>, 2> scratch_;
  std::optional<QueueOrder<Row>> sortedBy_;
  std::size_t pointer_ = 0;
  int error_ = 0;
};

}  // namespace kv
