#include "platform/dictionary/ORQASHD.h"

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

}  // namespace kv
