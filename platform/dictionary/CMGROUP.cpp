#include "platform/dictionary/CMGROUP.h"

#include "platform/dictionary/CMGRPMEM.h"

namespace kv {

namespace {

RecordLayout cmgroupLayout{std::type_identity<CMGROUPRecord>{},
                           KV_RECORD_FIELDS(CMGROUPRecord, GROUPID, GroupName, TYPE, SOURCEFILE, FILTER, DESCRIPTION)};

}  // namespace

KV_DEFINE_FILE(CMGROUP, CMG, CMGROUPRecord, "CMGroup", cmgroupLayout)

const Key CMGROUPRecord::KEYGROUPID =
    CMGROUP.key("KEYGROUPID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&CMGROUPRecord::GROUPID));
const Key CMGROUPRecord::KEYGROUPNAME =
    CMGROUP.key("KEYGROUPNAME", KeyFlag::NoCase, Asc(&CMGROUPRecord::GroupName));

namespace CMGROUPInternal {

// A new group takes a number no member row still names.
const NumberingDeclaration groupNumbers{CMGROUP, {&CMGRPMEMRecord::KEYGROUPID}};

}  // namespace CMGROUPInternal

}  // namespace kv
