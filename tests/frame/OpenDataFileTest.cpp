// Every road of OpenDataFile: recovery, creation, key rebuild, a file that
// does not match its declaration and a damaged database, through injected
// faults and real files.
#include <sqlite3.h>

#include <fstream>
#include <optional>

#include "frame/OpenDataFile.h"
#include "platform/data/Halt.h"
#include "platform/dictionary/ARCUST.h"
#include "tests/platform/data/DataFixture.h"

namespace kv::testing {
namespace {

// One failure to inject into the next matching operation on ARCUST. The codes come back in the
// expected texts: 2 is File Not Found, 5 Access Denied, 32 File Is Already Locked.
struct Fault {
  FileOperation operation;
  int code;
};

enum class Start { Missing, Created, WrongColumnType, NotADatabase };

// One row of the table: the state on disk, the injected faults, the arguments of the call and what
// must follow. A row with a halt text must end the application, and a row without one must leave
// the file open with error code 0.
struct Road {
  const char* name;
  Start start;
  std::vector<Fault> faults;
  BYTE create;
  // With 1 a missing file is reported as an access error even when create is 1, so this flag is
  // decided before creation.
  BYTE missingIsError;
  // Buttons handed to the message boxes in order. The rows that reach the question about
  // rebuilding the key supply one.
  std::deque<int> answers;
  std::vector<std::string> captions;  // the messages shown, in order
  const char* lastText;               // the text of the last message, or nullptr
  const char* halt;                   // the application ends with this, or nullptr (the file is open)
};

// Faults on the same operation are used up one per attempt. LockedOnce fails its first open with
// 32 and succeeds on the retry without a message, while LockedTwice fails both and ends. In
// CreatedFileDoesNotOpen the 2 makes the first open look like a missing file, and the 5 then hits
// the open that follows creation.
const Road roads[] = {
    {"LockedOnceRecoversSilently", Start::Created, {{FileOperation::Open, 32}}, 1, 0, {}, {}, nullptr, nullptr},
    {"LockedTwiceEndsWithDiskError",
     Start::Created,
     {{FileOperation::Open, 32}, {FileOperation::Open, 32}},
     1,
     0,
     {},
     {"File Access Error"},
     "File (ARCust) could not be opened.  Error: File Is Already Locked (32).",
     "Disk Error"},
    {"MissingIsCreated", Start::Missing, {}, 1, 0, {}, {}, nullptr, nullptr},
    {"MissingMayNotBeCreated",
     Start::Missing,
     {},
     0,
     0,
     {},
     {"File Creation Error"},
     "Error: (File Not Found (2)) creating ARCust.  Press OK to end this application.",
     "File Creation Error!"},
    {"MissingIsAnError",
     Start::Missing,
     {},
     1,
     1,
     {},
     {"File Access Error"},
     "File (ARCust) could not be opened.  Error: File Not Found (2).",
     "Disk Error"},
    {"CreationFails",
     Start::Missing,
     {{FileOperation::Create, 5}},
     1,
     0,
     {},
     {"File Creation Error"},
     "Error: (Access Denied (5)) creating ARCust.  Press OK to end this application.",
     "File Creation Error!"},
    {"CreatedFileDoesNotOpen",
     Start::Missing,
     {{FileOperation::Open, 2}, {FileOperation::Open, 5}},
     1,
     0,
     {},
     {"File Creation Error"},
     "Error: (Access Denied (5)) opening created file:ARCust.  Press OK to end this application.",
     "File Creation Error!"},
    {"DamagedKeysRebuilt", Start::Created, {{FileOperation::Open, 46}}, 1, 0, {Button::YES}, {"Invalid Key"},
     "ARCust key file is invalid.  Do you want to rebuild the key?", nullptr},
    {"DamagedKeysNotRebuilt", Start::Created, {{FileOperation::Open, 46}}, 1, 0, {Button::NO}, {"Invalid Key"},
     "ARCust key file is invalid.  Do you want to rebuild the key?", "Invalid Key!"},
    {"RebuildFails",
     Start::Created,
     {{FileOperation::Open, 46}, {FileOperation::Build, 5}},
     1,
     0,
     {Button::YES},
     {"Invalid Key", "Key Rebuild Error"},
     "Error: (Access Denied (5)) repairing key for ARCust.  Press OK to end this application.",
     "Error Rebuilding Key!"},
    {"StillFailingAfterRebuild",
     Start::Created,
     {{FileOperation::Open, 46}, {FileOperation::Open, 5}},
     1,
     0,
     {Button::YES},
     {"Invalid Key", "File Access Error"},
     "File (ARCust) could not be opened.  Error: Access Denied (5).",
     "Disk Error"},
    {"TableDoesNotMatchItsDeclaration",
     Start::WrongColumnType,
     {},
     1,
     0,
     {},
     {"Invalid File"},
     "Error: (Invalid Record Declaration (47)) accessing ARCust.  Press OK to end this application.",
     "Invalid File!"},
    {"DatabaseThatIsNotOne",
     Start::NotADatabase,
     {},
     1,
     0,
     {},
     {"File Access Error"},
     "File (ARCust) could not be opened.  Error: file is not a database (26).",
     "Disk Error"},
    {"AccessDenied",
     Start::Created,
     {{FileOperation::Open, 5}},
     1,
     0,
     {},
     {"File Access Error"},
     "File (ARCust) could not be opened.  Error: Access Denied (5).",
     "Disk Error"},
};

class OpenDataFileTest : public DataTest, public ::testing::WithParamInterface<Road> {
protected:
  void prepare(Start start) {
    std::string path = DatabasePath(folder.string());
    switch (start) {
      case Start::Missing: break;
      case Start::Created:
        CREATE(ARCUST);
        ASSERT_EQ(ERRORCODE(), 0);
        break;
      // The table is made through SQLite directly, with two text columns, so that the later open
      // finds a layout that differs from the declaration and reports 47. The braces keep db out of
      // the scope of the next case label.
      case Start::WrongColumnType: {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE ARCUST (CustomerID TEXT, CustomerName TEXT)", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        break;
      }
      case Start::NotADatabase: {
        // These bytes lack the header of an SQLite database, so SQLite answers 26, SQLITE_NOTADB.
        // The stream is a temporary and closes at the end of the statement, which puts the bytes
        // on disk before the open under test.
        std::ofstream(path) << std::string(4096, 'Z');
        break;
      }
    }
  }
};

TEST_P(OpenDataFileTest, Road) {
  const Road& road = GetParam();
  prepare(road.start);
  CloseIdleConnections();
  // Queued after prepare, because its CREATE could otherwise use up a fault meant for
  // OpenDataFile. The order within a row matters, as in 2 followed by 5.
  for (const Fault& f : road.faults) FailNext(ARCUST, f.operation, f.code);
  messages.answers = road.answers;

  // Stays empty when the call returns normally, which keeps "did not end" apart from an end with
  // some text.
  std::optional<std::string> halt;
  try {
    OpenDataFile(ARCUST, road.create, road.missingIsError, 0, 1);
  } catch (const ApplicationHalt& h) {
    halt = h.text();
    EXPECT_NE(h.exitStatus(), 0);
  }
  std::vector<std::string> captions;
  for (const MessageRequest& m : messages.shown) captions.push_back(m.caption);
  // Comparing the whole list also catches an extra message, a missing one or a wrong order. For
  // the silent rows it proves that nothing was shown.
  EXPECT_EQ(captions, road.captions);
  if (road.lastText) {
    // Must be fatal, since back() on an empty container is undefined.
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, road.lastText);
  }
  if (road.halt) {
    EXPECT_EQ(halt, std::optional<std::string>(road.halt));
  } else {
    // The streamed text is evaluated when the expectation fails, which is when halt holds a value,
    // so the dereference is valid.
    EXPECT_FALSE(halt) << *halt;
    EXPECT_TRUE(IsOpen(ARCUST));
    // The code must be 0 even on roads where an earlier attempt failed, such as a lock or a
    // rebuilt key.
    EXPECT_EQ(ERRORCODE(), 0);
  }
}

// The row name becomes part of the test name, so it must be unique and consist of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(EveryRoad, OpenDataFileTest, ::testing::ValuesIn(roads),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

class OpenDataFileAgainTest : public DataTest {};

// The error code is not reset to 0 on this road, so a caller cannot take a nonzero ERRORCODE alone
// as failure. A halt would escape the test body and fail it.
TEST_F(OpenDataFileAgainTest, FileAlreadyOpenCountsAsSuccess) {
  openNew(ARCUST);
  OpenDataFile(ARCUST, 1, 0, 0, 1);
  EXPECT_EQ(ERRORCODE(), ErrorCode::FileAlreadyOpen);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(IsOpen(ARCUST));
}

}  // namespace
}  // namespace kv::testing
