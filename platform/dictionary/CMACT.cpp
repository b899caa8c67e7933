/*
 * Defines the table of contacts' activities and ties each row to its contact in CMMASTER, through
 * the same key that lists a contact's activities.
 */
#include "platform/dictionary/CMACT.h"

#include "platform/data/Relations.h"
#include "platform/dictionary/CMMASTER.h"

namespace kv {

namespace {

// Reserved8 keeps its place so that the record adds up to its full length: 4 + 4 + 4 + 4 + 3 + 30
// + 30 + 16 + 1000 = 1,095 bytes.
RecordLayout cmactLayout{std::type_identity<CMACTRecord>{},
                         KV_RECORD_FIELDS(CMACTRecord, RECORDID, CMMID, Date, Time, UserID, Heading, Type, Reserved8,
                                          BODY)};

}  // namespace

KV_DEFINE_FILE(CMACT, CMA, CMACTRecord, "CMAct", cmactLayout)

const Key CMACTRecord::KEYRECORDID =
    CMACT.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&CMACTRecord::RECORDID));
// Date and time both descend, so an activity at 15:00 comes before one at 9:00 on the same day.
// Two activities of a contact may share both.
const Key CMACTRecord::KEYCMMID = CMACT.key("KEYCMMID", 0, Asc(&CMACTRecord::CMMID), Desc(&CMACTRecord::Date),
                                           Desc(&CMACTRecord::Time));

namespace CMACTInternal {

// A contact's activities are its history: they go when it is deleted.
const RelationDeclaration contactActivities{CMMASTER,
                                            CMACT,
                                            CMACTRecord::KEYCMMID,
                                            {Link(&CMMASTERRecord::RecordID, &CMACTRecord::CMMID)},
                                            RelationAction::Cascade,
                                            RelationAction::Cascade};

}  // namespace CMACTInternal

}  // namespace kv
