// APDETAIL (prefix APD): a line of a posted payables invoice; the billing
// texts read its description, the combined sales and use tax report its
// amount, the use tax stored on it and its tax codes.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct APDETAILRecord {
  ULONG DetailID;
  ULONG InvoiceID;
  STRING<100> Description;
  DECIMAL<15, 2> Amount;
  DECIMAL<15, 2> UseTax;
  STRING<50> UseTaxCode;          // its first 10 characters: the use-tax code
  STRING<10> TaxCode;

  static const Key KEYDETAILID;   // primary
  static const Key KEYINVOICEID;  // an invoice's lines together, duplicates
};

KV_DECLARE_FILE(APDETAIL, APD, APDETAILRecord)

}  // namespace kv
