// Fonts and sizes of windows drawn from their layouts.
//
// Layouts place controls in the window's units: a quarter of the average
// character width of the window's font across, an eighth of its line height
// down, so a window keeps its proportions whatever font draws it. Windows
// fonts that are not installed are drawn with the metric-compatible free
// fonts that the report pages use.
#pragma once

#include <QFont>
#include <QRect>

#include "platform/ui/Layout.h"

namespace kv::desktop {

// The face, size and weight of a layout font; what the layout leaves out
// comes from `base`.
QFont fontFor(const LayoutFont& font, const QFont& base);

// The font windows use when their layout names none.
QFont defaultWindowFont();

class WindowUnits {
public:
  explicit WindowUnits(const QFont& font);
  WindowUnits(double pixelsAcross, double pixelsDown) : across_(pixelsAcross), down_(pixelsDown) {}

  int x(int units) const;
  int y(int units) const;
  QRect rect(int x, int y, int width, int height) const;
  double pixelsAcross() const { return across_; }
  double pixelsDown() const { return down_; }

private:
  double across_;  // pixels per unit across
  double down_;    // pixels per unit down
};

}  // namespace kv::desktop
