/*
 * Defines the file of charge table lines, keyed by line number and by table.
 */
#include "platform/dictionary/PRCTDET.h"

namespace kv {

namespace PRCTDETInternal {

RecordLayout layout{std::type_identity<PRCTDETRecord>{}, KV_RECORD_FIELDS(PRCTDETRecord, RecordID, TableID, Craft, ChargeRate)};

}  // namespace PRCTDETInternal

KV_DEFINE_FILE(PRCTDET, PRCTD, PRCTDETRecord, "PRCTDet", PRCTDETInternal::layout)

const Key PRCTDETRecord::KEYRECORDID = PRCTDET.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&PRCTDETRecord::RecordID));
// Craft is not in this key, so finding one craft's rate means going through the table's lines, in
// RecordID order.
const Key PRCTDETRecord::KEYTABLEID = PRCTDET.key("KEYTABLEID", KeyFlag::NoCase, Asc(&PRCTDETRecord::TableID), Asc(&PRCTDETRecord::RecordID));

}  // namespace kv
