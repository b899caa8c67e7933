/*
 * Defines the timesheet line file with a key for a single line and one for a customer's billable
 * time.
 */
#include "platform/dictionary/PRDETAIL.h"

namespace kv {

namespace PRDETAILInternal {

RecordLayout prdetailLayout{std::type_identity<PRDETAILRecord>{},
                            KV_RECORD_FIELDS(PRDETAILRecord, DETAILID, JobID, HOURS, BILLED, AMOUNTBILLED,
                                             BILLINGINVOICEID, EmployeeID, WorkDate, RegularHours, OvertimeHours,
                                             PremiumHours, RegularAmount, OvertimeAmount, PremiumAmount,
                                             TotalAmount, CustomerID)};

}  // namespace PRDETAILInternal

KV_DEFINE_FILE(PRDETAIL, PRDET, PRDETAILRecord, "PRDetail", PRDETAILInternal::prdetailLayout)

const Key PRDETAILRecord::KEYDETAILID =
    PRDETAIL.key("KEYDETAILID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&PRDETAILRecord::DETAILID));
const Key PRDETAILRecord::KEYCUSTOMERBILLED =
    PRDETAIL.key("KEYCUSTOMERBILLED", 0, Asc(&PRDETAILRecord::CustomerID), Asc(&PRDETAILRecord::BILLED),
                 Asc(&PRDETAILRecord::DETAILID));

}  // namespace kv
