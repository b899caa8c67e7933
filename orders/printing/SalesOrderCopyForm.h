// The sales order forms (the standard one and the installation's own): both
// print this user's order print copy (ORPHEAD, ORPDET) under the title the
// company gives sales orders; a form adds its fill, layout and letterhead.
#pragma once

#include <string>

#include "orders/printing/StandardOrderForm.h"

namespace kv {

class SalesOrderCopyForm : public StandardOrderForm {
public:
  SalesOrderCopyForm(std::string procedure, std::string module, int number);

protected:
  std::string PriceControl() const override;
  std::string DocumentTitle() const override;
  std::string RowUser() const override;
  std::string RowNumber() const override;
  ULONG RowCustomer() const override;
  std::string MailSubject() const override;
  long long DocumentsOnFile() override;
  void PrintLines() override;
};

}  // namespace kv
