// The receipt links (ARINVREC) of documents that a report asks for in rising
// number order, read in one pass over the links' key in place of a keyed
// look-up per document. A document asked for again or out of order is read by the
// key from there on, so that any order of asking gives the same links.
// While one is in use nothing else may walk ARINVREC in sequence.
//
// A report that asks for every document of a file (a walk of the whole
// file) names the fields it looks at: every link is then read once, in
// record order and only those fields of it, and kept in a work file in the
// key's order (the links of one document in record order, as the key holds
// them), from which the asks are answered.
#pragma once

#include <functional>
#include <optional>

#include "platform/data/ScanMatchingFields.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/runtime/RecordFile.h"

namespace kv {

class LinksInKeyOrder {
public:
  // `key` is one of ARINVREC's keys whose first component is the field
  // `number` (the invoice's or the receipt's number).
  LinksInKeyOrder(const Key& key, ULONG ARINVRECRecord::*number);
  // The same, every link read at the first ask with `fields` of ARIR (and
  // `number`) as stored and its other fields cleared.
  LinksInKeyOrder(const Key& key, ULONG ARINVRECRecord::*number, FieldsRead fields);

  // Hands every link of document `id` to `visit`, in key order; false when
  // the file could not be read (the thread's error then says why).
  [[nodiscard]] bool read(ULONG id, const std::function<void(const ARINVRECRecord&)>& visit);

private:
  bool startAt(ULONG id);
  bool advance();
  bool readKept(ULONG id, const std::function<void(const ARINVRECRecord&)>& visit);
  bool keepEveryLink();
  std::size_t firstKeptOf(ULONG id) const;

  const Key& key_;
  ULONG ARINVRECRecord::*number_;
  bool started_ = false;
  ULONG last_ = 0;
  std::optional<ARINVRECRecord> pending_;  // the first link not yet handed out
  // Reading every link at once: the fields read, the links once read, and
  // the place of the first link not yet handed out.
  std::optional<FieldsRead> fields_;
  std::optional<RecordFile<ARINVRECRecord>> kept_;
  std::size_t next_ = 0;
};

}  // namespace kv
