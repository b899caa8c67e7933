// ARCCARD (prefix ARCC): a payment card a customer keeps on file: its
// brand, the last four digits of its number, its expiry and the payment
// processor's token for it. No full card number is ever stored.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ARCCARDRecord {
  ULONG RECORDID;
  ULONG CUSTOMERID;            // the customer the card belongs to
  STRING<20> MaskedAccount;    // the last four digits of the card number
  STRING<10> CARDTYPE;
  STRING<5> EXPIRYDATE;        // "mm/yy"
  STRING<50> AccountToken;     // the processor's token: a secret, never shown in clear
  RESERVED<4> Reserved7;
  STRING<20> BRAND;            // "Visa", "MasterCard", "Discover", "American Express", "Other"
  // The token sealed as the company's processor key is (CardTokens.h);
  // AccountToken then stays blank. Older rows keep their token in AccountToken.
  STRING<160> SealedToken;

  static const Key KEYCUSTOMERID;  // a customer's cards together, duplicates
  static const Key KEYRECORDID;    // primary, numbered one above the highest
};

KV_DECLARE_FILE(ARCCARD, ARCC, ARCCARDRecord)

}  // namespace kv
