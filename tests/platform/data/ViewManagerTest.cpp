// VIEWMANAGER: joins, ranges, filters in SQL and in C++, orders, reading
// backward and on after writes.
#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/ViewManager.h"
#include "platform/expression/Expression.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/platform/data/TestFiles.h"

namespace kv::testing {
namespace {

using Rows = std::vector<std::string>;

class ViewManagerTest : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(TORDER, TLINE);
    addOrder(1, "Harbor Electric");
    addOrder(2, "cedar mechanical");
    addOrder(3, "Birch Supply");  // no lines
    addLine(1, 1, "A1", "10.00");
    addLine(1, 2, "A2", "-2.50");
    addLine(2, 1, "B1", "7.25");
  }
  void TearDown() override {
    ThreadBindings().clear();
    DataTest::TearDown();
  }

  static void addOrder(ULONG number, const char* customer) {
    CLEAR(TORDER);
    TOR.OrderNo = number;
    TOR.Customer = customer;
    ADD(TORDER);
  }
  static void addLine(ULONG order, ULONG line, const char* code, const char* amount) {
    CLEAR(TLINE);
    TLI.OrderNo = order;
    TLI.LineNo = line;
    TLI.Code = code;
    TLI.Amount = *Decimal::parse(amount);
    ADD(TLINE);
  }

  // The line codes of a view of TLINE, reading forward or backward.
  static Rows codes(VIEWMANAGER& view, bool forward = true) {
    Rows out;
    while ((forward ? view.Next() : view.Previous()) == Level::Benign) out.push_back(TLI.Code.str());
    EXPECT_EQ(ERRORCODE(), ErrorCode::RecordNotAvailable);
    return out;
  }

  // "order/code" of each row, reading forward or backward.
  static Rows rows(VIEWMANAGER& view, bool forward = true) {
    Rows out;
    while ((forward ? view.Next() : view.Previous()) == Level::Benign)
      out.push_back(std::to_string(TOR.OrderNo) + "/" + TLI.Code.str());
    EXPECT_EQ(ERRORCODE(), ErrorCode::RecordNotAvailable);
    return out;
  }

  static std::vector<std::pair<std::size_t, std::size_t>> lineLink() {
    return {Link(&TORDERRecord::OrderNo, &TLINERecord::OrderNo)};
  }
};

TEST_F(ViewManagerTest, OuterAndInnerJoins) {
  struct Case {
    bool inner;
    Rows expected;
  };
  for (const Case& c : {Case{false, {"1/A1", "1/A2", "2/B1", "3/"}}, Case{true, {"1/A1", "1/A2", "2/B1"}}}) {
    VIEWMANAGER view(TORDER);
    view.AddJoin(TLINE, TLINERecord::KEYLINE, lineLink(), c.inner);
    view.AddSortOrder(TORDERRecord::KEYORDERNO);
    ASSERT_EQ(view.Open(), Level::Benign) << ERROR();
    EXPECT_EQ(rows(view), c.expected);
  }
}

TEST_F(ViewManagerTest, FiltersGiveTheSameRowsInSqlAndInCpp) {
  // Each filter runs once as it stands and once joined to a condition that
  // is always true but has no exact SQL form (a division), which makes the
  // view test every row in C++.
  DECIMAL<9, 2> limit = *Decimal::parse("5");
  BIND("LOC:Limit", limit);
  struct Case {
    const char* filter;
    Rows expected;
  };
  const Case cases[] = {
      {"TLI:Amount > LOC:Limit", {"1/A1", "2/B1"}},
      {"TOR:Customer = 'Harbor Electric'", {"1/A1", "1/A2"}},
      {"UPPER(TOR:Customer) = 'CEDAR MECHANICAL'", {"2/B1"}},
      {"TOR:OrderNo = 3 OR TLI:Code = 'A2'", {"1/A2", "3/"}},
  };
  for (const Case& c : cases) {
    for (std::string filter : {std::string(c.filter), "(" + std::string(c.filter) + ") AND TOR:OrderNo / 1 = TOR:OrderNo"}) {
      VIEWMANAGER view(TORDER);
      view.AddJoin(TLINE, TLINERecord::KEYLINE, lineLink());
      view.AddSortOrder(TORDERRecord::KEYORDERNO);
      view.SetFilter(filter);
      ASSERT_EQ(view.Open(), Level::Benign) << filter;
      EXPECT_EQ(rows(view), c.expected) << filter;
    }
  }
}

