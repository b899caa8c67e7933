// Fields and globals by name, as window controls, scripts and traces name
// them: "ARS:Name" a field of the calling thread's ARSHIPTO buffer,
// "GLOBALREPORTLIMIT" a global, "GLO:CONFIRMCANCEL" a member of GLO. Letter
// case does not matter. The answer reaches the calling thread's instance.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/runtime/Field.h"

namespace kv {

class File;

// A field of one of the thread's record buffers: "PREFIX:Name", or
// "PREFIX:Name:2" for a second control on the same field.
std::optional<FieldRef> FindRecordField(std::string_view name);
// A global of the system.
std::optional<FieldRef> FindGlobal(std::string_view name);
// The names FindGlobal knows, as docs/scripts.md lists them.
std::vector<std::string_view> GlobalNames();
// Either of them.
std::optional<FieldRef> FindFieldByName(std::string_view name);
// The name of the field of one of the thread's record buffers, or of the
// record `record` laid out as `file`'s, that lies at `address`:
// "ARIB:PRETAXAMOUNT"; "" when none does.
std::string RecordFieldNameAt(const void* address);
std::string RecordFieldNameAt(const void* address, const File& file, const void* record);
// The name a user knows a computed value's field by: the prompt of a
// window control that shows it, else the record field's name, else "".
std::string NameOfFieldAt(const void* address);
// Whether the name is a record field that the dictionary keeps secret (a
// payment token): its value is shown masked in every message.
bool IsSecretField(std::string_view name);

}  // namespace kv
