/*
 * Defines the file of job managers over its record layout, then its three keys.
 */
#include "platform/dictionary/JCMANAGER.h"

namespace kv {

namespace JCMANAGERInternal {

RecordLayout jcmanagerLayout{std::type_identity<JCMANAGERRecord>{},
                             KV_RECORD_FIELDS(JCMANAGERRecord, RecordID, JobID, EmployeeID, Role, Preferred)};

}  // namespace JCMANAGERInternal

KV_DEFINE_FILE(JCMANAGER, JCM, JCMANAGERRecord, "JCManager", JCMANAGERInternal::jcmanagerLayout)

const Key JCMANAGERRecord::KEYRECORDID =
    JCMANAGER.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&JCMANAGERRecord::RecordID));
// Not unique, so one employee can have several rows on a job, one for each role.
const Key JCMANAGERRecord::KEYJOBEMPLOYEE = JCMANAGER.key("KEYJOBEMPLOYEE", KeyFlag::NoCase,
                                                          Asc(&JCMANAGERRecord::JobID), Asc(&JCMANAGERRecord::EmployeeID));
// Preferred and Role aren't in the key; finding a role's preferred manager means reading through
// the job's rows.
const Key JCMANAGERRecord::KEYJOBID = JCMANAGER.key("KEYJOBID", KeyFlag::NoCase, Asc(&JCMANAGERRecord::JobID));

}  // namespace kv
