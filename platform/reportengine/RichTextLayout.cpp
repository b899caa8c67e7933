/*
 * Lays out a rich text document as a stack of Pango layouts, one for each paragraph, and answers
 * where a character stands, on which line and in what format. A new document or width rebuilds the
 * whole stack: each paragraph's characters are collected first, then laid out, then placed below
 * the one before. Characters and lines are numbered through the whole document, and a query finds
 * the paragraph first and works with its local numbers after that. Positions are in screen pixels,
 * whereas the document's indents and tabs are in twips.
 */
#include "platform/reportengine/RichTextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/pages/FontMapping.h"
#include "platform/reportengine/PangoMeasure.h"
#include "platform/runtime/Cp1252.h"

namespace kv {

namespace {

constexpr double TwipsPerInch = 1440.0;
constexpr int DefaultTabTwips = 720;
constexpr double ScriptScale = 2.0 / 3.0;
const char* const LineSeparator = "\xE2\x80\xA8";  // U+2028: a break inside the paragraph

// A twip is 1/1440 inch, so the default tab of 720 is half an inch.
double pixelsOfTwips(int twips) { return twips * ScreenPixelsPerInch / TwipsPerInch; }

// The font of a run at its screen size.
PangoFontDescription* describe(const RtfCharFormat& f) {
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, pages::freeFontFamily(f.face, static_cast<std::uint8_t>(f.pitchAndFamily)).c_str());
  pango_font_description_set_weight(d, f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(d, f.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  // A run without a size is taken as 10 points. Superscript and subscript shrink to two thirds, 12
  // points to 8, only when the run gives no offset of its own.
  double points = f.points > 0 ? f.points : 10;
  if ((f.superscript || f.subscript) && f.offsetPoints == 0) points *= ScriptScale;
  // An absolute size is in device units, so Pango does not scale it again by the context's
  // resolution. The caller frees the description.
  pango_font_description_set_absolute_size(d, points * ScreenPixelsPerInch / 72.0 * PANGO_SCALE);
  return d;
}

// The source and the formats are pointers into the document that Impl holds, so a paragraph is of
// use only while that document stays unchanged.
struct Paragraph {
  const RtfParagraph* source = nullptr;
  std::string utf8;                      // the characters as Pango lays them out
  std::vector<int> byteOf;               // the byte of each character (and one past the last)
  std::vector<const RtfCharFormat*> formatOf;  // the format of each character
  PangoLayoutPtr layout;
  int firstLine = 0;                     // the control's number of its first line
  int firstChar = 0;                     // the control's number of its first character
  int characters = 0;                    // its characters, "\r" included when it has one
  double x = 0;                          // where its layout starts, from the text's left edge
  double y = 0;                          // its top
  double height = 0;
};

}  // namespace

// The paragraphs point into the document, so build() has to follow every change of document or
// width before the next query.
struct RichTextLayout::Impl {
  RtfDocument document;
  std::vector<Paragraph> paragraphs;
  int width = 500;
  int length = 0;
  int lines = 0;
  RtfCharFormat defaultFormat;
  RtfParagraphFormat defaultParagraph;

  // Numbers run on from paragraph to paragraph: after an ended paragraph "ab", which counts 3
  // characters with its mark, the next one starts at character 3.
  void build() {
    paragraphs.clear();
    length = 0;
    lines = 0;
    double y = 0;
    for (const RtfParagraph& source : document.paragraphs) {
      Paragraph p;
      p.source = &source;
      p.firstChar = length;
      p.firstLine = lines;
      collect(p);
      layOut(p);
      p.y = y;
      // The logical extents include the line spacing and the height of blank lines, which the ink
      // extents would lose, and the paragraphs are stacked by them.
      PangoRectangle logical;
      pango_layout_get_extents(p.layout.get(), nullptr, &logical);
      p.height = static_cast<double>(logical.height) / PANGO_SCALE;
      y += p.height;
      length += p.characters;
      lines += pango_layout_get_line_count(p.layout.get());
      paragraphs.push_back(std::move(p));
    }
  }

