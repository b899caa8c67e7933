// SYSTEMS (prefix SYS): the company set-up record, the first record of the
// file. Only the fields this library reads so far are declared; later work
// adds the rest of the set-up as it needs them.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct SYSTEMSRecord {
  STRING<40> CompanyName;
  // What a new customer gets.
  STRING<20> DefaultDueTerms;
  STRING<1> DefaultDueType;
  BYTE DefaultDueDays;
  STRING<20> DefaultDiscountTerms;
  STRING<1> DefaultDiscountType;
  BYTE DefaultDiscountDays;
  DECIMAL<5, 2> DefaultDiscountRate;
  REAL DefaultTaxRate;
  DECIMAL<5, 2> DefaultFinanceCharge;
  STRING<20> OrderFormTitle;       // the company's own name for a sales order
  BYTE CREDITCARDSYSTEM;           // the card processor
  BYTE CustomerChangeNotes;        // 0 none, 1 always, 2 ask
  STRING<250> AttachmentFolder;    // where the attach-file dialog opens
  BYTE KeepNextCustomerNo;         // a new customer keeps the next number, not the lowest free one
  STRING<5> COMPANYID;             // the company's short name: the session's COMPANYID
  REAL VATRate;                    // the company's GST rate in percent
};

KV_DECLARE_FILE(SYSTEMS, SYS, SYSTEMSRecord)

}  // namespace kv
