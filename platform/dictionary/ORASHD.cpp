#include "platform/dictionary/ORASHD.h"

#include "platform/data/Relations.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"

namespace kv {

namespace ORASHDInternal {

RecordLayout orashdLayout{
    std::type_identity<ORASHDRecord>{},
    KV_RECORD_FIELDS(ORASHDRecord, ASSEMBLYID, ORDERID, ITEMID, Description, LOCATIONID, BINID, QUANTITY, UnitName,
                     UNITPRICE, AMOUNT, QuoteBundleField, EXPANDED, PRINTDETAIL, FIRSTSEQUENCENO, LASTSEQUENCENO,
                     TAXABLE, FILLSTATUS, PackSlipQuantities, Reserved19, INVOICEID, Reserved21)};

}  // namespace ORASHDInternal

KV_DEFINE_FILE(ORASHD, ORA, ORASHDRecord, "ORAsHd", ORASHDInternal::orashdLayout)

const Key ORASHDRecord::KEYASSEMBLYID =
    ORASHD.key("KEYASSEMBLYID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ORASHDRecord::ASSEMBLYID));
const Key ORASHDRecord::KEYORDERID =
    ORASHD.key("KEYORDERID", 0, Asc(&ORASHDRecord::ORDERID), Asc(&ORASHDRecord::ASSEMBLYID));

namespace ORASHDInternal {

// An order's bundles belong to it: they go, with their components, when
// it is deleted.
const RelationDeclaration orderBundles{ORHEADER,
                                       ORASHD,
                                       ORASHDRecord::KEYORDERID,
                                       {Link(&ORHEADERRecord::ORDERID, &ORASHDRecord::ORDERID)},
                                       RelationAction::Cascade,
                                       RelationAction::Cascade};

// A new bundle takes a number no component still names.
const NumberingDeclaration bundleNumbers{ORASHD, {&ORDETAILRecord::KEYASSEMBLYID}};

}  // namespace ORASHDInternal

}  // namespace kv
