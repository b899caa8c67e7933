/*
 * Describes the INLOC table and gives it a single primary key that ignores letter case, so "yard"
 * and "YARD" name one location.
 */
#include "platform/dictionary/INLOC.h"

namespace kv {

namespace INLOCInternal {

RecordLayout inlocLayout{std::type_identity<INLOCRecord>{}, KV_RECORD_FIELDS(INLOCRecord, LocationID, Description)};

}  // namespace INLOCInternal

KV_DEFINE_FILE(INLOC, INL, INLOCRecord, "INLoc", INLOCInternal::inlocLayout)

const Key INLOCRecord::KEYLOCATIONID =
    INLOC.key("KEYLOCATIONID", KeyFlag::Primary | KeyFlag::NoCase, Asc(&INLOCRecord::LocationID));

}  // namespace kv
