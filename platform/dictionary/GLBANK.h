// GLBANK (prefix GLBK): the bank of one of the ledger's checking accounts:
// its name and address, the company's account number there and the bank's
// routing (transit) number, which the deposit tickets print in their
// heading and their MICR line. Kept by the general ledger; only the fields
// this library reads are declared.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct GLBANKRecord {
  STRING<12> ACCOUNT;             // the ledger's checking account
  STRING<40> BANKNAME;
  STRING<40> ADDRESS1;
  STRING<40> ADDRESS2;
  STRING<40> CITY;
  STRING<2> STATE;
  STRING<10> ZIP;
  STRING<20> BANKACCOUNTNUMBER;   // the company's account at the bank
  STRING<20> TRANSITNUMBER;       // the bank's routing number

  static const Key KEYACCOUNT;  // primary
};

KV_DECLARE_FILE(GLBANK, GLBK, GLBANKRecord)

}  // namespace kv
