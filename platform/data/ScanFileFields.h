// Every record of a file in record order, reading only the fields the
// caller looks at.
//
// A report that walks a whole file of a million records looks at a score
// of each record's fields; NEXT takes every field out of SQLite and decodes
// it. ScanFileFields runs one statement that selects only `fields` and
// decodes only those, the others cleared (as CLEAR leaves them).
//
//   ScanResult scan = ScanFileFields(ARINV, {&ARI.InvoiceID, &ARI.Amount}, [&] { total = total + ARI.Amount; });
//   if (scan.failed()) ... scan.error says what failed
#pragma once

#include <type_traits>

#include "platform/data/Scan.h"
#include "platform/data/ScanMatchingFields.h"

namespace kv {

// Hands each record of the open `file`, in record order, to `visit` with
// `fields` read into the buffer and every other field cleared. A member
// that is not a field of the file reads the records whole. The buffer then
// holds no current record of the file: a record read in part must not be
// written, and PUT or DELETE after the scan refuse until a record is read
// whole. The visitor may read other files, but must not write through the
// file's connection while the scan runs, nor use this file's NEXT sequence.
// It answers as ScanFile does: AllRead, Stopped, or Failed with the error.
[[nodiscard]] ScanResult ScanFileFields(File& file, const FieldsRead& fields, const ScanVisitor& visit);

template <class Visit>
  requires std::is_void_v<std::invoke_result_t<Visit&>>
[[nodiscard]] ScanResult ScanFileFields(File& file, const FieldsRead& fields, Visit visit) {
  return ScanFileFields(file, fields, ScanVisitor([&visit] {
                          visit();
                          return ScanStep::Next;
                        }));
}

}  // namespace kv