TEST_F(ViewManagerTest, RangeLimitsThePrimaryAndPreviousReadsBackward) {
  VIEWMANAGER view(TLINE);
  view.AddSortOrder(TLINERecord::KEYLINE);
  view.AddRange("TLI:OrderNo", Value(1));
  ASSERT_EQ(view.Open(), Level::Benign);
  Rows forward, backward;
  while (view.Next() == Level::Benign) forward.push_back(TLI.Code.str());
  while (view.Previous() == Level::Benign) backward.push_back(TLI.Code.str());
  EXPECT_EQ(forward, (Rows{"A1", "A2"}));
  EXPECT_EQ(backward, (Rows{"A2", "A1"}));
}

// A seek places the view between rows: Next reads on after the place,
// Previous before it, and a rewind goes back to the ends.
TEST_F(ViewManagerTest, SeekReadsOnFromAPlaceInTheKeyAndRewindFromTheEnds) {
  VIEWMANAGER view(TLINE);
  view.AddSortOrder(TLINERecord::KEYORDERCODE);
  ASSERT_EQ(view.Open(), Level::Benign);
  auto codeAfterSeek = [&](ULONG order, const char* code, std::int64_t position, bool forward) {
    TLINERecord place{};
    CLEAR(TLINE);
    TLI.OrderNo = order;
    TLI.Code = code;
    place = TLI;
    EXPECT_EQ(view.Seek(&place, position), Level::Benign);
    if ((forward ? view.Next() : view.Previous()) != Level::Benign) return std::string("none");
    return TLI.Code.str();
  };
  constexpr std::int64_t before = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t after = std::numeric_limits<std::int64_t>::max();
  // The key's text compares in any letter case, as the key does.
  EXPECT_EQ(codeAfterSeek(1, "a2", before, true), "A2");
  EXPECT_EQ(codeAfterSeek(1, "a2", after, true), "B1");
  EXPECT_EQ(codeAfterSeek(1, "a2", before, false), "A1");
  EXPECT_EQ(codeAfterSeek(2, "B1", after, true), "none");
  ASSERT_EQ(view.Rewind(), Level::Benign);
  EXPECT_EQ(codes(view, false), (Rows{"B1", "A2", "A1"}));
}

// A range fixing the key's first field to one value: the view seeks on the
// fields after it, and a place outside the range still reads on in the
// view's order (every row of the range before or after it).
TEST_F(ViewManagerTest, SeekWithinARangeThatFixesTheKeysFirstField) {
  addLine(1, 4, "A4", "1.00");
  VIEWMANAGER view(TLINE);
  view.AddSortOrder(TLINERecord::KEYLINE);
  view.AddRange("TLI:OrderNo", Value(1));
  ASSERT_EQ(view.Open(), Level::Benign);
  constexpr std::int64_t before = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t after = std::numeric_limits<std::int64_t>::max();
  struct Case {
    ULONG order;
    ULONG line;
    std::int64_t position;
    bool forward;
    Rows expected;
  };
  const Case cases[] = {
      {1, 2, before, true, {"A2", "A4"}},
      {1, 2, after, true, {"A4"}},
      {1, 3, before, true, {"A4"}},  // a line number between two
      {1, 3, before, false, {"A2", "A1"}},
      {1, 5, before, true, {}},
      {0, 9, before, true, {"A1", "A2", "A4"}},   // before the range
      {2, 0, before, false, {"A4", "A2", "A1"}},  // after it
      {2, 0, before, true, {}},
  };
  for (const Case& c : cases) {
    CLEAR(TLINE);
    TLI.OrderNo = c.order;
    TLI.LineNo = c.line;
    TLINERecord place = TLI;
    ASSERT_EQ(view.Seek(&place, c.position), Level::Benign);
    EXPECT_EQ(codes(view, c.forward), c.expected) << c.order << "/" << c.line << (c.forward ? " down" : " up");
  }
}

