// Settings files in the INI format, read and written as the Windows profile
// functions do, so that files shared with the Windows workstations keep
// working both ways.
//
// Reading: section and entry names match without regard to letter case
// (code page 1252 letters included) and to blanks around them; the first
// section of a name and the first entry of a name in it count. A value loses
// the blanks and tabs around it, and then one pair of matching quotes ('...'
// or "...") around the whole of it. A missing file, section or entry gives
// the default without its trailing blanks. Lines that begin with ";" are
// comments; lines without "=" are no entries.
//
// Writing one entry keeps the rest of the file as it stands: other entries,
// comments, blank lines, order and line endings (a new file gets CR LF, as
// the workstations write). A changed entry keeps its line and its name's
// spelling; a new entry goes after the last entry of its section; a new
// section goes at the end of the file, after a blank line. The file and its
// folder are made when missing.
//
// Text is single-byte (code page 1252) and stays as stored: no conversion.
//
// Names and values cannot change the file's structure: a line break in a
// value is written as a blank, and a section name with "]" or a line break,
// or an entry name with "=", a line break or a leading "[" or ";", is
// refused (put() returns false and nothing is written).
//
// Concurrency: writers of one file within the process take turns (a mutex
// per file), and so do writers in other processes (an advisory lock on the
// file's folder). A write goes to a temporary file in the same folder that
// then replaces the file in one step, so a reader never sees half a file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kv {

class IniFile {
public:
  explicit IniFile(std::filesystem::path path) : path_(std::move(path)) {}

  const std::filesystem::path& path() const { return path_; }

  std::string get(std::string_view section, std::string_view entry, std::string_view fallback = "") const;
  // Writes entry=value into section. False, with lastError() telling why,
  // when the names are refused or the file cannot be written.
  bool put(std::string_view section, std::string_view entry, std::string_view value);
  // Removes the entry; true also when there was none.
  bool remove(std::string_view section, std::string_view entry);
  // Removes the section with all its lines up to the next section; true also
  // when there was none.
  bool removeSection(std::string_view section);

  // Why the last put/remove failed: "" after success.
  const std::string& lastError() const { return error_; }

private:
  std::filesystem::path path_;
  std::string error_;
};

// The runtime's GETINI and PUTINI: the file is named as the system names it
// (".\zunar.INI", "\QXSetup.ini", "CPCSRPTS.INI") and found on this machine
// through MapProfilePath (PathMap.h).
std::string GETINI(std::string_view section, std::string_view entry, std::string_view fallback,
                   std::string_view file);
bool PUTINI(std::string_view section, std::string_view entry, std::string_view value, std::string_view file);

// The installation's set-up file as GETINI names it: "\QXSetup.ini" in the
// settings folder INIPATH, or in `folder`.
std::string SetUpIniFile();
std::string SetUpIniFileIn(std::string_view folder);

}  // namespace kv
