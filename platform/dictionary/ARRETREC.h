// ARRETREC (prefix ARRR): the posted twin of ARRETRECB: one share of
// retention billed by a posted retention billing against an earlier invoice.
// Receipts and the open-as-of report read it.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ARRETRECRecord {
  ULONG RecordID;            // @0
  ULONG InvoiceID;           // @4: the retention billing
  DECIMAL<15, 2> Amount;     // @8: the retention billed against the earlier invoice
  ULONG InvoiceReconciled;   // @16: the earlier invoice (ARI:InvoiceID)

  static const Key KEYRECORDID;              // primary, numbered one above the highest
  static const Key KEYINVOICEID;             // a retention billing's rows
  static const Key KEYINVOICERECONCILED;     // the rows that bill an invoice's retention
};

KV_DECLARE_FILE(ARRETREC, ARRR, ARRETRECRecord)

}  // namespace kv
