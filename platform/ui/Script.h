// The script language of scripted runs (docs/scripts.md is its reference).
//
// One step a line; "#" starts a comment; texts stand in double quotes (a
// quote inside as \" and a backslash as \\). Files are UTF-8; texts become
// the system's code page 1252 when read, except what `type` enters (the
// window checks that the code page holds it) and the paths of `file` and
// `drop` (the file system spells them in UTF-8).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// One colour `expect colors` asks of a row's cells: the text, the background,
// and the two of the highlighted row (00BBGGRR; -1 the default).
struct ExpectedColor {
  enum class Part { Text, Background, SelectedText, SelectedBackground };
  Part part = Part::Text;
  long color = -1;
};

struct ScriptStep {
  enum class Verb {
    // What the user does.
    Window, Type, Press, Select, Check, Uncheck, RightClick, Drop, Drag, Key, Header, Focus, Resize, Close, CloseDown,
    // Answers to the dialogs that come.
    ExpectMessage, Answer, Popup, File, Calendar, Calculator, Spell, Clipboard, Preview,
    // Checks.
    ExpectField, ExpectRow, ExpectRows, ExpectWeight, ExpectColors, ExpectHeading, ExpectSize, ExpectHidden, ExpectVisible,
    ExpectValue, ExpectClosed,
    // Context set before the procedure starts.
    Global, Fetch,
  };

  Verb verb = Verb::Close;
  int line = 0;             // 1-based line of the script
  std::string source;       // the line as written, for failure reports
  std::string use;          // "?ARS:Name"
  std::string target;       // the list a drag ends on
  std::string text;         // the quoted text (UTF-8 for type, file and drop)
  bool hasText = false;     // whether a quoted text was given (answer, popup)
  int number = 0;           // N of select, answer, popup, expect row/rows/closed
  std::string name;         // NAME of global and expect value; LABEL of fetch
  std::string key;          // KEY of fetch
  std::vector<std::string> values;  // the key values of fetch
  int column = 0;           // the list column a select clicks, or the one expect colors reads; 0 none
  std::vector<ExpectedColor> colors;  // expect colors
  int keyCode = 0;          // key
  int width = 0;            // resize, expect size
  int height = 0;

  bool isContext() const { return verb == Verb::Global || verb == Verb::Fetch; }
  // Steps checked once the procedure has returned.
  bool isAfterward() const { return verb == Verb::ExpectClosed || verb == Verb::ExpectValue; }
};

struct Script {
  std::vector<ScriptStep> steps;
};

// A script that cannot be read, or a step that did not hold. what() names
// the line: "script line 7: press ?OK: no control ?OK in the window ...".
class ScriptFailure : public std::runtime_error {
public:
  ScriptFailure(int line, const std::string& source, const std::string& reason);
  ScriptFailure(const ScriptStep& step, const std::string& reason) : ScriptFailure(step.line, step.source, reason) {}
  // Not tied to a line (the script ran out, or the run itself failed).
  explicit ScriptFailure(const std::string& reason);
  int line() const { return line_; }
  const std::string& reason() const { return reason_; }

private:
  int line_;
  std::string reason_;
};

// Reads a script; throws ScriptFailure naming the first line it cannot read.
Script ParseScript(std::string_view text);
Script ReadScriptFile(const std::string& path);

}  // namespace kv
