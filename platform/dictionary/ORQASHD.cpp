#include "platform/dictionary/ORQASHD.h"

#include "platform/data/Relations.h"
#include "platform/dictionary/ORQDET.h"
#include "platform/dictionary/ORQHEAD.h"

namespace kv {

namespace ORQASHDInternal {

RecordLayout orqashdLayout{
    std::type_identity<ORQASHDRecord>{},
    KV_RECORD_FIELDS(ORQASHDRecord, ASSEMBLYID, QUOTEID, ITEMID, Description, LOCATIONID, BINID, QUANTITY, UnitName,
                     UNITPRICE, AMOUNT, QuoteBundleField, EXPANDED, PRINTDETAIL, FIRSTSEQUENCENO, LASTSEQUENCENO,
                     TAXABLE, Reserved17)};

}  // namespace ORQASHDInternal

KV_DEFINE_FILE(ORQASHD, ORQA, ORQASHDRecord, "ORQAsHd", ORQASHDInternal::orqashdLayout)

const Key ORQASHDRecord::KEYASSEMBLYID =
    ORQASHD.key("KEYASSEMBLYID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ORQASHDRecord::ASSEMBLYID));
const Key ORQASHDRecord::KEYQUOTEID =
    ORQASHD.key("KEYQUOTEID", 0, Asc(&ORQASHDRecord::QUOTEID), Asc(&ORQASHDRecord::ASSEMBLYID));

namespace ORQASHDInternal {

// A quote's bundles belong to it: they go, with their components, when it
// is deleted.
const RelationDeclaration quoteBundles{ORQHEAD,
                                       ORQASHD,
                                       ORQASHDRecord::KEYQUOTEID,
                                       {Link(&ORQHEADRecord::QUOTEID, &ORQASHDRecord::QUOTEID)},
                                       RelationAction::Cascade,
                                       RelationAction::Cascade};

// A new bundle takes a number no component still names.
const NumberingDeclaration quoteBundleNumbers{ORQASHD, {&ORQDETRecord::KEYASSEMBLYID}};

}  // namespace ORQASHDInternal

}  // namespace kv
