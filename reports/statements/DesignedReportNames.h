// The names the user-designed statement, aging, customer, job-status and
// receipt forms may use, in the order the designer lists them, with their
// captions and pictures. Every listed name is bound and nothing else: no
// field of the signed-in user's record, which the run reads for the mail.
#pragma once

#include "platform/reportbuilder/FormNames.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/FixedString.h"

namespace kv {

// The statement form's variables: the user, the run's process, the
// letterhead of the run and the statement date. The procedure fills them.
struct StatementFormVariables {
  STRING<3> UserID;
  STRING<1> StatementProcess;
  STRING<50> CompanyName;
  STRING<50> CompanyLine1;
  STRING<50> CompanyLine2;
  STRING<50> CompanyLine3;
  STRING<50> CompanyLine4;
  DATE StatementPrintDate;
};

// The other four forms see the company's name besides their records.
struct CompanyFormVariables {
  STRING<40> CompanyName;
};

// The statement work row, its lines and each line's job name.
FormNameList StatementFormNames(StatementFormVariables& variables);
// Posted invoices with their lines and their customer.
FormNameList AgingFormNames(CompanyFormVariables& variables);
// Customers.
FormNameList CustomerFormNames(CompanyFormVariables& variables);
// Posted invoices with their customer and their job.
FormNameList JobStatusFormNames(CompanyFormVariables& variables);
// Posted receipts with their invoice links, each link's invoice, and the
// receipt's customer.
FormNameList ReceiptFormNames(CompanyFormVariables& variables);

}  // namespace kv
