/*
 * Describes the INITEM table and its one key, whose three parts together identify a quantity row:
 * an item kept in two areas of one location has two rows, told apart by BinID.
 */
#include "platform/dictionary/INITEM.h"

namespace kv {

namespace INITEMInternal {

RecordLayout initemLayout{std::type_identity<INITEMRecord>{},
                          KV_RECORD_FIELDS(INITEMRecord, ItemID, LocationID, BinID, QuantityOnHand, QuantityCommitted)};

}  // namespace INITEMInternal

KV_DEFINE_FILE(INITEM, INI, INITEMRecord, "INItem", INITEMInternal::initemLayout)

const Key INITEMRecord::KEYITEMLOCBIN =
    INITEM.key("KEYITEMLOCBIN", KeyFlag::Primary | KeyFlag::NoCase, Asc(&INITEMRecord::ItemID),
               Asc(&INITEMRecord::LocationID), Asc(&INITEMRecord::BinID));

}  // namespace kv
