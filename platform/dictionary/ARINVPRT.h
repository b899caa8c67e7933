// ARINVPRT (prefix ARIP): one printed copy of an invoice, written for one
// user just before a print and deleted after it. Every invoice layout prints
// from these rows and the lines in ARDETPRT, never from the invoice files, so
// one fill serves unposted, posted and sample invoices alike.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ARINVPRTRecord {
  ULONG RecordID;
  STRING<3> UserID;                      // the user who owns the row
  // The link to this copy's lines: the row's own RecordID (0 on the
  // alignment sample), not the invoice's ID, so each copy has its own lines.
  ULONG InvoiceID;
  STRING<10> BatchNo;
  BYTE Posted;
  BYTE PrePaid;
  STRING<3> FPPosted;                    // the posting period's number as text
  STRING<5> FPPostedLabel;
  ULONG CustomerID;
  STRING<50> ShipToName;                 // filled by the alignment sample only
  STRING<30> ShipToAddress1;
  STRING<30> ShipToAddress2;
  STRING<20> ShipToCity;
  STRING<2> ShipToState;
  STRING<10> ShipToZip;
  RESERVED<120> Reserved16;
  STRING<15> WorkOrder;
  STRING<15> PurchaseOrderID;
  STRING<20> Terms;
  DATE EnterDate;
  BYTE Type;                             // below 2 trade invoice, 2 and above progress billing
  BYTE AIADraw;                          // a draw invoice and the company prints draw invoices
  STRING<15> InvoiceNo;
  DATE InvoiceDate;
  STRING<1> PayStatusFlag;
  STRING<10> DuePaidHist;
  BYTE DiscountFlag;
  BYTE PartialPayment;
  DATE DueDate;
  SHORT DueDays;
  SHORT DiscountDays;
  DECIMAL<15, 2> PendingPayments;
  DECIMAL<15, 2> PendingDiscounts;
  DECIMAL<15, 2> PendingRetention;
  DECIMAL<15, 2> AmountReconciled;
  DECIMAL<15, 2> DiscountReconciled;
  DECIMAL<15, 2> RetentionReconciled;
  DATE PaidDate;
  STRING<10> JobID;
  STRING<10> CostCode;
  STRING<12> GLAccount;
  STRING<3> FPPaid;
  STRING<5> FPPaidLabel;
  STRING<10> CheckNo;
  REAL TaxRate1;
  DECIMAL<15, 2> Tax1;
  REAL TaxRate2;
  DECIMAL<15, 2> Tax2;
  REAL TaxRate3;
  DECIMAL<15, 2> Tax3;
  DECIMAL<15, 2> Tax4;
  DECIMAL<15, 2> Tax5;
  REAL VATaxPercent;
  DECIMAL<15, 2> VATaxAmount;
  REAL DiscountRate;
  DECIMAL<15, 2> Discount;
  REAL RetentionRate;
  DECIMAL<15, 2> Retention;
  LONG DiscountExpires;                  // a day number
  STRING<200> Description;
  DECIMAL<15, 2> Freight;
  DECIMAL<15, 2> MiscCharge;
  STRING<20> DiscTerms;
  DECIMAL<15, 2> Amount;
  REAL PercentBilled;
  DECIMAL<15, 2> PreTaxAmount;
  STRING<350> Memo;                      // paid note, finance-charge sentence and memo
  STRING<50> AddressLine1;               // bill-to block, blank lines squeezed out
  STRING<50> AddressLine2;
  STRING<50> AddressLine3;
  STRING<50> AddressLine4;
  STRING<50> ADDRESSLINE5;
  STRING<50> ADDRESSLINE6;
  STRING<50> ShipTo1;                    // ship-to or job-location block
  STRING<50> ShipTo2;
  STRING<50> ShipTo3;
  STRING<50> ShipTo4;
  STRING<50> SHIPTO5;
  STRING<53> SHIPTO6;
  STRING<60> JobIDAndName;
  DECIMAL<15, 2> PriorBillings;
  DECIMAL<15, 2> PriorRetention;
  DECIMAL<5, 2> PriorBillingsPercent;
  DECIMAL<5, 2> PriorRetentionPercent;
  DECIMAL<5, 2> CurrentPercentComplete;
  DECIMAL<15, 2> CurrentTotalBilling;
  DECIMAL<15, 2> GrossAmountThisInvoice;
  DECIMAL<15, 2> NetBillingAmount;
  STRING<20> ShipVia;
  STRING<1> FOB;
  STRING<10> TaxCode;
  STRING<20> CopyLabel;                  // blank when one copy is printed
  STRING<50> SalesRep;
  DECIMAL<15, 2> Profit;
  DECIMAL<15, 2> TaxableAmount;          // the taxable lines' amounts of this copy

  static const Key KEYRECORDID;   // primary, numbered one above the highest
  static const Key KEYINVOICEID;
  static const Key KEYUSER;       // a user's rows in the order they were written
};

KV_DECLARE_FILE(ARINVPRT, ARIP, ARINVPRTRecord)

}  // namespace kv
