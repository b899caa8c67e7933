/*
 * Defines the labour charge table file, whose only key is the table's code: not numbered
 * automatically, and the same in any letter case.
 */
#include "platform/dictionary/PRCTABLE.h"

namespace kv {

namespace PRCTABLEInternal {

RecordLayout layout{std::type_identity<PRCTABLERecord>{}, KV_RECORD_FIELDS(PRCTABLERecord, TableID, Description)};

}  // namespace PRCTABLEInternal

KV_DEFINE_FILE(PRCTABLE, PRCT, PRCTABLERecord, "PRCTable", PRCTABLEInternal::layout)

const Key PRCTABLERecord::KEYTABLEID = PRCTABLE.key("KEYTABLEID", KeyFlag::Primary | KeyFlag::NoCase, Asc(&PRCTABLERecord::TableID));

}  // namespace kv
