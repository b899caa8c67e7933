// The commands of the rich-text toolbar (bold, italic, underline, font
// name, size, charset and colours, alignment, paragraph indents, tab stops,
// bullets and numbering) on the selection of a letter body kept as RTF, and
// what its editing commands do to the text (the selection's text, its
// removal, a text put in its place, a search and a replacement). The
// selection counts the characters the editor shows, from 0, a paragraph end
// being one character; `end` is one past the last selected character.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reportengine/RtfDocument.h"

namespace kv {

struct RtfSelection {
  std::size_t start = 0;
  std::size_t end = 0;
};

enum class RtfToolbarCommand {
  Bold,
  Italic,
  Underline,
  FontSize,
  AlignLeft,
  AlignCenter,
  AlignRight,
  AlignJustify,
  FontName,
  Charset,
  FontColor,
  BackgroundColor,
  Numbering,
  Indents,
  Tabs,
};

// What a command sets: the size (FontSize), the face (FontName), the
// charset, the colour (FontColor; BackgroundColor, -1 none), the numbering
// style, the indents and the tab stops (twips) of the paragraphs touched.
struct RtfToolbarValue {
  double points = 0;
  std::string face;
  int charset = 0;
  long color = 0;
  RtfNumbering numbering = RtfNumbering::Bullet;
  int leftIndent = 0, rightIndent = 0, firstIndent = 0;
  std::vector<int> tabs;
};

// The toolbar's font sizes, in points.
inline constexpr double SmallestFontSize = 8;
inline constexpr double LargestFontSize = 72;

// Bold, italic and underline turn their format on over the selection, or
// off when all of it has it already; a size (8 to 72 points), a face, a
// charset and the colours go on every selected character; an alignment,
// the indents and the tab stops go on every paragraph the selection touches
// (the cursor's paragraph when nothing is selected), and so does a
// numbering style, which comes off again when every paragraph touched has
// it already. A character command with nothing selected changes nothing.
// Text that is not RTF is taken as plain text. Nothing when the size is out
// of range.
std::optional<std::string> ApplyRtfToolbarCommand(std::string_view rtf, RtfSelection selection,
                                                  RtfToolbarCommand command, const RtfToolbarValue& value);
std::optional<std::string> ApplyRtfToolbarCommand(std::string_view rtf, RtfSelection selection,
                                                  RtfToolbarCommand command, double points = 0);

// The same on a document already read.
void ApplyRtfToolbarCommand(RtfDocument& document, RtfSelection selection, RtfToolbarCommand command,
                            const RtfToolbarValue& value);
void ApplyRtfToolbarCommand(RtfDocument& document, RtfSelection selection, RtfToolbarCommand command,
                            double points = 0);

// The text the editor shows for an RTF body (or a plain one): its
// paragraphs ended by CR LF, line breaks inside a paragraph as CR LF too,
// tabs as tabs.
std::string ShownRtfText(std::string_view rtf);
// The shown text of the selection, paragraph ends as CR LF.
std::string SelectedRtfText(std::string_view rtf, RtfSelection selection);
// The body with the selection taken out and `text` put in its place, in the
// format of the character before it (the first character's when there is
// none); line ends in `text` end paragraphs. Nothing when the body would
// then be longer than `limit` characters.
std::optional<std::string> ReplaceRtfSelection(std::string_view rtf, RtfSelection selection, std::string_view text,
                                               std::size_t limit);
// The next place of `what` (letter case not mattering) in the shown text
// from `from` on, going round once from the start; nothing when it is not
// there.
std::optional<RtfSelection> FindInRtf(std::string_view rtf, std::string_view what, std::size_t from);
// Every place of `what` (letter case not mattering) replaced by `with`,
// each in the format of the place's first character, with how many there
// were; nothing when the body would be longer than `limit`.
struct RtfReplacement {
  std::string rtf;
  std::size_t count = 0;
};
std::optional<RtfReplacement> ReplaceAllInRtf(std::string_view rtf, std::string_view what, std::string_view with,
                                              std::size_t limit);
// The format of the paragraph that holds the shown position (the last
// paragraph's past the end; a plain paragraph's in an empty text).
RtfParagraphFormat ParagraphFormatAt(std::string_view rtf, std::size_t shown);
// The raw position of a shown one: the first raw position whose shown
// position is `shown` (the end of the text for one past it).
std::size_t RawRtfPosition(std::string_view rtf, std::size_t shown);

// The shown position of a raw position in an RTF text: the characters the
// editor shows for the text before it (a paragraph end counting one). An
// editor that counts its selection in the stored RTF hands the toolbar
// commands its selection through this. A text that is not RTF shows as it
// stands.
std::size_t ShownRtfPosition(std::string_view rtf, std::size_t raw);

}  // namespace kv
