/*
 * Defines the employee file, found by number or by name through its two keys.
 */
#include "platform/dictionary/PREMP.h"

namespace kv {

namespace {

RecordLayout prempLayout{std::type_identity<PREMPRecord>{},
                         KV_RECORD_FIELDS(PREMPRecord, EmployeeID, FirstName, LastName, MiddleName, Suffix, FullName,
                                          Address1, Address2, City, State, Zip, Phone, Phone2, Email, ProjectManager,
                                          Commission, CommissionPercent, JobManager, JobTitle,
                                          ChargeRate, OvertimeChargeRate, PremiumChargeRate,
                                          SecondPremiumChargeRate)};

}  // namespace

KV_DEFINE_FILE(PREMP, PRE, PREMPRecord, "PREmp", prempLayout)

const Key PREMPRecord::KEYEMPLOYEEID =
    PREMP.key("KEYEMPLOYEEID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&PREMPRecord::EmployeeID));
// The key sorts on FullName as it is stored, not on LastName and FirstName, so a change of those
// alone does not move the employee. EmployeeID orders two employees of the same name, 8 before 21.
const Key PREMPRecord::KEYEMPLOYEENAME =
    PREMP.key("KEYEMPLOYEENAME", KeyFlag::NoCase, Asc(&PREMPRecord::FullName), Asc(&PREMPRecord::EmployeeID));

}  // namespace kv
