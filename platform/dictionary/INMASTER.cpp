/*
 * Sets up the item table, then a second buffer on it, and gives both the same three keys. The
 * alias states no layout or key parts of its own: keyOf derives its keys from INMASTER's, so a key
 * part is changed in one place. The INMASTER keys have to be defined before the alias keys that
 * read them.
 */
#include "platform/dictionary/INMASTER.h"

namespace kv {

namespace INMASTERInternal {

RecordLayout inmasterLayout{std::type_identity<INMASTERRecord>{},
                            KV_RECORD_FIELDS(INMASTERRecord, ItemID, Description, ItemType, UnitName,
                                             InventoryAccount, IncomeAccount, DefaultCostCode, StandardCost,
                                             QuantityOnHand, QuantityCommitted, QuantityOnOrder, ModifyDate, ModifyTime, Serialized,
                                             NonStock, TAXABLE, Active, DefaultLocationID, DefaultBinID, UPCNumber,
                                             DefaultSaleQuantity, UserDefined1, InformationText, PrintMessage, Weight)};

}  // namespace INMASTERInternal

KV_DEFINE_FILE(INMASTER, INM, INMASTERRecord, "INMaster", INMASTERInternal::inmasterLayout)
KV_DEFINE_ALIAS(INMASTERALIAS, INMA, INMASTERALIASRecord, INMASTER)

const Key INMASTERRecord::KEYITEMID =
    INMASTER.key("KEYITEMID", KeyFlag::Primary | KeyFlag::NoCase, Asc(&INMASTERRecord::ItemID));
// Without the Unique flag, because a lookup for 0 matches all the items that have no bar code.
const Key INMASTERRecord::KEYUPC = INMASTER.key("KEYUPC", 0, Asc(&INMASTERRecord::UPCNumber));
// The date is compared before the time, so a change at 09:00 on one day sorts after a change at
// 17:00 the day before.
const Key INMASTERRecord::KEYMODIFYDATE =
    INMASTER.key("KEYMODIFYDATE", 0, Asc(&INMASTERRecord::ModifyDate), Asc(&INMASTERRecord::ModifyTime));
// The alias record redeclares the key names; otherwise INMASTERALIASRecord::KEYITEMID would be the
// inherited INMASTER key and not one bound to the alias.
const Key INMASTERALIASRecord::KEYITEMID = INMASTERALIAS.keyOf(INMASTERRecord::KEYITEMID);
const Key INMASTERALIASRecord::KEYUPC = INMASTERALIAS.keyOf(INMASTERRecord::KEYUPC);
const Key INMASTERALIASRecord::KEYMODIFYDATE = INMASTERALIAS.keyOf(INMASTERRecord::KEYMODIFYDATE);

}  // namespace kv
