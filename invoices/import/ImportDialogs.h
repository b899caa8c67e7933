// What the import's small windows and the import run share, once in the
// library: the answer of the error list (ImportProceed), the answer of the
// new-job question (NewJobConfirmed), the customer name the equivalency
// form shows beside a number the import met (MOD:CUSTOMERNAME), and the
// error list the import window shows.
#pragma once

#include <string>
#include <vector>

#include "invoices/import/ImportRun.h"
#include "platform/runtime/Types.h"

namespace kv {

extern BYTE ImportProceed;
extern BYTE NewJobConfirmed;
extern std::string ImportCustomerName;
std::vector<ImportError>& ImportErrorList();

}  // namespace kv