  // Source characters are single bytes but may take several in UTF-8, and Pango counts bytes. For
  // "a", "é", "b" the byte list is 0, 1, 3 and a closing 4.
  void collect(Paragraph& p) {
    for (const RtfRun& run : p.source->runs) {
      for (char c : run.text) {
        p.byteOf.push_back(static_cast<int>(p.utf8.size()));
        p.formatOf.push_back(&run.format);
        if (c == '\v') p.utf8 += LineSeparator;
        else p.utf8 += toUtf8(std::string_view(&c, 1));
      }
    }
    p.byteOf.push_back(static_cast<int>(p.utf8.size()));
    p.characters = static_cast<int>(p.formatOf.size());
    // The paragraph mark takes a character number and a format but adds no text; its byte is the
    // closing entry.
    if (p.source->ended) {
      p.formatOf.push_back(&p.source->endFormat);
      ++p.characters;
    }
  }

  void layOut(Paragraph& p) {
    const RtfParagraphFormat& f = p.source->format;
    double left = pixelsOfTwips(f.leftIndent);
    // A numbered paragraph's first indent is the room of its number: its
    // text starts at the left indent on every line.
    double first = f.numbering == RtfNumbering::None ? pixelsOfTwips(f.firstIndent) : 0;
    double right = pixelsOfTwips(f.rightIndent);
    // A hanging first line starts left of the others: the layout starts
    // there and indents the lines after it instead.
    p.x = first < 0 ? left + first : left;
    // Pango measures from p.x. With a left indent of 40 pixels and a first indent of -15 the
    // layout starts at 25, and the negative indent below moves the later lines to 40.
    p.layout.reset(pango_layout_new(MeasuringContext()));
    PangoLayout* layout = p.layout.get();
    pango_layout_set_text(layout, p.utf8.c_str(), static_cast<int>(p.utf8.size()));
    // At least one pixel is kept when the indents use up the width, since a negative width would
    // switch wrapping off in Pango.
    pango_layout_set_width(layout, static_cast<int>(std::max(1.0, width - p.x - right) * PANGO_SCALE));
    // Breaks between words where it can, and inside a word that is wider than the line.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_indent(layout, static_cast<int>(first * PANGO_SCALE));
    // Outside single paragraph mode the separators put in by collect() really break the line.
    pango_layout_set_single_paragraph_mode(layout, FALSE);
    switch (f.align) {
      case RtfAlign::Left: pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT); break;
      case RtfAlign::Right: pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT); break;
      case RtfAlign::Center: pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER); break;
      case RtfAlign::Justify: pango_layout_set_justify(layout, TRUE); break;
    }
    // Both steps rely on what is ready by now: the tabs on p.x, the attributes on the byte list.
    setTabs(p, f);
    setAttributes(p);
  }

  void setTabs(Paragraph& p, const RtfParagraphFormat& f) {
    std::vector<int> stops = f.tabs;
    if (stops.empty()) stops.push_back(DefaultTabTwips);
    PangoTabArray* tabs = pango_tab_array_new(static_cast<int>(stops.size()), FALSE);
    for (std::size_t i = 0; i < stops.size(); ++i) {
      // Stops are given from the text's left edge but Pango counts from the layout's start, so a
      // stop at 48 pixels in a layout starting at 25 is set at 23. One to the left of the start is
      // held at 0.
      double at = std::max(0.0, pixelsOfTwips(stops[i]) - p.x);
      pango_tab_array_set_tab(tabs, static_cast<int>(i), PANGO_TAB_LEFT, static_cast<int>(at * PANGO_SCALE));
    }
    pango_layout_set_tabs(p.layout.get(), tabs);
    pango_tab_array_free(tabs);
  }

  // Gives each run its font over a range of bytes. The index counts characters through the runs,
  // and the byte at a run's end is where the next one starts: "aé" covers bytes 0 to 3 and a
  // following "b" 3 to 4. The closing entry of the byte list serves the last run.
  void setAttributes(Paragraph& p) {
    PangoAttrList* list = pango_attr_list_new();
    std::size_t index = 0;
    for (const RtfRun& run : p.source->runs) {
      auto start = static_cast<guint>(p.byteOf[index]);
      index += run.text.size();
      auto end = static_cast<guint>(p.byteOf[index]);
      PangoFontDescription* d = describe(run.format);
      PangoAttribute* font = pango_attr_font_desc_new(d);
      // The attribute keeps its own copy of the description, while the list takes over the
      // attribute itself, which is therefore not freed here.
      pango_font_description_free(d);
      font->start_index = start;
      font->end_index = end;
      pango_attr_list_insert(list, font);
    }
    if (p.source->runs.empty()) {
      // An empty paragraph is as high as its paragraph mark's font.
      PangoFontDescription* d = describe(p.source->endFormat);
      pango_layout_set_font_description(p.layout.get(), d);
      pango_font_description_free(d);
    }
    pango_layout_set_attributes(p.layout.get(), list);
    // The layout holds its own reference to the list.
    pango_attr_list_unref(list);
  }

  // Gives null for a negative number or one past the end. The mark belongs to its paragraph, so an
  // empty paragraph can be found only if it has one.
  const Paragraph* paragraphOf(int index) const {
    for (const Paragraph& p : paragraphs) {
      if (index >= p.firstChar && index < p.firstChar + p.characters) return &p;
    }
    return nullptr;
  }

  // The byte where a character of a paragraph starts; the paragraph mark
  // stands after the last character.
  static int byteIndex(const Paragraph& p, int index) {
    int local = index - p.firstChar;
    return p.byteOf[static_cast<std::size_t>(std::min(local, static_cast<int>(p.byteOf.size()) - 1))];
  }
};

