// ARSHIPTO (prefix ARS): an alternate ship-to address of a customer, or the
// remit-to address of a payables vendor.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ARSHIPTORecord {
  ULONG CUSTOMERID;  // the owning customer; 0 on a vendor's remit-to address
  LONG VendorID;     // the owning vendor; 0 on a customer's ship-to address
  RESERVED<7> Reserved3;
  RESERVED<7> Reserved4;
  ULONG RECORDID;
  STRING<40> Name;
  STRING<40> Address1;
  STRING<40> Address2;
  STRING<25> City;
  STRING<2> State;
  STRING<10> Zip;
  RESERVED<20> Reserved12;
  RESERVED<20> Reserved13;
  RESERVED<20> Reserved14;
  RESERVED<20> Reserved15;
  STRING<10> TaxCode;
  STRING<20> Phone;
  STRING<6> Extension;
  RESERVED<16> Reserved19;
  RESERVED<16> Reserved20;
  RESERVED<16> Reserved21;
  RESERVED<16> Reserved22;
  RESERVED<17> Reserved23;
  STRING<20> Contact;

  static const Key KEYCUSTOMERID;  // a customer's addresses together, duplicates
  static const Key KEYRECORDID;    // primary, numbered one above the highest
};

KV_DECLARE_FILE(ARSHIPTO, ARS, ARSHIPTORecord)

}  // namespace kv
