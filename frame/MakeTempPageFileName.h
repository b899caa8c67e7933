// MakeTempPageFileName: the name of a new, empty page file of a report.
#pragma once

#include <string>

namespace kv {

// The full name of a page file made empty in the temporary folder (TMPDIR,
// else /tmp): four digits of the time of day, the page number in four digits
// (more when it needs them), ".wmf". The name is the report's alone: when
// another thread or program holds one of the same name, a "-2", "-3" ...
// goes before ".wmf".
std::string MakeTempPageFileName(int page);

}  // namespace kv
