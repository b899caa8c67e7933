#include "platform/dictionary/JCCOH.h"

namespace kv {

namespace JCCOHInternal {

RecordLayout jccohLayout{std::type_identity<JCCOHRecord>{},
                         KV_RECORD_FIELDS(JCCOHRecord, RecordID, JobID, CHANGEORDERID, Status, Description,
                                          APPROVEDAMT)};

}  // namespace JCCOHInternal

KV_DEFINE_FILE(JCCOH, JCCO, JCCOHRecord, "JCCOH", JCCOHInternal::jccohLayout)

const Key JCCOHRecord::KEYRECORDID =
    JCCOH.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&JCCOHRecord::RecordID));
const Key JCCOHRecord::KEYJOBID =
    JCCOH.key("KEYJOBID", KeyFlag::NoCase, Asc(&JCCOHRecord::JobID), Asc(&JCCOHRecord::RecordID));

}  // namespace kv
