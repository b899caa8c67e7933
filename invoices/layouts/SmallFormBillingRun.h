// The progress and retention billing of the small pre-printed forms, 8.5
// by 7 inches ("9050" and "9040"): one band holds the whole contract and
// billing summary, or for a retention billing the retained amount now due;
// these forms print neither job notes nor change orders. Each billing takes
// its own page, whose footer carries its memo and its total.
#pragma once

#include <string>

#include "invoices/layouts/FormBillingRun.h"

namespace kv {

class SmallFormBillingRun : public FormBillingRun {
public:
  SmallFormBillingRun(std::string procedure, std::string module, int number);

protected:
  void PrintInvoice() override;
};

}  // namespace kv
