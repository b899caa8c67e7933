// The records of many documents at once: those whose key begins with any
// of a list of numbers, read in one statement or deleted by ranges of the
// key.
//
// A delete of a batch of a hundred thousand invoices reads each kind of
// their children (lines, commissions, loan rows); a keyed scan per invoice
// is a statement run per invoice and kind. This scan is one statement per
// kind, whatever the number of invoices.
//
//   std::vector<std::int64_t> ids = ...;  // ascending, each once
//   ScanResult scan = ScanMatchingAny(ARDB.KEYINVOICEID, ids, {&ARDB.DETAILID, &ARDB.QUANTITY},
//                                     [&](std::int64_t position) { ...; return ScanStep::Next; });
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "platform/data/Scan.h"
#include "platform/data/ScanMatchingFields.h"

namespace kv {

using PositionVisitor = std::function<ScanStep(std::int64_t position)>;

// Whether the key's first component holds whole numbers, as a list of
// numbers is compared with it.
bool FirstComponentWhole(const Key& key);

// Hands `visit` each record of the key's open file whose first key
// component, a whole number, is one of `values` (ascending, each once), in
// the key's order, with its position: `fields` read into the buffer as
// stored and every other field cleared, or every field when `fields` is
// empty. Once a record is read the buffer holds no current record of the
// file (PUT and DELETE refuse until a record is read by GET); a scan that
// finds none leaves the current record as it was. The visitor may read
// other files, but must not write through the file's connection while the
// scan runs. Values not ascending, or a key whose first component is no
// whole number, fail the scan with error 47 and nothing visited. It
// answers as ScanMatching does: AllRead, Stopped, or Failed with the error.
[[nodiscard]] ScanResult ScanMatchingAny(const Key& key, std::span<const std::int64_t> values, const FieldsRead& fields,
                                         const PositionVisitor& visit);

// Deletes, without reading them, every record of the key's open file whose
// first key component, a whole number, is one of `values` (ascending, each
// once): what DeleteMatching with each value in the buffer in turn
// deletes. The values are deleted by ranges of the key, one statement for
// each run of consecutive numbers, so that a batch numbered in a row goes
// in one statement. The number deleted; on failure (error state set, kept
// among the write failures; 47 for values not ascending or a key whose
// first component is no whole number) those deleted before it stay
// deleted: the delete belongs inside a transaction that is then rolled
// back.
std::int64_t DeleteMatchingAny(const Key& key, std::span<const std::int64_t> values);

}  // namespace kv
