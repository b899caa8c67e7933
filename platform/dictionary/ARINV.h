// ARINV (prefix ARI): a posted invoice header, copied from ARINVB by posting
// under the same field names, with the posting and payment state added; its
// lines are in ARDETAIL. The alias ARINVALIAS (prefix ARI1) is a second
// buffer on the same records.
//
// The posting engine owns the whole record; the fields declared here are
// the ones this library reads and writes, at their places in the record,
// with the spans between them reserved.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ARINVRecord {
  ULONG InvoiceID;                          // the ID it had unposted
  STRING<40> TaxTransactionCode;
  STRING<10> BatchNo;                       // the batch it was posted from
  BYTE Posted;
  BYTE PrePaid;
  USHORT FPPosted;                          // the fiscal period it was posted in
  STRING<5> FPPostedLabel;
  LONG PostingNumber;                       // shared by the invoices of one posting run
  ULONG CustomerID;
  STRING<8> ShipToType;
  STRING<10> ShipToJob;
  ULONG ShipToVendor;
  ULONG ShipToCustomer;
  STRING<50> ShipToName;
  STRING<30> ShipToAddress1;
  STRING<30> ShipToAddress2;
  STRING<20> ShipToCity;
  STRING<2> ShipToState;
  STRING<10> ShipToZip;
  STRING<30> ShipToProvince;
  STRING<30> ShipToCountry;
  RESERVED<202> Reserved22;
  STRING<15> WorkOrder;
  STRING<15> PurchaseOrderID;
  STRING<20> Terms;
  BYTE PrintFlag;
  DATE EnterDate;
  BYTE Type;                                // 0 trade, 1 trade with a job, 2 progress billing, 3 retention billing
  BYTE AIADraw;
  STRING<15> InvoiceNo;
  DATE InvoiceDate;
  STRING<1> PayStatusFlag;                  // "O" open, "P" paid
  STRING<10> DuePaidHist;
  BYTE DiscountFlag;
  BYTE PartialPayment;                      // 1: partly paid
  DATE DueDate;
  SHORT DueDays;
  SHORT DiscountDays;
  DECIMAL<15, 2> PendingPayments;           // applied by unposted receipts
  DECIMAL<15, 2> PendingDiscounts;
  DECIMAL<15, 2> PendingRetention;
  DECIMAL<15, 2> AmountReconciled;          // applied by posted receipts, retention included
  DECIMAL<15, 2> DiscountReconciled;
  DECIMAL<15, 2> RetentionReconciled;
  DATE PaidDate;
  STRING<10> JobID;
  STRING<10> CostCode;
  STRING<12> GLAccount;
  STRING<3> FPPaid;
  STRING<5> FPPaidLabel;
  STRING<15> CheckNo;
  REAL TaxRate1;
  DECIMAL<15, 2> Tax1;
  REAL TaxRate2;
  DECIMAL<15, 2> Tax2;
  REAL TaxRate3;
  DECIMAL<15, 2> Tax3;
  DECIMAL<15, 2> Tax4;
  DECIMAL<15, 2> Tax5;
  REAL GSTRate;
  DECIMAL<15, 2> GST;
  REAL DiscountRate;
  DECIMAL<15, 2> Discount;
  REAL RetentionRate;
  DECIMAL<15, 2> Retention;
  LONG DiscountExpires;                     // a day number
  STRING<200> Description;
  DECIMAL<15, 2> Freight;
  DECIMAL<15, 2> MiscCharge;
  STRING<20> DiscTerms;
  DECIMAL<15, 2> Amount;                    // trade: total with tax; billing: billed before tax
  REAL PercentBilled;
  DECIMAL<15, 2> RetentionBillingsApplied;  // retention billed since on a retention billing
  DECIMAL<15, 2> RetentionToBePosted;
  DECIMAL<15, 2> PreTaxAmount;
  ULONG CurrentReceipt;                     // the unposted receipt applying to it; 0 none
  DECIMAL<15, 2> ReceivedThisReceipt;
  DECIMAL<15, 2> DiscRetThisReceipt;
  DECIMAL<15, 2> WriteOffThisReceipt;       // negative: raised by an over-payment
  DECIMAL<15, 2> ReceivedThisReceiptOld;
  DECIMAL<15, 2> DiscRetThisReceiptOld;
  DECIMAL<15, 2> OverpaymentThisReceipt;
  BYTE StatementPrinted;
  STRING<250> Memo;
  STRING<10> TaxCode;
  ULONG AutoBillPosition;
  RESERVED<4> Reserved87;
  DECIMAL<15, 2> TaxOnFreight;
  BYTE UnitPriceBilling;
  RESERVED<56> Reserved90;
  // On a voided invoice and on the invoice that voids it: the ID of the
  // other invoice of the pair; 0 when the invoice takes no part in a void.
  ULONG Voided;
  STRING<30> VoidNote;                      // on the voiding invoice: "Voids InvoiceID: ..."
  RESERVED<35> Reserved93;
  STRING<20> ShipVia;
  BYTE FOB;
  STRING<12> ARAccount;
  STRING<50> SalesRep;
  DECIMAL<15, 2> Profit;
  BYTE Attachments;

  static const Key KEYINVOICEID;          // primary
  static const Key KEYINVOICENO;
  static const Key KEYCUSTOMERID;         // a customer's invoices
  static const Key KEYCUSTOMERDATE;       // a customer's invoices by date
  static const Key KEYCUSTOMERINVOICENO;  // a customer's invoices by number
  static const Key KEYINVOICEDATE;
  static const Key KEYJOBID;
  static const Key KEYJOBINVOICEID;
  static const Key KEYFPPOSTED;
  static const Key KEYPAYSTATUSFLAG;
  static const Key KEYTAXCODE;
  static const Key KEYCURRENTRECEIPT;  // the invoices in process for a receipt
};

// The alias's buffer holds the same record; its keys belong to the alias.
struct ARINVALIASRecord : ARINVRecord {
  static const Key KEYINVOICEID;
  static const Key KEYCUSTOMERID;
  static const Key KEYCUSTOMERINVOICENO;
  static const Key KEYJOBID;
};

KV_DECLARE_FILE(ARINV, ARI, ARINVRecord)
KV_DECLARE_FILE(ARINVALIAS, ARI1, ARINVALIASRecord)

}  // namespace kv
