#include "reports/aging/LinksInKeyOrder.h"

#include "platform/data/FileStatements.h"

namespace kv {

LinksInKeyOrder::LinksInKeyOrder(const Key& key, ULONG ARINVRECRecord::*number) : key_(key), number_(number) {}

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

}  // namespace kv
