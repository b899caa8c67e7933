#include "platform/dictionary/ORDETAIL.h"

#include "platform/data/Relations.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORSHIP.h"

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

namespace ORDETAILInternal {

// An order's plain and text lines belong to it, and a bundle's components
// to their bundle: they go when it is deleted.
const RelationDeclaration orderLines{ORHEADER,
                                     ORDETAIL,
                                     ORDETAILRecord::KEYORDERID,
                                     {Link(&ORHEADERRecord::ORDERID, &ORDETAILRecord::ORDERID)},
                                     RelationAction::Cascade,
                                     RelationAction::Cascade};
const RelationDeclaration bundleComponents{ORASHD,
                                           ORDETAIL,
                                           ORDETAILRecord::KEYASSEMBLYID,
                                           {Link(&ORASHDRecord::ASSEMBLYID, &ORDETAILRecord::ASSEMBLYID)},
                                           RelationAction::Cascade,
                                           RelationAction::Cascade};

// A new line takes a number no shipment still names: a shipment left
// behind under a number given back would otherwise fill the new line.
const NumberingDeclaration lineNumbers{ORDETAIL, {&ORSHIPRecord::KEYDETAILID}};

}  // namespace ORDETAILInternal

}  // namespace kv
