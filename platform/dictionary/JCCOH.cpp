/*
 * Describes the change-order table, with keys by record number, job, phase and the number users
 * see. The secondary keys end in COID, so equal entries have a fixed order. New COIDs are checked
 * against JCCOD's KEYCOID, which keeps a new change order from taking on another's detail rows.
 */
#include "platform/dictionary/JCCOH.h"

#include "platform/dictionary/JCCOD.h"

namespace kv {

namespace JCCOHInternal {

RecordLayout jccohLayout{std::type_identity<JCCOHRecord>{},
                         KV_RECORD_FIELDS(JCCOHRecord, JobID, COID, CHANGEORDERID, PHASEID, Reserved28, STATUS,
                                          Description, ORIGINATIONDATE, Reserved103, APPROVEDDATE, Reserved115,
                                          APPROVEDAMT, Reserved133, INDRAW)};

}  // namespace JCCOHInternal

KV_DEFINE_FILE(JCCOH, JCCO, JCCOHRecord, "JCCOH", JCCOHInternal::jccohLayout)

const Key JCCOHRecord::KEYCOID =
    JCCOH.key("KEYCOID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&JCCOHRecord::COID));
const Key JCCOHRecord::KEYJOBID =
    JCCOH.key("KEYJOBID", KeyFlag::NoCase, Asc(&JCCOHRecord::JobID), Asc(&JCCOHRecord::COID));
const Key JCCOHRecord::KEYCHANGEORDERID =
    JCCOH.key("KEYCHANGEORDERID", KeyFlag::NoCase, Asc(&JCCOHRecord::CHANGEORDERID), Asc(&JCCOHRecord::COID));
// A change order over several phases stands here once, under 999999999, so finding what changes
// one line also takes JCCOD's KEYPHASEID.
const Key JCCOHRecord::KEYPHASEID =
    JCCOH.key("KEYPHASEID", 0, Asc(&JCCOHRecord::PHASEID), Asc(&JCCOHRecord::COID));
// CHANGEORDERID is text and compares character by character: "10" sorts before "2" unless the
// numbers are padded.
const Key JCCOHRecord::KEYJOBCHANGEORDER = JCCOH.key("KEYJOBCHANGEORDER", KeyFlag::NoCase, Asc(&JCCOHRecord::JobID),
                                                     Asc(&JCCOHRecord::CHANGEORDERID), Asc(&JCCOHRecord::COID));

namespace JCCOHInternal {

// A new change order takes a number no detail row still names.
const NumberingDeclaration changeOrderNumbers{JCCOH, {&JCCODRecord::KEYCOID}};

}  // namespace JCCOHInternal

}  // namespace kv
