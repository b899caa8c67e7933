// File helpers of the PDF layer.
#pragma once

#include <optional>
#include <string>

#include "platform/pdf/PdfStatus.h"

namespace kv::pdf {

// Writes the bytes to a new file beside `path` and renames it over `path`,
// so that readers never see a half-written file and a failure leaves what
// stood there before. The message tells why it failed.
Status WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& message);
// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace kv::pdf
