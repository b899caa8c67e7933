// A keyed scan that reads the matching records whole in one statement.
//
// ScanMatching outside a transaction lists the matching positions and then
// reads each record by its position: a statement run per record. A report
// that scans the few records of each of many documents (a customer's
// invoices, an invoice's receipt links) spends most of its time in those
// reads. ScanMatchingRows runs the key's kept statement once, reading the
// records with their positions, and hands them to the visitor from there.
// It answers as ScanMatching does (the same records, in the same order, the
// same ScanResult and error state), and a record the scan's own connection
// wrote to after the listing is read again by its position, so that a
// visitor that writes sees what it wrote.
#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/data/Scan.h"

namespace kv {

[[nodiscard]] ScanResult ScanMatchingRows(const Key& key, std::size_t components, const ScanVisitor& visit);

template <class Visit>
  requires std::is_void_v<std::invoke_result_t<Visit&>>
[[nodiscard]] ScanResult ScanMatchingRows(const Key& key, std::size_t components, Visit visit) {
  return ScanMatchingRows(key, components, ScanVisitor([&visit] {
                            visit();
                            return ScanStep::Next;
                          }));
}

}  // namespace kv
