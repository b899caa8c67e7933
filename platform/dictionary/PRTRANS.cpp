/*
 * Defines the payroll check file with its number as the only key, so checks cannot be looked up by
 * CheckDate through a key.
 */
#include "platform/dictionary/PRTRANS.h"

namespace kv {

namespace PRTRANSInternal {

RecordLayout layout{std::type_identity<PRTRANSRecord>{}, KV_RECORD_FIELDS(PRTRANSRecord, TransID, CheckDate)};

}  // namespace PRTRANSInternal

KV_DEFINE_FILE(PRTRANS, PRTR, PRTRANSRecord, "PRTrans", PRTRANSInternal::layout)

const Key PRTRANSRecord::KEYTRANSID = PRTRANS.key("KEYTRANSID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&PRTRANSRecord::TransID));

}  // namespace kv
