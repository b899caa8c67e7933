// How the text of a rich-text (RTF) control reads without its formatting,
// for what a script checks and the user's words are compared with. The
// report engine, which reads RTF, sets the reader; until it does, the text
// reads as it is stored.
#pragma once

#include <string>
#include <string_view>

namespace kv {

using RichTextReader = std::string (*)(std::string_view rtf);

void SetRichTextReader(RichTextReader reader);
std::string ReadRichText(std::string_view rtf);

}  // namespace kv
