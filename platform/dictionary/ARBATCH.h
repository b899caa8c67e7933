// ARBATCH (prefix ARB): an invoice batch. Every unposted invoice (ARINVB)
// belongs to one, carrying its number as text in ARIB:BatchNo; the batch
// also holds the defaults that the batch's new invoices and lines start with.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ARBATCHRecord {
  USHORT BatchID;                      // the invoices carry it as text in ARIB:BatchNo
  RESERVED<2> Spare;                   // carried unchanged
  STRING<10> UserID;                   // the owner: the user who added the batch
  STRING<25> Description;
  BYTE SECURE;                         // 0 open to others, 1 only the owner changes it, 2 hidden from others
  STRING<3> InUseBy;                   // the user who has the batch open in the batch list; blank when nobody
  BYTE PROOFED;
  BYTE REPEATING;                      // 1: a posting moves the invoices' dates on by the interval
  DECIMAL<3, 0> FREQUENCY;             // the interval in days
  DATE DATELASTPOSTING;                // kept by posting
  STRING<1> DEFAULTINVOICETYPE;        // "T" trade, "M" time and material, "P" progress billing
  BYTE FREQUENCYTYPE;                  // 0 days (FREQUENCY), 1 months (FREQUENCY2)
  USHORT FREQUENCY2;                   // the interval in months
  BYTE WARNPREPAID;                    // 1: saving a pre-paid invoice asks first
  ULONG SortID;                        // the batch list's manual order
  STRING<12> ARAccount;                // the receivable account new invoices start with; blank = the company's
  BYTE REINSERT;                       // 1: adding an invoice opens the form again for the next
  BYTE RELIEVEINVENTORY;               // what new lines start with
  BYTE ASSIGNNEWINVOICENUMBERS;
  STRING<10> InvoiceFormat;            // blank or "Default": the company's format
  STRING<250> ARInvFilename;           // user-designed trade invoice form
  STRING<250> ARBillFilename;          // user-designed progress billing form
  BYTE BILLCOSTCODE;                   // what new lines start with

  static const Key KEYBATCHID;  // primary, numbered one above the highest
  static const Key KeySortID;   // the manual order, duplicates
};

KV_DECLARE_FILE(ARBATCH, ARB, ARBATCHRecord)

}  // namespace kv
