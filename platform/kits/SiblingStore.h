// Where ZUNMISC keeps what outlives a call (ZunMisc.h lists them), and the
// small helpers its services share. Internal to the sibling libraries.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Field.h"
#include "platform/runtime/Types.h"

namespace kv {

// "LetterCase.ini" in the company's data folder.
std::filesystem::path LetterCaseStore();
// The folder of stored attachment copies in the company's data folder.
std::filesystem::path AttachmentFolder();
// The stored copy of the attachment with this record number.
std::filesystem::path StoredAttachment(ULONG recordId);

// The attachment record in the calling thread's IMAGES buffer: its number
// (0 when IMAGES is not declared) and the file name it was attached from.
ULONG AttachmentRecordId();
std::string AttachmentFileName();
// Where the file named in an attachment record is on this machine: a native
// absolute path that exists as it stands, any other name (the workstations'
// "C:\Scans\x.pdf") through the path map (PathMap.h).
std::filesystem::path AttachedFilePath(std::string_view fileName);

// A field of the calling thread's record buffer of the file with this label,
// by its name without prefix (any letter case); nullopt when the file or the
// field is not declared. Services reach buffers this way so that they work
// for files that the dictionary declares after them.
std::optional<FieldRef> BufferField(std::string_view label, std::string_view name);
// The field as clipped text; "" when there is no such field.
std::string BufferText(std::string_view label, std::string_view name);

// UTF-8 text with every byte but letters, digits, "-._~" and those in
// `alsoPlain` written as %XX, for a web or mail address.
std::string PercentEncoded(std::string_view utf8, std::string_view alsoPlain = "");

}  // namespace kv
