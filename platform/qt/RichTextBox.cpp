/*
 * Converts between the runtime's RTF and the QTextDocument that the user edits. showRtf parses the
 * text and fill builds Qt blocks, lists and formats from it; rtf goes the other way through
 * documentOf, but only once the document is marked modified. Until then the stored string shown_
 * is returned unchanged, so the modified flag decides which of the two is the truth. The small
 * helpers above them come in pairs, one for each direction, and have to be changed together.
 */
#include "platform/qt/RichTextBox.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <cmath>
#include <optional>

#include "platform/qt/SystemText.h"
#include "platform/reportengine/RtfDocument.h"
#include "platform/reportengine/RtfToolbar.h"
#include "platform/reportengine/RtfWriter.h"

namespace kv::desktop {

namespace {

// Qt lays a document out at 96 pixels to the inch; RTF counts 1440 twips.
constexpr double TwipsPerPixel = 15.0;
// Where a character's charset rides along, which Qt itself does not keep.
constexpr int CharsetProperty = QTextFormat::UserProperty + 1;

// 1440 / 96 gives the 15 twips to a pixel: an indent of 720 twips becomes 48 pixels, and
// twipsOf(48) gives 720 again. twipsOf rounds to the nearest twip, so small floating-point errors
// do not shift a value.
double pixelsOf(int twips) { return twips / TwipsPerPixel; }
int twipsOf(double pixels) { return static_cast<int>(std::lround(pixels * TwipsPerPixel)); }

QTextListFormat::Style listStyleOf(RtfNumbering numbering) {
  switch (numbering) {
    case RtfNumbering::Arabic: return QTextListFormat::ListDecimal;
    case RtfNumbering::LowerLetter: return QTextListFormat::ListLowerAlpha;
    case RtfNumbering::UpperLetter: return QTextListFormat::ListUpperAlpha;
    case RtfNumbering::LowerRoman: return QTextListFormat::ListLowerRoman;
    case RtfNumbering::UpperRoman: return QTextListFormat::ListUpperRoman;
    default: return QTextListFormat::ListDisc;
  }
}

// Qt styles without a case here, such as circles and squares, become plain bullets.
RtfNumbering numberingOf(QTextListFormat::Style style) {
  switch (style) {
    case QTextListFormat::ListDecimal: return RtfNumbering::Arabic;
    case QTextListFormat::ListLowerAlpha: return RtfNumbering::LowerLetter;
    case QTextListFormat::ListUpperAlpha: return RtfNumbering::UpperLetter;
    case QTextListFormat::ListLowerRoman: return RtfNumbering::LowerRoman;
    case QTextListFormat::ListUpperRoman: return RtfNumbering::UpperRoman;
    default: return RtfNumbering::Bullet;
  }
}

Qt::Alignment alignmentOf(RtfAlign align) {
  switch (align) {
    case RtfAlign::Right: return Qt::AlignRight;
    case RtfAlign::Center: return Qt::AlignHCenter;
    case RtfAlign::Justify: return Qt::AlignJustify;
    default: return Qt::AlignLeft;
  }
}

// Tests single flags rather than comparing the whole value, because a Qt alignment may also carry
// vertical flags. With no match the paragraph is left-aligned.
RtfAlign alignOf(Qt::Alignment alignment) {
  if (alignment & Qt::AlignRight) return RtfAlign::Right;
  if (alignment & Qt::AlignHCenter) return RtfAlign::Center;
  if (alignment & Qt::AlignJustify) return RtfAlign::Justify;
  return RtfAlign::Left;
}

// Red sits in the lowest byte, the reverse of Qt's own order: red 255, green 128, blue 0 gives 255
// + 128 * 256 = 33023.
long windowsColorOf(const QColor& color) { return color.red() | (color.green() << 8) | (color.blue() << 16); }

// A size of 0 or less becomes 10 points, and a negative background means none, so no brush is set.
// An offset in points is shown only as superscript or subscript; where both apply, subscript wins
// because it is set last.
QTextCharFormat charFormatOf(const RtfCharFormat& f) {
  QTextCharFormat format;
  format.setFontFamilies({QString::fromStdString(f.face)});
  format.setFontPointSize(f.points > 0 ? f.points : 10);
  format.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(f.italic);
  format.setFontUnderline(f.underline);
  format.setFontStrikeOut(f.strikeOut);
  if (f.superscript || f.offsetPoints > 0) format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
  if (f.subscript || f.offsetPoints < 0) format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
  format.setForeground(fromWindowsColor(f.color));
  if (f.background >= 0) format.setBackground(fromWindowsColor(f.background));
  format.setProperty(CharsetProperty, f.charset);
  return format;
}

// Properties that the Qt format does not set leave the RtfCharFormat defaults in place. Text
// without the charset property gets charset 0.
RtfCharFormat rtfFormatOf(const QTextCharFormat& format) {
  RtfCharFormat f;
  QStringList families = format.fontFamilies().toStringList();
  if (!families.isEmpty()) f.face = families.front().toStdString();
  if (format.fontPointSize() > 0) f.points = format.fontPointSize();
  // Qt weights are a scale, so anything from Bold upwards counts as bold while DemiBold does not.
  f.bold = format.fontWeight() >= QFont::Bold;
  f.italic = format.fontItalic();
  f.underline = format.fontUnderline();
  f.strikeOut = format.fontStrikeOut();
  f.superscript = format.verticalAlignment() == QTextCharFormat::AlignSuperScript;
  f.subscript = format.verticalAlignment() == QTextCharFormat::AlignSubScript;
  // Without a brush the colour would read as black though none was chosen, hence the style test
  // here and for the background.
  if (format.foreground().style() != Qt::NoBrush) f.color = windowsColorOf(format.foreground().color());
  if (format.background().style() != Qt::NoBrush) f.background = windowsColorOf(format.background().color());
  f.charset = format.property(CharsetProperty).toInt();
  return f;
}

QTextBlockFormat blockFormatOf(const RtfParagraphFormat& p) {
  QTextBlockFormat format;
  format.setAlignment(alignmentOf(p.align));
  format.setLeftMargin(pixelsOf(p.leftIndent));
  format.setRightMargin(pixelsOf(p.rightIndent));
  format.setTextIndent(pixelsOf(p.firstIndent));
  format.setTopMargin(pixelsOf(p.spaceBefore));
  format.setBottomMargin(pixelsOf(p.spaceAfter));
  QList<QTextOption::Tab> tabs;
  for (int tab : p.tabs) tabs.append(QTextOption::Tab(pixelsOf(tab), QTextOption::LeftTab));
  format.setTabPositions(tabs);
  return format;
}

// Numbering is not part of the block format; it comes from the list the block belongs to.
RtfParagraphFormat paragraphFormatOf(const QTextBlock& block) {
  QTextBlockFormat format = block.blockFormat();
  RtfParagraphFormat p;
  p.align = alignOf(format.alignment());
  p.leftIndent = twipsOf(format.leftMargin());
  p.rightIndent = twipsOf(format.rightMargin());
  p.firstIndent = twipsOf(format.textIndent());
  p.spaceBefore = twipsOf(format.topMargin());
  p.spaceAfter = twipsOf(format.bottomMargin());
  for (const QTextOption::Tab& tab : format.tabPositions()) p.tabs.push_back(twipsOf(tab.position));
  if (QTextList* list = block.textList()) p.numbering = numberingOf(list->format().style());
  return p;
}

// The runtime's line break inside a paragraph is Qt's line separator.
QString shownText(const std::string& cp1252) {
  QString text = fromSystemText(cp1252);
  text.replace(QLatin1Char('\v'), QChar(QChar::LineSeparator));
  return text;
}

// The separator is replaced before the conversion because code page 1252 has no character for it.
std::string keptText(QString text) {
  text.replace(QChar(QChar::LineSeparator), QLatin1Char('\v'));
  return toSystemText(text);
}

// A cleared document still holds one empty block, which takes the first paragraph; later
// paragraphs insert their own. Block formats are set before the runs, and each run brings its own
// character format.
void fill(QTextDocument& target, const RtfDocument& source) {
  target.clear();
  QTextCursor cursor(&target);
  QTextList* list = nullptr;
  RtfNumbering listed = RtfNumbering::None;
  for (std::size_t i = 0; i < source.paragraphs.size(); ++i) {
    const RtfParagraph& paragraph = source.paragraphs[i];
    if (i > 0) cursor.insertBlock();
    cursor.setBlockFormat(blockFormatOf(paragraph.format));
    cursor.setBlockCharFormat(charFormatOf(paragraph.endFormat));
    // Numbered paragraphs in a row of one style make one list.
    if (paragraph.format.numbering == RtfNumbering::None) {
      // Ends the list, so numbering starts again after a plain paragraph: two Arabic paragraphs, a
      // plain one and another Arabic one show 1, 2, nothing, 1.
      list = nullptr;
    } else if (list && listed == paragraph.format.numbering) {
      list->add(cursor.block());
    } else {
      QTextListFormat format;
      format.setStyle(listStyleOf(paragraph.format.numbering));
      list = cursor.createList(format);
      listed = paragraph.format.numbering;
    }
    for (const RtfRun& run : paragraph.runs) cursor.insertText(shownText(run.text), charFormatOf(run.format));
  }
  // After a last paragraph end the text goes on in a paragraph of its own.
  if (!source.paragraphs.empty() && source.paragraphs.back().ended) {
    cursor.insertBlock(QTextBlockFormat(), charFormatOf(source.paragraphs.back().endFormat));
    // The extra paragraph must not belong to the list, or it would show a number or bullet with no
    // text.
    if (list) list->remove(cursor.block());
  }
  // Filling the document marks it modified; without this reset rtf() would rewrite text that the
  // user never touched.
  target.setModified(false);
}

// Undoes fill. For one ended paragraph "A", fill makes the blocks "A" and ""; here "A" is not the
// last block and so counts as ended, and the empty last block is dropped. An entirely empty
// document still gives one paragraph.
RtfDocument documentOf(const QTextDocument& source) {
  RtfDocument document;
  for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
    bool last = !block.next().isValid();
    RtfParagraph paragraph;
    paragraph.format = paragraphFormatOf(block);
    paragraph.endFormat = rtfFormatOf(block.charFormat());
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      QTextFragment piece = fragment.fragment();
      if (!piece.isValid()) continue;
      paragraph.runs.push_back({keptText(piece.text()), rtfFormatOf(piece.charFormat())});
    }
    // Qt's last block is where typing goes after the last paragraph end.
    paragraph.ended = !last;
    if (last && paragraph.runs.empty() && !document.paragraphs.empty()) break;
    document.paragraphs.push_back(std::move(paragraph));
  }
  return document;
}

}  // namespace

