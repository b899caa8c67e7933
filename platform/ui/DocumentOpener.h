// Opening a document, folder or web page with the program the desktop has
// for it, as a user double-clicking it would.
//
// Two ways, chosen by a setting: "system" hands the name to `xdg-open` as one
// argument (never through a shell, so no name can become a command), and
// "record" opens nothing and tells the thread's UI observers instead
// ({"kind":"open","file":...}), for scripted runs, tests and servers. The
// setting is the environment variable KORVANE_DOCUMENT_OPENER ("system" or
// "record"); without it, "system", except in scripted runs ("record").
#pragma once

#include <string>

namespace kv {

enum class DocumentOpenerKind { System, Record };

enum class OpenResult {
  Opened,
  FileNotFound,   // the file is not there
  PathNotFound,   // its folder is not there either
  NoProgram,      // no program opens it (or none could be started)
};

// Opens `target`: a path, or an address with a scheme ("https://...", "mailto:...").
OpenResult OpenDocument(const std::string& target);

// The kind used when the environment names none.
void SetDocumentOpenerDefault(DocumentOpenerKind kind);
// The kind in force now.
DocumentOpenerKind CurrentDocumentOpener();

}  // namespace kv
