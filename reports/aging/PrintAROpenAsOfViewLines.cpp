/*
 * Holds the lines of a view outside memory until they are handed over. Lines gather in memory, and
 * each full batch goes to a temporary file as one run of bytes, with its size and number of lines
 * noted. handOver reads the batches back in order and then gives the lines still in memory, so the
 * taker sees them in the order they were added. If the file cannot be made or written, the lines
 * simply stay in memory.
 */
#include "reports/aging/PrintAROpenAsOfViewLines.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include <unistd.h>

#include "platform/runtime/WriteFailures.h"

namespace kv {

namespace PrintAROpenAsOfViewLinesInternal {

constexpr const char* Caption = "Open As Of View";

// A line is stored as its size and then its fields, each number as its
// bytes, each text as its size and characters, each amount as its scaled
// whole number and its places: read back, it is the line that was written.
template <class Number>
void putNumber(std::string& out, Number n) {
  // The bytes are stored as the machine holds them. The reader must ask for exactly the same type,
  // or every field after it is misread.
  out.append(reinterpret_cast<const char*>(&n), sizeof n);
}
void putText(std::string& out, const std::string& text) {
  putNumber(out, static_cast<std::uint32_t>(text.size()));
  out += text;
}
// Whole number and places together bring the amount back exactly, with no rounding through text.
void putAmount(std::string& out, const Decimal& amount) {
  putNumber(out, amount.mantissa());
  putNumber(out, static_cast<std::int32_t>(amount.scale()));
}

void putLine(std::string& out, const OpenAsOfLine& line) {
  // Kept as an offset and not as a pointer, because out may move as it grows. Earlier lines of the
  // batch may already stand before it.
  std::size_t start = out.size();
  putNumber(out, std::uint32_t{0});
  // The order of the fields from here on must match lineOf, as nothing in the stored bytes names
  // them.
  for (const std::string* text : {&line.customerName, &line.text, &line.periodLabel, &line.job, &line.mark})
    putText(out, *text);
  putNumber(out, line.date);
  putAmount(out, line.discountRetention);
  for (const Decimal& bucket : line.buckets) putAmount(out, bucket);
  putNumber(out, line.ref);
  putNumber(out, line.customerId);
  putNumber(out, line.period);
  putNumber(out, line.dueDate);
  putNumber(out, static_cast<std::uint8_t>(line.invoice ? 1 : 0));
  // The size leaves out its own four bytes: a line that takes 104 bytes in all stores 100.
  auto size = static_cast<std::uint32_t>(out.size() - start - sizeof(std::uint32_t));
  std::memcpy(out.data() + start, &size, sizeof size);
}

// Reads the fields of one stored line; throws when the bytes end early.
class LineReader {
public:
  // Only a reference is kept, so the string must outlive the reader.
  explicit LineReader(const std::string& bytes) : bytes_(bytes) {}

