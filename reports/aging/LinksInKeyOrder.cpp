#include "reports/aging/LinksInKeyOrder.h"

#include <utility>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/ScanFileFields.h"

namespace kv {

LinksInKeyOrder::LinksInKeyOrder(const Key& key, ULONG ARINVRECRecord::*number) : key_(key), number_(number) {}

LinksInKeyOrder::LinksInKeyOrder(const Key& key, ULONG ARINVRECRecord::*number, FieldsRead fields)
    : key_(key), number_(number), fields_(std::move(fields)) {
  fields_->push_back(&(ARIR.*number_));
}

bool LinksInKeyOrder::startAt(ULONG id) {
  CLEAR(ARINVREC);
  ARIR.*number_ = id;
  SET(key_, key_);
  started_ = true;
  return advance();
}

// Reads the next link into `pending_`; the end of the file leaves none.
bool LinksInKeyOrder::advance() {
  NEXT(ARINVREC);
  if (ERRORCODE() == ErrorCode::NoError) {
    pending_ = ARIR;
    return true;
  }
  pending_.reset();
  started_ = ERRORCODE() == ErrorCode::RecordNotAvailable;
  return started_;
}

bool LinksInKeyOrder::read(ULONG id, const std::function<void(const ARINVRECRecord&)>& visit) {
  if (fields_) return readKept(id, visit);
  if (!started_ || id <= last_) {
    if (!startAt(id)) return false;
  }
  last_ = id;
  while (pending_ && (*pending_).*number_ < id) {
    if (!advance()) return false;
  }
  while (pending_ && (*pending_).*number_ == id) {
    visit(*pending_);
    if (!advance()) return false;
  }
  ClearError();
  return true;
}

bool LinksInKeyOrder::readKept(ULONG id, const std::function<void(const ARINVRECRecord&)>& visit) {
  if (!kept_ && !keepEveryLink()) return false;
  if (started_ && id <= last_) next_ = firstKeptOf(id);
  started_ = true;
  last_ = id;
  const RecordFile<ARINVRECRecord>& links = *kept_;
  for (; next_ < links.size(); ++next_) {
    ARINVRECRecord link = links[next_];
    if (link.*number_ > id) break;
    if (link.*number_ == id) visit(link);
  }
  ClearError();
  return true;
}

// One pass over the file in record order; the links are sorted by their
// number only when the file does not hold them in that order already.
bool LinksInKeyOrder::keepEveryLink() {
  RecordFile<ARINVRECRecord>& links = kept_.emplace("the receipt links of the report's documents");
  bool inOrder = true;
  ULONG previous = 0;
  ScanResult scan = ScanFileFields(ARINVREC, *fields_, [&] {
    inOrder = inOrder && ARIR.*number_ >= previous;
    previous = ARIR.*number_;
    links.push_back(ARIR);
  });
  if (scan.failed()) {
    kept_.reset();
    RestoreError(scan.error);
    return false;
  }
  if (!inOrder) links.sort([this](const ARINVRECRecord& a, const ARINVRECRecord& b) { return a.*number_ < b.*number_; });
  next_ = 0;
  return true;
}

// The place of the first kept link of document `id` or after it.
std::size_t LinksInKeyOrder::firstKeptOf(ULONG id) const {
  const RecordFile<ARINVRECRecord>& links = *kept_;
  std::size_t low = 0, high = links.size();
  while (low < high) {
    std::size_t middle = low + (high - low) / 2;
    if (links[middle].*number_ < id) low = middle + 1;
    else high = middle;
  }
  return low;
}

}  // namespace kv
