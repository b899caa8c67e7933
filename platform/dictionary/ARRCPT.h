// ARRCPT (prefix ARR): a posted receipt, copied from ARRCPTB by posting; the
// invoices it paid are linked in ARINVREC.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ARRCPTRecord {
  ULONG ReceiptNumber;
  ULONG CustomerID;
  STRING<35> MiscSource;
  BYTE MiscReceipt;                   // 1: miscellaneous, applied to no invoice
  STRING<10> JobID;
  STRING<14> COSTCODE;
  DATE ReceiptDate;
  DECIMAL<15, 2> Amount;              // received, the retention payment included
  DECIMAL<15, 2> DiscountTaken;
  DECIMAL<15, 2> RetentionPaid;
  STRING<12> CreditAccount;
  STRING<15> CheckNumber;
  STRING<15> DepositRef;
  BYTE ProgressBillingReceipt;
  BYTE Posted;
  USHORT FPPosted;                    // the fiscal period it was posted to
  STRING<5> FPPostedLabel;
  RESERVED<4> Reserved18;
  BYTE StatementPrinted;              // 1 once a statement has shown it
  STRING<12> GLAccount;               // the cash account
  USHORT BATCHID;                     // the batch it was posted from
  RESERVED<8> Reserved22;
  ULONG VoidID;                       // non-zero on a receipt that takes part in a void
  STRING<30> VOIDNOTE;                // on the voiding receipt: "Voids Receipt#: ..."
  DECIMAL<15, 2> REFUNDAMOUNT;        // over-payment refunded by an instant check
  DECIMAL<15, 2> REFUNDRETENTION;     // the retention part of the refund
  ULONG REFUNDGLBATCH;
  // Non-zero once the refund has been made (the ledger's posted transaction
  // group of the check): only then does the refund count in balances.
  LONG REFUNDDONE;
  STRING<12> ARAccount;
  STRING<50> DESCRIPTION;
  BYTE ATTACHMENTS;
  DECIMAL<15, 2> CreditCardFee;

  static const Key KEYRECEIPTNUMBER;  // primary
  static const Key KEYCUSTOMERID;     // a customer's receipts
  static const Key KEYCUSTOMERDATE;   // a customer's receipts by date
  static const Key KEYJOBID;
  static const Key KEYFPPOSTED;
};

KV_DECLARE_FILE(ARRCPT, ARR, ARRCPTRecord)

}  // namespace kv
