/*
 * Checks how layouts and texts in Windows terms become Qt values: units to pixels, fonts, colours,
 * code page text and file masks. The tests share no state, but those that use fonts need the
 * QApplication that main creates before it runs them.
 */
#include <gtest/gtest.h>

#include <QFontInfo>

#include "platform/qt/Dialogs.h"
#include "platform/qt/SystemText.h"
#include "platform/qt/WindowMetrics.h"

namespace kv::desktop {
namespace {

TEST(WindowMetrics, UnitsAreAQuarterCharacterAcrossAndAnEighthLineDown) {
  // One unit is 1.75 pixels across and 1.875 down: 276 * 1.75 = 483, and 148 * 1.875 = 277.5
  // rounds to 278.
  WindowUnits units(7.0 / 4, 15.0 / 8);
  EXPECT_EQ(units.x(276), 483);
  EXPECT_EQ(units.y(148), 278);
  // Neighbours that touch in units touch in pixels: edges are rounded, not sizes.
  QRect left = units.rect(72, 50, 105, 10);
  // Both rectangles meet at unit 72 + 105 = 177, which is 309.75 and rounds to pixel 310.
  // QRect::right() is the last pixel inside, hence the + 1.
  QRect right = units.rect(177, 50, 16, 10);
  EXPECT_EQ(left.right() + 1, right.left());
}

TEST(WindowMetrics, WindowsFacesAreDrawnWithTheirFreeFonts) {
  LayoutFont arial{"Arial", 10, 0, -1, 700};
  QFont font = fontFor(arial, QFont());
  // QFontInfo tells the font really used, so this needs the Liberation fonts installed.
  EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(font.pointSize(), 10);
  EXPECT_EQ(font.weight(), QFont::Bold);
  LayoutFont courier{"Courier New", 0, 0, -1, -1};
  EXPECT_EQ(QFontInfo(fontFor(courier, QFont())).family(), QStringLiteral("Liberation Mono"));
}

TEST(WindowMetrics, TheDefaultFontGivesUnitsOfAReadableSize) {
  WindowUnits units(defaultWindowFont());
  // About 7 by 15 pixels a character at 9 points: text fits the layouts.
  EXPECT_GT(units.pixelsAcross(), 1.2);
  EXPECT_LT(units.pixelsAcross(), 2.2);
  EXPECT_GT(units.pixelsDown(), 1.4);
  EXPECT_LT(units.pixelsDown(), 2.4);
}

TEST(SystemText, ColoursAreBlueGreenRed) {
  EXPECT_EQ(fromWindowsColor(0x800000), QColor(0, 0, 0x80));
  EXPECT_EQ(fromWindowsColor(0x008000), QColor(0, 0x80, 0));
  EXPECT_EQ(fromWindowsColor(0xF0F0F0), QColor(0xF0, 0xF0, 0xF0));
  EXPECT_FALSE(fromWindowsColor(-1).isValid());
}

TEST(SystemText, TextsComeFromCodePage1252AndBarsBreakLines) {
  // Byte 0x80 is the euro sign in code page 1252 but a control character in Latin-1, so it tells
  // the two apart.
  EXPECT_EQ(fromSystemText("Caf\xe9 \x80"), QString::fromUtf8("Caf\u00e9 \u20ac"));
  EXPECT_EQ(toSystemText(QString::fromUtf8("Caf\u00e9")), "Caf\xe9");
  EXPECT_EQ(withLineBreaks("User X has read only privileges|in the Accounts Receivable module."),
            QStringLiteral("User X has read only privileges\nin the Accounts Receivable module."));
}

TEST(FileDialog, MasksBecomeQtFilters) {
  EXPECT_EQ(qtFileFilter("PDF Files|*.pdf|All Files|*.*"), QStringLiteral("PDF Files (*.pdf);;All Files (*.*)"));
  // Qt separates the masks of one filter by blanks and the filters by ";;".
  EXPECT_EQ(qtFileFilter("Pictures|*.png;*.jpg"), QStringLiteral("Pictures (*.png *.jpg)"));
  EXPECT_EQ(qtFileFilter(""), QString());
}

}  // namespace
}  // namespace kv::desktop
