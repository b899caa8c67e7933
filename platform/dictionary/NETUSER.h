// NETUSER (prefix NET): who is signed on in which company and what that
// user is running now. The host program keeps one row per signed-on user and
// company; this library reads the rows to see who is signed on and changes
// the task of the signed-on user's own row while that user posts.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct NETUSERRecord {
  STRING<3> USERID;
  STRING<5> COMPANYID;
  STRING<30> TASK;  // "posting A/R Invoices" while posting; blank when idle
  // Who holds the task, so that another station can tell a holder that is
  // gone: its machine and process, and when it took the task.
  STRING<64> TASKHOST;
  LONG TASKPID;      // 0: not known
  LONG TASKDATE;     // 0: not known
  LONG TASKTIME;

  static const Key KEYUSERCOMPANY;  // primary: user, then company; any letter case
};

KV_DECLARE_FILE(NETUSER, NET, NETUSERRecord)

}  // namespace kv
