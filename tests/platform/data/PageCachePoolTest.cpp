// SQLite's page caches take their pages from one pool for the process, so
// that a connection opened after another closed reuses its pages.
#include "tests/platform/data/DataFixture.h"
#include "tests/platform/data/TestFiles.h"

#include <vector>

#include "platform/data/SqliteEngine.h"

namespace kv::testing {
namespace {

class PageCachePoolTest : public DataTest {
protected:
  // The current count and the highest since the last call, which it resets.
  static std::pair<sqlite3_int64, sqlite3_int64> status(int what) {
    sqlite3_int64 current = 0, highest = 0;
    sqlite3_status64(what, &current, &highest, 1);
    return {current, highest};
  }

  void writeAndReadOrders() {
    LOGOUT(5, TORDER);
    for (ULONG number = 1; number <= 3000; ++number) {
      CLEAR(TORDER);
      TOR.OrderNo = number;
      TOR.Customer = "Customer " + std::to_string(number);
      ADD(TORDER);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
    COMMIT();
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(TORDER);
    CloseIdleConnections();
    OPEN(TORDER);
    long read = 0;
    for (SET(TORDER); NEXT(TORDER), ERRORCODE() == 0;) ++read;
    EXPECT_EQ(read, 3000);
    CLOSE(TORDER);
    CloseIdleConnections();
  }
};

TEST_F(PageCachePoolTest, EveryPageOfTheCacheComesFromThePoolAndGoesBack) {
  KV_SQLITE_ONLY("the pool is of SQLite's page caches");
  openNew(TORDER);
  ASSERT_TRUE(PageCachePooled()) << "SQLite was started before the first connection";
  status(SQLITE_STATUS_PAGECACHE_USED);
  status(SQLITE_STATUS_PAGECACHE_OVERFLOW);
  writeAndReadOrders();
  auto [inUse, mostInUse] = status(SQLITE_STATUS_PAGECACHE_USED);
  EXPECT_EQ(inUse, 0) << "pages kept after every connection closed";
  EXPECT_GT(mostInUse, 10) << "the pages did not come from the pool";
  EXPECT_EQ(status(SQLITE_STATUS_PAGECACHE_OVERFLOW).second, 0) << "pages were allocated outside the pool";
}

// Two connections writing at once (two folders, or a program of its own on
// the SQLite API beside ours) each fill a full cache from the pool: were it
// short, SQLite would take every cache to be short of memory, and the
// second connection's writes would spill its pages at each new one.
TEST_F(PageCachePoolTest, TwoFullCachesFitInThePool) {
  KV_SQLITE_ONLY("the pool is of SQLite's page caches");
  openNew(TORDER);
  ASSERT_TRUE(PageCachePooled()) << "SQLite was started before the first connection";
  status(SQLITE_STATUS_PAGECACHE_OVERFLOW);
  std::vector<sqlite3*> connections;
  for (const char* name : {"first.db", "second.db"}) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / name).c_str(), &db), SQLITE_OK);
    connections.push_back(db);
    // Some 4 MB of rows, twice what a cache holds, in one transaction.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE t(x); BEGIN; "
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 16000) "
                           "INSERT INTO t SELECT randomblob(200) FROM n; COMMIT",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
  }
  EXPECT_GT(status(SQLITE_STATUS_PAGECACHE_USED).first, 800) << "the caches did not fill";
  EXPECT_EQ(status(SQLITE_STATUS_PAGECACHE_OVERFLOW).second, 0) << "pages were allocated outside the pool";
  for (sqlite3* db : connections) sqlite3_close(db);
}

}  // namespace
}  // namespace kv::testing
