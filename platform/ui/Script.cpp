#include "platform/ui/Script.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/runtime/Cp1252.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Keys.h"

namespace kv {

namespace {

struct Token {
  std::string text;
  bool quoted = false;
};

std::string trimmed(std::string_view line) { return TRIM(line); }

// Splits a line into words and quoted texts; stops at a "#" outside quotes.
std::vector<Token> tokenize(std::string_view line, int lineNo) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      Token t{{}, true};
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char q = line[i++];
        if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          t.text += line[i++];
        } else if (q == '"') {
          closed = true;
          break;
        } else {
          t.text += q;
        }
      }
      if (!closed) throw ScriptFailure(lineNo, trimmed(line), "the text has no closing quote");
      tokens.push_back(std::move(t));
    } else {
      std::size_t end = i;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' && line[end] != '"') ++end;
      tokens.push_back({std::string(line.substr(i, end - i)), false});
      i = end;
    }
  }
  return tokens;
}

class StepReader {
public:
  StepReader(std::vector<Token> tokens, ScriptStep& step) : tokens_(std::move(tokens)), step_(step) {}

  std::string word(const char* what) {
    const Token& t = next(what);
    if (t.quoted) fail(std::string("expected ") + what + ", not a quoted text");
    return t.text;
  }
  std::string use() {
    std::string u = word("a control (?USE)");
    if (u.size() < 2 || u.front() != '?') fail("expected a control written ?USE, not '" + u + "'");
    return u;
  }
  // A quoted text in the system's code page.
  std::string quoted(const char* what) { return fromUtf8(asWritten(what)); }
  // A quoted text as the script spells it (UTF-8): what the user types, which
  // the window itself checks, and file paths, which the file system spells so.
  std::string asWritten(const char* what) {
    const Token& t = next(what);
    if (!t.quoted) fail(std::string("expected ") + what + " in double quotes, not '" + t.text + "'");
    return t.text;
  }
  int number(const char* what) {
    std::string w = word(what);
    int value = 0;
    auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value);
    if (error != std::errc() || end != w.data() + w.size()) fail(std::string("expected ") + what + ", not '" + w + "'");
    return value;
  }
  // N or "TEXT", as answer and popup take them.
  void numberOrText(const char* what) {
    if (peekQuoted()) {
      step_.text = quoted(what);
      step_.hasText = true;
    } else {
      step_.number = number(what);
    }
  }
  bool more() const { return position_ < tokens_.size(); }
  bool peekQuoted() const { return more() && tokens_[position_].quoted; }
  void end() {
    if (more()) fail("unexpected '" + tokens_[position_].text + "' at the end of the step");
  }
  [[noreturn]] void fail(const std::string& reason) const { throw ScriptFailure(step_, reason); }

private:
  const Token& next(const char* what) {
    if (!more()) fail(std::string("missing ") + what);
    return tokens_[position_++];
  }
  std::vector<Token> tokens_;
  std::size_t position_ = 0;
  ScriptStep& step_;
};

using Verb = ScriptStep::Verb;

// "text=0x008000 selectedtext=default": the colours a row's cells must have.
std::vector<ExpectedColor> readColors(StepReader& r, const std::string& text) {
  using Part = ExpectedColor::Part;
  static const std::pair<const char*, Part> parts[] = {{"text", Part::Text},
                                                       {"background", Part::Background},
                                                       {"selectedtext", Part::SelectedText},
                                                       {"selectedbackground", Part::SelectedBackground}};
  std::vector<ExpectedColor> colors;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    std::string pair = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? text.size() : end + 1;
    if (pair.empty()) continue;
    std::size_t equals = pair.find('=');
    std::string name = LOWER(pair.substr(0, equals));
    std::string value = equals == std::string::npos ? std::string() : LOWER(pair.substr(equals + 1));
    const auto* part = std::find_if(std::begin(parts), std::end(parts), [&](const auto& p) { return name == p.first; });
    if (equals == std::string::npos || part == std::end(parts)) {
      r.fail("colours are written text=, background=, selectedtext= or selectedbackground=, not '" + pair + "'");
    }
    ExpectedColor color;
    color.part = part->second;
    if (value != "default") {
      bool hex = value.starts_with("0x");
      const char* first = value.data() + (hex ? 2 : 0);
      const char* last = value.data() + value.size();
      auto [stop, error] = std::from_chars(first, last, color.color, hex ? 16 : 10);
      if (first == last || error != std::errc() || stop != last || color.color < 0) {
        r.fail("a colour is 0xBBGGRR, a number or default, not '" + value + "'");
      }
    }
    colors.push_back(color);
  }
  if (colors.empty()) r.fail("expect colors names at least one colour");
  return colors;
}

