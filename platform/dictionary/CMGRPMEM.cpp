/*
 * Defines the table that lists the hand-picked members of contact groups and ties each row to its
 * group. Its single key starts with GroupID, which serves the relation here and also lets CMGROUP
 * avoid numbers that member rows still name.
 */
#include "platform/dictionary/CMGRPMEM.h"

#include "platform/data/Relations.h"
#include "platform/dictionary/CMGROUP.h"

namespace kv {

namespace {

RecordLayout cmgrpmemLayout{std::type_identity<CMGRPMEMRecord>{},
                            KV_RECORD_FIELDS(CMGRPMEMRecord, GroupID, Reserved, MemberID)};

}  // namespace

// The file has no primary or unique key: a row is known only by its group and member, and the key
// does not refuse a repeated pair.
KV_DEFINE_FILE(CMGRPMEM, CMGM, CMGRPMEMRecord, "CMGrpMem", cmgrpmemLayout)

const Key CMGRPMEMRecord::KEYGROUPID = CMGRPMEM.key("KEYGROUPID", 0, Asc(&CMGRPMEMRecord::GroupID),
                                                    Asc(&CMGRPMEMRecord::MemberID));

namespace CMGRPMEMInternal {

// A group's hand-picked members go with the group.
const RelationDeclaration groupMembers{CMGROUP,
                                       CMGRPMEM,
                                       CMGRPMEMRecord::KEYGROUPID,
                                       {Link(&CMGROUPRecord::GROUPID, &CMGRPMEMRecord::GroupID)},
                                       RelationAction::Cascade,
                                       RelationAction::Cascade};

}  // namespace CMGRPMEMInternal

}  // namespace kv
