// A list of fixed-size records kept in a work file rather than in memory,
// for the runs whose rows grow with the company (a report of a million
// lines): memory stays the same however many records there are.
//
// Records are added at the end, counted, and read by their place through a
// few pages kept in memory; a sort puts them in order with bounded memory
// (runs of about 2 MB of records sorted in memory, then merged up to 128 at
// a time into a new file), keeping the order of records it cannot tell
// apart, as std::stable_sort does.
//
// Nothing is lost when the work file fails: the failure is told (WorkFile),
// the records the file took are read from it and every later one is kept
// in memory. A sort whose new file fails sorts in memory instead and leaves
// the list whole; a list is replaced by its sorted copy only once that copy
// is complete.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <numeric>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/WorkFile.h"

namespace kv {

template <class T>
class RecordFile {
  static_assert(std::is_trivially_copyable_v<T>, "a record is kept as its bytes");

public:
  // About 64 KB of records are written and read at a time.
  static constexpr std::size_t PageRecords = std::max<std::size_t>(1, 65536 / sizeof(T));

  // How a sort works: how many records it sorts in memory at once (about
  // 2 MB of them), and how many sorted runs it merges at once (reading
  // 16 KB of each at a time).
  struct Sorting {
    std::size_t runRecords = std::max<std::size_t>(1024, (std::size_t{2} << 20) / sizeof(T));
    std::size_t mergeWays = 128;
  };

  // `holds` names the records for the messages ("the aging view's rows").
  explicit RecordFile(std::string holds, Sorting sorting = {})
      : holds_(std::move(holds)), runRecords_(std::max<std::size_t>(1, sorting.runRecords)),
        mergeWays_(std::max<std::size_t>(2, sorting.mergeWays)) {}

  std::size_t size() const { return onFile_ + tail_.size(); }
  bool empty() const { return size() == 0; }
  // Whether records still go to the work file (false once it failed).
  bool writing() const { return !file_ || file_->writable(); }

  void push_back(const T& record) {
    tail_.push_back(record);
    if (tail_.size() >= PageRecords && writing()) writeTail();
  }

  // The record at `place`; a blank record when the work file could not be
  // read (told).
  T operator[](std::size_t place) const {
    if (place >= onFile_) return tail_[place - onFile_];
    const Page& page = pageOf(place / PageRecords);
    return place - page.first < page.records.size() ? page.records[place - page.first] : T{};
  }

  // No records, and no work file.
  void clear() {
    file_.reset();
    onFile_ = 0;
    tail_.clear();
    tail_.shrink_to_fit();
    forgetPages();
  }

  void assign(const std::vector<T>& records) {
    clear();
    for (const T& record : records) push_back(record);
  }

  // Puts the records in the order of `less`; records it cannot tell apart
  // keep their order. `prepare` is given each record as the sort reads it,
  // before it is compared (to fill in what the order needs).
  template <class Less>
  void sort(Less less) {
    sort(less, [](T&) {});
  }
  template <class Less, class Prepare>
  void sort(Less less, Prepare prepare) {
    if (size() > runRecords_ && writing() && sortThroughFiles(less, prepare)) return;
    sortInMemory(less, prepare);
  }

  // Reads the records in their order.
  class const_iterator {
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = T;
    const_iterator(const RecordFile* list, std::size_t place) : list_(list), place_(place) {}
    T operator*() const { return (*list_)[place_]; }
    const_iterator& operator++() {
      ++place_;
      return *this;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.place_ == b.place_; }

  private:
    const RecordFile* list_;
    std::size_t place_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

private:
  struct Page {
    std::size_t number = SIZE_MAX;  // which page; SIZE_MAX none
    std::size_t first = 0;          // the place of its first record
    std::vector<T> records;
  };
  static constexpr std::size_t PagesKept = 4;

  static std::uint64_t byteOf(std::size_t place) { return static_cast<std::uint64_t>(place) * sizeof(T); }

  // The records in memory go to the end of the file, made when first
  // needed; after a failure they stay in memory.
  void writeTail() {
    if (!file_) file_ = std::make_unique<WorkFile>(holds_);
    if (!file_->write(byteOf(onFile_), tail_.data(), tail_.size() * sizeof(T))) return;
    onFile_ += tail_.size();
    tail_.clear();
    forgetPages();
  }

  void forgetPages() const {
    for (Page& page : pages_) page.number = SIZE_MAX;
  }

  const Page& pageOf(std::size_t number) const {
    for (const Page& page : pages_) {
      if (page.number == number) return page;
    }
    Page& page = pages_[nextPage_];
    nextPage_ = (nextPage_ + 1) % PagesKept;
    page.number = number;
    page.first = number * PageRecords;
    page.records.resize(std::min(PageRecords, onFile_ - page.first));
    if (!readFromFile(*file_, page.first, page.records.size(), page.records.data())) page.records.clear();
    return page;
  }

  static bool readFromFile(WorkFile& file, std::size_t first, std::size_t count, T* into) {
    return count == 0 || file.read(byteOf(first), into, count * sizeof(T));
  }

  // `count` records from `first`, from the file and from memory.
  bool readRecords(std::size_t first, std::size_t count, T* into) const {
    std::size_t fromFile = first < onFile_ ? std::min(count, onFile_ - first) : 0;
    if (fromFile > 0 && !readFromFile(*file_, first, fromFile, into)) return false;
    std::size_t inMemory = first + fromFile - onFile_;
    std::copy_n(tail_.begin() + static_cast<std::ptrdiff_t>(inMemory), count - fromFile, into + fromFile);
    return true;
  }

