// The units a report layout is written in, and the paper it prints on.
#pragma once

#include "platform/ui/Layout.h"

namespace kv {

// Thousandths of an inch per layout unit, across and down.
struct ReportUnits {
  double x = 1;
  double y = 1;
  int across(long value) const;
  int down(long value) const;
};

// From the report's attributes: thous, mm or points; without one, dialog
// units of the report's font (a quarter of its average character width
// across, an eighth of its line height down).
ReportUnits UnitsOf(const LayoutDefinition& report, const LayoutFont& font);

struct PaperSize {
  int width = 8500;  // portrait, thousandths of an inch
  int height = 11000;
};

// From the report's attributes: letter (the default), legal, a4, a5, executive,
// or a paper of the form's own size, "paper=8500x7000" (thousandths of an
// inch, width by height, portrait).
PaperSize PaperOf(const LayoutDefinition& report);

}  // namespace kv
