// The rich-text control on the desktop: a letter's RTF shows as its text in
// its formats, what the user types comes back as RTF that keeps them, and a
// selection counts in the RTF the runtime keeps.
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

#include <gtest/gtest.h>

#include <string>

#include "platform/qt/RichTextBox.h"
#include "platform/reportengine/RtfDocument.h"
#include "platform/reportengine/RtfToolbar.h"

namespace kv::desktop {
namespace {

// Passes one small letter through RichTextBox in both directions and checks it against the RTF
// parser of the report engine. The letter has a bold red word in its first paragraph and a
// centred, numbered second one, so character, paragraph and list formats are all covered.
// Positions in the tests count shown characters, in which "Joan" runs from 5 to 9, while the
// stored text also counts its control words.
const std::string Letter =
    R"({\rtf1\ansi{\fonttbl{\f0 Georgia;}}{\colortbl;\red255\green0\blue0;}\f0\fs24 Dear {\b\cf1 Joan},\par)"
    R"(\pard\qc{\pn\pndec}thanks\par})";

TEST(RichTextBox, ALettersRtfShowsAsItsTextInItsFormats) {
  RichTextBox box;
  box.showRtf(Letter);
  EXPECT_EQ(box.toPlainText(), QStringLiteral("Dear Joan,\nthanks\n"));
  QTextCursor cursor(box.document());
  // charFormat() describes the character before the cursor, so 6 reads the "J"; at 5 it would read
  // the plain space.
  cursor.setPosition(6);
  QTextCharFormat joan = cursor.charFormat();
  EXPECT_GE(joan.fontWeight(), QFont::Bold);
  EXPECT_EQ(joan.foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(joan.fontFamilies().toStringList().value(0), QStringLiteral("Georgia"));
  // RTF gives font sizes in half points, so \fs24 is 12 points.
  EXPECT_DOUBLE_EQ(joan.fontPointSize(), 12);
  QTextBlock second = box.document()->findBlockByNumber(1);
  ASSERT_NE(second.textList(), nullptr);
  EXPECT_EQ(second.textList()->format().style(), QTextListFormat::ListDecimal);
  EXPECT_TRUE(second.blockFormat().alignment() & Qt::AlignHCenter);
  // Unchanged, the box gives back the runtime's own text.
  EXPECT_EQ(box.rtf(), Letter);
}

TEST(RichTextBox, WhatTheUserTypesComesBackAsRtfKeepingTheFormats) {
  RichTextBox box;
  box.showRtf(Letter);
  box.show();
  box.setFocus();
  QTextCursor cursor(box.document());
  // Just behind "Joan" and before the comma, so the typed name continues the bold run.
  cursor.setPosition(9);
  box.setTextCursor(cursor);
  QTest::keyClicks(&box, " Smith");
  std::string rtf = box.rtf();
  // The engine's shown text ends lines with a carriage return and line feed, where the box's plain
  // text has a line feed alone.
  EXPECT_EQ(ShownRtfText(rtf), "Dear Joan Smith,\r\nthanks\r\n");
  std::optional<RtfDocument> read = ParseRtf(rtf);
  ASSERT_TRUE(read);
  ASSERT_GE(read->paragraphs.size(), 2u);
  bool bold = false;
  // Searches for a run containing the name, since the typed text may have joined the same run.
  for (const RtfRun& run : read->paragraphs[0].runs) bold = bold || (run.text.find("Joan") != std::string::npos && run.format.bold);
  EXPECT_TRUE(bold) << rtf;
  EXPECT_EQ(read->paragraphs[1].format.numbering, RtfNumbering::Arabic);
  EXPECT_EQ(read->paragraphs[1].format.align, RtfAlign::Center);
}

TEST(RichTextBox, ASelectionCountsInTheStoredRtf) {
  RichTextBox box;
  box.showRtf(Letter);
  QTextCursor cursor(box.document());
  cursor.setPosition(5);
  cursor.setPosition(9, QTextCursor::KeepAnchor);
  box.setTextCursor(cursor);
  int start = box.storedSelectionStart();
  int end = box.storedSelectionEnd();
  // The stored start counts from 1, so one is taken off to get an offset. The end is the last
  // selected character counted from 1, which is already the offset just behind it.
  EXPECT_EQ(ShownRtfPosition(Letter, static_cast<std::size_t>(start - 1)), 5u);
  EXPECT_EQ(ShownRtfPosition(Letter, static_cast<std::size_t>(end)), 9u);
  cursor.clearSelection();
  box.setTextCursor(cursor);
  // An end of 0 stands for no selection, which cannot be mistaken for a real end because those
  // count from 1.
  EXPECT_EQ(box.storedSelectionEnd(), 0);
}

}  // namespace
}  // namespace kv::desktop
