/*
 * Defines the local tax item table, found by an item's ID in any letter case, as LOCAL1 to LOCAL4
 * of a tax code name it.
 */
#include "platform/dictionary/ARTITEM.h"

namespace kv {

namespace {

RecordLayout artitemLayout{std::type_identity<ARTITEMRecord>{},
                           KV_RECORD_FIELDS(ARTITEMRecord, LOCALID, DESCRIPTION, RATE)};

}  // namespace

KV_DEFINE_FILE(ARTITEM, ARTI, ARTITEMRecord, "ARTItem", artitemLayout)

const Key ARTITEMRecord::KEYLOCALID =
    ARTITEM.key("KEYLOCALID", KeyFlag::Primary | KeyFlag::NoCase, Asc(&ARTITEMRecord::LOCALID));

}  // namespace kv
