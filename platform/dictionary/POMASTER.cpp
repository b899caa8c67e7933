/*
 * Defines the purchase order file, reached either by its own automatic number or by the sales
 * order an order was made from.
 */
#include "platform/dictionary/POMASTER.h"

namespace kv {

namespace POMASTERInternal {

RecordLayout pomasterLayout{std::type_identity<POMASTERRecord>{},
                            KV_RECORD_FIELDS(POMASTERRecord, RECORDID, VENDORID, ORDEREDBY, PODATE, PONUMBER,
                                             POSTATUS, ENTRYDATE, AMOUNT, BALANCE, ACTIVE, SALESORDERID,
                                             FROMSALESORDER)};

}  // namespace POMASTERInternal

KV_DEFINE_FILE(POMASTER, POM, POMASTERRecord, "POMaster", POMASTERInternal::pomasterLayout)

const Key POMASTERRecord::KEYRECORDID =
    POMASTER.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&POMASTERRecord::RECORDID));
// Not a primary key: two purchase orders made from sales order 15 both stand under 15.
const Key POMASTERRecord::KEYSALESORDERID =
    POMASTER.key("KEYSALESORDERID", 0, Asc(&POMASTERRecord::SALESORDERID));

}  // namespace kv
