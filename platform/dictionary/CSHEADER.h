// CSHEADER (prefix CSH): a posted register sale, copied from the unposted
// sale header CSHEADB when the register's sales are posted; its lines are in
// CSDETAIL. The customer form lists a customer's register sales from it.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct CSHEADERRecord {
  ULONG RECORDID;                  // the sale's number
  ULONG BATCHID;                   // the register; 100 more when a card paid through the card form
  STRING<3> SoldBy;                // the cashier's user ID
  ULONG CUSTOMERID;                // 0 for a cash sale and on drawer rows
  STRING<40> BILLTOLINE1;          // "Cash Sale", the customer's name or the drawer row's description
  STRING<40> BILLTOLINE2;
  STRING<40> BILLTOLINE3;
  STRING<40> BILLTOLINE4;
  STRING<40> BILLTOLINE5;
  STRING<30> INVOICENO;            // the record ID as digits; blank on drawer rows
  DECIMAL<15, 2> SUBTOTAL;         // all the lines' amounts
  DECIMAL<15, 2> TAXABLETOTAL;     // the taxable lines' amounts
  DECIMAL<15, 2> TAX;              // state tax and the four local taxes
  DECIMAL<15, 2> StateTax;
  DECIMAL<15, 2> LocalTax1;
  DECIMAL<15, 2> LocalTax2;
  DECIMAL<15, 2> LocalTax3;
  DECIMAL<15, 2> LocalTax4;
  STRING<10> TaxCode;              // blank = no tax
  DECIMAL<15, 2> TOTAL;            // subtotal and tax; the signed amount on a drawer row
  DECIMAL<15, 2> DueAdjustment;
  DECIMAL<15, 2> DrawerAmount;
  DATE Date;
  TIME Time;
  DECIMAL<15, 2> DISCOUNTAMT;      // the lines' discounts
  BYTE Suspended;
  DECIMAL<15, 2> CASHTENDERED;
  DECIMAL<15, 2> CHECKAMOUNT;
  DECIMAL<15, 2> CreditCardAmount;
  DECIMAL<15, 2> DEBITCARDAMOUNT;
  DECIMAL<15, 2> PrepaidAmount;
  DECIMAL<15, 2> OtherTender;
  DECIMAL<15, 2> CHANGE;
  BYTE FPPosted;                   // the fiscal period the sale was posted in
  RESERVED<7> Reserved35;          // written by the posting engine
  BYTE HistoryListed;              // 1 once the cash sales history listing has listed the sale
  STRING<3> TRANSITUSERID;         // drawer rows: who confirmed the movement of cash
  STRING<15> TransitDestination;
  STRING<12> TransitAccount;       // non-blank on a drawer row
  STRING<15> PURCHASEORDER;

  static const Key KEYRECORDID;    // primary
  static const Key KEYCUSTOMERID;  // a customer's register purchases together, duplicates
  static const Key KEYTAXCODE;     // duplicates
  static const Key KEYCUSTOMERDATE;  // customer, then date and time, duplicates
};

KV_DECLARE_FILE(CSHEADER, CSH, CSHEADERRecord)

}  // namespace kv
