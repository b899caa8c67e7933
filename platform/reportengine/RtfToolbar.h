// The commands of the rich-text toolbar (bold, italic, underline, font size,
// alignment) on the selection of a letter body kept as RTF. The selection
// counts the characters the editor shows, from 0, a paragraph end being one
// character; `end` is one past the last selected character.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/reportengine/RtfDocument.h"

namespace kv {

struct RtfSelection {
  std::size_t start = 0;
  std::size_t end = 0;
};

enum class RtfToolbarCommand { Bold, Italic, Underline, FontSize, AlignLeft, AlignCenter, AlignRight, AlignJustify };

// The toolbar's font sizes, in points.
inline constexpr double SmallestFontSize = 8;
inline constexpr double LargestFontSize = 72;

// Bold, italic and underline turn their format on over the selection, or
// off when all of it has it already; a size (`points`, 8 to 72) goes on
// every selected character; an alignment goes on every paragraph the
// selection touches (the cursor's paragraph when nothing is selected). A
// character command with nothing selected changes nothing. Text that is not
// RTF is taken as plain text. Nothing when the size is out of range.
std::optional<std::string> ApplyRtfToolbarCommand(std::string_view rtf, RtfSelection selection,
                                                  RtfToolbarCommand command, double points = 0);

// The same on a document already read.
void ApplyRtfToolbarCommand(RtfDocument& document, RtfSelection selection, RtfToolbarCommand command,
                            double points = 0);

// The shown position of a raw position in an RTF text: the characters the
// editor shows for the text before it (a paragraph end counting one). An
// editor that counts its selection in the stored RTF hands the toolbar
// commands its selection through this. A text that is not RTF shows as it
// stands.
std::size_t ShownRtfPosition(std::string_view rtf, std::size_t raw);

}  // namespace kv
