// Scans: every matching record visited in key order, and a file that cannot
// be opened, listed or read ends the scan as failed, never as a file
// without records.
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/data/Connection.h"
#include "platform/data/Scan.h"
#include "platform/data/ScanMatchingFields.h"
#include "platform/data/SqlText.h"
#include "platform/runtime/Strings.h"
#include "platform/data/SqliteEngine.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/platform/data/TestFiles.h"

namespace kv::testing {
namespace {

class ScanTest : public DataTest {
protected:
  // Order 1 has lines 1 to 3, order 2 lines 1 and 2.
  void SetUp() override {
    DataTest::SetUp();
    openNew(TLINE);
    addLines();
  }

  static void addLines() {
    for (auto [order, lines] : {std::pair{1u, 3u}, {2u, 2u}}) {
      for (ULONG line = 1; line <= lines; ++line) {
        CLEAR(TLINE);
        TLI.OrderNo = order;
        TLI.LineNo = line;
        TLI.Code = std::to_string(order * 10 + line);
        ADD(TLINE);
        ASSERT_EQ(ERRORCODE(), 0) << ERROR();
      }
    }
  }

  // Lines 1 to `lines` of `order`, each with the code `codeOf` gives it.
  static void addNumberedLines(ULONG order, ULONG lines, const std::function<std::string(ULONG)>& codeOf) {
    for (ULONG n = 1; n <= lines; ++n) {
      CLEAR(TLINE);
      TLI.OrderNo = order;
      TLI.LineNo = n;
      TLI.Code = codeOf(n);
      ADD(TLINE);
    }
  }

  // The codes of lines 1 to `lines`, as `codeOf` gives them, less those `gone`.
  static std::vector<std::string> lineCodes(ULONG lines, const std::function<std::string(ULONG)>& codeOf,
                                            std::initializer_list<ULONG> gone) {
    std::vector<std::string> all;
    for (ULONG n = 1; n <= lines; ++n) {
      if (std::find(gone.begin(), gone.end(), n) == gone.end()) all.push_back(codeOf(n));
    }
    return all;
  }

  // Line `n` of `order` read into the buffer.
  static void findLine(ULONG order, ULONG n) {
    primeOrder(order);
    TLI.LineNo = n;
    GET(TLINE, TLINERecord::KEYLINE);
  }

  static void primeOrder(ULONG order) {
    CLEAR(TLINE);
    TLI.OrderNo = order;
  }

