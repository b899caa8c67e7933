#include "platform/dictionary/ORSHIP.h"

#include "platform/data/Relations.h"
#include "platform/dictionary/ORDETAIL.h"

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

namespace ORSHIPInternal {

// A line's shipments hold stock committed: a line that has them is not
// deleted until they are undone, which gives the stock back.
const RelationDeclaration lineShipments{ORDETAIL,
                                        ORSHIP,
                                        ORSHIPRecord::KEYDETAILID,
                                        {Link(&ORDETAILRecord::DETAILID, &ORSHIPRecord::DETAILID)},
                                        RelationAction::Cascade,
                                        RelationAction::Restrict};

}  // namespace ORSHIPInternal

}  // namespace kv
