// Writing a rich-text document back as RTF: what the letter editor stores
// after its toolbar changed the text, read again by ParseRtf to the same
// paragraphs, runs and formats.
#pragma once

#include <string>

#include "platform/reportengine/RtfDocument.h"

namespace kv {

// The document as RTF with its own font and colour tables. Sizes keep half
// points (RTF's unit); a font family RTF does not name is written as none.
std::string WriteRtf(const RtfDocument& document);

}  // namespace kv
