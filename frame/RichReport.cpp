/*
 * Turns laid-out text into report bands: Init makes the layout, SetRtf fills it, and PrintRtf
 * walks its characters, gathering them into a Line of font runs that printLine draws into DETAIL
 * and prints. Init has to come first; without a layout SetRtf and PrintRtf do nothing and return
 * 0. REPORT and CONTROL should be set before SetRtf when the text is plain, because its font is
 * read there. Layout and runs measure in screen pixels, the report's controls in thousandths of an
 * inch, so values are converted as they are drawn.
 */
#include "frame/RichReport.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/reportengine/Report.h"
#include "platform/reportengine/TextMetrics.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace {

constexpr int HighestControl = 32000;
constexpr char Bullet = '\x95';

int thousandthsOfPixels(double pixels) { return static_cast<int>(std::lround(pixels * 1000 / ScreenPixelsPerInch)); }
double pixelsOfThousandths(double thousandths) { return thousandths * ScreenPixelsPerInch / 1000; }
double pixelsOfPoints(double points) { return points * ScreenPixelsPerInch / 72; }

// The width a character takes after another: measured between two letters
// so that the font's spacing around it counts.
double widthAfter(const LayoutFont& font, char c) {
  return TextWidth(font, std::string("a") + c + "b") - TextWidth(font, "ab");
}
// The blank after the text counts too, so a number or bullet set this far to the left keeps a gap
// before the first character.
double widthAfter(const LayoutFont& font, const std::string& text) {
  return TextWidth(font, "a" + text + " b") - TextWidth(font, "ab");
}

struct PlacedChar {
  int x = 0;  // screen pixels, the layout's
  int y = 0;
  char c = ' ';
};

// Neighbouring characters of one line that share a format; a format that returns later in the line
// starts a new run.
struct FontRun {
  RtfCharFormat format;
  LayoutFont font;
  double ascent = 0;   // screen pixels
  double descent = 0;
  double offset = 0;   // raised (+) or lowered (-)
  std::vector<PlacedChar> chars;
};

int styleOf(const RtfCharFormat& f) {
  int style = f.bold ? FontStyle::Bold : FontStyle::Normal;
  if (f.italic) style += FontStyle::Italic;
  if (f.underline) style += FontStyle::Underline;
  if (f.strikeOut) style += FontStyle::StrikeOut;
  return style;
}

// A new font run: its size (two thirds for super- and subscript without an
// offset of their own), its screen font's ascent and descent, its offset.
FontRun measureFont(const RtfCharFormat& f) {
  FontRun run;
  run.format = f;
  double size = f.points;
  double offset = f.offsetPoints;
  bool script = f.superscript || f.subscript;
  // A 12-point superscript without an offset is measured and drawn at 8 points.
  if (script && offset == 0) size = size * 2 / 3;
  run.font = LayoutFont{f.face, static_cast<int>(std::lround(size)), f.charset, f.color, styleOf(f)};
  FontExtent extent = FontExtentOf(f.face, size, run.font.style);
  run.ascent = pixelsOfThousandths(extent.ascent);
  run.descent = pixelsOfThousandths(extent.descent);
  run.offset = pixelsOfPoints(offset);
  // Half the descent down or half the ascent up, both taken at the size already reduced above.
  if (f.subscript) run.offset = -run.descent / 2;
  else if (f.superscript) run.offset = run.ascent / 2;
  return run;
}

double spacingFactor(const RtfParagraphFormat& f) {
  switch (f.lineSpacingRule) {
    case 1: return 1.5;
    case 2: return 2.0;
    // Rule 5 gives the factor in twentieths: 30 makes 1.5 lines.
    case 5: return f.lineSpacing / 20.0;
    default: return 1.0;
  }
}

// The count starts at 1, so 3 gives "3)", "c)" or "iii)". The empty text for None makes printLine
// draw no number.
std::string numberingText(RtfNumbering numbering, int count) {
  switch (numbering) {
    case RtfNumbering::Bullet: return std::string(1, Bullet);
    case RtfNumbering::Arabic: return std::to_string(count) + ")";
    case RtfNumbering::LowerLetter: return std::string(1, static_cast<char>('a' + count - 1)) + ")";
    case RtfNumbering::UpperLetter: return std::string(1, static_cast<char>('A' + count - 1)) + ")";
    case RtfNumbering::LowerRoman: return LOWER(ToRomanNumeral(count)) + ")";
    case RtfNumbering::UpperRoman: return ToRomanNumeral(count) + ")";
    case RtfNumbering::None: break;
  }
  return {};
}

}  // namespace