void readExpect(StepReader& r, ScriptStep& step) {
  std::string what = LOWER(r.word("what to expect (message, field, row, bold, regular, colors, heading, rows, size, hidden, visible, value, closed)"));
  if (what == "message") {
    step.verb = Verb::ExpectMessage;
    step.text = r.quoted("the message text");
  } else if (what == "field") {
    step.verb = Verb::ExpectField;
    step.use = r.use();
    step.text = r.quoted("the text the control shows");
  } else if (what == "row") {
    step.verb = Verb::ExpectRow;
    step.use = r.use();
    step.number = r.number("a row number");
    step.text = r.quoted("the text of the row");
  } else if (what == "bold" || what == "regular") {
    step.verb = Verb::ExpectWeight;
    step.use = r.use();
    step.number = r.number("a row number");
    step.text = what;
  } else if (what == "colors") {
    // expect colors ?LIST N [column C] "text=0x008000 ...".
    step.verb = Verb::ExpectColors;
    step.use = r.use();
    step.number = r.number("a row number");
    if (!r.peekQuoted()) {
      if (LOWER(r.word("column")) != "column") r.fail("the colours follow the row, or column C");
      step.column = r.number("a column number");
      if (step.column < 1) r.fail("columns count from 1");
    }
    step.text = r.quoted("the colours");
    step.colors = readColors(r, step.text);
  } else if (what == "size") {
    step.verb = Verb::ExpectSize;
    step.width = r.number("the window's width");
    step.height = r.number("the window's height");
  } else if (what == "heading") {
    step.verb = Verb::ExpectHeading;
    step.use = r.use();
    step.number = r.number("a column number");
    if (step.number < 1) r.fail("columns count from 1");
    step.text = r.quoted("the heading");
  } else if (what == "rows") {
    step.verb = Verb::ExpectRows;
    step.use = r.use();
    step.number = r.number("a number of rows");
  } else if (what == "hidden" || what == "visible") {
    step.verb = what == "hidden" ? Verb::ExpectHidden : Verb::ExpectVisible;
    step.use = r.use();
  } else if (what == "value") {
    step.verb = Verb::ExpectValue;
    step.name = r.word("a global or field name");
    step.text = r.quoted("the value");
  } else if (what == "closed") {
    step.verb = Verb::ExpectClosed;
    step.number = r.number("a response number");
  } else {
    r.fail("expect what? '" + what +
           "' is not message, field, row, bold, regular, colors, heading, rows, size, hidden, visible, value or closed");
  }
}

void readStep(StepReader& r, const std::string& verb, ScriptStep& step) {
  auto useOnly = [&](Verb v) {
    step.verb = v;
    step.use = r.use();
  };
  if (verb == "window") {
    step.verb = Verb::Window;
    step.text = r.quoted("the window's title or label");
  } else if (verb == "type") {
    useOnly(Verb::Type);
    step.text = r.asWritten("the value to type");
  } else if (verb == "press") {
    useOnly(Verb::Press);
  } else if (verb == "select") {
    useOnly(Verb::Select);
    step.number = r.number("a row, item or tab number");
    if (step.number < 1) r.fail("rows, items and tabs count from 1");
    // select ?LIST N column C: the row chosen by a click on its column C.
    if (r.more()) {
      if (LOWER(r.word("column")) != "column") r.fail("a select ends alone or with column C");
      step.column = r.number("a column number");
      if (step.column < 1) r.fail("columns count from 1");
    }
  } else if (verb == "check") {
    useOnly(Verb::Check);
  } else if (verb == "uncheck") {
    useOnly(Verb::Uncheck);
  } else if (verb == "rightclick") {
    useOnly(Verb::RightClick);
  } else if (verb == "focus") {
    useOnly(Verb::Focus);
  } else if (verb == "drop") {
    // drop ?USE "PATH" ["PATH" ...]: one drop of all the files, one a line,
    // as File Explorer drops several files at once.
    useOnly(Verb::Drop);
    step.text = r.asWritten("the path of the file");
    while (r.peekQuoted()) step.text += "\n" + r.asWritten("the path of the file");
  } else if (verb == "drag") {
    // drag ?FROM ?TO N [ctrl]: the rows chosen in ?FROM dropped on row N of ?TO.
    useOnly(Verb::Drag);
    step.target = r.use();
    step.number = r.number("the row of the drop");
    if (step.number < 1) r.fail("rows count from 1");
    if (r.more()) {
      if (LOWER(r.word("ctrl")) != "ctrl") r.fail("a drag ends alone or with ctrl");
      step.keyCode = KeyCode::Ctrl;
    }
  } else if (verb == "header") {
    useOnly(Verb::Header);
    step.number = r.number("a column number");
    if (r.more()) {
      std::string with = LOWER(r.word("ctrl or shift"));
      if (with != "ctrl" && with != "shift") r.fail("a heading is clicked alone, with ctrl or with shift");
      step.keyCode = with == "ctrl" ? KeyCode::Ctrl : KeyCode::Shift;
    }
  } else if (verb == "key") {
    step.verb = Verb::Key;
    std::string name = r.word("a key name");
    auto code = ParseKeyName(name);
    if (!code) r.fail("unknown key '" + name + "'");
    step.keyCode = *code;
  } else if (verb == "resize") {
    step.verb = Verb::Resize;
    step.width = r.number("the window's width");
    step.height = r.number("the window's height");
    if (step.width < 1 || step.height < 1) r.fail("a window is at least 1 by 1");
  } else if (verb == "close") {
    step.verb = Verb::Close;
  } else if (verb == "closedown") {
    step.verb = Verb::CloseDown;
  } else if (verb == "expect") {
    readExpect(r, step);
  } else if (verb == "answer") {
    step.verb = Verb::Answer;
    r.numberOrText("a button number or caption");
  } else if (verb == "popup") {
    step.verb = Verb::Popup;
    r.numberOrText("an item number or text");
  } else if (verb == "file") {
    step.verb = Verb::File;
    step.text = r.asWritten("the path (\"\" cancels)");
  } else if (verb == "calendar") {
    step.verb = Verb::Calendar;
    step.text = r.quoted("a date as YYYY-MM-DD (\"\" cancels)");
  } else if (verb == "calculator") {
    step.verb = Verb::Calculator;
    step.text = r.quoted("the result (\"\" cancels)");
  } else if (verb == "spell") {
    step.verb = Verb::Spell;
    if (r.peekQuoted()) {
      step.text = r.quoted("the replacement");
      step.hasText = true;
    } else {
      step.name = LOWER(r.word("ignore, stop or a replacement in quotes"));
      if (step.name != "ignore" && step.name != "stop") r.fail("spell takes ignore, stop or a replacement in quotes");
    }
  } else if (verb == "preview") {
    // The report previewer: print, or one of its buttons, or close.
    step.verb = Verb::Preview;
    step.name = LOWER(r.word("print, pdf, email, export or close"));
    if (step.name != "print" && step.name != "pdf" && step.name != "email" && step.name != "export" &&
        step.name != "close") {
      r.fail("preview takes print, pdf, email, export or close");
    }
    // "preview print N" sets the copies in the previewer before printing.
    if (step.name == "print" && r.more()) {
      step.number = r.number("a number of copies");
      if (step.number < 1) r.fail("a number of copies is 1 or more");
    }
  } else if (verb == "clipboard") {
    step.verb = Verb::Clipboard;
    step.text = r.quoted("the clipboard's text");
  } else if (verb == "global") {
    step.verb = Verb::Global;
    step.name = r.word("a global's name");
    step.text = r.quoted("the value");
  } else if (verb == "fetch") {
    step.verb = Verb::Fetch;
    step.name = r.word("a file label");
    step.key = r.word("a key name");
    while (r.more()) step.values.push_back(r.quoted("a key value"));
    if (step.values.empty()) r.fail("fetch needs the key's values");
  } else {
    r.fail("unknown step '" + verb + "'");
  }
  r.end();
}

}  // namespace

