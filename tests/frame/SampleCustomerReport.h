// A small report of the tests, printed over the customer file, that uses
// every band kind: the page form, page header and footer, a break group by
// the name's first letter with its header, detail and footer (the group's
// total), a detail band of its own with a growing text box, and a closing
// band with the grand total; and every control kind: strings, prompts, text,
// box, line, ellipse, image and check box.
#pragma once

#include <string>

#include "frame/ReportFrame.h"
#include "platform/runtime/Decimal.h"

namespace kv::testing {

class SampleCustomerReport : public ReportFrame {
public:
  SampleCustomerReport();
  std::string logo;  // the picture of the page header; none when empty

protected:
  void OpenReport() override;
  void TakeRecord() override;
  void TakeEndOfData() override;

private:
  STRING<1> initial_;
  BYTE active_ = 0;
  STRING<400> notes_;
  LONG runDate_ = 0;
  STRING<100> footerMessage_;
};

}  // namespace kv::testing
