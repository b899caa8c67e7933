// ARRCPTB (prefix ARRB): a receipt being entered, in a receipt batch
// (ARBATCHR); the invoices it pays are linked in ARINVREB. Posting copies it
// into ARRCPT.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ARRCPTBRecord {
  ULONG ReceiptNumber;                // links, notes, attachments and card authorisations refer to it
  ULONG CUSTOMERID;                   // 0: a miscellaneous receipt from someone who is not a customer
  STRING<35> MiscSource;              // the payer of such a receipt
  BYTE MISCRECEIPT;                   // 1: miscellaneous, applied to no invoice
  STRING<10> JOBID;
  STRING<14> COSTCODE;
  DATE RECEIPTDATE;
  DECIMAL<15, 2> AMOUNT;              // received, the retention payment included
  DECIMAL<15, 2> DISCOUNTTAKEN;
  DECIMAL<15, 2> RETENTIONPAID;
  STRING<12> CREDITACCOUNT;           // credited by a miscellaneous receipt
  STRING<15> CHECKNUMBER;
  STRING<15> DepositRef;
  BYTE PROGRESSBILLINGRECEIPT;        // 1: pays job billings and may carry retention
  STRING<12> GLACCOUNT;               // the cash account the money goes to
  USHORT BATCHID;
  RESERVED<8> Reserved17;
  DECIMAL<15, 2> REFUNDAMOUNT;        // over-payment to refund by an instant check
  DECIMAL<15, 2> REFUNDRETENTION;
  ULONG REFUNDGLBATCH;
  STRING<12> ARAccount;
  STRING<50> Description;
  BYTE ATTACHMENTS;
  DECIMAL<15, 2> CREDITCARDFEE;

  static const Key KEYRECEIPTNUMBER;  // primary, numbered above every receipt number in use
  static const Key KEYBATCHID;        // a batch's receipts by number
  static const Key KEYCUSTOMERID;     // a customer's receipts, duplicates
};

KV_DECLARE_FILE(ARRCPTB, ARRB, ARRCPTBRecord)

}  // namespace kv
