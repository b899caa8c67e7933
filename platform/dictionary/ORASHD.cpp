#include "platform/dictionary/ORASHD.h"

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

}  // namespace kv