// One text line, gathered completely before anything is drawn, because the baseline and the band's
// height depend on its tallest run.
struct RichReport::Line {
  int number = 0;     // 1-based, for TakeBeforePrint
  int lastNumber = 0;
  std::vector<FontRun> runs;
  std::optional<RtfCharFormat> lastFormat;
  double ascent = 0;  // the line's largest, screen pixels
  double height = 0;  // its largest ascent plus descent
  std::string numbering;
  bool bullet = false;
  double spacing = 1.0;
};

RichReport::RichReport() { LoadRichEdit(); }

RichReport::~RichReport() { Kill(); }

void RichReport::LoadRichEdit() {
  // The rich-text support is part of this library: there is nothing that
  // could fail to load.
  HMODULE = true;
}

void RichReport::Init(Window*) {
  HWNDRTF = std::make_unique<RichTextLayout>();
  HWNDRTF->setWidth(500);
  // Makes the next PrintRtf create a measuring control again; until then later prints reuse the
  // one they have.
  DUMMY = 0;
}

int RichReport::SetRtf(std::string_view text, int format) {
  if (!HWNDRTF) return 0;
  std::string trimmed = CLIP(text);
  if (format == 2) {
    std::optional<RtfDocument> document = ParseRtf(trimmed);
    // The layout keeps its earlier text when the RTF cannot be parsed.
    if (!document) return 0;
    return HWNDRTF->setDocument(std::move(*document));
  }
  // Plain text takes CONTROL's font.
  RtfCharFormat f;
  if (REPORT && REPORT->find(CONTROL)) {
    const LayoutFont& font = (*REPORT)[CONTROL].font;
    f.face = font.face;
    f.points = font.size > 0 ? font.size : 10;
    f.color = font.color < 0 ? 0 : font.color;
    f.charset = font.charset;
    f.bold = FontWeightOf(font.style) == FontStyle::Bold;
    // A negative style would have its high bits set and could pass the bit tests, so only a
    // positive one is tested.
    f.italic = font.style > 0 && (font.style & FontStyle::Italic) != 0;
    f.underline = font.style > 0 && (font.style & FontStyle::Underline) != 0;
    f.strikeOut = font.style > 0 && (font.style & FontStyle::StrikeOut) != 0;
  }
  return HWNDRTF->setDocument(PlainTextDocument(trimmed, f));
}

void RichReport::printLine(Line& line) {
  if (line.runs.empty()) return;
  ReportControl& control = (*REPORT)[CONTROL];
  bool drawnBefore = false;
  int end = 0;
  bool previousUnderlined = false;
  for (FontRun& run : line.runs) {
    for (const PlacedChar& placed : run.chars) {
      // These characters draw nothing, but they still counted towards the line's height, so an
      // empty paragraph prints as a blank band.
      if (placed.c == '\r' || placed.c == '\t' || placed.c == '\v') continue;
      int x = control.x + thousandthsOfPixels(placed.x);
      // Rounding can place a character slightly inside the one before; it then starts where that
      // one ended.
      if (drawnBefore) x = std::max(x, end);
      // Puts all runs on one baseline: with a line ascent of 12 pixels and a run ascent of 8, the
      // run starts 4 pixels down, and an offset of 4 raises it to the top.
      int y = control.y + thousandthsOfPixels(line.ascent - run.ascent - run.offset);
      if (!drawnBefore && !line.numbering.empty()) {
        LayoutFont plain{run.font.face, run.font.size, run.font.charset, 0, FontStyle::Normal};
        int width = static_cast<int>(std::lround(widthAfter(plain, line.numbering)));
        int numberY = control.y;
        if (line.bullet) {
          // A bullet is centred in the line's height; other numbering stays at the top.
          numberY += thousandthsOfPixels((line.height - (run.ascent + run.descent)) / 2);
        }
        REPORT->drawText(DETAIL, x - width, numberY, line.numbering, plain);
      }
      if (previousUnderlined && run.format.underline) {
        // An underlined blank one pixel to the left closes the gap that rounding may leave in the
        // underline between two characters.
        REPORT->drawText(DETAIL, x - thousandthsOfPixels(1), y, " ", run.font);
      }
      int width = static_cast<int>(std::lround(widthAfter(run.font, placed.c)));
      // A background colour lies behind the character, the line's height.
      if (run.format.background >= 0) {
        REPORT->drawBox(DETAIL, x, control.y, width, thousandthsOfPixels(line.height), run.format.background);
      }
      REPORT->drawText(DETAIL, x, y, std::string(1, placed.c), run.font);
      end = x + width;
      drawnBefore = true;
      previousUnderlined = run.format.underline;
    }
  }
  ReportControl& detail = (*REPORT)[DETAIL];
  // Spacing stretches only the band, so the extra room falls below the text. The height is set
  // before TakeBeforePrint, which therefore sees the final band.
  detail.height = static_cast<int>(std::lround(line.height * 1000 / ScreenPixelsPerInch * line.spacing));
  if (TakeBeforePrint(line.number, line.lastNumber) == 1) REPORT->print(DETAIL);
  TakeAfterPrint(line.number, line.lastNumber);
}