TEST_F(ViewManagerTest, ConditionsInSqlTakeTheirValuesAsParameters) {
  VIEWMANAGER view(TLINE);
  view.AddSortOrder(TLINERecord::KEYLINE);
  view.AddCondition("p.\"Code\" LIKE ?", {Value("a%")});
  ASSERT_EQ(view.Open(), Level::Benign);
  EXPECT_EQ(codes(view), (Rows{"A1", "A2"}));
  // A text that looks like SQL is only a value.
  view.ClearConditions();
  view.AddCondition("p.\"Code\" = ?", {Value("A1' OR '1'='1")});
  ASSERT_EQ(view.Reset(), Level::Benign);
  EXPECT_EQ(codes(view), Rows{});
}

TEST_F(ViewManagerTest, SeekRefusesAViewWithJoins) {
  VIEWMANAGER view(TORDER);
  view.AddSortOrder(TORDERRecord::KEYORDERNO);
  view.AddJoin(TLINE, TLINERecord::KEYLINE, lineLink());
  ASSERT_EQ(view.Open(), Level::Benign);
  EXPECT_EQ(view.Seek(TORDER.buffer(), 0), Level::Notify);
  EXPECT_EQ(ERRORCODE(), ErrorCode::InvalidRecordDeclaration);
}

TEST_F(ViewManagerTest, OrderTermsInSqlAndInCpp) {
  struct Case {
    const char* order;
    Rows expected;
  };
  const Case cases[] = {
      {"-TLI:Amount", {"A1", "B1", "A2"}},
      {"+TLI:Code", {"A1", "A2", "B1"}},
      {"-ABS(TLI:Amount)", {"A1", "B1", "A2"}},  // sorted in C++
      {"TLI:OrderNo, -TLI:LineNo", {"A2", "A1", "B1"}},
  };
  for (const Case& c : cases) {
    VIEWMANAGER view(TLINE);
    view.AppendOrder(c.order);
    ASSERT_EQ(view.Open(), Level::Benign) << c.order;
    Rows codes;
    while (view.Next() == Level::Benign) codes.push_back(TLI.Code.str());
    EXPECT_EQ(codes, c.expected) << c.order;
  }
}

