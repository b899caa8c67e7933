#include "platform/dictionary/ORASHD.h"

namespace kv {

namespace ORASHDInternal {

RecordLayout orashdLayout{std::type_identity<ORASHDRecord>{},
                          KV_RECORD_FIELDS(ORASHDRecord, RECORDID, ORDERID, AssemblyID, INVOICEID)};

}  // namespace ORASHDInternal

KV_DEFINE_FILE(ORASHD, ORA, ORASHDRecord, "ORAsHd", ORASHDInternal::orashdLayout)

const Key ORASHDRecord::KEYRECORDID =
    ORASHD.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ORASHDRecord::RECORDID));
const Key ORASHDRecord::KEYORDERID = ORASHD.key("KEYORDERID", 0, Asc(&ORASHDRecord::ORDERID));

}  // namespace kv
