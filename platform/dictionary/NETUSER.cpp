#include "platform/dictionary/NETUSER.h"

namespace kv {

namespace {

RecordLayout netuserLayout{std::type_identity<NETUSERRecord>{},
                           KV_RECORD_FIELDS(NETUSERRecord, USERID, COMPANYID, TASK)};

}  // namespace

KV_DEFINE_FILE(NETUSER, NET, NETUSERRecord, "NetUser", netuserLayout)

const Key NETUSERRecord::KEYUSERCOMPANY = NETUSER.key("KEYUSERCOMPANY", KeyFlag::Primary | KeyFlag::NoCase,
                                                      Asc(&NETUSERRecord::USERID), Asc(&NETUSERRecord::COMPANYID));

}  // namespace kv
