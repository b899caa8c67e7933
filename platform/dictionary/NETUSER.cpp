/*
 * Binds the sign-on record to its file and gives it a single key, user then company.
 */
#include "platform/dictionary/NETUSER.h"

namespace kv {

namespace NETUSERInternal {

RecordLayout netuserLayout{std::type_identity<NETUSERRecord>{},
                           KV_RECORD_FIELDS(NETUSERRecord, USERID, COMPANYID, TASK, TASKHOST, TASKPID,
                                                            TASKDATE, TASKTIME)};

}  // namespace NETUSERInternal

// The primary key built on this object ignores letter case, so "abc" and "ABC" in one company name
// the same row.
KV_DEFINE_FILE(NETUSER, NET, NETUSERRecord, "NetUser", NETUSERInternal::netuserLayout)

const Key NETUSERRecord::KEYUSERCOMPANY = NETUSER.key("KEYUSERCOMPANY", KeyFlag::Primary | KeyFlag::NoCase,
                                                      Asc(&NETUSERRecord::USERID), Asc(&NETUSERRecord::COMPANYID));

}  // namespace kv
