#include "platform/reportengine/RtfToolbar.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/reportengine/RtfWriter.h"

namespace kv {

namespace {

using CharChange = std::function<void(RtfCharFormat&)>;

// Splits the runs at the selection's ends and changes the selected parts;
// neighbouring runs left in one format are joined again, as a reader would
// read them.
void changeCharacters(RtfDocument& document, RtfSelection selection, const CharChange& change) {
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
    if (paragraph.ended) ++position;
  }
}

// Whether every selected character has the format `has` asks about.
bool allSelectedHave(const RtfDocument& document, RtfSelection selection,
                     const std::function<bool(const RtfCharFormat&)>& has) {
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

void toggle(RtfDocument& document, RtfSelection selection, bool RtfCharFormat::*format) {
  bool on = !allSelectedHave(document, selection, [&](const RtfCharFormat& f) { return f.*format; });
  changeCharacters(document, selection, [&](RtfCharFormat& f) { f.*format = on; });
}

void align(RtfDocument& document, RtfSelection selection, RtfAlign alignment) {
  std::size_t position = 0;
  for (RtfParagraph& paragraph : document.paragraphs) {
    std::size_t length = 0;
    for (const RtfRun& run : paragraph.runs) length += run.text.size();
    std::size_t end = position + length + (paragraph.ended ? 1 : 0);
    // A paragraph is touched when the selection overlaps it, or holds the
    // cursor of an empty selection (its mark included).
    bool touched = selection.start == selection.end
                       ? selection.start >= position && (selection.start < end || &paragraph == &document.paragraphs.back())
                       : selection.start < end && selection.end > position;
    if (touched) paragraph.format.align = alignment;
    position = end;
  }
}

}  // namespace

void ApplyRtfToolbarCommand(RtfDocument& document, RtfSelection selection, RtfToolbarCommand command, double points) {
  if (selection.end < selection.start) std::swap(selection.start, selection.end);
  switch (command) {
    case RtfToolbarCommand::Bold: return toggle(document, selection, &RtfCharFormat::bold);
    case RtfToolbarCommand::Italic: return toggle(document, selection, &RtfCharFormat::italic);
    case RtfToolbarCommand::Underline: return toggle(document, selection, &RtfCharFormat::underline);
    case RtfToolbarCommand::FontSize:
      if (points < SmallestFontSize || points > LargestFontSize) return;
      return changeCharacters(document, selection, [&](RtfCharFormat& f) { f.points = points; });
    case RtfToolbarCommand::AlignLeft: return align(document, selection, RtfAlign::Left);
    case RtfToolbarCommand::AlignCenter: return align(document, selection, RtfAlign::Center);
    case RtfToolbarCommand::AlignRight: return align(document, selection, RtfAlign::Right);
    case RtfToolbarCommand::AlignJustify: return align(document, selection, RtfAlign::Justify);
  }
}

std::optional<std::string> ApplyRtfToolbarCommand(std::string_view rtf, RtfSelection selection,
                                                  RtfToolbarCommand command, double points) {
  if (command == RtfToolbarCommand::FontSize && (points < SmallestFontSize || points > LargestFontSize)) {
    return std::nullopt;
  }
  std::optional<RtfDocument> read = ParseRtf(rtf);
  RtfDocument document = read ? std::move(*read) : PlainTextDocument(rtf, RtfCharFormat{});
  ApplyRtfToolbarCommand(document, selection, command, points);
  return WriteRtf(document);
}

std::size_t ShownRtfPosition(std::string_view rtf, std::size_t raw) {
  raw = std::min(raw, rtf.size());
  if (!ParseRtf(rtf)) return raw;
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