namespace {

// The line as a failure shows it: a NUL would end the text of the failure
// where it stands, and what follows would be lost.
std::string shownSource(std::string_view source) {
  std::string shown;
  for (char c : source) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
  return shown;
}

}  // namespace

ScriptFailure::ScriptFailure(int line, const std::string& source, const std::string& reason)
    : std::runtime_error("script line " + std::to_string(line) + ": " + shownSource(source) + ": " + reason),
      line_(line),
      reason_(reason) {}

ScriptFailure::ScriptFailure(const std::string& reason) : std::runtime_error("script: " + reason), line_(0), reason_(reason) {}

Script ParseScript(std::string_view text) {
  Script script;
  int lineNo = 0;
  bool actionSeen = false;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t newline = text.find('\n', start);
    std::string_view line = text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
    ++lineNo;
    if (line.find('\0') != std::string_view::npos) {
      throw ScriptFailure(lineNo, trimmed(line), "a script line cannot hold a NUL character (shown as \\0)");
    }
    std::vector<Token> tokens = tokenize(line, lineNo);
    if (!tokens.empty()) {
      ScriptStep step;
      step.line = lineNo;
      step.source = trimmed(line);
      std::string verb = tokens.front().quoted ? std::string() : LOWER(tokens.front().text);
      tokens.erase(tokens.begin());
      StepReader reader(std::move(tokens), step);
      readStep(reader, verb, step);
      // The context is set before the procedure starts; a global or fetch
      // further down would be set at a moment the script does not show.
      if (step.isContext() && actionSeen) {
        throw ScriptFailure(step, "global and fetch set the context before the procedure starts: put them first");
      }
      actionSeen = actionSeen || !step.isContext();
      script.steps.push_back(std::move(step));
    }
    if (newline == std::string_view::npos) break;
    start = newline + 1;
  }
  return script;
}

Script ReadScriptFile(const std::string& path) {
  std::error_code error;
  // A folder opens as a stream that reads nothing: it would run as an empty script.
  if (std::filesystem::is_directory(path, error)) throw ScriptFailure("the script file " + path + " is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScriptFailure("cannot read the script file " + path);
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw ScriptFailure("cannot read the script file " + path);
  return ParseScript(text.str());
}

}  // namespace kv
