#include "invoices/import/ImportDialogs.h"

namespace kv {

BYTE ImportProceed = 1;
BYTE NewJobConfirmed = 0;
std::string ImportCustomerName;

std::vector<ImportError>& ImportErrorList() {
  static std::vector<ImportError> errors;
  return errors;
}

}  // namespace kv
