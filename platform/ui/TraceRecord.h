// One thing the user was shown or did, as observers and traces see it.
//
// A record has a kind ("window", "message", "popup", "close", ...) and named
// values in order. Texts are the system's own single-byte (code page 1252)
// texts; toJson() writes them as UTF-8. File names are the exception: added
// with addFileName, they are written as the file system spells them (日本.pdf
// stays 日本.pdf).
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace kv {

using TraceValue = std::variant<std::string, long long, bool, std::vector<std::string>>;

struct TraceRecord {
  std::string kind;
  std::vector<std::pair<std::string, TraceValue>> fields;

  explicit TraceRecord(std::string recordKind) : kind(std::move(recordKind)) {}
  TraceRecord& add(std::string name, TraceValue value) {
    fields.emplace_back(std::move(name), std::move(value));
    return *this;
  }
  TraceRecord& add(std::string name, const char* text) { return add(std::move(name), TraceValue(std::string(text))); }
  TraceRecord& add(std::string name, bool flag) { return add(std::move(name), TraceValue(flag)); }
  TraceRecord& add(std::string name, long long number) { return add(std::move(name), TraceValue(number)); }
  TraceRecord& add(std::string name, int number) { return add(std::move(name), TraceValue(static_cast<long long>(number))); }
  // A file's name, or a list of them, as the file system or a file dialog
  // gives it (or code page 1252 text a procedure built it from).
  TraceRecord& addFileName(std::string name, TraceValue names) {
    fileNameFields.push_back(name);
    return add(std::move(name), std::move(names));
  }

  // The names of the values added with addFileName.
  std::vector<std::string> fileNameFields;

  // The value named, or nullptr.
  const TraceValue* find(std::string_view name) const;
  // {"kind":"window","label":"P23$QUICKWINDOW",...} on one line.
  std::string toJson() const;
};

// Watches what the user is shown: the trace writer, the desktop front-end's
// recorders, tests.
class UiObserver {
public:
  virtual ~UiObserver() = default;
  virtual void shown(const TraceRecord& record) = 0;
};

}  // namespace kv
