/*
 * Defines the purchase order line file, with one key for a single line by its number and one for
 * the lines of an order.
 */
#include "platform/dictionary/PODETAIL.h"

namespace kv {

namespace PODETAILInternal {

RecordLayout podetailLayout{std::type_identity<PODETAILRecord>{},
                            KV_RECORD_FIELDS(PODETAILRecord, POID, RECORDID, ITEMID, DESCRIPTION, QUANTITY, UNITCOST,
                                             AMOUNT, BALANCE, UNITNAME, LINETYPE, LINEFLAG, VENDORITEMID, LOCATIONID,
                                             BINID, LINENO)};

}  // namespace PODETAILInternal

KV_DEFINE_FILE(PODETAIL, POD, PODETAILRecord, "PODetail", PODETAILInternal::podetailLayout)

const Key PODETAILRecord::KEYRECORDID =
    PODETAIL.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&PODETAILRecord::RECORDID));
const Key PODETAILRecord::KEYPOID =
    PODETAIL.key("KEYPOID", 0, Asc(&PODETAILRecord::POID), Asc(&PODETAILRecord::LINENO));

}  // namespace kv
