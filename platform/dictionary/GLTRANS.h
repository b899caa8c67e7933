// GLTRANS (prefix GLT): a posted transaction of the general-ledger library.
// The job-cost lines among them (subsidiary "J") are what automatic job
// billing bills; it writes only their billed mark (BILLED, BILLINGINVOICEID,
// AMOUNTBILLED). Only the fields the billing reads are declared.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct GLTRANSRecord {
  ULONG RECORDID;
  STRING<10> JobID;
  DECIMAL<15, 2> AMOUNT;           // unsigned; DebitCredit gives the sign
  BYTE BILLED;                     // 0 not billed; 1 billed (posted invoice or by hand); 2 on an unposted invoice
  DECIMAL<15, 2> AMOUNTBILLED;
  ULONG BILLINGINVOICEID;          // the invoice (ARIB:InvoiceID or ARI:InvoiceID) that billed it
  DECIMAL<3, 0> FiscalPeriod;
  STRING<5> FISCALPERIODLABEL;
  STRING<3> JOURNALID;             // "A/P", "P/R", "E/C", "INV" ...
  DECIMAL<7, 0> JOURNALNO;
  DECIMAL<5, 0> LINENO;
  DATE TRANSDATE;
  STRING<1> SubsidiaryID;          // "J": a job-cost line
  STRING<24> SubsidiaryCode;       // job (10), cost code (10), cost type (1), group (3): JCC:RecordID
  STRING<14> CODETYPEGROUP;        // cost code, type and group as one value
  STRING<10> CostCode;
  STRING<1> CostType;              // "L", "M", "S", "E", "G", "B"
  STRING<3> GroupCode;
  DECIMAL<15, 4> Quantity;         // unsigned as the amount
  STRING<10> SUBSIDIARYUNIT;
  STRING<60> Description;
  STRING<1> DebitCredit;           // "D" debit, anything else credit
  ULONG VendorID;
  ULONG EmployeeID;
  ULONG CustomerID;
  ULONG APInvoiceID;
  ULONG APDetailID;
  STRING<25> ItemID;
  ULONG PRTransID;
  STRING<5> BillingCraftCode;
  ULONG CODID;                     // the change-order line the cost belongs to

  static const Key KEYRECORDID;        // primary, numbered one above the highest
  static const Key KEYJOBID;           // a job's transactions
  static const Key KEYSUBSIDIARYCODE;  // a cost record's transactions
};

KV_DECLARE_FILE(GLTRANS, GLT, GLTRANSRecord)

}  // namespace kv
