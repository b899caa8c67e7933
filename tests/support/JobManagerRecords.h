// A user whose reports are limited to the jobs they manage, as the aging,
// history and open-as-of tests put one on file: the user's record (manager
// restriction on), the employee who manages (a project manager unless the
// test names a job manager) and the job's manager row.
//   addJobManager({.user = "DR", .employee = 6, .name = "Dana Reyes", .job = "100"});
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/JCMANAGER.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/USERFILE.h"

namespace kv::testsupport {

struct JobManagerRecord {
  std::string user = "";
  ULONG employee = 0;
  std::string name = "";
  std::string job = "";
  bool jobManager = false;   // the employee's job-manager mark, else the project-manager mark
  std::string options = "";  // the user's options string
};

inline void addJobManager(const JobManagerRecord& m) {
  CLEAR(USERFILE);
  USR.USERID = m.user;
  USR.EmployeeID = m.employee;
  USR.ManagerRestriction = "0";
  USR.Options = m.options;
  ADD(USERFILE);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLEAR(PREMP);
  PRE.EmployeeID = m.employee;
  if (m.jobManager) PRE.JobManager = 1;
  else PRE.ProjectManager = 1;
  PRE.FullName = m.name;
  ADD(PREMP);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLEAR(JCMANAGER);
  JCM.JobID = m.job;
  JCM.EmployeeID = m.employee;
  JCM.Role = "Foreman";
  ADD(JCMANAGER);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
}

}  // namespace kv::testsupport
