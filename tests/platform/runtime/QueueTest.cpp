/*
 * Exercises Queue, a list of rows with a one-row buffer: callers set the buffer's fields and then
 * add, find, replace or delete rows through it. Positions count from 1, Pointer names the current
 * row with 0 for none, and lastError tells how the latest operation ended. Much of the checking
 * concerns the order a queue remembers after Sort, which GetBy and AddSorted may rely on only
 * while it still holds. The later tests run the same operations on rows kept whole and rows kept
 * in a smaller form.
 */
#include "platform/runtime/Queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Types.h"

namespace kv {
namespace {

struct InvoiceRow {
  LONG ID = 0;
  STRING<10> Customer;
  DECIMAL<11, 2> Amount;
  // Leaves out Amount, so a list sees two fields per row; the rowFields test counts on that.
  std::vector<FieldRef> kvFields() { return {fieldRef(ID), fieldRef(Customer)}; }
};

// Has no kvFields, to show that such a row can still be queued but offers no fields to a list.
struct PlainRow {
  LONG ID = 0;
};

// Adds rows (id, customer, amount in cents) in the order given.
void fill(Queue<InvoiceRow>& q, const std::vector<std::tuple<LONG, const char*, long long>>& rows) {
  for (const auto& [id, customer, cents] : rows) {
    q.ID = id;
    q.Customer = customer;
    // The amount is given in hundredths: 301 with two places is 3.01.
    q.Amount = Decimal::fromScaled(cents, 2);
    q.Add();
  }
}

std::vector<LONG> ids(const Queue<InvoiceRow>& q) {
  std::vector<LONG> out;
  // Reads stored rows through row(), which starts at 1 and leaves the buffer alone.
  for (std::size_t i = 1; i <= q.records(); ++i) out.push_back(q.row(i).ID);
  return out;
}

TEST(QueueTest, GetCopiesTheRowIntoTheBufferOrReportsEntryNotFound) {
  struct Case {
    long position;
    bool found;
    LONG id;  // buffer's ID afterwards
  };
  const Case cases[] = {{1, true, 10}, {3, true, 30}, {0, false, 99}, {-1, false, 99}, {4, false, 99}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    Queue<InvoiceRow> q;
    fill(q, {{10, "A", 100}, {20, "B", 200}, {30, "C", 300}});
    // An ID that no row has, so that a failed Get can be seen to leave the buffer untouched.
    q.ID = 99;
    q.Get(c.position);
    EXPECT_EQ(q.lastError(), c.found ? 0 : QueueError::EntryNotFound);
    EXPECT_EQ(q.lastErrorText(), c.found ? "" : "Entry Not Found");
    EXPECT_EQ(q.ID, c.id);
    EXPECT_EQ(q.Pointer(), c.found ? c.position : 3);  // a failed Get keeps the last added row current
  }
}

// Positions outside the queue are brought to the nearest end: 9 in a queue of three appends as row
// 4, and 0 or -5 inserts as row 1. Pointer gives the place actually used.
TEST(QueueTest, AddAtAPositionInsertsThereAndNeverLosesTheRow) {
  struct Case {
    long position;
    std::vector<LONG> expected;
    long pointer;
  };
  const Case cases[] = {
      {1, {99, 10, 20, 30}, 1}, {2, {10, 99, 20, 30}, 2}, {4, {10, 20, 30, 99}, 4},
      {9, {10, 20, 30, 99}, 4}, {0, {99, 10, 20, 30}, 1}, {-5, {99, 10, 20, 30}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    Queue<InvoiceRow> q;
    fill(q, {{10, "A", 0}, {20, "B", 0}, {30, "C", 0}});
    q.ID = 99;
    q.Add(c.position);
    EXPECT_EQ(ids(q), c.expected);
    EXPECT_EQ(q.Pointer(), c.pointer);
  }
}

TEST(QueueTest, SortIsStableOverSeveralKeysInEitherDirection) {
  Queue<InvoiceRow> q;
  fill(q, {{1, "B", 500}, {2, "A", 100}, {3, "B", -250}, {4, "A", 100}, {5, "A", 1200}, {6, "B", 500}});
  q.Sort({ascending(&InvoiceRow::Customer), descending(&InvoiceRow::Amount)});
  // A: 12.00, then the two 1.00 in the order they came; B: 5.00 twice in order, then -2.50.
  EXPECT_EQ(ids(q), (std::vector<LONG>{5, 2, 4, 1, 6, 3}));
  // Sorting moves the rows, so no row stays current.
  EXPECT_EQ(q.Pointer(), 0);
}

// Rows already in the order are left as they are (equal keys too); one row
// out of place, even the last, sorts them all. Either way the queue knows its
// order afterwards: GetBy finds the first of equal rows.
TEST(QueueTest, SortLeavesRowsAlreadyInOrderAndSortsAnyOutOfPlace) {
  struct Case {
    const char* name;
    std::vector<std::tuple<LONG, const char*, long long>> rows;
    std::vector<LONG> expected;
  };
  const Case cases[] = {
      {"in order", {{1, "A", 0}, {2, "B", 0}, {3, "B", 0}, {4, "C", 0}}, {1, 2, 3, 4}},
      {"the last out of place", {{1, "A", 0}, {2, "B", 0}, {3, "C", 0}, {4, "B", 0}}, {1, 2, 4, 3}},
      {"the first out of place", {{1, "C", 0}, {2, "A", 0}, {3, "B", 0}, {4, "B", 0}}, {2, 3, 4, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Queue<InvoiceRow> q;
    fill(q, c.rows);
    q.Sort({ascending(&InvoiceRow::Customer)});
    EXPECT_EQ(ids(q), c.expected);
    EXPECT_EQ(q.Pointer(), 0);
    q.Customer = "B";
    q.GetBy({ascending(&InvoiceRow::Customer)});
    EXPECT_EQ(q.lastError(), 0);
    // In each case the second row of the sorted result is the first with customer B.
    EXPECT_EQ(q.ID, c.expected[1]);
  }
}

// The amounts include 3.01 and 3.10 as well as -5.00 and -0.01, so a key compared as text or by
// magnitude would put them in another order.
TEST(QueueTest, DecimalKeysSortByValueIncludingNegatives) {
  Queue<InvoiceRow> q;
  fill(q, {{1, "", 301}, {2, "", -500}, {3, "", 310}, {4, "", 0}, {5, "", -1}});
  q.Sort({ascending(&InvoiceRow::Amount)});
  EXPECT_EQ(ids(q), (std::vector<LONG>{2, 5, 4, 1, 3}));
}

TEST(QueueTest, TextKeysIgnoreTrailingBlanksButNotLetterCase) {
  Queue<InvoiceRow> q;
  fill(q, {{1, "abc", 0}, {2, "ABC", 0}, {3, "AB", 0}});
  auto customerWithBlanks = ascending<InvoiceRow>([](const InvoiceRow& r) { return std::string(r.Customer.clip()) + "   "; });
  q.Sort({customerWithBlanks});
  EXPECT_EQ(ids(q), (std::vector<LONG>{3, 2, 1}));  // byte order: "AB" < "ABC" < "abc"

  q.Customer = "ABC";
  q.GetBy({customerWithBlanks});
  EXPECT_EQ(q.lastError(), 0);
  EXPECT_EQ(q.ID, 2);
}

TEST(QueueTest, GetByFindsTheFirstEqualRowWhetherSortedOrNot) {
  for (bool sorted : {true, false}) {
    SCOPED_TRACE(sorted ? "sorted" : "unsorted");
    Queue<InvoiceRow> q;
    fill(q, {{7, "C", 1}, {3, "A", 2}, {7, "B", 3}, {5, "D", 4}, {7, "E", 5}});
    if (sorted) q.Sort({ascending(&InvoiceRow::ID)});
    q.ID = 7;
    q.GetBy({ascending(&InvoiceRow::ID)});
    EXPECT_EQ(q.lastError(), 0);
    EXPECT_EQ(q.Customer, "C");  // the first 7 in queue order
    // Sorted by ID the rows are 3, 5, 7, 7, 7, so the first 7 is at position 3; unsorted, it is
    // the very first row.
    EXPECT_EQ(q.Pointer(), sorted ? 3 : 1);

    // 6 falls between two existing keys, so a search that stops at the nearest row would wrongly
    // report a hit.
    q.ID = 6;
    q.Customer = "unchanged";
    q.GetBy({ascending(&InvoiceRow::ID)});
    EXPECT_EQ(q.lastError(), QueueError::EntryNotFound);
    EXPECT_EQ(q.Customer, "unchanged");
  }
}

// After a write that breaks the sorted order a binary search would miss
// rows; GetBy must still find them.
TEST(QueueTest, GetByStillFindsRowsAfterWritesThatBreakTheOrder) {
  using Write = void (*)(Queue<InvoiceRow>&);
  // The three ways to put a low ID where it does not belong: at the end, in the middle, and over
  // the row that held 40, which is fourth after the sort.
  const Write writes[] = {
      [](Queue<InvoiceRow>& q) { q.ID = 1; q.Customer = "new"; q.Add(); },
      [](Queue<InvoiceRow>& q) { q.ID = 1; q.Customer = "new"; q.Add(3); },
      [](Queue<InvoiceRow>& q) { q.Get(4); q.ID = 1; q.Customer = "new"; q.Put(); },
  };
  for (Write write : writes) {
    Queue<InvoiceRow> q;
    fill(q, {{40, "", 0}, {20, "", 0}, {50, "", 0}, {30, "", 0}, {10, "", 0}, {60, "", 0}});
    q.Sort({ascending(&InvoiceRow::ID)});
    write(q);
    q.ID = 1;
    // Cleared so that "new" can come only from the row that was found.
    q.Customer = "";
    q.GetBy({ascending(&InvoiceRow::ID)});
    EXPECT_EQ(q.lastError(), 0);
    EXPECT_EQ(q.Customer, "new");
  }
}

// Two capturing lambdas from one expression share a type but not a key; a
// queue sorted by one is in no known order for the other.
TEST(QueueTest, GetByWithACapturingKeyFunctionDoesNotTrustAnotherCapture) {
  // Both calls yield the same lambda type with a different divisor, so comparing types alone
  // cannot tell the two orders apart.
  auto remainderKey = [](LONG divisor) {
    return ascending<InvoiceRow>([divisor](const InvoiceRow& r) { return r.ID % divisor; });
  };
  Queue<InvoiceRow> q;
  fill(q, {{1, "", 0}, {2, "", 0}, {3, "", 0}, {4, "", 0}, {5, "", 0}, {6, "", 0}, {7, "", 0}, {8, "", 0}});
  q.Sort({remainderKey(2)});  // 2 4 6 8 1 3 5 7
  q.ID = 6;                   // 6 % 5 == 1: the first such row in queue order is 6
  q.GetBy({remainderKey(5)});
  EXPECT_EQ(q.lastError(), 0);
  EXPECT_EQ(q.ID, 6);
}

TEST(QueueTest, AddSortedPutsEqualKeysAfterTheOnesAlreadyThere) {
  Queue<InvoiceRow> q;
  const QueueOrder<InvoiceRow> byCustomer{ascending(&InvoiceRow::Customer)};
  for (auto [id, customer] : {std::pair{1, "M"}, {2, "C"}, {3, "X"}, {4, "C"}, {5, "M"}, {6, "A"}}) {
    q.ID = id;
    q.Customer = customer;
    q.AddSorted(byCustomer);
    // Pointer must name the row just inserted, not the last row of the queue.
    EXPECT_EQ(q.row(static_cast<std::size_t>(q.Pointer())).ID, id);
  }
  EXPECT_EQ(ids(q), (std::vector<LONG>{6, 2, 4, 1, 5, 3}));
}

TEST(QueueTest, AddSortedIntoAQueueInNoKnownOrderGoesBeforeTheFirstGreaterRow) {
  Queue<InvoiceRow> q;
  fill(q, {{30, "", 0}, {10, "", 0}, {50, "", 0}, {20, "", 0}});
  q.ID = 40;
  q.AddSorted({ascending(&InvoiceRow::ID)});
  // 40 stops in front of 50, the first row greater than it, although the rows as a whole are not
  // sorted.
  EXPECT_EQ(ids(q), (std::vector<LONG>{30, 10, 40, 50, 20}));
}

TEST(QueueTest, PutAndDeleteNeedACurrentRow) {
  Queue<InvoiceRow> q;
  q.Put();
  EXPECT_EQ(q.lastError(), QueueError::EntryNotFound);
  q.Delete();
  EXPECT_EQ(q.lastError(), QueueError::EntryNotFound);

  fill(q, {{10, "A", 0}, {20, "B", 0}, {30, "C", 0}});
  q.Get(2);
  q.Customer = "changed";
  q.Put();
  EXPECT_EQ(q.lastError(), 0);
  EXPECT_EQ(q.row(2).Customer, "changed");

  // Needs no new Get, because Put leaves row 2 current. Delete then leaves no row current.
  q.Delete();
  EXPECT_EQ(q.lastError(), 0);
  EXPECT_EQ(ids(q), (std::vector<LONG>{10, 30}));
  EXPECT_EQ(q.Pointer(), 0);
  q.Put();  // must not overwrite the row that moved up
  EXPECT_EQ(q.lastError(), QueueError::EntryNotFound);
  EXPECT_EQ(q.row(2).Customer, "C");
}

TEST(QueueTest, FreeEmptiesTheRowsAndKeepsTheBuffer) {
  Queue<InvoiceRow> q;
  fill(q, {{10, "A", 0}, {20, "B", 0}});
  q.Sort({ascending(&InvoiceRow::ID)});
  q.Free();
  EXPECT_EQ(q.Records(), 0);
  EXPECT_EQ(q.Pointer(), 0);
  // The buffer still holds the last row added, since Free clears only the stored rows.
  EXPECT_EQ(q.ID, 20);
  // The old order is forgotten: rows added in any order are still found.
  fill(q, {{5, "", 0}, {1, "x", 0}});
  q.ID = 1;
  q.GetBy({ascending(&InvoiceRow::ID)});
  EXPECT_EQ(q.Customer, "x");
}

TEST(QueueTest, RowFieldsReachTheStoredRowNotTheBuffer) {
  Queue<InvoiceRow> q;
  fill(q, {{10, "first", 0}, {20, "second", 0}});
  QueueBase& list = q;
  std::vector<FieldRef> fields = list.rowFields(1);
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0].get().toInt64(), 10);
  EXPECT_EQ(fields[1].get().toString(), "first");
  // Row 0 and the row after the last give an empty list instead of an error.
  EXPECT_TRUE(list.rowFields(0).empty());
  EXPECT_TRUE(list.rowFields(3).empty());

  Queue<PlainRow> plain;
  plain.Add();
  EXPECT_TRUE(static_cast<QueueBase&>(plain).rowFields(1).empty());
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The same row kept whole and kept in a smaller form ("ID|name"): a queue
// must behave the same whichever way it keeps its rows.
struct NameRow {
  LONG ID = 0;
  STRING<20> Name;
  std::vector<FieldRef> kvFields() { return {fieldRef(ID), fieldRef(Name)}; }
};

struct SmallNameRow : NameRow {
  using Kept = std::string;
  static Kept keep(const SmallNameRow& row) {
    // Trailing blanks are dropped. For an all-blank name find_last_not_of returns npos, and npos +
    // 1 wraps to 0, so the kept name is empty.
    std::string name(row.Name.view());
    return std::to_string(row.ID) + "|" + name.substr(0, name.find_last_not_of(' ') + 1);
  }
  static void restore(const Kept& kept, SmallNameRow& row) {
    // Splits at the first bar: the number cannot contain one, so a bar inside the name survives.
    std::size_t bar = kept.find('|');
    row.ID = std::stol(kept.substr(0, bar));
    row.Name = kept.substr(bar + 1);
  }
};
// Makes sure the two row types really take different ways of being kept; otherwise the typed tests
// would run the same path twice.
static_assert(!KeptSmaller<NameRow> && KeptSmaller<SmallNameRow> && KeptSmaller<TextQueueRow>);

template <class Row>
class QueueKeepingTest : public ::testing::Test {};
using KeptRows = ::testing::Types<NameRow, SmallNameRow>;
TYPED_TEST_SUITE(QueueKeepingTest, KeptRows);

template <class Row>
std::vector<std::string> rowsOf(const Queue<Row>& q) {
  std::vector<std::string> out;
  // Clips the name so that the blank padding of the fixed-length field does not enter the
  // comparison.
  for (std::size_t i = 1; i <= q.records(); ++i) out.push_back(std::to_string(q.row(i).ID) + " " + CLIP(q.row(i).Name.view()));
  return out;
}

TYPED_TEST(QueueKeepingTest, EveryOperationSeesTheRowsAsAdded) {
  using Row = TypeParam;
  Queue<Row> q;
  auto add = [&](LONG id, const char* name) {
    q.ID = id;
    q.Name = name;
    q.Add();
  };
  add(3, "cedar");
  add(1, "ash");
  add(2, "birch");
  q.Get(2);
  EXPECT_EQ(q.ID, 1);
  EXPECT_EQ(q.Name, "ash");
  q.Name = "alder";
  q.Put();
  EXPECT_EQ(rowsOf(q), (std::vector<std::string>{"3 cedar", "1 alder", "2 birch"}));

  // One order object serves Sort, AddSorted and GetBy, so they can recognise it as the same key.
  QueueOrder<Row> byName = {ascending<Row>([](const Row& r) { return r.Name; })};
  q.Sort(byName);
  EXPECT_EQ(rowsOf(q), (std::vector<std::string>{"1 alder", "2 birch", "3 cedar"}));
  q.ID = 4;
  q.Name = "beech";
  q.AddSorted(byName);
  // beech belongs between alder and birch, hence position 2.
  EXPECT_EQ(q.Pointer(), 2);
  q.Sort({descending<Row>([](const Row& r) { return r.ID; })});
  EXPECT_EQ(rowsOf(q), (std::vector<std::string>{"4 beech", "3 cedar", "2 birch", "1 alder"}));

  q.ID = 0;
  q.Name = "birch";
  // The queue is now ordered by falling ID, so the earlier name order must no longer be relied on
  // to find birch.
  q.GetBy(byName);
  EXPECT_EQ(q.ID, 2);
  EXPECT_EQ(q.Pointer(), 3);
  q.Delete();
  EXPECT_EQ(rowsOf(q), (std::vector<std::string>{"4 beech", "3 cedar", "1 alder"}));

  // A list reads the stored rows, never the buffer.
  q.ID = 99;
  q.Name = "buffer";
  std::vector<FieldRef> fields = static_cast<QueueBase&>(q).rowFields(2);
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0].get().toInt64(), 3);
  EXPECT_EQ(CLIP(fields[1].get().toString()), "cedar");
  // Reading a stored row's fields must not unpack that row into the buffer, which matters most for
  // the smaller form.
  EXPECT_EQ(q.ID, 99);
}

TEST(QueueTest, TextLinesComeBackAsTheyWereQueued) {
  const std::string full(2000, 'x');
  const std::string lines[] = {"a\tb\t", "   leading blanks stay", "", "          ", full, "trailing blanks go   "};
  Queue<TextQueueRow> q;
  for (const std::string& line : lines) {
    q.Line = line;
    q.Add();
  }
  ASSERT_EQ(q.records(), std::size(lines));
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    SCOPED_TRACE(i);
    q.Get(static_cast<long>(i + 1));
    // The expected line passes through a fresh row, so both sides have the same blank padding and
    // trailing blanks do not cause a difference.
    EXPECT_EQ(q.Line.view(), TextQueueRow{.Line = lines[i]}.Line.view());
    EXPECT_EQ(CLIP(q.row(i + 1).Line.view()), CLIP(lines[i]));
  }
}


// A failed read leaves its error only until the next operation: every
// read, append, write, removal, sort or emptying that succeeds clears it,
// so a check after it never reads the failure before it.
TEST(QueueTest, ASuccessAfterAFailureClearsTheError) {
  using Operation = void (*)(Queue<InvoiceRow>&);
  const std::pair<const char*, Operation> operations[] = {
      {"Get", [](Queue<InvoiceRow>& q) { q.Get(1); }},
      {"GetBy", [](Queue<InvoiceRow>& q) { q.ID = 2; q.GetBy({ascending(&InvoiceRow::ID)}); }},
      {"Add", [](Queue<InvoiceRow>& q) { q.Add(); }},
      {"Add at", [](Queue<InvoiceRow>& q) { q.Add(1); }},
      {"AddSorted", [](Queue<InvoiceRow>& q) { q.AddSorted({ascending(&InvoiceRow::ID)}); }},
      {"Put", [](Queue<InvoiceRow>& q) { q.Get(1); q.Put(); }},
      {"Delete", [](Queue<InvoiceRow>& q) { q.Get(1); q.Delete(); }},
      {"Sort", [](Queue<InvoiceRow>& q) { q.Sort({ascending(&InvoiceRow::ID)}); }},
      {"Free", [](Queue<InvoiceRow>& q) { q.Free(); }},
  };
  for (const auto& [name, operation] : operations) {
    Queue<InvoiceRow> q;
    fill(q, {{1, "A", 0}, {2, "B", 0}});
    q.Get(9);
    // An ASSERT, because without a real failure first the check for a cleared error would prove
    // nothing.
    ASSERT_EQ(q.lastError(), QueueError::EntryNotFound) << name;
    operation(q);
    EXPECT_EQ(q.lastError(), 0) << name;
    EXPECT_EQ(q.lastErrorText(), "") << name;
  }
}

}  // namespace
}  // namespace kv
