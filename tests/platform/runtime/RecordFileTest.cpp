#include "platform/runtime/RecordFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/WriteFailures.h"

namespace kv::testing {
namespace {

// A record with a key that many records share, and its number in the order
// added, which tells whether records of equal keys kept their order.
struct Numbered {
  std::int32_t key = 0;
  std::uint32_t number = 0;
  char filler[8] = {};
};

Numbered numbered(std::size_t n) {
  Numbered r;
  // Keys falling and rising in turn, with many alike.
  r.key = static_cast<std::int32_t>((n * 7919) % 13) - 6;
  r.number = static_cast<std::uint32_t>(n);
  r.filler[n % 8] = static_cast<char>('a' + n % 26);
  return r;
}

std::vector<Numbered> numberedRecords(std::size_t count) {
  std::vector<Numbered> records;
  for (std::size_t n = 0; n < count; ++n) records.push_back(numbered(n));
  return records;
}

void fill(RecordFile<Numbered>& list, std::size_t from, std::size_t to) {
  for (std::size_t n = from; n < to; ++n) list.push_back(numbered(n));
}

bool byKey(const Numbered& a, const Numbered& b) { return a.key < b.key; }

void expectRecords(const RecordFile<Numbered>& list, const std::vector<Numbered>& want, const std::string& what) {
  ASSERT_EQ(list.size(), want.size()) << what;
  std::size_t place = 0;
  for (const Numbered& got : list) {
    ASSERT_EQ(got.number, want[place].number) << what << " at " << place;
    ASSERT_EQ(got.key, want[place].key) << what << " at " << place;
    ASSERT_EQ(std::string(got.filler, 8), std::string(want[place].filler, 8)) << what << " at " << place;
    ++place;
  }
  EXPECT_EQ(place, want.size()) << what;
}

constexpr std::size_t Page = RecordFile<Numbered>::PageRecords;

// Records come back as added, read in order and by place in any order,
// from whole pages in the file, from the page still in memory and across
// the pages kept in memory.
TEST(RecordFileTest, RecordsComeBackAsAddedAcrossPages) {
  for (std::size_t count : {std::size_t{0}, std::size_t{1}, Page - 1, Page, 5 * Page + 3}) {
    RecordFile<Numbered> list("the test's records");
    fill(list, 0, count);
    std::string what = std::to_string(count) + " records";
    EXPECT_EQ(list.empty(), count == 0) << what;
    expectRecords(list, numberedRecords(count), what);
    // Back and forth over the pages: more pages than are kept in memory.
    for (std::size_t step = 0; step < 40 && count > 0; ++step) {
      std::size_t place = (step % 2 ? count - 1 - step * Page / 3 % count : step * Page / 2 % count);
      ASSERT_EQ(list[place].number, place) << what;
    }
    EXPECT_TRUE(list.writing()) << what;
  }
}

// A record added after pages were read is read too; a cleared list is
// empty and takes records again.
TEST(RecordFileTest, AddingAfterReadingAndClearing) {
  RecordFile<Numbered> list("the test's records");
  fill(list, 0, 2 * Page);
  EXPECT_EQ(list[2 * Page - 1].number, 2 * Page - 1);
  fill(list, 2 * Page, 3 * Page + 1);
  expectRecords(list, numberedRecords(3 * Page + 1), "added after reading");
  list.clear();
  EXPECT_TRUE(list.empty());
  list.assign(numberedRecords(Page + 2));
  expectRecords(list, numberedRecords(Page + 2), "assigned after clearing");
}

// The sort gives what std::stable_sort gives, both ways, for lists of no
// record, one, one run, several runs and an odd rest, and more runs than a
// merge takes at once (two passes and more).
TEST(RecordFileTest, SortIsTheStableSortForEverySize) {
  RecordFile<Numbered>::Sorting small{7, 3};
  struct Case {
    std::size_t count;
    RecordFile<Numbered>::Sorting sorting;
  };
  for (Case c : {Case{0, small}, Case{1, small}, Case{7, small}, Case{3 * 7 + 2, small}, Case{7 * 10 + 3, small},
                 Case{3 * Page + 5, {Page / 2, 4}}, Case{3 * Page + 5, {}}}) {
    for (bool ascending : {true, false}) {
      std::string what = std::to_string(c.count) + " records, runs of " + std::to_string(c.sorting.runRecords) +
                         (ascending ? " ascending" : " descending");
      RecordFile<Numbered> list("the test's records", c.sorting);
      fill(list, 0, c.count);
      std::vector<Numbered> want = numberedRecords(c.count);
      if (ascending) {
        std::stable_sort(want.begin(), want.end(), byKey);
        list.sort(byKey);
      } else {
        auto later = [](const Numbered& a, const Numbered& b) { return byKey(b, a); };
        std::stable_sort(want.begin(), want.end(), later);
        list.sort(later);
      }
      expectRecords(list, want, what);
      // A sorted list takes more records at its end.
      list.push_back(numbered(c.count));
      want.push_back(numbered(c.count));
      expectRecords(list, want, what + ", one added");
    }
  }
}

// What the sort is given to prepare each record with is in place before
// the records are compared, and stays in the sorted records.
TEST(RecordFileTest, SortPreparesEachRecordBeforeComparing) {
  for (std::size_t count : {std::size_t{5}, std::size_t{50}}) {
    RecordFile<Numbered> list("the test's records", {8, 2});
    fill(list, 0, count);
    list.sort(byKey, [](Numbered& r) { r.key = -static_cast<std::int32_t>(r.number); });
    ASSERT_EQ(list.size(), count);
    for (std::size_t place = 0; place < count; ++place) {
      EXPECT_EQ(list[place].number, count - 1 - place) << count;
      EXPECT_EQ(list[place].key, -static_cast<std::int32_t>(count - 1 - place)) << count;
    }
  }
}

// Files may grow no further than one byte while `act` runs.
template <class Act>
void withFilesThatTakeNothing(Act act) {
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 1;
  auto signalBefore = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  act();
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, signalBefore);
}

// A work file that stops taking records is told once; the records it
// took come back from it and the rest from memory, in their order, and a
// sort still sorts them all: none is lost.
TEST(RecordFileTest, AWorkFileThatStopsTakingRecordsIsToldAndLosesNone) {
  std::size_t count = 3 * Page + 7;
  std::size_t failuresBefore = WriteFailureCount();
  RecordFile<Numbered> list("the test's records", {Page / 2, 2});
  fill(list, 0, Page);
  withFilesThatTakeNothing([&] { fill(list, Page, count); });
  EXPECT_FALSE(list.writing());
  ASSERT_EQ(WriteFailureCount(), failuresBefore + 1);
  EXPECT_NE(WriteFailures().back().find("The work file of the test's records could not be written"), std::string::npos)
      << WriteFailures().back();
  expectRecords(list, numberedRecords(count), "after the failure");
  std::vector<Numbered> want = numberedRecords(count);
  std::stable_sort(want.begin(), want.end(), byKey);
  list.sort(byKey);
  expectRecords(list, want, "sorted after the failure");
  EXPECT_EQ(WriteFailureCount(), failuresBefore + 1) << "a failed file is not tried again";
}

// A sort whose new file cannot be written is told, and sorts in memory:
// the list is whole and in order.
TEST(RecordFileTest, ASortWhoseFileFailsIsToldAndSortsInMemory) {
  std::size_t count = 2 * Page + 9;
  std::size_t failuresBefore = WriteFailureCount();
  RecordFile<Numbered> list("the test's records", {Page / 3, 2});
  fill(list, 0, count);
  withFilesThatTakeNothing([&] { list.sort(byKey); });
  ASSERT_EQ(WriteFailureCount(), failuresBefore + 1);
  EXPECT_NE(WriteFailures().back().find("could not be written"), std::string::npos) << WriteFailures().back();
  std::vector<Numbered> want = numberedRecords(count);
  std::stable_sort(want.begin(), want.end(), byKey);
  expectRecords(list, want, "sorted in memory");
}

}  // namespace
}  // namespace kv::testing
