// APINVB (prefix APIB): an unposted voucher of the payables library. A
// unit-price billing makes a subcontract voucher per billed line whose cost
// record names a vendor; only the fields it writes are declared, at their
// byte places in the shared layout, with the bytes between them carried
// unchanged.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct APINVBRecord {
  ULONG InvoiceID;                     // @0
  STRING<10> BatchNo;                  // @4: the payables batch (APB:BATCHID) as text, left-aligned
  RESERVED<12> Reserved14;
  ULONG VendorID;                      // @26
  DATE EntryDate;                      // @30
  STRING<1> Type;                      // @34: "S" a subcontract voucher
  STRING<30> InvoiceNo;                // @35
  DATE InvoiceDate;                    // @65
  STRING<1> Status;                    // @69: "O" open
  RESERVED<41> Reserved70;
  DATE DueDate;                        // @111
  STRING<10> JobID;                    // @115
  STRING<14> CostCode;                 // @125: cost code, cost type and group
  RESERVED<93> Reserved139;
  DECIMAL<15, 2> Quantity;             // @232
  RESERVED<42> Reserved240;
  DECIMAL<15, 2> Retainage;            // @282
  RESERVED<4> Reserved290;
  STRING<50> Description;              // @294
  RESERVED<19> Reserved344;
  DECIMAL<15, 2> Amount;               // @363
  RESERVED<32> Reserved371;
  DECIMAL<15, 2> ARBilledAmount;       // @403: what the customer was billed for the line
  RESERVED<98> Reserved411;
  BYTE InvoiceFlag;                    // @509: the vendor's setting
  RESERVED<7> Reserved510;
  ULONG ARInvoiceID;                   // @517: the receivables invoice (ARIB:InvoiceID) that made it; 0 none
  RESERVED<105> Reserved521;
  STRING<12> APAccount;                // @626
  STRING<12> SubcontractAccount;       // @638

  static const Key KEYINVOICEID;  // primary, numbered one above the highest
  static const Key KEYJOBID;      // a job's vouchers
  static const Key KEYBATCHNO;    // a batch's vouchers
};

KV_DECLARE_FILE(APINVB, APIB, APINVBRecord)

}  // namespace kv
