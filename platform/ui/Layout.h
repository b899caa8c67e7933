// Window and report layouts: what the user sees of a procedure's window and
// how each control is bound, kept as data.
//
// Each source module has a folder in layouts/ with one file per window or
// report, named after the procedure that opens it (see docs/layouts.md for
// the format), built into the library; a procedure opens its window by
// module and label: ("zunar$zunardb", "P23$QUICKWINDOW"). Labels repeat across
// modules, never within one.
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/ControlType.h"

namespace kv {

// Types of the variables that controls show, by the runtime's type codes.
namespace VarType {
constexpr int Byte = 1;
constexpr int Short = 2;
constexpr int UShort = 3;
constexpr int Date = 4;
constexpr int Time = 5;
constexpr int Long = 6;
constexpr int ULong = 7;
constexpr int Real = 9;
constexpr int Decimal = 10;
constexpr int PDecimal = 11;
constexpr int String = 18;
constexpr int CString = 19;
}  // namespace VarType

struct LayoutFont {
  std::string face;
  int size = 0;       // points
  int charset = 0;
  long color = -1;    // 00BBGGRR; -1 the system colour
  int style = -1;     // 400 normal, 700 bold; -1 the default
  bool given() const { return !face.empty() || size != 0; }
};

struct LayoutColumn {
  std::string heading;
  int width = 0;
  char align = 'L';         // L, R, C or D (decimal)
  std::string picture;      // "@s40", "@n$-15.2"
  std::string field;        // the queue field shown: "ARS:Name"
  bool colored = false;     // takes the row's colours (green bar)
  // The heading over a run of neighbouring columns ("Estimated" over its
  // "Quantity" and "Amount"); empty for none.
  std::string group;
  bool icon = false;        // shows an icon before the text
  // Icons standing for the column's values (icons="~attach.ico|~checkoff.ico").
  // An entry "text=file" shows its icon when the cell reads that text; a
  // plain entry is counted from 1 and shows when the value is its number.
  std::vector<std::string> icons;

  // The icon file for a cell as displayed; empty for none.
  std::string iconOf(std::string_view cell) const;
};

struct LayoutControl {
  int number = 0;           // 1, 2, 3 ... in the order of the layout; menu items count -1, -2 ...
  ControlType type = ControlType::Prompt;
  std::string text;         // caption, or the picture of an entry or string
  std::string use;          // "?ARS:Name", "?OK"; may be empty
  int varType = 0;          // VarType of the bound variable; 0 when bound to none
  int varSize = 0;          // its size in bytes (40 for STRING(40))
  int varDigits = 0;        // DECIMAL only
  int varPlaces = 0;        // DECIMAL only
  std::optional<int> x, y, width, height;  // nullopt: not given (natural size)
  int parent = 0;           // the sheet, tab, option, group or menu that holds it
  std::string icon;
  std::string tip;
  std::string from;         // drop-list choices "Yes|#Y|No|#N", or the list's queue
  std::string key;          // a key that presses a button ("F10")
  std::string value;        // a radio's value; a check box's "true|false" values
  std::string range;        // a spin box's "low,high"
  LayoutFont font;
  long color = -1;
  long fill = -1;
  std::set<std::string> flags;            // hide, disable, readonly, upper, cap, req, default, imm ...
  std::vector<LayoutColumn> columns;      // lists
  std::map<std::string, std::string> properties;  // further named properties, kept as written
  int line = 0;             // line of the layout file, for messages

  bool has(std::string_view flag) const { return flags.count(std::string(flag)) > 0; }
  bool boundToVariable() const { return varType != 0; }
};

struct LayoutDefinition {
  std::string module;       // "zunar$zunardb"
  std::string label;        // "P23$QUICKWINDOW"
  std::string kind;         // "WINDOW", "QUICKWINDOW", "REPORT", "PROGRESSWINDOW", ...: after the "$"
  std::string title;
  LayoutFont font;
  std::string icon;
  std::string help;
  int typeCode = 25;
  std::set<std::string> attributes;
  std::optional<int> x, y, width, height;
  int timer = 0;            // hundredths of a second
  // Windows opened at full height (OPENMAX) in a main window narrower than
  // this one (MAINWIDTH) take the main window's width less this margin;
  // nullopt keeps the width.
  std::optional<int> fitMainMargin;
  std::vector<LayoutControl> controls;    // numbered controls in order, then menu items
  int line = 0;

  // The control with this number or USE name (letter case not mattering,
  // "?" optional), or nullptr.
  const LayoutControl* find(int number) const;
  const LayoutControl* find(std::string_view use) const;
};

// The windows and reports of one layout file and the module they belong to;
// the files of one module each make one of these.
struct LayoutModule {
  std::string header;       // "zunar$zunardb"
  std::string file;         // "layouts/zunardb/UpdateARShipTo.txt"
  std::vector<LayoutDefinition> definitions;
};

// A layout file that cannot be read; what() names the file and line.
class LayoutError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Reads one layout file's text; throws LayoutError.
LayoutModule ParseLayout(std::string_view text, const std::string& fileName);

// The module a layout file's text names on its first line ("zunar$zunardb"),
// read without the rest of the file; nullopt when that line names none.
std::optional<std::string> LayoutModuleHeader(std::string_view text, const std::string& fileName);

// Every layout built into the library.
class LayoutLibrary {
public:
  static LayoutLibrary& instance();
  // Called by the generated registration of each layout file.
  void addSource(std::string fileName, std::string_view text);
  // Parses every file not parsed yet; throws LayoutError on the first fault.
  // The files of one module lie in one folder that holds no other module,
  // and no label repeats among them.
  void loadAll();
  // The definition, or nullptr; module header and label match without regard
  // to letter case. Parses only the files of the module's folders (and any
  // file whose first line names no module, so that its fault is told), and
  // refuses them as loadAll does; what it returns stays put.
  const LayoutDefinition* find(std::string_view module, std::string_view label);
  // One entry per layout file, after loadAll; a module's files come in no
  // particular order.
  const std::deque<LayoutModule>& modules();

private:
  struct Source {
    std::string fileName;
    std::string_view text;
  };
  void loadModule(const std::string& wantedModule);
  void parse(const std::vector<bool>& chosen);
  void admit(LayoutModule module);

  std::mutex mutex_;
  std::vector<Source> pending_;
  std::deque<LayoutModule> modules_;
};

struct LayoutRegistration {
  LayoutRegistration(const char* fileName, std::string_view text) {
    LayoutLibrary::instance().addSource(fileName, text);
  }
};

}  // namespace kv
