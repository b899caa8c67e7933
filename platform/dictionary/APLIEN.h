// APLIEN (prefix APLW): a lien release (waiver of lien rights) of a customer
// job. The payables library keeps its own waivers in the same file; the
// positions the customer side does not use are kept as stored.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct APLIENRecord {
  ULONG RECORDID;
  RESERVED<4> Reserved2;
  ULONG CUSTOMERID;
  STRING<20> CheckNumber;      // the payment the release answers
  DECIMAL<15, 2> AMOUNT;       // the amount released
  DATE CheckDate;              // the date of that payment
  DATE CUTOFFDATE;             // "Through": work billed through this date
  STRING<10> JobID;
  RESERVED<88> Reserved9;      // fields 9 to 15 of the payables side
  DATE DATESENT;
  RESERVED<1> Reserved17;
  DATE DATESIGNED;
  STRING<50> SignerName;
  STRING<30> SignerTitle;
  RESERVED<50> Reserved21;
  ULONG SignatureID;           // the IMAGES record of the signature; 0 none
  STRING<25> PRINTTYPE;        // "Conditional Progress" ... or blank
  BYTE NOTARY;                 // 1 prints the notary block
  RESERVED<1> Reserved25;
  STRING<300> Comments;

  static const Key KEYRECORDID;    // primary, numbered one above the highest
  static const Key KEYCUSTOMERID;  // a customer's releases together, duplicates
};

KV_DECLARE_FILE(APLIEN, APLW, APLIENRecord)

}  // namespace kv
