/*
 * Describes the table that splits a change order's amount among phases and makes its rows
 * dependents of the JCCOH header with the same COID. The relation uses KEYCOID and cascades, so
 * detail rows follow their header. The secondary keys end in RecordID, which gives rows with equal
 * leading parts a fixed order.
 */
#include "platform/dictionary/JCCOD.h"

#include "platform/data/Relations.h"
#include "platform/dictionary/JCCOH.h"

namespace kv {

namespace JCCODInternal {

// The Reserved fillers hold the byte places: RecordID takes 0 to 3 and Reserved4 takes 4 to 9,
// which puts COID at 10. Dropping a filler would move the fields after it.
RecordLayout jccodLayout{std::type_identity<JCCODRecord>{},
                         KV_RECORD_FIELDS(JCCODRecord, RecordID, Reserved4, COID, Reserved14, PHASEID, JobID, CostCode,
                                          Reserved46, AMOUNT, CostType, ActualCost, ActualUnits,
                                          PercentComplete, EstimatedAtCompletion, EstimatedToComplete)};

}  // namespace JCCODInternal

KV_DEFINE_FILE(JCCOD, JCCD, JCCODRecord, "JCCOD", JCCODInternal::jccodLayout)

const Key JCCODRecord::KEYRECORDID =
    JCCOD.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&JCCODRecord::RecordID));
const Key JCCODRecord::KEYCOID = JCCOD.key("KEYCOID", 0, Asc(&JCCODRecord::COID), Asc(&JCCODRecord::RecordID));
// Gathers the amounts for one cost code of a job across its change orders, as COID is not a part.
const Key JCCODRecord::KEYJOBCOSTCODE = JCCOD.key("KEYJOBCOSTCODE", KeyFlag::NoCase, Asc(&JCCODRecord::JobID),
                                                  Asc(&JCCODRecord::CostCode), Asc(&JCCODRecord::RecordID));
// Finds what the split change orders add to one line, whichever change order a row belongs to.
const Key JCCODRecord::KEYPHASEID = JCCOD.key("KEYPHASEID", 0, Asc(&JCCODRecord::PHASEID), Asc(&JCCODRecord::RecordID));

namespace JCCODInternal {

// A change order's detail belongs to its header.
const RelationDeclaration changeOrderDetail{JCCOH,
                                            JCCOD,
                                            JCCODRecord::KEYCOID,
                                            {Link(&JCCOHRecord::COID, &JCCODRecord::COID)},
                                            RelationAction::Cascade,
                                            RelationAction::Cascade};

}  // namespace JCCODInternal

}  // namespace kv
