// ARINVREB (prefix ARIRB): the link of a receipt being entered (ARRCPTB) to
// one invoice it pays, with the amounts applied. Posting copies it into
// ARINVREC.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ARINVREBRecord {
  ULONG RECORDID;                     // numbered when the link is added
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

  static const Key KEYRECORDID;        // primary, numbered one above the highest
  static const Key KEYINVOICERECEIPT;  // the one link of an invoice and a receipt
  static const Key KEYRECEIPTNUMBER;   // a receipt's links
};

KV_DECLARE_FILE(ARINVREB, ARIRB, ARINVREBRecord)

}  // namespace kv
