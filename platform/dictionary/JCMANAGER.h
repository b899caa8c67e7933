// JCMANAGER (prefix JCM): one manager of a job of the job-cost library: the
// job, the employee (PRE:EmployeeID) and the role the employee has on it
// ("Project Manager" ...). The job-cost library owns the file.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct JCMANAGERRecord {
  ULONG RecordID;
  STRING<10> JobID;
  ULONG EmployeeID;
  STRING<15> Role;
  BYTE Preferred;  // 1: the preferred one of the job's managers in this role

  static const Key KEYRECORDID;     // primary, numbered one above the highest
  static const Key KEYJOBEMPLOYEE;  // a job's manager rows by employee
  static const Key KEYJOBID;        // a job's manager rows
};

KV_DECLARE_FILE(JCMANAGER, JCM, JCMANAGERRecord)

}  // namespace kv
