// CONTACT (prefix CON): another contact person of a customer, besides the
// main contact of the customer record. Maintained through ZUNMISC's contact
// form; only the fields this library reads so far are declared.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct CONTACTRecord {
  RESERVED<4> Reserved1;
  ULONG CUSTOMERID;
  RESERVED<4> Reserved3;
  ULONG CONTACTID;
  STRING<20> FirstName;
  STRING<1> MiddleInitial;
  STRING<20> LastName;
  STRING<20> PHONE;
  STRING<8> EXTENSION;
  STRING<60> EMAIL;
  RESERVED<52> Reserved11;
  STRING<30> TITLE;
  BYTE EMAILSTATEMENT;         // statements are e-mailed to this contact too

  static const Key KEYCUSTOMERID;  // a customer's contacts together, duplicates
  static const Key KEYCONTACTID;   // primary, numbered one above the highest
};

KV_DECLARE_FILE(CONTACT, CON, CONTACTRecord)

}  // namespace kv