TEST_F(ViewManagerTest, RowsReadCanBeChangedAndTheViewGoesOn) {
  VIEWMANAGER view(TLINE);
  view.AddSortOrder(TLINERecord::KEYLINE);
  ASSERT_EQ(view.Open(), Level::Benign);
  int changed = 0;
  while (view.Next() == Level::Benign) {
    TLI.Note = "seen";
    PUT(TLINE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    ++changed;
  }
  EXPECT_EQ(changed, 3);
}

// Lines of order 5, newest day first and the lines of one day in the order
// they were added, read whole either way and a page at a time from any row
// either way: more lines than a list's page, the rows a scan holds at once
// and its steps, with thirty lines on most days and the days added out of
// their order.
class NewestFirstView : public ViewManagerTest {
protected:
  static constexpr int lines = 700;
  static constexpr int page = 25;

  void SetUp() override {
    ViewManagerTest::SetUp();
    for (int i = 1; i <= lines; ++i) {
      CLEAR(TLINE);
      TLI.OrderNo = 5;
      TLI.LineNo = static_cast<ULONG>(i);
      TLI.Code = std::to_string(i);
      TLI.Day = DATE(3, 1, 2026) + (i * 7) % 24;
      TLI.Amount = Decimal::fromScaled(i * 10 - 3500, 2);
      ADD(TLINE);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
  }

  // The order the view must give: by day, newest first; the lines of a day
  // as they were added.
  static Rows expected() {
    std::vector<std::pair<LONG, int>> byDay;
    for (int i = 1; i <= lines; ++i) byDay.push_back({DATE(3, 1, 2026) + (i * 7) % 24, i});
    std::stable_sort(byDay.begin(), byDay.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    Rows out;
    for (const auto& [day, line] : byDay) out.push_back(std::to_string(line));
    return out;
  }

  static void openNewestFirst(VIEWMANAGER& view, bool byKey) {
    if (byKey) view.AddSortOrder(TLINERecord::KEYDAYDESC);
    else view.AppendOrder("-TLI:Day");
    view.AddRange("TLI:OrderNo", Value(5));
    ASSERT_EQ(view.Open(), Level::Benign) << ERROR();
  }
};

// Read by statements of a few rows each, the view reads on from the last
// row of each: the same rows in the same order.
TEST_F(NewestFirstView, TiesKeepRecordOrderReadingEitherWayAndPagingFromAnyRow) {
  const Rows order = expected();
  for (auto [byKey, readAhead] : {std::pair{false, 0}, std::pair{true, 0}, std::pair{false, 7}, std::pair{true, 30}}) {
    SCOPED_TRACE(std::string(byKey ? "a descending key" : "a descending order term") + ", read ahead " +
                 std::to_string(readAhead));
    VIEWMANAGER view(TLINE);
    view.SetReadAhead(static_cast<std::size_t>(readAhead));
    openNewestFirst(view, byKey);
    std::vector<TLINERecord> records;
    std::vector<std::int64_t> positions;
    Rows read;
    while (view.Next() == Level::Benign) {
      read.push_back(TLI.Code.str());
      records.push_back(TLI);
      positions.push_back(POSITION(TLINE));
    }
    ASSERT_EQ(read, order);
    ASSERT_EQ(view.Rewind(), Level::Benign);
    EXPECT_EQ(codes(view, false), Rows(order.rbegin(), order.rend()));
    for (std::size_t at = 0; at < order.size(); at += 29) {
      ASSERT_EQ(view.Seek(&records[at], positions[at]), Level::Benign) << ERROR();
      Rows down;
      for (int n = 0; n < page && view.Next() == Level::Benign; ++n) down.push_back(TLI.Code.str());
      std::size_t end = std::min(order.size(), at + 1 + page);
      EXPECT_EQ(down, Rows(order.begin() + static_cast<std::ptrdiff_t>(at + 1), order.begin() + static_cast<std::ptrdiff_t>(end)))
          << "down from row " << at;
      ASSERT_EQ(view.Seek(&records[at], positions[at]), Level::Benign);
      Rows up;
      for (int n = 0; n < page && view.Previous() == Level::Benign; ++n) up.push_back(TLI.Code.str());
      std::size_t begin = at >= page ? at - page : 0;
      Rows before(order.begin() + static_cast<std::ptrdiff_t>(begin), order.begin() + static_cast<std::ptrdiff_t>(at));
      EXPECT_EQ(up, Rows(before.rbegin(), before.rend())) << "up from row " << at;
    }
  }
}

TEST_F(NewestFirstView, TotalsCountAndSumEveryRowTheViewPassesWhereverItStands) {
  VIEWMANAGER view(TLINE);
  view.AppendOrder("-TLI:Day");
  view.AddRange("TLI:OrderNo", Value(5));
  view.SetFilter("TLI:Amount > 0 AND TLI:Amount + TLI:Amount NOT= 10");
  ASSERT_EQ(view.Open(), Level::Benign);
  std::size_t count = 0;
  Decimal total;
  std::string second;
  while (view.Next() == Level::Benign) {
    if (++count == 2) second = TLI.Code.str();
    total = total + TLI.Amount;
  }
  ASSERT_EQ(count, 349u);
  ASSERT_EQ(view.Rewind(), Level::Benign);
  ASSERT_EQ(view.Next(), Level::Benign);
  std::vector<ViewSum> sums = {ViewSum::OfField("TLI:Amount"), ViewSum::OfSql("p.\"Amount\" * 3", 2)};
  std::optional<ViewTotals> totals = view.Totals(sums);
  ASSERT_TRUE(totals) << ERROR();
  EXPECT_EQ(totals->count, count);
  EXPECT_EQ(totals->sums, (std::vector<Decimal>{total, total + total + total}));
  // The view reads on where it stood.
  ASSERT_EQ(view.Next(), Level::Benign);
  EXPECT_EQ(TLI.Code.str(), second);

  // A line added: asked again, the totals take it in.
  CLEAR(TLINE);
  TLI.OrderNo = 5;
  TLI.LineNo = 9999;
  TLI.Amount = *Decimal::parse("0.25");
  ADD(TLINE);
  ASSERT_EQ(view.Reset(), Level::Benign);
  totals = view.Totals(sums);
  ASSERT_TRUE(totals);
  EXPECT_EQ(totals->count, count + 1);
  EXPECT_EQ(totals->sums[0], total + *Decimal::parse("0.25"));

  // Another order's range, none of its rows: a count of 0 and sums of 0.
  view.ClearRanges();
  view.AddRange("TLI:OrderNo", Value(6));
  ASSERT_EQ(view.Reset(), Level::Benign);
  totals = view.Totals(sums);
  ASSERT_TRUE(totals);
  EXPECT_EQ(totals->count, 0u);
  EXPECT_EQ(totals->sums, (std::vector<Decimal>{Decimal(), Decimal()}));
}

TEST_F(NewestFirstView, TotalsRefuseWhatTheyCannotSumExactly) {
  struct Case {
    const char* filter;
    ViewSum sum;
  };
  const Case cases[] = {
      {"TLI:Amount / 2 > 5", ViewSum::OfField("TLI:Amount")},  // a filter tested in C++
      {"", ViewSum::OfField("TLI:Code")},                      // no DECIMAL field
      {"", ViewSum::OfField("TOR:Customer")},                  // not the view's
  };
  for (const Case& c : cases) {
    VIEWMANAGER view(TLINE);
    view.AddRange("TLI:OrderNo", Value(5));
    view.SetFilter(c.filter);
    ASSERT_EQ(view.Open(), Level::Benign);
    EXPECT_FALSE(view.Totals({c.sum})) << c.filter << " " << c.sum.field;
    EXPECT_EQ(ERRORCODE(), ErrorCode::InvalidRecordDeclaration);
  }
  VIEWMANAGER view(TLINE);
  ASSERT_EQ(view.Open(), Level::Benign);
  EXPECT_FALSE(view.Totals({ViewSum::OfSql("p.\"Amount\" / 3.0", 2)}));  // not a whole number
}

TEST_F(ViewManagerTest, FilterThatCannotBeUnderstoodDoesNotOpen) {
  struct Case {
    const char* filter;
    int error;
  };
  for (const Case& c : {Case{"TOR:Customer = ", ErrorCode::InvalidExpression},
                        Case{"LOC:Nobody = 1", ErrorCode::UnknownName}}) {
    VIEWMANAGER view(TORDER);
    view.SetFilter(c.filter);
    EXPECT_EQ(view.Open(), Level::Notify) << c.filter;
    EXPECT_EQ(ERRORCODE(), c.error) << c.filter;
    view.SetFilter("");
    EXPECT_EQ(view.Open(), Level::Benign);
  }
}

}  // namespace
}  // namespace kv::testing
