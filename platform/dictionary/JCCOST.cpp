/*
 * Describes the table of a job's cost lines, with its layout, file and keys. The primary key on
 * RecordID has no AutoNumber flag, unlike JCBILLCODE's or JCCOD's, so this definition does not
 * number new records.
 */
#include "platform/dictionary/JCCOST.h"

namespace kv {

namespace JCCOSTInternal {

RecordLayout jccostLayout{std::type_identity<JCCOSTRecord>{},
                          KV_RECORD_FIELDS(JCCOSTRecord, RecordID, JobID, CostCode, CostType, Description, UnitName,
                                           GLAccount, UnitCost, Budget, CostToDate, BilledLastBilling,
                                           BilledToDate, BaseBudget, UnitsToDate, ChangeOrderCost, ChangeOrderUnits,
                                           PercentComplete, EstimatedAtCompletion, EstimatedToComplete, VendorID,
                                           RetainagePercent, EnteredCostCode, Category, Rate1, Rate2, StatusCode)};

}  // namespace JCCOSTInternal

KV_DEFINE_FILE(JCCOST, JCC, JCCOSTRecord, "JCCost", JCCOSTInternal::jccostLayout)

const Key JCCOSTRecord::KEYRECORDID =
    JCCOST.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::NoCase, Asc(&JCCOSTRecord::RecordID));
// Groups a job's lines but sets no order among them; KEYJOBCODETYPE is the key that runs through a
// job by code.
const Key JCCOSTRecord::KEYJOBID = JCCOST.key("KEYJOBID", KeyFlag::NoCase, Asc(&JCCOSTRecord::JobID));
// Job, code and type may occur together only once: a code can have an "L" and an "M" line in a job
// but not two "L" lines, and "l" counts as "L".
const Key JCCOSTRecord::KEYJOBCODETYPE =
    JCCOST.key("KEYJOBCODETYPE", KeyFlag::Unique | KeyFlag::NoCase, Asc(&JCCOSTRecord::JobID),
               Asc(&JCCOSTRecord::CostCode), Asc(&JCCOSTRecord::CostType));

}  // namespace kv
