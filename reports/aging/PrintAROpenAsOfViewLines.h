// The lines an open-as-of run hands to the on-screen view, kept in a work
// file while the run walks the company.
//
// A run over a million invoices prints about as many lines, and the view
// needs every one of them. Kept in memory as they come, their list grows by
// doubling and holds up to twice their size at each growth; kept here, the
// run holds one batch of them, and the view's list is made at the end at
// exactly its size. A work file that cannot be made or written is told, and
// the lines it could not take stay in memory: none is lost.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"
#include "receivables/AgingRule.h"

namespace kv {

// One reported invoice or receipt, with the name of its customer.
struct OpenAsOfLine {
  std::string customerName, text, periodLabel, job, mark;
  LONG date = 0;
  Decimal discountRetention;
  AgedAmounts buckets{};
  ULONG ref = 0;
  ULONG customerId = 0;
  USHORT period = 0;
  LONG dueDate = 0;
  bool invoice = true;
};

class OpenAsOfViewLines {
public:
  // Lines written to the work file together.
  static constexpr std::size_t BatchLines = 4096;

  OpenAsOfViewLines();
  ~OpenAsOfViewLines();
  OpenAsOfViewLines(const OpenAsOfViewLines&) = delete;
  OpenAsOfViewLines& operator=(const OpenAsOfViewLines&) = delete;

  void add(const OpenAsOfLine& line);
  std::size_t size() const { return written_ + pending_.size(); }

  // Hands every line, in the order added, to `take`, once. False when
  // the work file could not be read back (told): `take` then had the
  // lines before the failure and those still in memory.
  bool handOver(const std::function<void(const OpenAsOfLine&)>& take);

  // Whether lines go to the work file (false once it failed).
  bool writing() const { return writing_; }

private:
  void writePending();
  void stopWriting(const std::string& what);
  bool readBack(const std::function<void(const OpenAsOfLine&)>& take);

  // The batches in the file, in their order: their bytes and lines.
  struct Batch {
    std::size_t bytes = 0, lines = 0;
  };

  std::FILE* file_ = nullptr;
  bool writing_ = false;
  std::size_t written_ = 0;
  std::vector<Batch> batches_;
  std::vector<OpenAsOfLine> pending_;
  std::string bytes_;
};

}  // namespace kv
