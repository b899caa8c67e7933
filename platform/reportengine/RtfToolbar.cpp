/*
 * Edits and searches rich text by shown positions, where each character counts one and so does the
 * mark of an ended paragraph. Text is parsed, or taken as plain text if it is not RTF, then
 * changed and written back as RTF. Toolbar commands work on the runs and paragraphs directly,
 * while replacing text goes through a flat list of cells whose index is the shown position, from
 * which paragraphs are rebuilt. Raw offsets in the RTF source are converted to and from shown
 * positions by parsing prefixes. Loading the file also registers ShownRtfText as the rich-text
 * reader.
 */
#include "platform/reportengine/RtfToolbar.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <vector>

#include "platform/reportengine/RtfWriter.h"
#include "platform/ui/RichTextReader.h"

namespace kv {

namespace {

using CharChange = std::function<void(RtfCharFormat&)>;

// Splits the runs at the selection's ends and changes the selected parts;
// neighbouring runs left in one format are joined again, as a reader would
// read them.
void changeCharacters(RtfDocument& document, RtfSelection selection, const CharChange& change) {
  // Needs start <= end, which ApplyRtfToolbarCommand ensures. Clamping to the run gives the cut
  // points: selection 3 to 5 on a run "abcdef" at position 0 yields "abc", "de" and "f". A run
  // outside the selection has an empty middle part, which is dropped, so it comes through
  // unchanged.
  std::size_t position = 0;
  for (RtfParagraph& paragraph : document.paragraphs) {
    std::vector<RtfRun> runs;
    for (const RtfRun& run : paragraph.runs) {
      std::size_t from = std::clamp(selection.start, position, position + run.text.size()) - position;
      std::size_t to = std::clamp(selection.end, position, position + run.text.size()) - position;
      position += run.text.size();
      RtfRun before{run.text.substr(0, from), run.format};
      RtfRun inside{run.text.substr(from, to - from), run.format};
      RtfRun after{run.text.substr(to), run.format};
      change(inside.format);
      for (RtfRun* part : {&before, &inside, &after}) {
        if (part->text.empty()) continue;
        if (!runs.empty() && runs.back().format == part->format) runs.back().text += part->text;
        else runs.push_back(std::move(*part));
      }
    }
    paragraph.runs = std::move(runs);
    // The paragraph mark takes one position although no run holds it; without this step, later
    // paragraphs would be cut one character early.
    if (paragraph.ended) ++position;
  }
}

// Whether every selected character has the format `has` asks about.
bool allSelectedHave(const RtfDocument& document, RtfSelection selection,
                     const std::function<bool(const RtfCharFormat&)>& has) {
  // Runs are compared as half-open ranges, so one that only touches the selection's edge is not
  // asked. An empty selection gives false.
  std::size_t position = 0;
  bool any = false;
  for (const RtfParagraph& paragraph : document.paragraphs) {
    for (const RtfRun& run : paragraph.runs) {
      std::size_t runEnd = position + run.text.size();
      if (selection.start < runEnd && selection.end > position) {
        if (!has(run.format)) return false;
        any = true;
      }
      position = runEnd;
    }
    if (paragraph.ended) ++position;
  }
  return any;
}

// A mixed selection is switched on throughout, and only one that has the format everywhere is
// switched off. The answer is settled before any run changes.
void toggle(RtfDocument& document, RtfSelection selection, bool RtfCharFormat::*format) {
  bool on = !allSelectedHave(document, selection, [&](const RtfCharFormat& f) { return f.*format; });
  changeCharacters(document, selection, [&](RtfCharFormat& f) { f.*format = on; });
}

// The paragraphs the selection touches: those it overlaps, or the one
// holding the cursor of an empty selection (its mark included).
void eachTouchedParagraph(RtfDocument& document, RtfSelection selection, const std::function<void(RtfParagraph&)>& take) {
  std::size_t position = 0;
  for (RtfParagraph& paragraph : document.paragraphs) {
    std::size_t length = 0;
    for (const RtfRun& run : paragraph.runs) length += run.text.size();
    std::size_t end = position + length + (paragraph.ended ? 1 : 0);
    // The end is exclusive, so a cursor just after a mark belongs to the next paragraph: with
    // "ab\r" and "cd", position 2 is in the first and 3 in the second. The last paragraph also
    // takes position 5 and anything beyond, where no other could.
    bool touched = selection.start == selection.end
                       ? selection.start >= position && (selection.start < end || &paragraph == &document.paragraphs.back())
                       : selection.start < end && selection.end > position;
    if (touched) take(paragraph);
    position = end;
  }
}

void number(RtfDocument& document, RtfSelection selection, RtfNumbering numbering) {
  // Two passes, since every touched paragraph must be looked at before the first is changed. If
  // all have this numbering already it is removed; otherwise all receive it.
  bool all = true;
  eachTouchedParagraph(document, selection, [&](RtfParagraph& p) { all = all && p.format.numbering == numbering; });
  RtfNumbering chosen = all ? RtfNumbering::None : numbering;
  eachTouchedParagraph(document, selection, [&](RtfParagraph& p) { p.format.numbering = chosen; });
}

RtfDocument documentOf(std::string_view rtf) {
  std::optional<RtfDocument> read = ParseRtf(rtf);
  // Text that is not RTF is accepted in the default format, so an edit to it comes back as RTF.
  return read ? std::move(*read) : PlainTextDocument(rtf, RtfCharFormat{});
}

// ---- the text as the editor shows it, a character at a time ----

// One character shown, a paragraph's end ("\r") included, with its format
// and the format of the paragraph it belongs to.
struct Cell {
  char c = 0;
  RtfCharFormat format;
  RtfParagraphFormat paragraph;
};

struct Cells {
  std::vector<Cell> cells;
  // An empty, unended last paragraph yields no cell, so its formats are kept here or they would be
  // lost in the round trip.
  bool lastEnded = true;        // the text's last paragraph is ended
  RtfParagraphFormat tail;      // the format of an unended last paragraph
  RtfCharFormat tailEnd;        // and of its mark
};

Cells cellsOf(const RtfDocument& document) {
  Cells all;
  for (const RtfParagraph& paragraph : document.paragraphs) {
    for (const RtfRun& run : paragraph.runs) {
      for (char c : run.text) all.cells.push_back({c, run.format, paragraph.format});
    }
    if (paragraph.ended) all.cells.push_back({'\r', paragraph.endFormat, paragraph.format});
    all.lastEnded = paragraph.ended;
    all.tail = paragraph.format;
    all.tailEnd = paragraph.endFormat;
  }
  return all;
}

// Paragraphs again from the cells: a paragraph takes the format of its
// first cell, and its runs join the cells of one format.
RtfDocument documentOf(const Cells& all) {
  // Since the first cell decides the paragraph format, deleting the mark between two paragraphs
  // joins them in the first one's format, provided that one has any text. Inserted cells must
  // carry the right paragraph format for the same reason.
  RtfDocument document;
  RtfParagraph current;
  bool open = false;
  for (const Cell& cell : all.cells) {
    if (!open) {
      // Also resets the object after its contents were moved into the document.
      current = RtfParagraph{};
      current.format = cell.paragraph;
      open = true;
    }
    if (cell.c == '\r') {
      current.ended = true;
      current.endFormat = cell.format;
      document.paragraphs.push_back(std::move(current));
      open = false;
      continue;
    }
    if (!current.runs.empty() && current.runs.back().format == cell.format) current.runs.back().text += cell.c;
    else current.runs.push_back({std::string(1, cell.c), cell.format});
    // An unended paragraph has no mark cell, so its mark keeps the format of its last character.
    current.endFormat = cell.format;
  }
  if (open) {
    document.paragraphs.push_back(std::move(current));
  } else if (!all.lastEnded && document.paragraphs.empty()) {
    RtfParagraph empty;
    empty.format = all.tail;
    empty.endFormat = all.tailEnd;
    document.paragraphs.push_back(std::move(empty));
  }
  return document;
}

std::string shownOf(const Cells& all) {
  std::string text;
  for (const Cell& cell : all.cells) text += cell.c;
  return text;
}

// The shown characters as a user reads them: every line end CR LF.
std::string readable(std::string_view shown) {
  std::string text;
  // One shown character can become two here, so shown positions do not index the result.
  for (char c : shown) text += c == '\r' || c == '\v' ? std::string("\r\n") : std::string(1, c);
  return text;
}

// A typed or pasted text as cells of the format and paragraph given: CR LF,
// LF or CR end a paragraph.
std::vector<Cell> typedCells(std::string_view text, const RtfCharFormat& format, const RtfParagraphFormat& paragraph) {
  std::vector<Cell> cells;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Steps onto the LF of a CR LF pair, which the next line turns into "\r": "a\r\nb" makes three
    // cells.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    if (c == '\n') c = '\r';
    cells.push_back({c, format, paragraph});
  }
  return cells;
}

std::string lower(std::string_view text) {
  std::string out(text);
  // Replaces byte for byte, so a position found in the lowered text is also a cell index.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A searched text in the shown characters' form: a line end is one "\r".
std::string searched(std::string_view what) {
  std::string text;
  for (std::size_t i = 0; i < what.size(); ++i) {
    // Drops the CR of a CR LF pair; its LF then becomes the single "\r" that cells use.
    if (what[i] == '\r' && i + 1 < what.size() && what[i + 1] == '\n') continue;
    text += what[i] == '\n' ? '\r' : what[i];
  }
  return lower(text);
}

// The cell whose format new text takes at `at`: the one before, else the
// first, else the text's plain format.
Cell formatAt(const Cells& all, std::size_t at) {
  if (at > 0 && at <= all.cells.size()) {
    Cell before = all.cells[at - 1];
    // After a paragraph mark, new text stands at the start of the next paragraph and becomes its
    // first cell. With the earlier paragraph's format it would impose that on the whole next
    // paragraph.
    if (before.c == '\r' && at < all.cells.size()) before.paragraph = all.cells[at].paragraph;
    return before;
  }
  if (!all.cells.empty()) return all.cells.front();
  return {' ', RtfCharFormat{}, all.tail};
}

}  // namespace

void ApplyRtfToolbarCommand(RtfDocument& document, RtfSelection selection, RtfToolbarCommand command,
                            const RtfToolbarValue& value) {
  // A selection dragged backwards is put in order, as the helpers subtract and compare on that
  // assumption.
  if (selection.end < selection.start) std::swap(selection.start, selection.end);
  auto setAlign = [&](RtfAlign a) { eachTouchedParagraph(document, selection, [&](RtfParagraph& p) { p.format.align = a; }); };
  switch (command) {
    case RtfToolbarCommand::Bold: return toggle(document, selection, &RtfCharFormat::bold);
    case RtfToolbarCommand::Italic: return toggle(document, selection, &RtfCharFormat::italic);
    case RtfToolbarCommand::Underline: return toggle(document, selection, &RtfCharFormat::underline);
    case RtfToolbarCommand::FontSize:
      if (value.points < SmallestFontSize || value.points > LargestFontSize) return;
      return changeCharacters(document, selection, [&](RtfCharFormat& f) { f.points = value.points; });
    case RtfToolbarCommand::FontName:
      if (value.face.empty()) return;
      return changeCharacters(document, selection, [&](RtfCharFormat& f) {
        f.face = value.face;
        // The old pitch and family described the previous face.
        f.pitchAndFamily = 0;
      });
    case RtfToolbarCommand::Charset:
      return changeCharacters(document, selection, [&](RtfCharFormat& f) { f.charset = value.charset; });
    case RtfToolbarCommand::FontColor:
      return changeCharacters(document, selection, [&](RtfCharFormat& f) { f.color = value.color; });
    case RtfToolbarCommand::BackgroundColor:
      return changeCharacters(document, selection, [&](RtfCharFormat& f) { f.background = value.color; });
    case RtfToolbarCommand::AlignLeft: return setAlign(RtfAlign::Left);
    case RtfToolbarCommand::AlignCenter: return setAlign(RtfAlign::Center);
    case RtfToolbarCommand::AlignRight: return setAlign(RtfAlign::Right);
    case RtfToolbarCommand::AlignJustify: return setAlign(RtfAlign::Justify);
    case RtfToolbarCommand::Numbering: return number(document, selection, value.numbering);
    case RtfToolbarCommand::Indents:
      return eachTouchedParagraph(document, selection, [&](RtfParagraph& p) {
        p.format.leftIndent = value.leftIndent;
        p.format.rightIndent = value.rightIndent;
        p.format.firstIndent = value.firstIndent;
      });
    case RtfToolbarCommand::Tabs: {
      std::vector<int> tabs = value.tabs;
      // std::unique removes only neighbouring duplicates, so the sort comes first: 720, 360, 720
      // becomes 360, 720.
      std::sort(tabs.begin(), tabs.end());
      tabs.erase(std::unique(tabs.begin(), tabs.end()), tabs.end());
      return eachTouchedParagraph(document, selection, [&](RtfParagraph& p) { p.format.tabs = tabs; });
    }
  }
}

// Only the size is filled in; a command that reads another field gets that field's default.
void ApplyRtfToolbarCommand(RtfDocument& document, RtfSelection selection, RtfToolbarCommand command, double points) {
  RtfToolbarValue value;
  value.points = points;
  ApplyRtfToolbarCommand(document, selection, command, value);
}

std::optional<std::string> ApplyRtfToolbarCommand(std::string_view rtf, RtfSelection selection,
                                                  RtfToolbarCommand command, const RtfToolbarValue& value) {
  // Checked before parsing, so a refused size returns nothing instead of the same text written
  // anew.
  if (command == RtfToolbarCommand::FontSize && (value.points < SmallestFontSize || value.points > LargestFontSize)) {
    return std::nullopt;
  }
  RtfDocument document = documentOf(rtf);
  ApplyRtfToolbarCommand(document, selection, command, value);
  return WriteRtf(document);
}

std::optional<std::string> ApplyRtfToolbarCommand(std::string_view rtf, RtfSelection selection,
                                                  RtfToolbarCommand command, double points) {
  RtfToolbarValue value;
  value.points = points;
  return ApplyRtfToolbarCommand(rtf, selection, command, value);
}

std::string ShownRtfText(std::string_view rtf) { return readable(shownOf(cellsOf(documentOf(rtf)))); }

std::string SelectedRtfText(std::string_view rtf, RtfSelection selection) {
  if (selection.end < selection.start) std::swap(selection.start, selection.end);
  std::string shown = shownOf(cellsOf(documentOf(rtf)));
  std::size_t start = std::min(selection.start, shown.size());
  // Both ends are clamped after being ordered, so the length cannot go below zero; a selection
  // past the text gives an empty string.
  return readable(shown.substr(start, std::min(selection.end, shown.size()) - start));
}

std::optional<std::string> ReplaceRtfSelection(std::string_view rtf, RtfSelection selection, std::string_view text,
                                               std::size_t limit) {
  if (selection.end < selection.start) std::swap(selection.start, selection.end);
  Cells all = cellsOf(documentOf(rtf));
  std::size_t start = std::min(selection.start, all.cells.size());
  std::size_t end = std::min(selection.end, all.cells.size());
  // Taken before the erase: at position 0, or at a paragraph's start, the format comes from the
  // first selected cell, which is about to go.
  Cell like = formatAt(all, start);
  all.cells.erase(all.cells.begin() + static_cast<std::ptrdiff_t>(start), all.cells.begin() + static_cast<std::ptrdiff_t>(end));
  std::vector<Cell> added = typedCells(text, like.format, like.paragraph);
  all.cells.insert(all.cells.begin() + static_cast<std::ptrdiff_t>(start), added.begin(), added.end());
  std::string written = WriteRtf(documentOf(all));
  // The limit applies to the RTF as written, markup included, not to the shown characters.
  if (written.size() > limit) return std::nullopt;
  return written;
}

std::optional<RtfSelection> FindInRtf(std::string_view rtf, std::string_view what, std::size_t from) {
  std::string wanted = searched(what);
  if (wanted.empty()) return std::nullopt;
  std::string shown = lower(shownOf(cellsOf(documentOf(rtf))));
  // Searches from the given position on, then once more from the top. In "one two one", looking
  // for "one" from 1 finds 8 to 11, and from 9 it wraps round to 0 to 3.
  std::size_t at = shown.find(wanted, std::min(from, shown.size()));
  if (at == std::string::npos) at = shown.find(wanted);
  if (at == std::string::npos) return std::nullopt;
  return RtfSelection{at, at + wanted.size()};
}

std::optional<RtfReplacement> ReplaceAllInRtf(std::string_view rtf, std::string_view what, std::string_view with,
                                              std::size_t limit) {
  std::string wanted = searched(what);
  RtfReplacement result;
  if (wanted.empty()) {
    result.rtf = std::string(rtf);
    return result;
  }
  Cells all = cellsOf(documentOf(rtf));
  std::vector<Cell> cells;
  std::string shown = lower(shownOf(all));
  std::size_t from = 0;
  // The search runs over the original text while the result is built apart, so a replacement
  // containing the searched text is not matched again. Matches do not overlap: "aa" in "aaa" is
  // found once, at 0, and the last "a" is copied after the loop. New text takes the format of the
  // match's first cell.
  for (std::size_t at = shown.find(wanted); at != std::string::npos; at = shown.find(wanted, from)) {
    cells.insert(cells.end(), all.cells.begin() + static_cast<std::ptrdiff_t>(from),
                 all.cells.begin() + static_cast<std::ptrdiff_t>(at));
    std::vector<Cell> added = typedCells(with, all.cells[at].format, all.cells[at].paragraph);
    cells.insert(cells.end(), added.begin(), added.end());
    from = at + wanted.size();
    ++result.count;
  }
  if (result.count == 0) {
    // With no match the source comes back byte for byte, without a pass through the writer.
    result.rtf = std::string(rtf);
    return result;
  }
  cells.insert(cells.end(), all.cells.begin() + static_cast<std::ptrdiff_t>(from), all.cells.end());
  all.cells = std::move(cells);
  result.rtf = WriteRtf(documentOf(all));
  if (result.rtf.size() > limit) return std::nullopt;
  return result;
}

RtfParagraphFormat ParagraphFormatAt(std::string_view rtf, std::size_t shown) {
  RtfDocument document = documentOf(rtf);
  RtfParagraphFormat found;
  bool first = true;
  // An empty selection touches one paragraph, the one holding the cursor, and a position past the
  // end falls to the last.
  eachTouchedParagraph(document, {shown, shown}, [&](RtfParagraph& p) {
    if (first) found = p.format;
    first = false;
  });
  if (first && !document.paragraphs.empty()) found = document.paragraphs.back().format;
  return found;
}

namespace {

// Rich-text controls read as the editor shows them.
[[maybe_unused]] const bool richTextReaderSet = (SetRichTextReader(&ShownRtfText), true);

}  // namespace

std::size_t RawRtfPosition(std::string_view rtf, std::size_t shown) {
  if (!ParseRtf(rtf)) return std::min(shown, rtf.size());
  // Halves the range of raw offsets until one is left, asking at each step how many characters
  // show before the middle. Each step parses the text and a prefix of it, so a million bytes cost
  // about 20 rounds; avoid calling this in a loop.
  std::size_t low = 0, high = rtf.size();
  while (low < high) {
    std::size_t middle = low + (high - low) / 2;
    if (ShownRtfPosition(rtf, middle) >= shown) high = middle;
    else low = middle + 1;
  }
  return low;
}

std::size_t ShownRtfPosition(std::string_view rtf, std::size_t raw) {
  raw = std::min(raw, rtf.size());
  if (!ParseRtf(rtf)) return raw;
  // The reader accepts unclosed groups, so parsing just the part before the offset counts the
  // characters shown up to there. An offset inside the opening "{\rtf" leaves a prefix that is not
  // RTF, and nothing is shown yet.
  std::optional<RtfDocument> before = ParseRtf(rtf.substr(0, raw));
  if (!before) return 0;
  std::size_t shown = 0;
  for (const RtfParagraph& paragraph : before->paragraphs) {
    for (const RtfRun& run : paragraph.runs) shown += run.text.size();
    if (paragraph.ended) ++shown;
  }
  return shown;
}

}  // namespace kv
