// CMGRPMEM (prefix CMGM): one member of a contact group picked by hand. The
// row names no file: its MemberID is read against the file the group's
// CMG:SOURCEFILE names.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct CMGRPMEMRecord {
  ULONG GroupID;   // CMG:GROUPID
  ULONG Reserved;  // kept for the record's width; nothing sets or reads it
  ULONG MemberID;  // CMM:RecordID, PRE:EmployeeID, ARC:CustomerID or APV:VendorID

  static const Key KEYGROUPID;  // a group's members
};

KV_DECLARE_FILE(CMGRPMEM, CMGM, CMGRPMEMRecord)

}  // namespace kv