  std::vector<std::string> codes;
  void takeCode() { codes.push_back(std::string(TLI.Code.view().substr(0, 2))); }
};

TEST_F(ScanTest, VisitsTheMatchingRecordsInKeyOrderAndLeavesNoError) {
  primeOrder(1);
  ScanResult scan = ScanMatching(TLINERecord::KEYLINE, 1, [&] { takeCode(); });
  EXPECT_EQ(scan.end, ScanResult::End::AllRead);
  EXPECT_EQ(scan.visited, 3u);
  EXPECT_EQ(codes, (std::vector<std::string>{"11", "12", "13"}));
  EXPECT_EQ(ERRORCODE(), 0);
}

TEST_F(ScanTest, NoMatchingRecordIsAnEndNotAFailure) {
  primeOrder(7);
  ScanResult scan = ScanMatching(TLINERecord::KEYLINE, 1, [&] { takeCode(); });
  EXPECT_EQ(scan.end, ScanResult::End::AllRead);
  EXPECT_EQ(scan.visited, 0u);
}

TEST_F(ScanTest, StopsWhereTheVisitorSays) {
  primeOrder(1);
  ScanResult scan = ScanMatching(TLINERecord::KEYLINE, 1, [&] {
    takeCode();
    return codes.size() == 2 ? ScanStep::Stop : ScanStep::Next;
  });
  EXPECT_TRUE(scan.stopped());
  EXPECT_FALSE(scan.failed());
  EXPECT_EQ(scan.visited, 2u);
  EXPECT_EQ(codes, (std::vector<std::string>{"11", "12"}));
}

struct ReadFault {
  const char* name;
  std::size_t failAfter;  // records read before the read that fails; 0 is the listing
  int code;
};

void PrintTo(const ReadFault& f, std::ostream* os) { *os << f.name; }

class ScanReadFaults : public ScanTest, public ::testing::WithParamInterface<ReadFault> {};

// Whether the listing or a later read fails, the scan says so with the
// error, and the thread's error state still tells it.
TEST_P(ScanReadFaults, EndTheScanAsFailedWithTheError) {
  const ReadFault& fault = GetParam();
  if (fault.failAfter == 0) FailNext(TLINE, FileOperation::Read, fault.code, "11", "database disk image is malformed");
  primeOrder(1);
  ScanResult scan = ScanMatching(TLINERecord::KEYLINE, 1, [&] {
    takeCode();
    if (codes.size() == fault.failAfter) FailNext(TLINE, FileOperation::Read, fault.code);
  });
  EXPECT_TRUE(scan.failed());
  EXPECT_EQ(scan.visited, fault.failAfter);
  EXPECT_EQ(scan.error.code, fault.code);
  EXPECT_EQ(scan.error.file, &TLINE);
  EXPECT_EQ(ERRORCODE(), fault.code);
  EXPECT_EQ(ERRORFILE(), "TLine");
}

INSTANTIATE_TEST_SUITE_P(Reads, ScanReadFaults,
                         ::testing::Values(ReadFault{"Listing", 0, ErrorCode::DriverError},
                                           ReadFault{"SecondRecord", 1, ErrorCode::AccessDenied},
                                           ReadFault{"LastRecord", 2, ErrorCode::FileLocked}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScanTest, AFileThatIsNotOpenFailsAndIsNeverTakenForAnEmptyOne) {
  CLOSE(TLINE);
  primeOrder(1);
  ScanResult matching = ScanMatching(TLINERecord::KEYLINE, 1, [&] { takeCode(); });
  EXPECT_TRUE(matching.failed());
  EXPECT_EQ(matching.error.code, ErrorCode::FileNotOpen);
  ScanResult whole = ScanFile(TLINE, [&] { takeCode(); });
  EXPECT_TRUE(whole.failed());
  EXPECT_EQ(whole.error.code, ErrorCode::FileNotOpen);
  EXPECT_TRUE(codes.empty());
}

// A visitor whose own reading failed passes that failure on.
TEST_F(ScanTest, AFailureInsideTheVisitorFailsTheScanWithItsError) {
  openNew(TORDER);
  primeOrder(2);
  ScanResult scan = ScanMatching(TLINERecord::KEYLINE, 1, [&] {
    FailNext(TORDER, FileOperation::Read, ErrorCode::AccessDenied);
    ScanResult inner = ScanFile(TORDER, [] {});
    return inner.failed() ? ScanStep::Fail : ScanStep::Next;
  });
  EXPECT_TRUE(scan.failed());
  EXPECT_EQ(scan.visited, 1u);
  EXPECT_EQ(scan.error.code, ErrorCode::AccessDenied);
  EXPECT_EQ(scan.error.file, &TORDER);
}

// The visitor may delete the record it was handed; a record deleted after
// the scan listed it is passed over, not taken for a failed read.
TEST_F(ScanTest, RecordsDeletedOnTheWayArePassedOver) {
  primeOrder(1);
  ScanResult scan = ScanMatching(TLINERecord::KEYLINE, 1, [&] {
    takeCode();
    DELETE(TLINE);
    if (codes.size() == 1) {
      primeOrder(1);
      TLI.LineNo = 2;
      GET(TLINE, TLINERecord::KEYLINE);
      DELETE(TLINE);
    }
  });
  EXPECT_EQ(scan.end, ScanResult::End::AllRead);
  EXPECT_EQ(codes, (std::vector<std::string>{"11", "13"}));
  primeOrder(1);
  EXPECT_TRUE(PositionsMatching(TLINERecord::KEYLINE, 1, &TLI).empty());
}

TEST_F(ScanTest, AWholeFileIsReadInRecordOrderUntilAReadFails) {
  ScanResult all = ScanFile(TLINE, [&] { takeCode(); });
  EXPECT_EQ(all.end, ScanResult::End::AllRead);
  EXPECT_EQ(codes, (std::vector<std::string>{"11", "12", "13", "21", "22"}));
  EXPECT_EQ(ERRORCODE(), 0);

  codes.clear();
  ScanResult broken = ScanFile(TLINE, [&] {
    takeCode();
    if (codes.size() == 4) FailNext(TLINE, FileOperation::Read, ErrorCode::DriverError, "11", "malformed");
  });
  EXPECT_TRUE(broken.failed());
  EXPECT_EQ(broken.visited, 4u);
  EXPECT_EQ(broken.error.driverMessage, "malformed");
}

// Deleting what a scan reads, in one step: the same records go as a scan
// would visit, and no other.
TEST_F(ScanTest, DeleteMatchingDeletesWhatTheScanWouldVisit) {
  struct Case {
    const char* name;
    const Key* key;
    std::size_t components;
    ULONG order;
    const char* code;
    std::int64_t deleted;
  };
  const Case cases[] = {
      {"an order's lines", &TLINERecord::KEYLINE, 1, 1, "", 3},
      {"no line", &TLINERecord::KEYLINE, 1, 7, "", 0},
      {"one line by order and code", &TLINERecord::KEYORDERCODE, 2, 2, "21", 1},
      {"no component matched: every line", &TLINERecord::KEYLINE, 0, 7, "", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EMPTY(TLINE);
    addLines();
    auto prime = [&] {
      primeOrder(c.order);
      TLI.Code = c.code;
    };
    prime();
    ScanResult scan = ScanMatching(*c.key, c.components, [&] { takeCode(); });
    ASSERT_FALSE(scan.failed());
    std::vector<std::string> visited = codes;
    codes.clear();
    prime();
    EXPECT_EQ(DeleteMatching(*c.key, c.components), c.deleted);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    EXPECT_EQ(static_cast<std::int64_t>(visited.size()), c.deleted);
    EXPECT_EQ(RECORDS(TLINE), 5 - c.deleted);
    ASSERT_FALSE(ScanFile(TLINE, [&] { takeCode(); }).failed());
    for (const std::string& code : visited)
      EXPECT_EQ(std::count(codes.begin(), codes.end(), code), 0) << code << " is still there";
    codes.clear();
  }
}

// A delete that fails deletes nothing, and a file that is not open is an
// error, not a file without records.
TEST_F(ScanTest, DeleteMatchingThatFailsDeletesNothing) {
  primeOrder(1);
  FailNext(TLINE, FileOperation::Write, ErrorCode::AccessDenied);
  EXPECT_EQ(DeleteMatching(TLINERecord::KEYLINE, 1), 0);
  EXPECT_EQ(ERRORCODE(), ErrorCode::AccessDenied);
  EXPECT_EQ(RECORDS(TLINE), 5);
  CLOSE(TLINE);
  primeOrder(1);
  EXPECT_EQ(DeleteMatching(TLINERecord::KEYLINE, 1), 0);
  EXPECT_EQ(ERRORCODE(), ErrorCode::FileNotOpen);
}

// Deleting records by their positions, in one step: those listed go, a
// position without a record is passed over, and a failure deletes none.
TEST_F(ScanTest, DeletePositionsDeletesTheRecordsListed) {
  primeOrder(1);
  std::vector<std::int64_t> order1 = PositionsMatching(TLINERecord::KEYLINE, 1, TLINE.buffer());
  ASSERT_EQ(order1.size(), 3u);
  std::vector<std::int64_t> listed = {order1[0], order1[2], 999999};
  FailNext(TLINE, FileOperation::Write, ErrorCode::AccessDenied);
  EXPECT_EQ(DeletePositions(TLINE, listed), 0);
  EXPECT_EQ(ERRORCODE(), ErrorCode::AccessDenied);
  EXPECT_EQ(RECORDS(TLINE), 5);
  EXPECT_EQ(DeletePositions(TLINE, listed), 2);
  EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  ASSERT_FALSE(ScanFile(TLINE, [&] { takeCode(); }).failed());
  EXPECT_EQ(codes, (std::vector<std::string>{"12", "21", "22"}));
  EXPECT_EQ(DeletePositions(TLINE, {}), 0);
  EXPECT_EQ(ERRORCODE(), 0) << ERROR();
}

// Inside the thread's transaction a scan takes its records from its listing
// while nothing is written; whatever the visitor writes, it still sees each
// record as stored when its turn comes, as a scan outside one does.
class ScanInTransaction : public ScanTest {
protected:
  void SetUp() override {
    ScanTest::SetUp();
    begin();
  }
  static void begin() {
    LOGOUT(5, TLINE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // The details of SQLite's plan for `query`, one line each.
  std::string queryPlan(const std::string& query) const {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    std::string plan;
    sqlite3_open(DatabasePath(folder.string()).c_str(), &db);
    sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + query).c_str(), -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
      plan += reinterpret_cast<const char*>(sqlite3_column_text(statement, 3)) + std::string("\n");
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return plan;
  }
  std::vector<std::string> visitOrder1(const std::function<void()>& visitor) {
    primeOrder(1);
    ScanResult scan = ScanMatching(TLINERecord::KEYLINE, 1, [&] {
      takeCode();
      visitor();
    });
    EXPECT_EQ(scan.end, ScanResult::End::AllRead);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    return codes;
  }
};

TEST_F(ScanInTransaction, TheVisitorsWritesAreSeenByTheRecordsStillToCome) {
  struct Case {
    const char* name;
    std::function<void()> afterFirst;  // what the visitor writes after the first record
    std::vector<std::string> visited;
  };
  const Case cases[] = {
      {"nothing", [] {}, {"11", "12", "13"}},
      {"a later record changed",
       [] {
         primeOrder(1);
         TLI.LineNo = 3;
         GET(TLINE, TLINERecord::KEYLINE);
         TLI.Code = "99";
         PUT(TLINE);
       },
       {"11", "12", "99"}},
      {"a later record deleted",
       [] {
         primeOrder(1);
         TLI.LineNo = 2;
         GET(TLINE, TLINERecord::KEYLINE);
         DELETE(TLINE);
       },
       {"11", "13"}},
      {"a matching record added, which the listing did not hold",
       [] {
         primeOrder(1);
         TLI.LineNo = 4;
         TLI.Code = "14";
         ADD(TLINE);
       },
       {"11", "12", "13"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    codes.clear();
    EXPECT_EQ(visitOrder1([&] {
                if (codes.size() == 1) c.afterFirst();
                ASSERT_EQ(ERRORCODE(), 0) << ERROR();
              }),
              c.visited);
    ROLLBACK();
    begin();
  }
}

// A scan over more records than are read together reads them turn by turn;
// whatever the visitor writes, each record is still handed over as stored
// when its turn comes: saves of the records visited, and changes and
// deletes of records of this turn or of a later one, through the file or
// by emptying it.
TEST_F(ScanInTransaction, ManyRecordsAreHandedOverAsStoredWhenTheirTurnComes) {
  constexpr ULONG lines = 1300;
  auto line = [](ULONG n) { return "3-" + std::to_string(n); };
  auto linesLess = [&](std::initializer_list<ULONG> gone) { return lineCodes(lines, line, gone); };
  auto recode = [](ULONG n, const char* code) {
    findLine(3, n);
    TLI.Code = code;
    PUT(TLINE);
  };
  auto remove = [](ULONG n) {
    findLine(3, n);
    DELETE(TLINE);
  };
  struct Case {
    const char* name;
    std::function<void()> afterFirst;
    std::vector<std::string> visited;
    long long saved;  // records stored with the visitor's save at the end
  };
  std::vector<std::string> recoded = linesLess({});
  recoded[2] = "this turn";
  recoded[899] = "later turn";
  const Case cases[] = {
      {"each visited record saved", [] {}, linesLess({}), lines},
      {"a record of this turn and one of a later turn changed",
       [&] {
         recode(3, "this turn");
         recode(900, "later turn");
       },
       recoded, lines},
      {"records of this turn and of later turns deleted",
       [&] {
         remove(2);
         remove(700);
         remove(1300);
       },
       linesLess({2, 700, 1300}), lines - 3},
      {"the file emptied", [] { EMPTY(TLINE); }, {line(1)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EMPTY(TLINE);
    addNumberedLines(3, lines, line);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    std::vector<std::string> visited;
    primeOrder(3);
    ScanResult scan = ScanMatching(TLINERecord::KEYLINE, 1, [&] {
      visited.push_back(CLIP(TLI.Code.view()));
      TLI.Amount = Decimal(1);
      PUT(TLINE);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
      if (visited.size() == 1) c.afterFirst();
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    });
    EXPECT_EQ(scan.end, ScanResult::End::AllRead);
    EXPECT_EQ(visited, c.visited);
    Decimal saved;
    primeOrder(3);
    ASSERT_FALSE(ScanMatching(TLINERecord::KEYLINE, 1, [&] { saved = saved + Decimal(TLI.Amount); }).failed());
    EXPECT_EQ(saved, Decimal(c.saved));
    ROLLBACK();
    begin();
  }
}

// The record handed to the visitor is the current record: each one saved
// in turn keeps its save, which the next scan sees.
TEST_F(ScanInTransaction, MatchingNoComponentVisitsEveryRecordInKeyOrder) {
  primeOrder(7);
  ScanResult scan = ScanMatching(TLINERecord::KEYLINE, 0, [&] { takeCode(); });
  EXPECT_EQ(scan.end, ScanResult::End::AllRead);
  EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(codes, (std::vector<std::string>{"11", "12", "13", "21", "22"}));
}

TEST_F(ScanInTransaction, TheVisitedRecordIsTheOneSaved) {
  visitOrder1([] {
    TLI.Amount = Decimal(5);
    PUT(TLINE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  });
  Decimal total;
  codes.clear();
  visitOrder1([&] { total = total + Decimal(TLI.Amount); });
  EXPECT_EQ(total, Decimal(15));
}

// A read that fails, at the listing or at any record, ends the scan there
// with its error, as outside a transaction.
TEST_F(ScanInTransaction, AFailedReadEndsTheScan) {
  for (std::size_t failAfter : {0u, 1u, 2u}) {
    SCOPED_TRACE(failAfter);
    codes.clear();
    if (failAfter == 0) FailNext(TLINE, FileOperation::Read, ErrorCode::FileLocked);
    primeOrder(1);
    ScanResult scan = ScanMatching(TLINERecord::KEYLINE, 1, [&] {
      takeCode();
      if (codes.size() == failAfter) FailNext(TLINE, FileOperation::Read, ErrorCode::AccessDenied);
    });
    EXPECT_TRUE(scan.failed());
    EXPECT_EQ(scan.visited, failAfter);
    EXPECT_EQ(scan.error.code, failAfter == 0 ? ErrorCode::FileLocked : ErrorCode::AccessDenied);
    ClearFaults();
  }
}

// A stored value that does not fit its field fails the scan at its record,
// after the records before it were visited.
TEST_F(ScanInTransaction, AValueThatDoesNotFitFailsAtItsRecord) {
  ROLLBACK();
  otherProgram("UPDATE TLINE SET Day = 99999999999 WHERE OrderNo = 1 AND LineNo = 2");
  begin();
  primeOrder(1);
  ScanResult scan = ScanMatching(TLINERecord::KEYLINE, 1, [&] { takeCode(); });
  EXPECT_TRUE(scan.failed());
  EXPECT_EQ(scan.visited, 1u);
  EXPECT_EQ(codes, std::vector<std::string>{"11"});
  EXPECT_EQ(scan.error.code, ErrorCode::DriverError);
}

// A scan of listed fields hands each record over with those fields as
// stored and the others cleared, inside a transaction or not, turn by turn
// over many records, and for a record written during the scan, which is
// read again. A member that is not a field reads the records whole.
TEST_F(ScanTest, AFieldsScanReadsTheListedFieldsAndClearsTheRest) {
  struct Case {
    const char* name;
    bool inTransaction;
    ULONG lines;
    bool wholeRecords;  // the list names a member that is not a field
  };
  const Case cases[] = {
      {"outside a transaction", false, 3, false},
      {"in a transaction", true, 3, false},
      {"in a transaction, over many turns", true, 1300, false},
      {"a member that is not a field", true, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EMPTY(TLINE);
    for (ULONG n = 1; n <= c.lines; ++n) {
      CLEAR(TLINE);
      TLI.OrderNo = 5;
      TLI.LineNo = n;
      TLI.Code = std::to_string(n);
      TLI.Day = 80000;
      TLI.Amount = Decimal(static_cast<long long>(n));
      TLI.Note = "stored note";
      ADD(TLINE);
    }
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    if (c.inTransaction) {
      LOGOUT(5, TLINE);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
    FieldsRead fields{&TLI.OrderNo, &TLI.LineNo, &TLI.Code, &TLI.Amount};
    if (c.wholeRecords) fields.push_back(reinterpret_cast<const unsigned char*>(&TLI.Note) + 1);
    ULONG visited = 0;
    bool allAsStored = true;
    primeOrder(5);
    ScanResult scan = ScanMatchingFields(TLINERecord::KEYLINE, 1, fields, [&] {
      ++visited;
      std::string code = visited == c.lines && c.lines > 1 ? "changed" : std::to_string(visited);
      bool listedAsStored = TLI.LineNo == visited && CLIP(TLI.Code.view()) == code &&
                            Decimal(TLI.Amount) == Decimal(static_cast<long long>(visited));
      bool restAsExpected = c.wholeRecords ? CLIP(TLI.Note.view()) == "stored note" && TLI.Day == 80000
                                           : CLIP(TLI.Note.view()).empty() && TLI.Day == 0;
      allAsStored = allAsStored && listedAsStored && restAsExpected;
      if (visited == 1 && c.lines > 1) {
        // The last record written during the scan is read again.
        primeOrder(5);
        TLI.LineNo = c.lines;
        GET(TLINE, TLINERecord::KEYLINE);
        TLI.Code = "changed";
        PUT(TLINE);
        ASSERT_EQ(ERRORCODE(), 0) << ERROR();
      }
    });
    EXPECT_EQ(scan.end, ScanResult::End::AllRead);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    EXPECT_EQ(visited, c.lines);
    EXPECT_TRUE(allAsStored);
    if (c.inTransaction) ROLLBACK();
  }
}

// Inside a transaction a scan of listed fields ends as the whole scan does:
// a failed listing or read, or a listed value that does not fit its field,
// fails it at its record with its error; records deleted on the way, or a
// file emptied, are passed over.
TEST_F(ScanInTransaction, AFieldsScanEndsAndPassesOverAsTheWholeScanDoes) {
  struct Case {
    const char* name;
    std::function<void()> before;      // before the scan
    std::function<void()> afterFirst;  // what the visitor does after the first record
    ScanResult::End end;
    std::vector<std::string> visited;
    int error;
  };
  auto setDay = [this](ULONG line, long long day) {
    ROLLBACK();
    otherProgram("UPDATE TLINE SET Day = " + std::to_string(day) + " WHERE OrderNo = 1 AND LineNo = " +
                 std::to_string(line));
    begin();
  };
  const Case cases[] = {
      {"the listing fails", [] { FailNext(TLINE, FileOperation::Read, ErrorCode::FileLocked); }, [] {},
       ScanResult::End::Failed, {}, ErrorCode::FileLocked},
      {"the second record's read fails", [] {},
       [] { FailNext(TLINE, FileOperation::Read, ErrorCode::AccessDenied); }, ScanResult::End::Failed, {"11"},
       ErrorCode::AccessDenied},
      {"a listed value does not fit", [&] { setDay(2, 99999999999); }, [] {}, ScanResult::End::Failed, {"11"},
       ErrorCode::DriverError},
      {"a later record deleted",
       [] {},
       [] {
         primeOrder(1);
         TLI.LineNo = 2;
         GET(TLINE, TLINERecord::KEYLINE);
         DELETE(TLINE);
       },
       ScanResult::End::AllRead, {"11", "13"}, ErrorCode::NoError},
      {"the file emptied", [] {}, [] { EMPTY(TLINE); }, ScanResult::End::AllRead, {"11"}, ErrorCode::NoError},
  };
  const FieldsRead fields{&TLI.OrderNo, &TLI.LineNo, &TLI.Code, &TLI.Day};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    codes.clear();
    c.before();
    primeOrder(1);
    ScanResult scan = ScanMatchingFields(TLINERecord::KEYLINE, 1, fields, [&] {
      takeCode();
      if (codes.size() == 1) c.afterFirst();
    });
    EXPECT_EQ(scan.end, c.end);
    EXPECT_EQ(codes, c.visited);
    EXPECT_EQ(scan.error.code, c.error);
    ClearFaults();
    setDay(2, 0);
  }
}

// A listing that SQLite sorts after reading the rows (here its key has lost
// its index) reads every record's fields before the first comes out: each
// record is still handed its own, and a value that does not fit fails its
// own record, not the one read after it. Line 11 is stored first and comes
// last in the key's order (newest day first).
TEST_F(ScanInTransaction, AFieldsScanThatSQLiteSortsHandsEachRecordItsOwnFields) {
  KV_SQLITE_ONLY("the sort is SQLite's plan of a listing that hands its rows to kv_hold_row");
  struct Case {
    const char* name;
    long long day11;
    ScanResult::End end;
    std::vector<std::string> visited;
    int error;
  };
  const Case cases[] = {
      {"every value fits", 80001, ScanResult::End::AllRead, {"12 80005", "21 80004", "13 80003", "22 80002", "11 80001"},
       ErrorCode::NoError},
      {"the first stored does not fit", -99999999999, ScanResult::End::Failed,
       {"12 80005", "21 80004", "13 80003", "22 80002"}, ErrorCode::DriverError},
  };
  ROLLBACK();
  otherProgram("DROP INDEX " + QuoteIdentifier(sql::indexName(TLINE, TLINERecord::KEYDAYDESC.index)));
  std::string plan =
      queryPlan(sql::positionsByLeadingComponents(SqliteDialect(), TLINE, TLINERecord::KEYDAYDESC.index, 0));
  ASSERT_NE(plan.find("TEMP B-TREE"), std::string::npos) << plan;
  const FieldsRead fields{&TLI.Code, &TLI.Day};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    otherProgram("UPDATE TLINE SET Day = CASE OrderNo * 10 + LineNo WHEN 11 THEN " + std::to_string(c.day11) +
                 " WHEN 12 THEN 80005 WHEN 13 THEN 80003 WHEN 21 THEN 80004 ELSE 80002 END");
    begin();
    std::vector<std::string> visited;
    CLEAR(TLINE);
    ScanResult scan = ScanMatchingFields(TLINERecord::KEYDAYDESC, 0, fields, [&] {
      visited.push_back(std::string(TLI.Code.view().substr(0, 2)) + " " + std::to_string(TLI.Day));
    });
    EXPECT_EQ(scan.end, c.end);
    EXPECT_EQ(visited, c.visited);
    EXPECT_EQ(scan.error.code, c.error);
    ROLLBACK();
  }
}

// Each record a fields scan holds comes with the fields not listed as
// CLEAR leaves them and its own listed ones, whatever the visitor did to
// the buffer with the record before; a second scan of the same fields, and
// one that reads a record whole on the way, the same.
TEST_F(ScanInTransaction, EachHeldRecordComesWithoutWhatTheVisitorChanged) {
  primeOrder(2);
  TLI.LineNo = 1;
  GET(TLINE, TLINERecord::KEYLINE);
  TLI.Note = "stored note";
  TLI.Day = 80000;
  PUT(TLINE);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  const FieldsRead fields{&TLI.OrderNo, &TLI.LineNo, &TLI.Code};
  for (bool readWholeOnTheWay : {false, false, true}) {
    SCOPED_TRACE(readWholeOnTheWay);
    std::vector<std::string> visited;
    primeOrder(1);
    ScanResult scan = ScanMatchingFields(TLINERecord::KEYLINE, 1, fields, [&] {
      visited.push_back(std::to_string(TLI.LineNo) + " " + std::string(TLI.Code.view().substr(0, 2)) + " [" +
                        CLIP(TLI.Note.view()) + "] " + std::to_string(TLI.Day));
      TLI.Code = "zz";
      TLI.Note = "changed by the visitor";
      TLI.Day = 5;
      if (readWholeOnTheWay && visited.size() == 2) {
        primeOrder(2);
        TLI.LineNo = 1;
        GET(TLINE, TLINERecord::KEYLINE);
        ASSERT_EQ(ERRORCODE(), 0) << ERROR();
      }
    });
    EXPECT_EQ(scan.end, ScanResult::End::AllRead);
    EXPECT_EQ(visited, (std::vector<std::string>{"1 11 [] 0", "2 12 [] 0", "3 13 [] 0"}));
  }
}

// A fields scan of many records lists them a few at a time, yet it visits
// what was stored when it began, whatever a visit early or late in the scan
// does: a later record changed or deleted is handed over as it now is or
// passed over, a record added is not visited, a scan of the same fields
// made by the visit lists its own records, and the transaction may end.
TEST_F(ScanInTransaction, AFieldsScanOfManyRecordsVisitsWhatWasStoredWhenItBegan) {
  constexpr ULONG lines = 300;
  const FieldsRead fields{&TLI.OrderNo, &TLI.LineNo, &TLI.Code};
  auto line = [](ULONG n) { return "4-" + std::to_string(n); };
  auto linesLess = [&](std::initializer_list<ULONG> gone) { return lineCodes(lines, line, gone); };
  std::vector<std::string> inner;
  struct Case {
    const char* name;
    std::function<void()> action;
    std::vector<std::string> visited;
  };
  std::vector<std::string> recoded = linesLess({});
  recoded[249] = "changed";
  const Case cases[] = {
      {"nothing", [] {}, linesLess({})},
      {"a later record changed",
       [&] {
         findLine(4, 250);
         TLI.Code = "changed";
         PUT(TLINE);
       },
       recoded},
      {"later records deleted",
       [&] {
         findLine(4, 200);
         DELETE(TLINE);
         findLine(4, 300);
         DELETE(TLINE);
       },
       linesLess({200, 300})},
      {"a matching record added",
       [&] {
         CLEAR(TLINE);
         TLI.OrderNo = 4;
         TLI.LineNo = lines + 1;
         TLI.Code = "added";
         ADD(TLINE);
       },
       linesLess({})},
      {"the same scan of another order",
       [&] {
         primeOrder(2);
         EXPECT_FALSE(ScanMatchingFields(TLINERecord::KEYLINE, 1, fields, [&] {
                        inner.push_back(CLIP(TLI.Code.view()));
                      }).failed());
       },
       linesLess({})},
      {"the transaction committed",
       [&] {
         COMMIT();
         findLine(4, 250);
         TLI.Code = "changed";
         PUT(TLINE);
       },
       recoded},
  };
  for (ULONG visit : {1u, 150u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at visit " + std::to_string(visit));
      if (!InTransaction()) begin();
      DeleteMatching(TLINERecord::KEYLINE, 0);
      addLines();
      addNumberedLines(4, lines, line);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
      inner.clear();
      std::vector<std::string> visited;
      primeOrder(4);
      ScanResult scan = ScanMatchingFields(TLINERecord::KEYLINE, 1, fields, [&] {
        visited.push_back(CLIP(TLI.Code.view()));
        if (visited.size() == visit) c.action();
        ASSERT_EQ(ERRORCODE(), 0) << ERROR();
      });
      EXPECT_EQ(scan.end, ScanResult::End::AllRead);
      EXPECT_EQ(visited, c.visited);
      if (std::string(c.name) == "the same scan of another order") {
        EXPECT_EQ(inner, (std::vector<std::string>{"21", "22"}));
      }
    }
  }
}

// A visit may scan the same file the same way: each scan lists its own
// records, twice over, so the listing kept for the next scan is never
// read half-way.
TEST_F(ScanInTransaction, AFieldsScanInsideAVisitListsItsOwnRecords) {
  const FieldsRead fields{&TLI.OrderNo, &TLI.LineNo, &TLI.Code};
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::string> outer, inner;
    primeOrder(1);
    ScanResult scan = ScanMatchingFields(TLINERecord::KEYLINE, 1, fields, [&] {
      outer.push_back(std::string(TLI.Code.view().substr(0, 2)));
      if (outer.size() != 2) return;
      primeOrder(2);
      ScanResult nested = ScanMatchingFields(TLINERecord::KEYLINE, 1, fields,
                                             [&] { inner.push_back(std::string(TLI.Code.view().substr(0, 2))); });
      EXPECT_EQ(nested.end, ScanResult::End::AllRead);
    });
    EXPECT_EQ(scan.end, ScanResult::End::AllRead);
    EXPECT_EQ(outer, (std::vector<std::string>{"11", "12", "13"}));
    EXPECT_EQ(inner, (std::vector<std::string>{"21", "22"}));
  }
}

// A fields scan of a key that holds text, over more records than any turn
// or block of the data layer takes at a time, visits exactly the records
// stored under the key's value when it began, each once and in key order,
// whatever its visits write: the buffer's key value (which each record
// visited fills anew), the visited record moved out of the key, a matching
// record added. The neighbours of the value on either side stay out.
TEST_F(ScanInTransaction, AFieldsScanOfATextKeyVisitsWhatWasStoredWhenItBeganPastEveryTurn) {
  const FieldsRead fields{&TLI.OrderNo, &TLI.LineNo, &TLI.Code};
  ULONG added = 0;
  struct Case {
    const char* name;
    std::function<void()> visit;
  };
  const Case cases[] = {
      {"nothing written", [] {}},
      {"the buffer's key value changed", [] { TLI.Note = "other"; }},
      {"the visited record moved out of the key",
       [] {
         GET(TLINE, POSITION(TLINE));
         TLI.Note = "moved";
         PUT(TLINE);
       }},
      {"a matching record added",
       [&] {
         CLEAR(TLINE);
         TLI.OrderNo = 9;
         TLI.LineNo = ++added;
         TLI.Code = "9-" + std::to_string(added);
         TLI.Note = "many";
         ADD(TLINE);
       }},
  };
  auto line = [](ULONG n) { return "5-" + std::to_string(n); };
  for (ULONG lines : {65u, 1000u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(lines) + " records");
      for (auto [order, note] : {std::pair{4u, "manx"}, {5u, "many"}, {6u, "manz"}}) {
        for (ULONG n = 1; n <= (order == 5 ? lines : 3); ++n) {
          CLEAR(TLINE);
          TLI.OrderNo = order;
          TLI.LineNo = n;
          TLI.Code = std::to_string(order) + "-" + std::to_string(n);
          TLI.Note = note;
          ADD(TLINE);
        }
      }
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
      std::vector<std::string> visited;
      CLEAR(TLINE);
      TLI.Note = "many";
      ScanResult scan = ScanMatchingFields(TLINERecord::KEYNOTE, 1, fields, [&] {
        visited.push_back(CLIP(TLI.Code.view()));
        c.visit();
        ASSERT_EQ(ERRORCODE(), 0) << ERROR();
      });
      EXPECT_EQ(scan.end, ScanResult::End::AllRead);
      EXPECT_EQ(visited, lineCodes(lines, line, {}));
      ROLLBACK();
      begin();
    }
  }
}

}  // namespace
}  // namespace kv::testing
