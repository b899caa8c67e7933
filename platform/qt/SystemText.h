// The system's texts and colours as Qt takes them.
//
// Records and windows hold single-byte code page 1252 text; Qt holds
// Unicode. Colours are Windows colour values, 00BBGGRR.
#pragma once

#include <QColor>
#include <QString>

#include <string>
#include <string_view>

namespace kv::desktop {

QString fromSystemText(std::string_view cp1252);
std::string toSystemText(const QString& text);

// File names as the file system spells them, in UTF-8: they do not pass
// through the code page, which would turn a Japanese name into question
// marks. A name that is not UTF-8 is code page 1252 text, as a record keeps
// a folder.
QString fromFileName(std::string_view name);
std::string toFileName(const QString& name);

// A message's "|" line breaks as Qt's new lines.
QString withLineBreaks(std::string_view cp1252);

// 0x800000 is navy; -1 (the default colour) gives an invalid QColor.
QColor fromWindowsColor(long bgr);

}  // namespace kv::desktop
