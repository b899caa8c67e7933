// ARINVREC (prefix ARIR): the link of a posted receipt (ARRCPT) to one
// invoice (ARINV) it paid, copied from ARINVREB by posting. A link outlives
// the purge of its receipt or invoice (RecPurged, InvPurged).
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ARINVRECRecord {
  ULONG RECORDID;                     // the number the link had unposted
  ULONG ReceiptNumber;
  ULONG InvoiceID;                    // the invoice paid (ARI:InvoiceID)
  ULONG CustomerID;                   // the receipt's customer
  DECIMAL<15, 2> AmountReceived;      // applied to the invoice, retention included
  DECIMAL<15, 2> DiscountTaken;       // ordinary receipts
  DECIMAL<15, 2> RetentionReceived;   // job billing receipts: the retention part of AmountReceived
  DECIMAL<15, 2> OrigAmountReceived;
  DECIMAL<15, 2> OrigDiscountTaken;
  DECIMAL<15, 2> OrigRetentionReceived;
  BYTE InvPurged;
  BYTE RecPurged;
  USHORT FiscalPeriod;
  RESERVED<4> Reserved14;
  STRING<10> JobID;                   // the invoice's job

  // No key on RECORDID: posting copies it from ARINVREB, whose numbering may
  // hand a number out again once the links that had it were posted.
  static const Key KEYINVOICERECEIPT;  // an invoice's links by receipt
  static const Key KEYRECEIPTNUMBER;   // a receipt's links
  static const Key KEYINVOICEID;       // an invoice's links
  static const Key KEYJOBID;           // a job's links by receipt
};

KV_DECLARE_FILE(ARINVREC, ARIR, ARINVRECRecord)

}  // namespace kv
