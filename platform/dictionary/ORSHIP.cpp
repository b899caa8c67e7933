#include "platform/dictionary/ORSHIP.h"

namespace kv {

namespace ORSHIPInternal {

RecordLayout orshipLayout{std::type_identity<ORSHIPRecord>{},
                          KV_RECORD_FIELDS(ORSHIPRecord, SHIPID, DETAILID, Date, QUANTITYSHIPPED)};

}  // namespace ORSHIPInternal

KV_DEFINE_FILE(ORSHIP, ORS, ORSHIPRecord, "ORShip", ORSHIPInternal::orshipLayout)

const Key ORSHIPRecord::KEYSHIPID =
    ORSHIP.key("KEYSHIPID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ORSHIPRecord::SHIPID));
const Key ORSHIPRecord::KEYDETAILID =
    ORSHIP.key("KEYDETAILID", 0, Asc(&ORSHIPRecord::DETAILID), Asc(&ORSHIPRecord::SHIPID));

}  // namespace kv