  template <class Number>
  Number number() {
    Number n;
    std::memcpy(&n, take(sizeof n), sizeof n);
    return n;
  }
  std::string text() {
    auto size = number<std::uint32_t>();
    return std::string(take(size), size);
  }
  Decimal amount() {
    // Read in a statement of its own, since the order in which call arguments are evaluated is not
    // fixed and the whole number is stored first.
    auto mantissa = number<Decimal::Mantissa>();
    return Decimal::fromScaled(mantissa, number<std::int32_t>());
  }

private:
  const char* take(std::size_t size) {
    // at_ never passes the end, so this subtraction cannot wrap, even when a damaged size asks for
    // far too much.
    if (bytes_.size() - at_ < size) throw std::runtime_error("a line of the work file ends early");
    const char* p = bytes_.data() + at_;
    at_ += size;
    return p;
  }
  const std::string& bytes_;
  std::size_t at_ = 0;
};

OpenAsOfLine lineOf(const std::string& bytes) {
  LineReader in(bytes);
  OpenAsOfLine line;
  for (std::string* text : {&line.customerName, &line.text, &line.periodLabel, &line.job, &line.mark})
    *text = in.text();
  line.date = in.number<LONG>();
  line.discountRetention = in.amount();
  for (Decimal& bucket : line.buckets) bucket = in.amount();
  line.ref = in.number<ULONG>();
  line.customerId = in.number<ULONG>();
  line.period = in.number<USHORT>();
  line.dueDate = in.number<LONG>();
  line.invoice = in.number<std::uint8_t>() != 0;
  return line;
}

// Must be called right after the failed call, before another one changes errno.
std::string systemError() { return std::strerror(errno); }

}  // namespace PrintAROpenAsOfViewLinesInternal

using namespace PrintAROpenAsOfViewLinesInternal;

OpenAsOfViewLines::OpenAsOfViewLines() {
  pending_.reserve(BatchLines);
  file_ = std::tmpfile();
  // Without a file every line stays in memory, and add never tries to write.
  writing_ = file_ != nullptr;
  if (!file_) TellWriteFailure("The work file of the view's lines could not be made: " + systemError(), Caption);
}

OpenAsOfViewLines::~OpenAsOfViewLines() {
  // Closing a file made by tmpfile also deletes it.
  if (file_) std::fclose(file_);
}

void OpenAsOfViewLines::add(const OpenAsOfLine& line) {
  pending_.push_back(line);
  if (writing_ && pending_.size() >= BatchLines) writePending();
}

// A batch counts as kept once the file took all of it; until then it stays
// in memory, and after a failure every later line does too. The file is
// written and read by its descriptor, at the places of its batches, so
// that what a failed write left behind is never read.
void OpenAsOfViewLines::writePending() {
  bytes_.clear();
  for (const OpenAsOfLine& line : pending_) putLine(bytes_, line);
  int fd = fileno(file_);
  // One write may take only part of the bytes: if 600 of 1000 are taken, the next starts at 600.
  for (std::size_t done = 0; done < bytes_.size();) {
    ssize_t wrote = ::write(fd, bytes_.data() + done, bytes_.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    // A write that takes nothing counts as a failure too, or the loop might never end.
    if (wrote <= 0) {
      stopWriting("The work file of the view's lines could not be written: " + systemError());
      return;
    }
    done += static_cast<std::size_t>(wrote);
  }
  // No place is stored: a batch starts where the sizes of those before it add up to.
  batches_.push_back({bytes_.size(), pending_.size()});
  written_ += pending_.size();
  pending_.clear();
}

void OpenAsOfViewLines::stopWriting(const std::string& what) {
  // Stays off for good, so no batch is ever written behind the remains of a failed one.
  writing_ = false;
  TellWriteFailure(what, Caption);
}

// The file's batches are older than the lines in memory, so they go first. False means some stored
// lines could not be read; those in memory are handed over even then. Afterwards nothing is held,
// and a second call gives no lines.
bool OpenAsOfViewLines::handOver(const std::function<void(const OpenAsOfLine&)>& take) {
  writing_ = false;
  bool whole = readBack(take);
  for (const OpenAsOfLine& line : pending_) take(line);
  pending_.clear();
  batches_.clear();
  written_ = 0;
  return whole;
}

bool OpenAsOfViewLines::readBack(const std::function<void(const OpenAsOfLine&)>& take) {
  // Without a file there are no batches either, so the -1 is never used.
  int fd = file_ ? fileno(file_) : -1;
  off_t at = 0;
  std::string line;
  try {
    for (const Batch& batch : batches_) {
      bytes_.resize(batch.bytes);
      for (std::size_t done = 0; done < batch.bytes;) {
        // Reads at a given place and leaves the file's own position alone.
        ssize_t got = ::pread(fd, bytes_.data() + done, batch.bytes - done, at + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw std::runtime_error(systemError());
        if (got == 0) throw std::runtime_error("the file ends early");
        done += static_cast<std::size_t>(got);
      }
      at += static_cast<off_t>(batch.bytes);
      std::size_t place = 0;
      for (std::size_t i = 0; i < batch.lines; ++i) {
        std::uint32_t size = 0;
        // Both sizes are checked before any bytes are copied, so a damaged batch ends in the
        // message below and not in a read past the buffer.
        if (bytes_.size() - place < sizeof size) throw std::runtime_error("a batch of the file ends early");
        std::memcpy(&size, bytes_.data() + place, sizeof size);
        place += sizeof size;
        if (bytes_.size() - place < size) throw std::runtime_error("a batch of the file ends early");
        line.assign(bytes_.data() + place, size);
        place += size;
        // Lines are handed on as they are read, so the taker may already have some when a later
        // batch fails.
        take(lineOf(line));
      }
    }
  } catch (const std::runtime_error& e) {
    TellWriteFailure(std::string("The work file of the view's lines could not be read: ") + e.what(), Caption);
    return false;
  }
  return true;
}

}  // namespace kv
