// Where the files that the system names in Windows form live on this machine.
//
// Procedures build file names as the Windows workstations do: ".\zunar.INI",
// CLIP(INIPATH) & "\QXSetup.ini", CLIP(CONTROLPATH) & "\NetNotify.ini",
// "C:\Reports\Statement.pdf", "CPCSRPTS.INI". PathMap turns such a name into
// a path under one of a few folders, the roots:
//
//   current   the process's current folder (unless set): names that begin
//             with ".\" and other relative names ("Reports\x.txt")
//   settings  KORVANE_SETTINGS, by default ~/.config/korvane: names that
//             begin with "\" ("\QXSetup.ini", "\Korvane.ini" when INIPATH is
//             blank), and for settings files (mapProfile) bare file names
//             ("WIN.INI", "CPCSRPTS.INI"), which the Windows profile functions
//             look for in the system folder
//   data      KORVANE_DATA, by default the current folder: the company's data
//   control   KORVANE_CONTROL, by default the settings folder: files shared by
//             all companies, such as "NetNotify.ini"
//   drives    KORVANE_DRIVES, by default <settings>/drives: "C:\x\y" is
//             <drives>/c/x/y
//   temp      the system's temporary folder
//
// The session globals DATAPATH, CONTROLPATH, INIPATH and PDFPATH hold native
// folder names (see SetSessionFolders in Globals.h); a name that begins with
// one of the roots as a native absolute path ("/srv/acme\NetNotify.ini") stays
// under that root. Any other name that begins with "/" is a Linux path that
// the user or the company chose ("/home/dana/Documents/aging.pdf") and is used
// as it stands, as is "~/..." below the user's home folder. A name that
// begins with "\" is a Windows name without its drive and counts from the
// settings folder.
//
// Mapping a name: trailing blanks go (names are built from blank-padded
// fields), backslashes become slashes, "." parts vanish and ".." parts step
// back but never above the root, so no Windows name, and no native name that
// begins under a root, reaches outside its root. Each
// part is then matched against what exists on disk without regard to letter
// case, as Windows does: ".\zunar.INI" finds "ZUNAR.ini". When several
// entries differ only in case, the exact spelling wins, else the first in
// byte order. Parts that do not exist yet keep the spelling given.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kv {

struct PathRoots {
  std::filesystem::path current;  // empty: the process's current folder at the time of mapping
  std::filesystem::path data;     // empty: as current
  std::filesystem::path settings;
  std::filesystem::path control;
  std::filesystem::path drives;
  std::filesystem::path temp;

  // From KORVANE_SETTINGS, KORVANE_DATA, KORVANE_CONTROL and KORVANE_DRIVES,
  // with the defaults above.
  static PathRoots fromEnvironment();
};

class PathMap {
public:
  explicit PathMap(PathRoots roots);

  const PathRoots& roots() const { return roots_; }

  // A data, report or export file.
  std::filesystem::path map(std::string_view windowsName) const;
  // A settings (INI) file: as map(), except that a bare file name is looked
  // for in the settings folder, as the profile functions look in the system
  // folder.
  std::filesystem::path mapProfile(std::string_view windowsName) const;

  // The process's map. Its roots come from the environment until a session
  // or a test sets them.
  static PathMap process();
  static void setProcessRoots(PathRoots roots);
  static void resetProcessRoots();

private:
  std::filesystem::path mapName(std::string_view windowsName, bool profile) const;

  PathRoots roots_;
};

// The process map's map() and mapProfile().
std::filesystem::path MapPath(std::string_view windowsName);
std::filesystem::path MapProfilePath(std::string_view windowsName);

// A file the system names in Windows form, as the text of its path on this
// machine: the one name for a file handed to another program (a mail
// program's hand-off, an attachment) or shown to the user. It never holds
// a backslash; a blank name gives "".
std::string LocalFileName(std::string_view windowsName);

}  // namespace kv
