// CMMASTER (prefix CMM): a contact of the contact manager. A customer's
// own contact (CMM:Type "C", CMM:EntityID its number) is kept in step with
// the customer by the customer form. Only the fields this library reads or
// writes so far are declared; the contact manager adds the rest.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct CMMASTERRecord {
  ULONG RecordID;
  STRING<10> Type;             // "C" a customer's contact
  ULONG EntityID;              // the customer's number
  STRING<50> Name;
  STRING<50> Address1;
  STRING<50> Address2;
  STRING<30> City;
  STRING<2> State;
  STRING<10> Zip;
  STRING<20> Phone;
  STRING<20> Fax;
  STRING<60> Email;
  STRING<50> Web;
  STRING<40> Contact;
  STRING<20> ContactFirstName;
  STRING<20> ContactMiddleName;
  STRING<20> ContactLastName;

  static const Key KEYRECORDID;  // primary, numbered one above the highest
  static const Key KEYENTITYID;  // the contact of an entity: type, then number
};

KV_DECLARE_FILE(CMMASTER, CMM, CMMASTERRecord)

}  // namespace kv
