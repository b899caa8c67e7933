// Reading records one by one, with one answer at the end that tells the
// records that ran out from a read that failed.
//
// A loop of NEXT that stops on any error, or a list of positions whose GETs
// skip what they cannot read, takes a locked or damaged file for a file
// without records: a check that guards a delete or a write then lets through
// what it should refuse. A scan never does: a file that is not open, a
// listing or a read that fails end it as Failed, with the error kept.
//
//   CLEAR(ARINV);
//   ARI.CustomerID = customer;
//   ScanResult scan = ScanMatching(ARI.KEYCUSTOMERID, 1, [&] { total = total + ARI.Amount; });
//   if (scan.failed()) ... scan.error says what failed (and the thread's error state still does)
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/data/File.h"
#include "platform/data/FileErrors.h"

namespace kv {

// What the visitor of a record asks for next. Fail ends the scan as failed
// with the thread's current error, so that a visitor whose own reading
// failed (a scan inside a scan) passes that failure on.
enum class ScanStep { Next, Stop, Fail };

struct ScanResult {
  enum class End {
    AllRead,  // every record was visited
    Stopped,  // the visitor asked to stop
    Failed,   // the file could not be read; `error` says why
  };
  End end = End::AllRead;
  // The records handed to the visitor.
  std::size_t visited = 0;
  // The failure, as the thread's error state held it; empty otherwise.
  ErrorSnapshot error;

  bool failed() const { return end == End::Failed; }
  bool stopped() const { return end == End::Stopped; }
};

using ScanVisitor = std::function<ScanStep()>;

// Every record of the file whose first `components` components of `key`
// equal those now in the file's buffer, in the key's order, read into the
// buffer one at a time and handed to `visit`. The file must be open (a file
// that is not is a failure). A record that another station deleted after
// the scan listed it is passed over: it is gone, not unreadable. The visitor
// may read other files, and other records of this one by GET, but not move
// this file's NEXT sequence.
//
// After an AllRead or Stopped scan the thread's error state is clear; after
// a Failed one it holds the failure.
[[nodiscard]] ScanResult ScanMatching(const Key& key, std::size_t components, const ScanVisitor& visit);

// Every record of an open file in record order, read into the buffer one
// at a time. Uses the file's NEXT sequence: the visitor must leave it alone.
[[nodiscard]] ScanResult ScanFile(File& file, const ScanVisitor& visit);

// The same for a visitor that always goes on to the next record.
template <class Visit>
  requires std::is_void_v<std::invoke_result_t<Visit&>>
[[nodiscard]] ScanResult ScanMatching(const Key& key, std::size_t components, Visit visit) {
  return ScanMatching(key, components, ScanVisitor([&visit] {
                        visit();
                        return ScanStep::Next;
                      }));
}

template <class Visit>
  requires std::is_void_v<std::invoke_result_t<Visit&>>
[[nodiscard]] ScanResult ScanFile(File& file, Visit visit) {
  return ScanFile(file, ScanVisitor([&visit] {
                    visit();
                    return ScanStep::Next;
                  }));
}

}  // namespace kv