  template <class Less, class Prepare>
  void sortInMemory(Less less, Prepare prepare) {
    std::vector<T> all(size());
    if (!all.empty() && !readRecords(0, all.size(), all.data())) return;
    for (T& record : all) prepare(record);
    sortRecords(all, less);
    std::unique_ptr<WorkFile> kept = std::move(file_);
    clear();
    if (kept && !kept->writable()) file_ = std::move(kept);  // a failed file is not made again
    tail_ = std::move(all);
  }

  // A stable sort that moves the records' places rather than the records,
  // which are many times larger, and then the records once.
  template <class Less>
  static void sortRecords(std::vector<T>& records, Less less) {
    std::vector<std::size_t> order(records.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return less(records[a], records[b]); });
    std::vector<T> sorted;
    sorted.reserve(records.size());
    for (std::size_t place : order) sorted.push_back(records[place]);
    records = std::move(sorted);
  }

  // A run of records sorted, at its places [first, end) in a file.
  struct Run {
    std::size_t first, end;
  };

  // Sorted runs into one file, then passes of merges, each run group into
  // a new file, until one run is left. False (told) when a file failed:
  // the list is then as it was.
  template <class Less, class Prepare>
  bool sortThroughFiles(Less less, Prepare prepare) {
    std::size_t count = size();
    auto sorted = std::make_unique<WorkFile>(holds_);
    std::vector<Run> runs;
    std::vector<T> buffer;
    for (std::size_t first = 0; first < count; first += runRecords_) {
      buffer.resize(std::min(runRecords_, count - first));
      if (!readRecords(first, buffer.size(), buffer.data())) return false;
      for (T& record : buffer) prepare(record);
      sortRecords(buffer, less);
      if (!sorted->write(byteOf(first), buffer.data(), buffer.size() * sizeof(T))) return false;
      runs.push_back({first, first + buffer.size()});
    }
    buffer = {};
    while (runs.size() > 1) {
      auto merged = std::make_unique<WorkFile>(holds_);
      std::vector<Run> next;
      for (std::size_t group = 0; group < runs.size(); group += mergeWays_) {
        std::vector<Run> these(runs.begin() + static_cast<std::ptrdiff_t>(group),
                               runs.begin() + static_cast<std::ptrdiff_t>(std::min(runs.size(), group + mergeWays_)));
        if (!merge(*sorted, these, *merged, less)) return false;
        next.push_back({these.front().first, these.back().end});
      }
      sorted = std::move(merged);
      runs = std::move(next);
    }
    file_ = std::move(sorted);
    onFile_ = count;
    tail_.clear();
    tail_.shrink_to_fit();
    forgetPages();
    return true;
  }

  // Merges consecutive runs of `from` into the same places of `into`; of
  // records alike the one of the earlier run goes first.
  template <class Less>
  static bool merge(WorkFile& from, const std::vector<Run>& runs, WorkFile& into, Less less) {
    struct Cursor {
      std::size_t next, end;       // the next place to read, the run's end
      std::vector<T> records;
      std::size_t at = 0;
    };
    std::vector<Cursor> cursors;
    cursors.reserve(runs.size());
    std::size_t perCursor = std::max<std::size_t>(1, PageRecords / 4);
    auto refill = [&](Cursor& c) {
      c.records.resize(std::min(perCursor, c.end - c.next));
      c.at = 0;
      bool read = readFromFile(from, c.next, c.records.size(), c.records.data());
      c.next += c.records.size();
      return read;
    };
    for (const Run& run : runs) {
      cursors.push_back({run.first, run.end, {}, 0});
      if (!refill(cursors.back())) return false;
    }
    // A heap of the cursors not yet done, the least record on top.
    auto after = [&](std::size_t a, std::size_t b) {
      const T& x = cursors[a].records[cursors[a].at];
      const T& y = cursors[b].records[cursors[b].at];
      if (less(y, x)) return true;
      if (less(x, y)) return false;
      return a > b;
    };
    std::vector<std::size_t> heap;
    for (std::size_t i = 0; i < cursors.size(); ++i) {
      if (!cursors[i].records.empty()) heap.push_back(i);
    }
    std::make_heap(heap.begin(), heap.end(), after);
    std::vector<T> out;
    out.reserve(PageRecords);
    std::size_t written = runs.front().first;
    while (!heap.empty()) {
      std::pop_heap(heap.begin(), heap.end(), after);
      Cursor& c = cursors[heap.back()];
      out.push_back(c.records[c.at]);
      if (++c.at < c.records.size()) {
        std::push_heap(heap.begin(), heap.end(), after);
      } else if (c.next == c.end) {
        heap.pop_back();
      } else {
        if (!refill(c)) return false;
        std::push_heap(heap.begin(), heap.end(), after);
      }
      if (out.size() == PageRecords) {
        if (!into.write(byteOf(written), out.data(), out.size() * sizeof(T))) return false;
        written += out.size();
        out.clear();
      }
    }
    return out.empty() || into.write(byteOf(written), out.data(), out.size() * sizeof(T));
  }

  std::string holds_;
  std::size_t runRecords_, mergeWays_;
  std::unique_ptr<WorkFile> file_;
  std::size_t onFile_ = 0;  // records [0, onFile_) are in the file, the rest in tail_
  std::vector<T> tail_;
  mutable std::array<Page, PagesKept> pages_;
  mutable std::size_t nextPage_ = 0;
};

}  // namespace kv
