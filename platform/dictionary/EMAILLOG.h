// EMAILLOG (prefix EML): one row for every message the mail road sent by
// SMTP; the files it attached are kept as IMAGES rows of owner kind
// "EmailLog" under the row's number. The password of the sender's login is
// never part of a row.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct EMAILLOGRecord {
  ULONG RecordID;
  STRING<3> UserID;               // who sent it
  STRING<256> From;               // the sender as sent
  STRING<256> To;                 // the To list
  STRING<1024> CC;
  STRING<256> Subject;
  DATE Date;                      // when the server took it
  TIME Time;
  STRING<1024> Attachments;       // the attached files' names, separated by ", "
  STRING<10000> Body;             // the message text

  static const Key KEYRECORDID;   // primary, numbered one above the highest
  static const Key KEYUSERDATE;   // a user's messages by date and time, duplicates
};

KV_DECLARE_FILE(EMAILLOG, EML, EMAILLOGRecord)

}  // namespace kv