RichTextLayout::RichTextLayout() : impl_(std::make_unique<Impl>()) {}
RichTextLayout::~RichTextLayout() = default;

// The old paragraphs point into the document being replaced, so they are rebuilt at once. The
// length returned counts the paragraph marks.
int RichTextLayout::setDocument(RtfDocument document) {
  impl_->document = std::move(document);
  impl_->build();
  return impl_->length;
}

void RichTextLayout::setWidth(int pixels) {
  impl_->width = std::max(pixels, 1);
  impl_->build();
}

int RichTextLayout::width() const { return impl_->width; }
int RichTextLayout::textLength() const { return impl_->length; }
int RichTextLayout::lineCount() const { return impl_->lines; }

int RichTextLayout::lineFromChar(int index) const {
  const Paragraph* p = impl_->paragraphOf(index);
  if (!p) return -1;
  int line = 0;
  int x = 0;
  // Pango counts lines within the paragraph, so the number of its first line is added.
  pango_layout_index_to_line_x(p->layout.get(), Impl::byteIndex(*p, index), FALSE, &line, &x);
  return p->firstLine + line;
}

RichTextLayout::Position RichTextLayout::positionOfChar(int index) const {
  const Paragraph* p = impl_->paragraphOf(index);
  if (!p) return {};
  PangoRectangle at;
  pango_layout_index_to_pos(p->layout.get(), Impl::byteIndex(*p, index), &at);
  double x = p->x + static_cast<double>(at.x) / PANGO_SCALE;
  double y = p->y + static_cast<double>(at.y) / PANGO_SCALE;
  return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

char RichTextLayout::charAt(int index) const {
  const Paragraph* p = impl_->paragraphOf(index);
  if (!p) return '\0';
  int local = index - p->firstChar;
  std::size_t i = 0;
  // The counter holds the characters in the runs already passed. Only the paragraph mark lies
  // beyond them all, which gives '\r'; a line break inside the paragraph comes back as '\v', not
  // as the separator laid out for it.
  for (const RtfRun& run : p->source->runs) {
    if (local < static_cast<int>(i + run.text.size())) return run.text[static_cast<std::size_t>(local) - i];
    i += run.text.size();
  }
  return '\r';
}

// The reference points into the document, or to the default for a number out of range. One into
// the document survives setWidth() but not the next setDocument().
const RtfCharFormat& RichTextLayout::charFormat(int index) const {
  const Paragraph* p = impl_->paragraphOf(index);
  if (!p) return impl_->defaultFormat;
  return *p->formatOf[static_cast<std::size_t>(index - p->firstChar)];
}

const RtfParagraphFormat& RichTextLayout::paragraphFormat(int index) const {
  const Paragraph* p = impl_->paragraphOf(index);
  return p ? p->source->format : impl_->defaultParagraph;
}

}  // namespace kv
