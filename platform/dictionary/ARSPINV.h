// ARSPINV (prefix ARSI): the lines of the customers' statements of a
// statement run, one customer's lines in the order written: "IH" invoice
// header, "ID" one invoice, "IT" invoice total, "RH" receipt header, "RD"
// one receipt, "RJ" the part of the receipt above that went to one job,
// "RT" receipt total. Every row carries the user whose run made it, and
// every key begins with that user.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ARSPINVRecord {
  ULONG RecordID;
  STRING<3> UserID;
  STRING<2> DetailType;
  ULONG InvoiceID;
  STRING<10> BatchNo;
  STRING<3> FPPosted;                  // the posting period's number as text
  STRING<5> FPPostedLabel;
  ULONG CustomerID;
  STRING<8> WorkOrder;
  STRING<15> PurchaseOrderID;
  STRING<20> Terms;
  DATE EnterDate;
  BYTE Type;
  BYTE AIADraw;
  STRING<15> InvoiceNo;
  DATE InvoiceDate;
  STRING<1> PayStatusFlag;
  STRING<10> DuePaidHist;
  BYTE DiscountFlag;
  BYTE PartialPayment;
  DATE DueDate;
  SHORT DueDays;
  SHORT DiscountDays;
  STRING<10> JobID;
  STRING<10> CostCode;
  STRING<12> GLAccount;
  STRING<3> FPPaid;
  STRING<5> FPPaidLabel;
  DECIMAL<15, 2> Discount;
  DECIMAL<15, 2> Retention;
  LONG DiscountExpires;
  STRING<30> Description;
  DECIMAL<15, 2> Freight;
  DECIMAL<15, 2> MiscCharge;
  STRING<20> DiscTerms;
  DECIMAL<15, 2> Amount;
  REAL PercentBilled;
  DECIMAL<15, 2> PreTaxAmount;
  STRING<100> Memo;
  STRING<10> TaxCode;
  ULONG AutoBillPosition;
  DECIMAL<15, 2> TaxOnFreight;
  BYTE UnitPriceBilling;
  USHORT DaysPastDue;                  // from the statement date
  DECIMAL<15, 2> AmountBilled;
  DECIMAL<15, 2> Retained;
  DECIMAL<15, 2> Paid;
  DECIMAL<15, 2> Balance;              // ID: still owed; RD: unapplied
  ULONG ReceiptNumber;
  DATE ReceiptDate;
  DECIMAL<15, 2> ReceiptAmount;        // with the card fee
  DECIMAL<15, 2> DiscountTaken;
  DECIMAL<15, 2> RetentionPaid;
  STRING<15> CheckNumber;
  STRING<15> DepositRef;
  DECIMAL<15, 2> DiscountAllowed;
  DECIMAL<15, 2> Allocated;            // RD: applied plus refunded; RJ: applied to the job
  DECIMAL<15, 2> RefundAmount;
  DECIMAL<15, 2> CreditCardFee;

  static const Key KEYRECORDID;    // primary: the user's rows, numbered within the user
  static const Key KEYCUSTOMERID;  // the user's rows of one customer, in the order written
};

KV_DECLARE_FILE(ARSPINV, ARSI, ARSPINVRecord)

}  // namespace kv