// Pasted text loses its formatting, and Tab moves to the next control instead of entering a tab
// character.
RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
  setAcceptRichText(false);
  setTabChangesFocus(true);
  setContextMenuPolicy(Qt::NoContextMenu);
}

// Text that ParseRtf does not accept is shown as plain text in the widget's own font. pointSizeF
// is -1 for a font sized in pixels, hence the fallback to 10.
void RichTextBox::showRtf(const std::string& rtf) {
  shown_ = rtf;
  std::optional<RtfDocument> read = ParseRtf(rtf);
  RtfCharFormat plain;
  plain.face = font().family().toStdString();
  plain.points = font().pointSizeF() > 0 ? font().pointSizeF() : 10;
  fill(*document(), read ? *read : PlainTextDocument(rtf, plain));
}

// rtf() returns this string from now on, so it must really describe what the box holds; nothing
// here compares the two.
void RichTextBox::takeAsShown(const std::string& rtf) {
  shown_ = rtf;
  document()->setModified(false);
}

// Returning the stored string avoids a round trip that would keep only what the conversions above
// carry over.
std::string RichTextBox::rtf() const {
  if (!document()->isModified()) return shown_;
  return WriteRtf(documentOf(*document()));
}

// Measured in rtf() itself, so the position fits the string a caller gets from it. The added 1
// turns a count from 0 into one from 1.
int RichTextBox::storedSelectionStart() const {
  QTextCursor cursor = textCursor();
  return static_cast<int>(RawRtfPosition(rtf(), static_cast<std::size_t>(cursor.selectionStart()))) + 1;
}

// Qt's end lies one past the last selected character, which counted from 1 is that character
// itself, so nothing is added. Where raw and shown positions agree, selecting the first three
// characters gives 1 and 3.
int RichTextBox::storedSelectionEnd() const {
  QTextCursor cursor = textCursor();
  if (!cursor.hasSelection()) return 0;
  return static_cast<int>(RawRtfPosition(rtf(), static_cast<std::size_t>(cursor.selectionEnd())));
}

}  // namespace kv::desktop
