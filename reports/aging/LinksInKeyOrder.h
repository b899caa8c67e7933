// The receipt links (ARINVREC) of documents that a report asks for in rising
// number order, read in one pass over the links' key in place of a keyed
// look-up per document. A document asked for again or out of order is read by the
// key from there on, so that any order of asking gives the same links.
// While one is in use nothing else may walk ARINVREC in sequence.
#pragma once

#include <functional>
#include <optional>

#include "platform/dictionary/ARINVREC.h"

namespace kv {

class LinksInKeyOrder {
public:
  // `key` is one of ARINVREC's keys whose first component is the field
  // `number` (the invoice's or the receipt's number).
  LinksInKeyOrder(const Key& key, ULONG ARINVRECRecord::*number);

  // Hands every link of document `id` to `visit`, in key order; false when
  // the file could not be read (the thread's error then says why).
  [[nodiscard]] bool read(ULONG id, const std::function<void(const ARINVRECRecord&)>& visit);

private:
  bool startAt(ULONG id);
  bool advance();

  const Key& key_;
  ULONG ARINVRECRecord::*number_;
  bool started_ = false;
  ULONG last_ = 0;
  std::optional<ARINVRECRecord> pending_;  // the first link not yet handed out
};

}  // namespace kv
