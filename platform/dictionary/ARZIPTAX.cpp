/*
 * Defines the table that leads from a ZIP code to its sales-tax code.
 */
#include "platform/dictionary/ARZIPTAX.h"

namespace kv {

namespace {

RecordLayout arziptaxLayout{std::type_identity<ARZIPTAXRecord>{},
                            KV_RECORD_FIELDS(ARZIPTAXRecord, RECORDID, ZIPCODE, TAXCODE)};

}  // namespace

KV_DEFINE_FILE(ARZIPTAX, ARZ, ARZIPTAXRecord, "ARZipTax", arziptaxLayout)

const Key ARZIPTAXRecord::KEYRECORDID =
    ARZIPTAX.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ARZIPTAXRecord::RECORDID));
// Uniqueness holds for the text as stored, so a search needs the ten-character form: "43004" does
// not equal "43004-0000".
const Key ARZIPTAXRecord::KEYZIPCODE = ARZIPTAX.key("KEYZIPCODE", KeyFlag::Unique, Asc(&ARZIPTAXRecord::ZIPCODE));

}  // namespace kv
