/*
 * Describes the table of vendors per item: a numbered primary key, then two keys that start with
 * the item, one of which goes on to the vendor. None of them includes PREFERENCE, so key order
 * does not put the preferred vendor first.
 */
#include "platform/dictionary/INVENDOR.h"

namespace kv {

namespace INVENDORInternal {

RecordLayout invendorLayout{std::type_identity<INVENDORRecord>{},
                            KV_RECORD_FIELDS(INVENDORRecord, RECORDID, ITEMID, VENDORID, PREFERENCE, VENDORITEMID,
                                             UNITNAME, UNITCOST)};

}  // namespace INVENDORInternal

KV_DEFINE_FILE(INVENDOR, INV, INVENDORRecord, "INVendor", INVENDORInternal::invendorLayout)

const Key INVENDORRecord::KEYRECORDID =
    INVENDOR.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&INVENDORRecord::RECORDID));
const Key INVENDORRecord::KEYITEMID = INVENDOR.key("KEYITEMID", KeyFlag::NoCase, Asc(&INVENDORRecord::ITEMID));
// Not flagged Unique, so the key by itself does not rule out two rows for one item and vendor.
const Key INVENDORRecord::KEYITEMVENDOR = INVENDOR.key("KEYITEMVENDOR", KeyFlag::NoCase, Asc(&INVENDORRecord::ITEMID),
                                                       Asc(&INVENDORRecord::VENDORID));

}  // namespace kv
