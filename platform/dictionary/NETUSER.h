// NETUSER (prefix NET): who is signed on in which company, and what that
// user is running now: one row per user and company, written when the user
// signs on and by the batch lists while they post (the task).
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct NETUSERRecord {
  STRING<3> UserID;
  STRING<5> CompanyID;
  STRING<30> Task;  // what the user is running now ("Posting AR Invoices"); blank when nothing

  static const Key KEYUSERCOMPANY;  // primary: user, then company; any letter case
};

KV_DECLARE_FILE(NETUSER, NET, NETUSERRecord)

}  // namespace kv
