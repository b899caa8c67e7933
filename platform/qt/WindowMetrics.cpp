#include "platform/qt/WindowMetrics.h"

#include <QFontMetricsF>

#include <cmath>

#include "platform/pages/FontMapping.h"
#include "platform/qt/SystemText.h"

namespace kv::desktop {

namespace {

// The face most windows name; the free font that draws it.
constexpr const char* defaultFace = "Segoe UI";
constexpr int defaultPoints = 9;

// The runtime measures the average character over the alphabet.
const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

}  // namespace

QFont fontFor(const LayoutFont& font, const QFont& base) {
  QFont result = base;
  if (!font.face.empty()) {
    result.setFamily(QString::fromStdString(pages::freeFontFamily(font.face, 0)));
  }
  if (font.size > 0) result.setPointSize(font.size);
  if (font.style >= 0) {
    // 400 normal, 700 bold; Qt's weights are the same scale.
    int weight = font.style & 0xFFF;
    if (weight >= 100 && weight <= 900) result.setWeight(static_cast<QFont::Weight>(weight));
    result.setItalic((font.style & 0x1000) != 0);
    result.setUnderline((font.style & 0x2000) != 0);
  }
  return result;
}

QFont defaultWindowFont() {
  LayoutFont font;
  font.face = defaultFace;
  font.size = defaultPoints;
  font.style = 400;
  return fontFor(font, QFont());
}

WindowUnits::WindowUnits(const QFont& font) {
  QFontMetricsF metrics(font);
  double average = std::round(metrics.horizontalAdvance(alphabet) / alphabet.size());
  across_ = average / 4.0;
  down_ = std::round(metrics.height()) / 8.0;
}

int WindowUnits::x(int units) const { return static_cast<int>(std::lround(units * across_)); }

int WindowUnits::y(int units) const { return static_cast<int>(std::lround(units * down_)); }

QRect WindowUnits::rect(int left, int top, int width, int height) const {
  // Edges are rounded, not sizes, so that neighbours that touch in units
  // touch in pixels.
  return QRect(QPoint(x(left), y(top)), QPoint(x(left + width) - 1, y(top + height) - 1));
}

}  // namespace kv::desktop
