// CMACT (prefix CMA): one activity of a contact (a call, a meeting, a letter
// or an e-mail sent), tied to its contact by CMA:CMMID (1,095 bytes a
// record).
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct CMACTRecord {
  ULONG RECORDID;
  ULONG CMMID;                 // CMM:RecordID of the contact
  DATE Date;
  TIME Time;
  STRING<3> UserID;            // the user who entered the activity
  STRING<30> Heading;          // shown as "Description"
  STRING<30> Type;             // kind of activity, free text
  RESERVED<16> Reserved8;      // two fields no procedure reads or writes
  STRING<1000> BODY;           // the activity's notes

  static const Key KEYRECORDID;  // primary, numbered one above the highest
  static const Key KEYCMMID;     // a contact's activities, newest first
};

KV_DECLARE_FILE(CMACT, CMA, CMACTRecord)

}  // namespace kv
