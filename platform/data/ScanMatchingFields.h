// A scan of a key's matching records that reads only some of their fields.
//
// A scan of a customer's many records that looks at a few of their fields
// spends most of its time taking the others out of SQLite and decoding
// them; this one does not.
//
//   const FieldsRead fields{&ARI.InvoiceID, &ARI.Amount};
//   CLEAR(ARINV);
//   ARI.CustomerID = customer;
//   ScanResult scan = ScanMatchingFields(ARI.KEYCUSTOMERID, 1, fields, [&] { total = total + ARI.Amount; });
#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

#include "platform/data/Scan.h"

namespace kv {

// The fields a partial scan reads, each named by its member in the file's
// buffer: { &ARI.InvoiceID, &ARI.Amount }.
using FieldsRead = std::vector<const void*>;

// ScanMatching that reads only `fields` of each record: the visitor finds
// them as stored and every other field of the buffer cleared (as CLEAR
// leaves it). A record read in part must not be written: the visitor reads
// it whole (GET by its POSITION) first. A member that is not a field of the
// file reads the records whole.
//
// Inside the thread's transaction one statement lists the records and
// reads their fields, a few at a time between visits; before anything is
// written (or the transaction ends) it lists all the rest, so the visits
// see the records stored when the scan began. What it holds is the listed
// fields of the matching records not yet visited, nothing of the rest of
// the file.
[[nodiscard]] ScanResult ScanMatchingFields(const Key& key, std::size_t components, const FieldsRead& fields,
                                            const ScanVisitor& visit);

// The same for a visitor that always goes on to the next record.
template <class Visit>
  requires std::is_void_v<std::invoke_result_t<Visit&>>
[[nodiscard]] ScanResult ScanMatchingFields(const Key& key, std::size_t components, const FieldsRead& fields,
                                            Visit visit) {
  return ScanMatchingFields(key, components, fields, ScanVisitor([&visit] {
                              visit();
                              return ScanStep::Next;
                            }));
}

// PUT of the fields listed of the current record, read inside the thread's
// transaction (by this scan, or whole): the ones the program changed are
// written, every other field stays as stored, also one the buffer holds
// cleared because it was not read. Errors as PUT's; 810 outside a
// transaction, or for a member that is not a field of the file.
void PutFields(File& file, const FieldsRead& fields);

}  // namespace kv
