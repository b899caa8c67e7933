/*
 * Finds values in a trace record and writes the record as one line of JSON. The kind comes first,
 * then the fields in the order they were added. Each text is first turned into UTF-8, by one route
 * for code page 1252 text and another for file names, and both end in the same escaping.
 */
#include "platform/ui/TraceRecord.h"

#include <algorithm>
#include <cstdio>

#include "platform/runtime/Cp1252.h"

namespace kv {

namespace {

void appendJsonUtf8(std::string& out, std::string_view utf8) {
  out += '"';
  // Bytes are read as unsigned so that the UTF-8 bytes from 0x80 up don't turn negative and fall
  // under the 0x20 test below.
  for (unsigned char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

void appendJsonString(std::string& out, std::string_view cp1252) { appendJsonUtf8(out, toUtf8(cp1252)); }

void appendJsonFileName(std::string& out, std::string_view name) { appendJsonUtf8(out, FileSystemName(name)); }

void appendJsonValue(std::string& out, const TraceValue& value, bool fileNames) {
  auto appendText = fileNames ? appendJsonFileName : appendJsonString;
  if (const auto* text = std::get_if<std::string>(&value)) {
    appendText(out, *text);
  } else if (const auto* number = std::get_if<long long>(&value)) {
    out += std::to_string(*number);
  } else if (const auto* flag = std::get_if<bool>(&value)) {
    out += *flag ? "true" : "false";
  } else {
    out += '[';
    bool first = true;
    for (const std::string& item : std::get<std::vector<std::string>>(value)) {
      if (!first) out += ',';
      first = false;
      appendText(out, item);
    }
    out += ']';
  }
}

}  // namespace

const TraceValue* TraceRecord::find(std::string_view name) const {
  // When a name was added twice, the first value is found.
  for (const auto& [key, value] : fields) {
    if (key == name) return &value;
  }
  return nullptr;
}

std::string TraceRecord::toJson() const {
  std::string out = "{\"kind\":";
  appendJsonString(out, kind);
  for (const auto& [name, value] : fields) {
    out += ',';
    appendJsonString(out, name);
    out += ':';
    // File names are recognised by field name, so fields sharing a name are all spelled alike.
    bool fileNames = std::find(fileNameFields.begin(), fileNameFields.end(), name) != fileNameFields.end();
    appendJsonValue(out, value, fileNames);
  }
  out += '}';
  return out;
}

}  // namespace kv
