// CMMASTER (prefix CMM): a contact of the contact manager (1,166 bytes a
// record). A plain contact has type "N"; a customer's, vendor's or
// employee's contact has type "C", "V" or "E" and the linked record's number
// in CMM:EntityID, and is kept in step with it by the customer form and the
// contact form. Its notes are NOTES rows of the file "CMMaster".
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct CMMASTERRecord {
  ULONG RecordID;
  STRING<10> Type;             // first character: "N" plain, "C" customer, "V" vendor, "E" employee
  ULONG EntityID;              // the linked customer's, vendor's or employee's number; 0 plain
  STRING<50> Name;
  STRING<50> Address1;
  STRING<50> Address2;
  STRING<30> City;
  STRING<2> State;
  STRING<10> Zip;
  RESERVED<60> Reserved11;     // two fields the contact manager never reads or writes
  STRING<20> Phone;
  STRING<20> Fax;
  STRING<20> Mobile;
  STRING<60> Email;
  STRING<50> Web;
  DATE FirstContact;
  DATE LastActivity;
  DATE LastContact;
  DATE NextContact;            // the next call planned
  STRING<40> Contact;          // the contact person's whole name, rebuilt from the parts below
  STRING<20> ContactFirstName;
  STRING<20> ContactMiddleName;
  STRING<20> ContactLastName;
  STRING<10> Salutation;       // "None", "Mr.", "Mrs.", "Ms."
  // Captioned by the USERDEF row "CMMaster".
  STRING<40> UD1;
  STRING<40> UD2;
  STRING<40> UD3;
  STRING<40> UD4;
  STRING<40> UD5;
  STRING<40> UD6;
  STRING<40> UD7;
  STRING<40> UD8;
  STRING<40> UD9;
  STRING<40> UD10;
  STRING<40> UD11;
  STRING<40> UD12;
  STRING<40> UD13;
  STRING<40> UD14;
  STRING<40> UD15;

  static const Key KEYRECORDID;  // primary, numbered one above the highest
  static const Key KEYENTITYID;  // the contact of an entity: type, then number
  static const Key KEYCOMPANY;   // by company name: the order of the contact lists
};

KV_DECLARE_FILE(CMMASTER, CMM, CMMASTERRecord)

}  // namespace kv
