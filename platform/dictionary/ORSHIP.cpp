#include "platform/dictionary/ORSHIP.h"

namespace kv {

namespace ORSHIPInternal {

RecordLayout orshipLayout{std::type_identity<ORSHIPRecord>{},
                          KV_RECORD_FIELDS(ORSHIPRecord, RECORDID, DETAILID, Date, QUANTITYSHIPPED, Reserved5,
                                           RELIEVEINVENTORY, LocationID, BinID)};

}  // namespace ORSHIPInternal

KV_DEFINE_FILE(ORSHIP, ORS, ORSHIPRecord, "ORShip", ORSHIPInternal::orshipLayout)

const Key ORSHIPRecord::KEYRECORDID =
    ORSHIP.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ORSHIPRecord::RECORDID));
const Key ORSHIPRecord::KEYDETAILID =
    ORSHIP.key("KEYDETAILID", 0, Asc(&ORSHIPRecord::DETAILID), Asc(&ORSHIPRecord::RECORDID));

}  // namespace kv
