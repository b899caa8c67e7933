// ARRETRECB (prefix ARRRB): one share of retention billed by an unposted
// retention billing (ARINVB of type 3): the billing, the earlier posted
// invoice whose retention it bills and the amount. Posting moves the rows
// into ARRETREC.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ARRETRECBRecord {
  ULONG RecordID;            // @0
  ULONG InvoiceID;           // @4: the retention billing
  DECIMAL<15, 2> Amount;     // @8: the retention billed against the earlier invoice
  ULONG InvoiceReconciled;   // @16: the earlier invoice (ARI:InvoiceID)

  static const Key KEYRECORDID;   // primary, numbered one above the highest
  static const Key KEYINVOICEID;  // a retention billing's rows
};

KV_DECLARE_FILE(ARRETRECB, ARRRB, ARRETRECBRecord)

}  // namespace kv
