// ARINVB (prefix ARIB): an unposted invoice header, filed under an invoice
// batch while it is being entered; its lines are in ARDETB. Posting copies
// it into ARINV. The alias ARINVBALIAS (prefix ARIB1) is a second buffer on
// the same records.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ARINVBRecord {
  ULONG InvoiceID;                       // the invoice's identity; lines, notes and attachments refer to it
  STRING<40> TaxTransactionCode;         // transaction at the outside sales-tax service; blank when none
  RESERVED<4> Reserved3;
  STRING<10> BatchNo;                    // the invoice batch, its number as text
  BYTE PREPAID;                          // 1: paid when entered (check, paid date, cash account apply)
  ULONG CustomerID;                      // 0: no customer chosen
  STRING<8> SHIPTOTYPE;                  // "None", "Job", "Vendor", "Customer", "Other"
  STRING<10> ShipToJob;
  ULONG SHIPTOVENDOR;
  ULONG SHIPTOCUSTOMER;
  STRING<50> ShipToName;
  STRING<30> ShipToAddress1;
  STRING<30> ShipToAddress2;
  STRING<20> ShipToCity;
  STRING<2> ShipToState;
  STRING<10> ShipToZip;
  STRING<30> ShipToProvince;
  STRING<30> ShipToCountry;              // "US" goes to the sales-tax service when blank
  RESERVED<20> Reserved19;
  RESERVED<20> Reserved20;
  STRING<30> CustName;                   // one-time customer of an invoice made from a sales order
  STRING<30> CustAdd1;
  STRING<30> CustAdd2;
  STRING<20> CustCity;
  STRING<2> CustState;
  STRING<10> CustZip;
  STRING<20> CustPhone;
  STRING<15> WorkOrder;
  STRING<15> PurchaseOrderID;
  STRING<20> Terms;
  BYTE PrintFlag;
  DATE EnterDate;
  BYTE TYPE;                             // 0 trade, 1 trade with a job, 2 progress billing, 3 retention billing
  BYTE AIADRAW;                          // 1: bills a contractor draw
  STRING<15> InvoiceNo;                  // the number as printed
  DATE INVOICEDATE;
  BYTE DiscountFlag;
  DATE DUEDATE;
  SHORT DueDays;
  SHORT DiscountDays;
  STRING<10> JobID;                      // blank: no job
  STRING<10> CostCode;
  STRING<12> GLAccount;
  STRING<15> CheckNo;
  REAL TAXRATE1;                         // state rate, or the whole rate when the tax is not split
  DECIMAL<15, 2> TAX1;
  REAL TaxRate2;
  DECIMAL<15, 2> Tax2;
  REAL TaxRate3;
  DECIMAL<15, 2> Tax3;
  DECIMAL<15, 2> Tax4;
  DECIMAL<15, 2> Tax5;
  REAL GSTRate;
  DECIMAL<15, 2> GST;
  REAL DISCOUNTRATE;
  DECIMAL<15, 2> DISCOUNT;
  REAL RETENTIONRATE;
  DECIMAL<15, 2> RETENTION;              // withheld by the customer until the job is done
  LONG DISCOUNTEXPIRES;                  // a day number, unlike the DATE fields
  STRING<200> Description;
  DECIMAL<15, 2> FREIGHT;
  DECIMAL<15, 2> MISCCHARGE;
  STRING<20> DiscTerms;
  DECIMAL<15, 2> AMOUNT;                 // trade: total with tax; billing: billed before tax
  REAL PERCENTBILLED;
  DECIMAL<15, 2> RetentionBillingsApplied;
  DECIMAL<15, 2> RetentionToBePosted;
  DECIMAL<15, 2> PRETAXAMOUNT;           // trade: the sum of the line amounts
  STRING<250> MEMO;
  STRING<10> TaxCode;                    // blank: the rate was typed by hand
  ULONG AUTOBILLPOSITION;
  ULONG TIMEBILLPOSITION;
  DECIMAL<15, 2> TaxOnFreight;
  BYTE UNITPRICEBILLING;
  DECIMAL<15, 2> FinanceCharges;         // the finance-charge lines' amounts, refreshed on save
  DATE PAIDDATE;
  ULONG ORHID;                           // the sales order the invoice was made from; 0 none
  RESERVED<1> Reserved78;
  BYTE COMMISSIONABLE;
  DECIMAL<15, 2> COMMISSIONABLEAMOUNT;
  STRING<12> IncomeAccount;
  STRING<12> CheckingAccount;
  RESERVED<20> Reserved83;
  STRING<15> DepositRef;
  STRING<20> ShipVia;
  BYTE FOB;                              // 1 "Origin", 2 "Destination", 0 not chosen
  STRING<12> ARAccount;
  STRING<50> SalesRep;
  DECIMAL<15, 2> PROFIT;
  BYTE ATTACHMENTS;
  BYTE TAXABLE;                          // 1 taxable (the default), 0 tax exempt
  BYTE MARKJOBINACTIVE;

  static const Key KEYINVOICEID;          // unique, numbered one above the highest
  static const Key KEYBATCHNO;            // a batch's invoices, by invoice ID
  static const Key KEYCUSTOMERID;         // a customer's invoices
  static const Key KEYCUSTOMERINVOICENO;  // a customer's invoices by number
  static const Key KEYJOBID;              // a job's invoices
};

// The alias's buffer holds the same record; its keys belong to the alias.
struct ARINVBALIASRecord : ARINVBRecord {
  static const Key KEYINVOICEID;
  static const Key KEYBATCHNO;
  static const Key KEYCUSTOMERID;
  static const Key KEYCUSTOMERINVOICENO;
  static const Key KEYJOBID;
};

KV_DECLARE_FILE(ARINVB, ARIB, ARINVBRecord)
KV_DECLARE_FILE(ARINVBALIAS, ARIB1, ARINVBALIASRecord)

}  // namespace kv
