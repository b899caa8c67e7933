#include "platform/dictionary/JCBILLHD.h"

namespace kv {

namespace JCBILLHDInternal {

RecordLayout jcbillhdLayout{std::type_identity<JCBILLHDRecord>{},
                            KV_RECORD_FIELDS(JCBILLHDRecord, RecordID, JobID, AppNo, ApplicationPosted, INVOICEPOSTED,
                                             InvoiceID)};

}  // namespace JCBILLHDInternal

KV_DEFINE_FILE(JCBILLHD, JCBH, JCBILLHDRecord, "JCBillHd", JCBILLHDInternal::jcbillhdLayout)

const Key JCBILLHDRecord::KEYRECORDID =
    JCBILLHD.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&JCBILLHDRecord::RecordID));
const Key JCBILLHDRecord::KEYJOBID = JCBILLHD.key("KEYJOBID", KeyFlag::NoCase, Asc(&JCBILLHDRecord::JobID));

}  // namespace kv
