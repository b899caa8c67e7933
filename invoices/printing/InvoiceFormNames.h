// The names the user-designed invoice and billing forms may use: the print
// row, its customer, its job, (trade invoices) its lines, and the heading,
// user and stamp variables; bound in that order of files (lines first) and
// listed in the field tree with their captions and pictures.
#pragma once

#include "platform/reportbuilder/FormNames.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Types.h"

namespace kv {

// The variables a form sees besides the records: the heading lines of the
// run, the signed-in user and the stamp option. The procedure fills them.
struct InvoiceFormVariables {
  STRING<50> CompanyName;
  STRING<50> CompanyLine1;
  STRING<50> CompanyLine2;
  STRING<50> CompanyLine3;
  STRING<50> CompanyLine4;
  STRING<3> UserID;
  BYTE PrintPastDueStamp = 0;
};

// The names of this thread's buffers and `variables`: `trade` for trade
// invoices (with the lines), else progress billings.
FormNameList InvoiceFormNames(bool trade, InvoiceFormVariables& variables);

}  // namespace kv
