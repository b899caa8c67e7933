#include "platform/reports/ReportControl.h"

#include "platform/runtime/Picture.h"

namespace kv {

std::string ReportControl::displayText(int page) const {
  if (pageNumber) return FORMAT(page, text);
  if (!variable) return text;
  // A text box shows its text as it is; a string shows it through its picture.
  if (type() == ControlType::Text) return variable->get().toString();
  return FORMAT(variable->get(), text);
}

}  // namespace kv
