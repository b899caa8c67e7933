// APVENDOR (prefix APV): a vendor of the payables library. Read here for
// its name and address (copied into customers and ship-to addresses), its
// payment terms and its payables accounts; only those fields are declared.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct APVENDORRecord {
  ULONG VendorID;
  STRING<50> VendorName;
  STRING<50> Address;          // first address line
  STRING<50> Address2;
  STRING<30> City;
  STRING<2> State;
  STRING<10> Zip;
  STRING<20> Phone;
  STRING<20> Fax;
  STRING<60> Email;
  STRING<40> WebSite;
  STRING<40> Contact;
  BYTE Active;
  STRING<1> DueType;           // "N": net days; anything else: day of the month
  BYTE DueDays;
  BYTE CutoffDay;              // 0 = none
  DECIMAL<5, 2> RetainagePercent;
  BYTE InvoiceFlag;            // carried by each payables invoice of the vendor
  STRING<12> APAccount;        // blank = the company's control account
  STRING<12> SubcontractAccount;

  static const Key KEYVENDORID;    // primary, numbered one above the highest
  static const Key KEYVENDORNAME;  // by name
};

KV_DECLARE_FILE(APVENDOR, APV, APVENDORRecord)

}  // namespace kv
