#include "platform/dictionary/CMGRPMEM.h"

namespace kv {

namespace {

RecordLayout cmgrpmemLayout{std::type_identity<CMGRPMEMRecord>{},
                            KV_RECORD_FIELDS(CMGRPMEMRecord, GroupID, Reserved, MemberID)};

}  // namespace

KV_DEFINE_FILE(CMGRPMEM, CMGM, CMGRPMEMRecord, "CMGrpMem", cmgrpmemLayout)

const Key CMGRPMEMRecord::KEYGROUPID = CMGRPMEM.key("KEYGROUPID", 0, Asc(&CMGRPMEMRecord::GroupID),
                                                    Asc(&CMGRPMEMRecord::MemberID));

}  // namespace kv
