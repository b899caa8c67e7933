#include "reports/statements/StatementLogoSize.h"

namespace kv {

ReportArea StatementLogoSize(ReportArea picture, unsigned long percent) {
  ReportArea size = picture;
  if (size.height > StatementLogoMaxHeight) {
    // Rounded to the nearest unit so that a wide logo keeps its shape.
    size.width = static_cast<int>((static_cast<long long>(picture.width) * StatementLogoMaxHeight +
                                   picture.height / 2) / picture.height);
    size.height = StatementLogoMaxHeight;
  }
  long long scale = percent >= 50 && percent <= 250 ? static_cast<long long>(percent) : 100;
  size.width = static_cast<int>(size.width * scale / 100);
  size.height = static_cast<int>(size.height * scale / 100);
  return size;
}

}  // namespace kv
