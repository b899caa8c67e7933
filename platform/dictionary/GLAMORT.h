// GLAMORT (prefix GLA): a row of a loan's amortisation schedule (GLLOAN),
// which an invoice can bill. Only the fields of that billing are declared.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct GLAMORTRecord {
  ULONG RECORDID;
  ULONG LOANID;
  DECIMAL<15, 2> PRINCIPAL;        // the two amounts the billing took off the loan
  DECIMAL<15, 2> INTEREST;
  BYTE POSTED;                     // 1: settled for good; a deleted invoice leaves the row alone
  ULONG BILLEDID;                  // the billing's mark on the row; 0 not billed
  ULONG ARINVOICEID;               // the invoice (ARIB:InvoiceID) that billed it
  BYTE BILLED;                     // 1: billed on an invoice

  static const Key KEYRECORDID;     // primary, numbered one above the highest
  static const Key KEYARINVOICEID;  // the rows an invoice billed
};

KV_DECLARE_FILE(GLAMORT, GLA, GLAMORTRecord)

}  // namespace kv