int RichReport::PrintRtf(int mode) {
  if (!HWNDRTF || !REPORT || mode != 1) return 0;
  RichTextLayout& box = *HWNDRTF;
  ReportControl& control = (*REPORT)[CONTROL];
  control.y = 0;
  // A control without a width of its own reaches from its left edge to the right end of the
  // report's area.
  int width = control.width.value_or(REPORT->area.width - control.x);
  box.setWidth(static_cast<int>(std::lround(pixelsOfThousandths(width))));
  // The control only frames the text; its own content must not print beside the drawn characters.
  control.hidden = true;
  if (DUMMY == 0) {
    // Takes the lowest free control number; DUMMY stays 0 if none is free.
    for (int n = 1; n <= HighestControl; ++n) {
      if (!REPORT->find(n)) {
        ReportControl& dummy = REPORT->createString(n, DETAIL);
        dummy.hidden = true;  // it measures; it never prints
        DUMMY = n;
        break;
      }
    }
  }
  int length = box.textLength();
  if (length == 0) return 0;
  Line line;
  line.lastNumber = box.lineCount();
  int currentLine = box.lineFromChar(0);
  line.number = currentLine + 1;
  int count = 0;
  double spacing = 1.0;
  std::string numbering;
  bool bullet = false;
  for (int i = 0; i < length; ++i) {
    int lineOfChar = box.lineFromChar(i);
    // A line is printed once the first character of the next one turns up; the last line is
    // printed after the loop.
    if (lineOfChar != currentLine) {
      printLine(line);
      line = Line{};
      line.number = lineOfChar + 1;
      line.lastNumber = box.lineCount();
      currentLine = lineOfChar;
      // Cleared before the paragraph check below, so a wrapped paragraph shows its number on its
      // first line only.
      numbering.clear();
    }
    if (i == 0 || box.charAt(i - 1) == '\r') {
      const RtfParagraphFormat& paragraph = box.paragraphFormat(i);
      spacing = spacingFactor(paragraph);
      if (paragraph.numbering != RtfNumbering::None) {
        ++count;
        numbering = numberingText(paragraph.numbering, count);
        bullet = paragraph.numbering == RtfNumbering::Bullet;
      } else {
        // A paragraph without numbering restarts the count: two numbered, one plain and one
        // numbered give 1, 2 and 1.
        count = 0;
      }
    }
    line.spacing = spacing;
    line.numbering = numbering;
    line.bullet = bullet;
    const RtfCharFormat& format = box.charFormat(i);
    if (!line.lastFormat || !(*line.lastFormat == format)) {
      line.runs.push_back(measureFont(format));
      line.lastFormat = format;
    }
    FontRun& run = line.runs.back();
    RichTextLayout::Position at = box.positionOfChar(i);
    // Only the horizontal place is kept; printLine works out the vertical one when the line's
    // ascent is final.
    run.chars.push_back({at.x, 0, box.charAt(i)});
    line.ascent = std::max(line.ascent, run.ascent);
    line.height = std::max(line.height, run.ascent + run.descent);
  }
  printLine(line);
  return 0;
}

// Init is needed again before further use. The destructor calls this too, and a second call does
// no harm.
void RichReport::Kill() {
  HWNDRTF.reset();
  HMODULE = false;
}

}  // namespace kv
