// Conversion between the single-byte text of records and windows (code page
// 1252, Western European) and the UTF-8 of files, terminals and PDF text.
//
// Every byte converts to a character and back unchanged: the five bytes the
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1
// control characters of the same number, as Windows converts them, so that a
// stored text survives a trip through UTF-8 byte for byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

// Code page 1252 bytes -> UTF-8.
std::string toUtf8(std::string_view cp1252);
// UTF-8 -> code page 1252. A character the code page lacks, and each
// malformed sequence (stray continuation byte, truncated or overlong form,
// surrogate, beyond U+10FFFF), becomes '?'.
std::string fromUtf8(std::string_view utf8);

// The characters of UTF-8 text that the code page cannot hold, named as a
// message can show them: "U+0141" for a character it lacks, "byte 0xFF" for
// a malformed sequence. Each once, in the order they come; empty when the
// text converts whole.
std::vector<std::string> CharactersOutsideCodePage(std::string_view utf8);

// A file name as the file system spells it, in UTF-8. A name that is UTF-8
// already (as file dialogs, dropped files and the file system give names)
// stays as it is, letters beyond the code page included; any other is code
// page 1252 text, a name built from a record's fields, and is converted.
std::string FileSystemName(std::string_view name);

}  // namespace kv
