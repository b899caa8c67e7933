#include "platform/dictionary/ORDETAIL.h"

namespace kv {

namespace ORDETAILInternal {

RecordLayout ordetailLayout{
    std::type_identity<ORDETAILRecord>{},
    KV_RECORD_FIELDS(ORDETAILRecord, DETAILID, ORDERID, ASSEMBLYID, Type, ITEMID, Date, Description, QUANTITY,
                     EXTQUANTITY, UNITPRICE, UnitName, AMOUNT, DISCOUNT, TAXABLE, LOCATIONID, BINID, Status, Backorder,
                     SerialID, RelieveInventory, SEQUENCENO, Reserved22, TEXTFLAG, QuoteComponentByte,
                     QUANTITYBACKORDERED, QUANTITYSHIPPED, QUANTITYBILLED, CostCode, Reserved29, TEXT)};

}  // namespace ORDETAILInternal

KV_DEFINE_FILE(ORDETAIL, ORD, ORDETAILRecord, "ORDetail", ORDETAILInternal::ordetailLayout)

const Key ORDETAILRecord::KEYDETAILID =
    ORDETAIL.key("KEYDETAILID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ORDETAILRecord::DETAILID));
const Key ORDETAILRecord::KEYORDERID =
    ORDETAIL.key("KEYORDERID", 0, Asc(&ORDETAILRecord::ORDERID), Asc(&ORDETAILRecord::SEQUENCENO));
const Key ORDETAILRecord::KEYASSEMBLYID =
    ORDETAIL.key("KEYASSEMBLYID", 0, Asc(&ORDETAILRecord::ASSEMBLYID), Asc(&ORDETAILRecord::SEQUENCENO));
const Key ORDETAILRecord::KEYSEQUENCENO =
    ORDETAIL.key("KEYSEQUENCENO", KeyFlag::Unique, Asc(&ORDETAILRecord::SEQUENCENO));

}  // namespace kv
