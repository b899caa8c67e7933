// VIEWMANAGER: joins, ranges, filters in SQL and in C++, orders, reading
// backward and on after writes, reading only some fields of the primary.
#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/ViewManager.h"
#include "platform/dictionary/JCHEADER.h"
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

// The line in the buffer: its fields joined by "|".
std::string lineFields() {
  return std::to_string(TLI.OrderNo) + "|" + std::to_string(TLI.LineNo) + "|" + TLI.Code.str() + "|" +
         std::to_string(static_cast<LONG>(TLI.Day)) + "|" + Decimal(TLI.Amount).toString() + "|" + TLI.Note.str();
}

// Each row of a view told to read some fields is the row read whole with
// every field but those (the fields asked for, the order's, and those a
// filter or an order works out in C++ names) as CLEAR leaves it, whatever
// the buffer held before; a filter or an order SQL works out reads nothing
// more. A member that is no field reads the rows whole.
TEST_F(ViewManagerTest, ReadFieldsReadsThoseAskedForAndThoseTheViewNeeds) {
  otherProgram("UPDATE TLINE SET Note = 'note ' || Code, Day = 80000 + LineNo");
  int notAField = 0;
  struct Case {
    const char* name;
    FieldsRead asked;
    bool byKey;
    const char* order;
    const char* filter;
    FieldsRead read;
  };
  const Case cases[] = {
      {"a key", {&TLI.Code}, true, "", "", {&TLI.Code, &TLI.OrderNo, &TLI.LineNo}},
      {"an order term in SQL", {&TLI.Code}, false, "-TLI:Amount", "", {&TLI.Code, &TLI.Amount}},
      {"an order in C++", {&TLI.Code}, false, "-ABS(TLI:Amount)", "", {&TLI.Code, &TLI.Amount}},
      {"a filter in SQL", {&TLI.Code}, false, "", "TLI:Note <> 'note A2'", {&TLI.Code}},
      {"a filter in C++", {&TLI.Day}, false, "", "TLI:Amount / 1 > 8 OR TLI:Note = 'note A2'",
       {&TLI.Day, &TLI.Amount, &TLI.Note}},
      {"record order", {&TLI.Note, &TLI.Day}, false, "", "", {&TLI.Note, &TLI.Day}},
      {"no field", {&TLI.Code, &notAField}, true, "", "",
       {&TLI.OrderNo, &TLI.LineNo, &TLI.Code, &TLI.Day, &TLI.Amount, &TLI.Note}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto open = [&](VIEWMANAGER& view) {
      if (c.byKey) view.AddSortOrder(TLINERecord::KEYLINE);
      view.AppendOrder(c.order);
      view.SetFilter(c.filter);
      ASSERT_EQ(view.Open(), Level::Benign) << ERROR();
    };
    Rows expected, read;
    VIEWMANAGER whole(TLINE);
    open(whole);
    while (whole.Next() == Level::Benign) {
      TLINERecord row = TLI;
      CLEAR(TLINE);
      auto* buffer = static_cast<unsigned char*>(TLINE.buffer());
      for (const FieldDecl& f : TLINE.layout().fields()) {
        if (std::find(c.read.begin(), c.read.end(), buffer + f.offset) == c.read.end()) continue;
        std::memcpy(buffer + f.offset, reinterpret_cast<const unsigned char*>(&row) + f.offset, f.storage);
      }
      expected.push_back(lineFields());
    }
    ASSERT_EQ(expected.size(), std::string(c.filter).empty() ? 3u : 2u);
    VIEWMANAGER partial(TLINE);
    partial.ReadFields(c.asked);
    open(partial);
    for (;;) {
      TLI.OrderNo = 99;
      TLI.Note = "left over";
      TLI.Amount = Decimal(7);
      if (partial.Next() != Level::Benign) break;
      read.push_back(lineFields());
    }
    EXPECT_EQ(ERRORCODE(), ErrorCode::RecordNotAvailable);
    EXPECT_EQ(read, expected);
  }
}

// Only the primary is read in part: the files joined to it are read whole,
// and joined by the stored values of fields the view does not read.
TEST_F(ViewManagerTest, ReadFieldsReadsJoinedFilesWhole) {
  VIEWMANAGER view(TORDER);
  view.AddJoin(TLINE, TLINERecord::KEYLINE, lineLink());
  view.ReadFields({&TOR.Customer});
  ASSERT_EQ(view.Open(), Level::Benign);
  Rows read;
  while (view.Next() == Level::Benign)
    read.push_back(std::to_string(TOR.OrderNo) + " " + TOR.Customer.str() + " " + lineFields());
  EXPECT_EQ(read, (Rows{"0 Harbor Electric 1|1|A1|0|10.00|", "0 Harbor Electric 1|2|A2|0|-2.50|",
                        "0 cedar mechanical 2|1|B1|0|7.25|", "0 Birch Supply 0|0||0|0.00|"}));
}

// A row read in part is the current record for POSITION, GET by position
// and DELETE, but PUT refuses to write it back (its cleared fields would
// wipe out the stored ones), inside a transaction or not, and the stored
// record is none the framework can compare with; read whole again, it can
// be changed.
TEST_F(ViewManagerTest, ARecordReadInPartIsNeverWrittenBack) {
  struct Case {
    const char* order;
    bool inTransaction;
  };
  for (const Case& c : {Case{"TLI:Code", false}, Case{"TLI:Code", true}, Case{"UPPER(TLI:Code)", false}}) {
    SCOPED_TRACE(std::string(c.order) + (c.inTransaction ? " in a transaction" : ""));
    const Rows before = storedRows("TLINE");
    VIEWMANAGER view(TLINE);
    view.AppendOrder(c.order);
    view.ReadFields({&TLI.Code});
    ASSERT_EQ(view.Open(), Level::Benign);
    if (c.inTransaction) LOGOUT(1, TLINE);
    ASSERT_EQ(view.Next(), Level::Benign);
    ASSERT_EQ(TLI.Code.str(), "A1");
    std::int64_t position = POSITION(TLINE);
    ASSERT_NE(position, 0);
    EXPECT_EQ(StoredRecord(TLINE), nullptr);
    TLI.Code = "X1";
    PUT(TLINE);
    EXPECT_EQ(ERRORCODE(), ErrorCode::RecordReadInPart);
    EXPECT_EQ(ERROR(), "Record Read In Part");
    EXPECT_EQ(ERRORFILE(), NAME(TLINE));
    if (c.inTransaction) COMMIT();
    EXPECT_EQ(storedRows("TLINE"), before);

    GET(TLINE, position);
    ASSERT_EQ(ERRORCODE(), 0);
    EXPECT_EQ(Decimal(TLI.Amount), *Decimal::parse("10.00"));
    TLI.Code = "X1";
    PUT(TLINE);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    TLI.Code = "A1";
    PUT(TLINE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  VIEWMANAGER view(TLINE);
  view.ReadFields({&TLI.Code});
  view.AddRange("TLI:OrderNo", Value(2));
  ASSERT_EQ(view.Open(), Level::Benign);
  ASSERT_EQ(view.Next(), Level::Benign);
  DELETE(TLINE);
  EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  view.ClearRanges();
  ASSERT_EQ(view.Reset(), Level::Benign);
  EXPECT_EQ(codes(view), (Rows{"A1", "A2"}));
}

// A value that does not fit its field fails the row only where the field
// is read: on a file of 178 fields, the view reading a few of them never
// decodes the rest.
TEST_F(ViewManagerTest, AValueThatDoesNotFitMattersOnlyWhereItsFieldIsRead) {
  openNew(JCHEADER);
  for (ULONG id = 1; id <= 3; ++id) {
    CLEAR(JCHEADER);
    JCH.RecordID = id;
    JCH.JobID = "JOB" + std::to_string(id);
    JCH.UPB = static_cast<BYTE>(id);
    JCH.Classification = "class " + std::to_string(id);
    ADD(JCHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  otherProgram("UPDATE JCHEADER SET UPB = 256 WHERE RecordID = 2");
  struct Case {
    FieldsRead fields;
    std::vector<std::string> jobs;
  };
  for (const Case& c : {Case{{&JCH.JobID, &JCH.Classification}, {"JOB1", "JOB2", "JOB3"}},
                        Case{{&JCH.JobID, &JCH.UPB}, {"JOB1"}}}) {
    VIEWMANAGER view(JCHEADER);
    view.ReadFields(c.fields);
    ASSERT_EQ(view.Open(), Level::Benign);
    std::vector<std::string> jobs;
    while (view.Next() == Level::Benign) {
      jobs.push_back(JCH.JobID.str());
      EXPECT_EQ(JCH.RecordID, 0u);
    }
    EXPECT_EQ(jobs, c.jobs);
    if (c.jobs.size() == 3) continue;
    EXPECT_EQ(ERRORCODE(), ErrorCode::DriverError);
    EXPECT_NE(FILEERROR().find("of UPB "), std::string::npos) << FILEERROR();
  }
}

// Records equal in every component of an ascending key with duplicates
// (an activity log's date and time) come in the order they were added,
// not in the order of another key, reading either way, a page at a time
// whose end falls among them.
TEST_F(ViewManagerTest, EqualKeysComeInTheOrderTheRecordsWereAdded) {
  ULONG line = 9;
  for (const char* note : {"same", "earlier", "same", "same", "later", "same"}) {
    CLEAR(TLINE);
    TLI.OrderNo = 7;
    TLI.LineNo = line--;  // numbered down, so that the line number's key runs the other way
    TLI.Code = "C" + std::to_string(line + 1);
    TLI.Note = note;
    ADD(TLINE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  const Rows added = {"C8", "C5", "C9", "C7", "C6", "C4"};
  for (std::size_t readAhead : {0u, 2u}) {
    SCOPED_TRACE(readAhead);
    VIEWMANAGER view(TLINE);
    view.AddSortOrder(TLINERecord::KEYNOTE);
    view.AddRange("TLI:OrderNo", Value(7));
    view.SetReadAhead(readAhead);
    ASSERT_EQ(view.Open(), Level::Benign);
    EXPECT_EQ(codes(view), added);
    ASSERT_EQ(view.Rewind(), Level::Benign);
    EXPECT_EQ(codes(view, false), Rows(added.rbegin(), added.rend()));
  }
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
// row of each: the same rows in the same order. A view reading only the
// code (and the day it is ordered by) gives them too, and seeks from the
// rows it read.
TEST_F(NewestFirstView, TiesKeepRecordOrderReadingEitherWayAndPagingFromAnyRow) {
  const Rows order = expected();
  struct Case {
    bool byKey;
    int readAhead;
    bool inPart;
  };
  for (auto [byKey, readAhead, inPart] : {Case{false, 0, false}, Case{true, 0, false}, Case{false, 7, false},
                                          Case{true, 30, false}, Case{false, 0, true}, Case{true, 30, true},
                                          Case{false, 7, true}}) {
    SCOPED_TRACE(std::string(byKey ? "a descending key" : "a descending order term") + ", read ahead " +
                 std::to_string(readAhead) + (inPart ? ", the code alone read" : ""));
    VIEWMANAGER view(TLINE);
    view.SetReadAhead(static_cast<std::size_t>(readAhead));
    if (inPart) view.ReadFields({&TLI.Code});
    openNewestFirst(view, byKey);
    std::vector<TLINERecord> records;
    std::vector<std::int64_t> positions;
    Rows read;
    while (view.Next() == Level::Benign) {
      read.push_back(TLI.Code.str());
      records.push_back(TLI);
      positions.push_back(POSITION(TLINE));
      if (inPart && (TLI.LineNo != 0 || TLI.Day == 0)) ADD_FAILURE() << "a line read whole, or without its day";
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
