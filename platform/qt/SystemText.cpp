/*
 * Converts text between code page 1252 and Qt's Unicode by way of UTF-8, and Windows colour values
 * into QColor.
 */
#include "platform/qt/SystemText.h"

#include "platform/runtime/Cp1252.h"

namespace kv::desktop {

QString fromSystemText(std::string_view cp1252) { return QString::fromStdString(toUtf8(cp1252)); }

std::string toSystemText(const QString& text) { return fromUtf8(text.toStdString()); }

QString fromFileName(std::string_view name) { return QString::fromStdString(FileSystemName(name)); }

std::string toFileName(const QString& name) { return name.toStdString(); }

QString withLineBreaks(std::string_view cp1252) {
  QString text = fromSystemText(cp1252);
  text.replace(QLatin1Char('|'), QLatin1Char('\n'));
  return text;
}

QColor fromWindowsColor(long bgr) {
  if (bgr < 0) return {};
  // Red sits in the lowest byte and blue in the third: 0x800000 gives red 0, green 0 and blue 128.
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

}  // namespace kv::desktop
