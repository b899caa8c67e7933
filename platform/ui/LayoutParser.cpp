// Reads the layout files of layouts/<module>/ (the format is told in docs/layouts.md).
#include <algorithm>
#include <charconv>

#include "platform/runtime/Cp1252.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Layout.h"

namespace kv {

namespace {

// One piece of a line. The two flags tell four forms apart: hide has neither, "OK" is quoted,
// width=40 is a pair, and tip="Save" is both.
struct Token {
  std::string name;   // for name=value tokens
  std::string text;
  bool quoted = false;
  bool pair = false;
};

// Control flags the runtime knows. A word outside this list is a typo and
// is reported, so that a mistyped flag never silently does nothing.
const std::set<std::string>& knownFlags() {
  static const std::set<std::string> flags{
      "hide", "disable", "readonly", "upper", "cap", "req", "default", "imm", "skip", "password",
      "left", "right", "center", "decimal", "vscroll", "hscroll", "transparent", "flat", "boxed",
      "wizard", "spread", "noheader", "multi", "mark", "trn", "full", "resize", "single", "check",
      // Report bands and report controls.
      "absolute", "pagebefore", "pageafter", "withnext", "withprior", "pageno", "round",
  };
  return flags;
}

// Names accepted before an equals sign. pagebefore and pageafter are flags as well: the bare word
// is looked up in knownFlags(), the form with a value here. A name without a branch of its own in
// readControlProperty is kept in the control's properties, so adding one here is enough to have it
// stored.
const std::set<std::string>& knownProperties() {
  static const std::set<std::string> properties{
      "use", "var", "at", "parent", "icon", "tip", "from", "key", "value", "range", "font", "color",
      "fill", "msg", "format", "alrt", "drop", "drag", "step",
      // Report bands and report controls: a break's variable, page breaks
      // that number the next page anew, line width, text offset from the edge.
      "by", "pagebefore", "pageafter", "linewidth", "offset",
      // Report totals: their kind, the group or page that starts them again,
      // the bands that count.
      "total", "reset", "tally",
  };
  return properties;
}

// Splits one line into tokens when it is made, then hands them out from left to right, with
// position_ at the next one. The readers below take required parts with word(), quoted() or
// number() and the optional tail with rest(); end() refuses what is left over. Every fault leaves
// through fail(), which puts the file and line in front.
class LineReader {
public:
  // The members are set before the body runs, so tokenize() can already call fail(): a text
  // without a closing quote throws from this constructor.
  LineReader(std::string_view line, int lineNo, const std::string& file) : lineNo_(lineNo), file_(file) {
    tokenize(line);
  }

  [[noreturn]] void fail(const std::string& reason) const {
    throw LayoutError(file_ + ":" + std::to_string(lineNo_) + ": " + reason);
  }
  bool more() const { return position_ < tokens_.size(); }
  // A pair such as tip="Save" is quoted too, so it has to be ruled out here; otherwise
  // readControlTokens would take it for the control's caption.
  bool peekQuoted() const { return more() && tokens_[position_].quoted && !tokens_[position_].pair; }
  const Token& next(const char* what) {
    if (!more()) fail(std::string("missing ") + what);
    return tokens_[position_++];
  }
  std::string word(const char* what) {
    const Token& t = next(what);
    if (t.quoted || t.pair) fail(std::string("expected ") + what);
    return t.text;
  }
  std::string quoted(const char* what) {
    const Token& t = next(what);
    if (!t.quoted || t.pair) fail(std::string("expected ") + what + " in double quotes");
    return t.text;
  }
  long number(const char* what) { return toNumber(word(what), what); }
  long toNumber(const std::string& text, const char* what) const {
    long value = 0;
    std::string_view digits = text;
    bool negative = !digits.empty() && digits.front() == '-';
    if (negative) digits.remove_prefix(1);
    int base = 10;
    // The sign is taken off first, so -0x10 reads as -16. Two digits of prefix alone are not
    // enough: "0x" stays decimal, stops at the x and is refused below.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
      digits.remove_prefix(2);
      base = 16;
    }
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // from_chars stops quietly at the first character it cannot use, so the end is compared as
    // well: "12a" would otherwise read as 12.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
      fail(std::string("expected ") + what + ", not '" + text + "'");
    }
    return negative ? -value : value;
  }
  // Hands over the remaining tokens as copies and marks them all as taken, so a later end() finds
  // nothing. The caller must therefore refuse the tokens it does not know.
  std::vector<Token> rest() {
    std::vector<Token> r(tokens_.begin() + static_cast<long>(position_), tokens_.end());
    position_ = tokens_.size();
    return r;
  }
  void end() {
    if (more()) fail("unexpected '" + tokens_[position_].text + "'");
  }

private:
  void tokenize(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size()) {
      char c = line[i];
      if (c == ' ' || c == '\t' || c == '\r') {
        ++i;
        continue;
      }
      // A # opens a comment only where a token would start. Inside a word or a quoted text it is
      // an ordinary character, which keeps drop-list choices such as "Yes|#Y|No|#N" whole.
      if (c == '#') break;
      Token t;
      if (c != '"') {
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' && line[end] != '"') ++end;
        std::string word(line.substr(i, end - i));
        i = end;
        // Only the first equals sign divides the word, so a=b=c has the name a and the text b=c.
        std::size_t eq = word.find('=');
        if (eq == std::string::npos) {
          t.text = word;
          tokens_.push_back(std::move(t));
          continue;
        }
        t.pair = true;
        t.name = LOWER(word.substr(0, eq));
        t.text = word.substr(eq + 1);
        // The quoted part belongs to the pair only when the quote follows the equals sign
        // directly. With text already there, or a space after the sign, the pair ends here,
        // possibly with an empty text, and a later quote starts a token of its own.
        if (!t.text.empty() || i >= line.size() || line[i] != '"') {
          tokens_.push_back(std::move(t));
          continue;
        }
      }
      // A quoted text, alone or as the value of name="...".
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char q = line[i++];
        // A backslash escapes only a quote or another backslash. Before anything else it is kept,
        // so "a\b" stays three characters while "a\\b" loses one of its backslashes.
        if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          t.text += line[i++];
        } else if (q == '"') {
          closed = true;
          break;
        } else {
          t.text += q;
        }
      }
      if (!closed) fail("the text has no closing quote");
      // Only quoted texts are converted; bare words and unquoted values keep the bytes of the
      // file.
      t.text = fromUtf8(t.text);
      t.quoted = true;
      tokens_.push_back(std::move(t));
    }
  }

  std::vector<Token> tokens_;
  std::size_t position_ = 0;
  int lineNo_;
  const std::string& file_;
};

// An underscore means not given, which stays distinct from 0: a width of 0 is a value, while
// nullopt leaves the natural size.
std::optional<int> optionalNumber(LineReader& r, const std::string& text) {
  if (text == "_") return std::nullopt;
  return static_cast<int>(r.toNumber(text, "a number or _ (not given)"));
}

// "8,10,_,_" into x, y, width and height.
template <class Target>
void readPosition(LineReader& r, const std::string& text, Target& target) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = text.find(',', start);
    // The part after the last comma is added before the loop ends, so "8,10," makes three parts,
    // the last one empty, and the count below refuses it.
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (parts.size() != 4) r.fail("a position is x,y,width,height (_ where not given)");
  target.x = optionalNumber(r, parts[0]);
  target.y = optionalNumber(r, parts[1]);
  target.width = optionalNumber(r, parts[2]);
  target.height = optionalNumber(r, parts[3]);
}

// "STRING(40)", "DECIMAL(11,2)", "LONG" into the control's variable type.
void readVariable(LineReader& r, const std::string& text, LayoutControl& control) {
  std::string upper = UPPER(text);
  std::string name = upper.substr(0, upper.find('('));
  std::vector<int> sizes;
  if (std::size_t open = upper.find('('); open != std::string::npos) {
    if (upper.back() != ')') r.fail("a variable type is written NAME or NAME(size)");
    // Leaves what stands between the brackets: of DECIMAL(11,2), 14 minus 8 minus 1 characters
    // after the bracket, which is 11,2... and empty brackets give an empty text that toNumber()
    // refuses.
    std::string inner = upper.substr(open + 1, upper.size() - open - 2);
    std::size_t start = 0;
    while (true) {
      std::size_t comma = inner.find(',', start);
      // On the last size comma is npos, and the count that results is far past the end, so
      // substr() takes the rest of the text.
      sizes.push_back(static_cast<int>(r.toNumber(inner.substr(start, comma - start), "a size")));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  struct Fixed {
    const char* name;
    int code;
    int size;
  };
  static constexpr Fixed fixed[] = {
      {"BYTE", VarType::Byte, 1}, {"SHORT", VarType::Short, 2}, {"USHORT", VarType::UShort, 2},
      {"DATE", VarType::Date, 4}, {"TIME", VarType::Time, 4},   {"LONG", VarType::Long, 4},
      {"ULONG", VarType::ULong, 4}, {"REAL", VarType::Real, 8},
  };
  for (const Fixed& f : fixed) {
    if (name == f.name) {
      if (!sizes.empty()) r.fail(std::string(f.name) + " takes no size");
      control.varType = f.code;
      control.varSize = f.size;
      return;
    }
  }
  if (name == "STRING" || name == "CSTRING") {
    if (sizes.size() != 1 || sizes[0] < 1) r.fail(name + " needs its size: " + name + "(40)");
    control.varType = name == "STRING" ? VarType::String : VarType::CString;
    control.varSize = sizes[0];
    return;
  }
  if (name == "DECIMAL" || name == "PDECIMAL") {
    if (sizes.empty() || sizes.size() > 2) r.fail(name + " is written " + name + "(digits,places)");
    control.varType = name == "DECIMAL" ? VarType::Decimal : VarType::PDecimal;
    control.varDigits = sizes[0];
    control.varPlaces = sizes.size() > 1 ? sizes[1] : 0;
    // Two digits go in a byte, with half a byte for the sign: DECIMAL(11,2) takes 11 / 2 + 1 = 6
    // bytes. The places do not change the size.
    control.varSize = control.varDigits / 2 + 1;
    return;
  }
  r.fail("unknown variable type '" + text + "'");
}

// The face and size come first and in that order; the named options may follow in any order. An
// option left out keeps the default of LayoutFont, such as -1 for the system colour.
void readFont(LineReader& r, LayoutFont& font) {
  font.face = r.quoted("the font's face name");
  font.size = static_cast<int>(r.number("the font's size in points"));
  for (const Token& t : r.rest()) {
    if (!t.pair) r.fail("a font takes charset=, color= and style=");
    long value = r.toNumber(t.text, t.name.c_str());
    if (t.name == "charset") font.charset = static_cast<int>(value);
    else if (t.name == "color") font.color = value;
    else if (t.name == "style") font.style = static_cast<int>(value);
    else r.fail("a font takes charset=, color= and style=, not " + t.name + "=");
  }
}

// The name is checked before the chain, so the last branch stores known names only and a mistyped
// one is reported. A property written twice keeps its later value.
void readControlProperty(LineReader& r, const Token& t, LayoutControl& c) {
  if (!knownProperties().count(t.name)) r.fail("unknown property " + t.name + "=");
  if (t.name == "use") c.use = t.text;
  else if (t.name == "var") readVariable(r, t.text, c);
  else if (t.name == "at") readPosition(r, t.text, c);
  else if (t.name == "parent") c.parent = static_cast<int>(r.toNumber(t.text, "a control number"));
  else if (t.name == "icon") c.icon = t.text;
  else if (t.name == "tip") c.tip = t.text;
  else if (t.name == "from") c.from = t.text;
  else if (t.name == "key") c.key = t.text;
  else if (t.name == "value") c.value = t.text;
  else if (t.name == "range") c.range = t.text;
  else if (t.name == "color") c.color = r.toNumber(t.text, "a colour");
  else if (t.name == "fill") c.fill = r.toNumber(t.text, "a colour");
  else c.properties[t.name] = t.text;
}

// The caption may only stand first. A quoted text further on is refused, even if it spells a flag,
// because a flag has to be a bare word.
void readControlTokens(LineReader& r, LayoutControl& c) {
  if (r.peekQuoted()) c.text = r.quoted("the control's text");
  for (const Token& t : r.rest()) {
    if (t.pair) {
      readControlProperty(r, t, c);
    } else if (!t.quoted && knownFlags().count(LOWER(t.text))) {
      c.flags.insert(LOWER(t.text));
    } else {
      r.fail("unknown flag '" + t.text + "'");
    }
  }
}

// The entries of a column's icons=, kept as written; an entry without a file
// name would leave a value silently without its icon.
std::vector<std::string> iconList(LineReader& r, const std::string& text) {
  std::vector<std::string> icons;
  std::size_t start = 0;
  while (true) {
    std::size_t bar = text.find('|', start);
    std::string entry = TRIM(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    std::size_t equals = entry.find('=');
    // For "Y=~check.ico" the part after the equals sign is tested, for a plain entry the whole of
    // it. An empty icons= and a trailing bar both leave an empty entry and are refused.
    if (TRIM(equals == std::string::npos ? entry : entry.substr(equals + 1)).empty()) {
      r.fail("icons= names an icon file for every entry");
    }
    icons.push_back(entry);
    if (bar == std::string::npos) return icons;
    start = bar + 1;
  }
}

// A group heading stands over neighbouring columns only: a group that came
// before, with other columns since, would be drawn as two groups.
std::string readGroup(LineReader& r, const LayoutControl& list, const std::string& group) {
  if (TRIM(group).empty()) r.fail("group= names the heading over its columns");
  const std::vector<LayoutColumn>& columns = list.columns;
  bool before = std::any_of(columns.begin(), columns.end(), [&](const LayoutColumn& c) { return c.group == group; });
  // back() is reached only when an earlier column has the group, so the list is not empty. With
  // columns grouped A, none, A the third is refused; A, A, none passes. Groups compare with letter
  // case.
  if (before && columns.back().group != group) r.fail("the columns of the group \"" + group + "\" stand side by side");
  return group;
}

void readColumn(LineReader& r, LayoutControl& list) {
  if (list.type != ControlType::List && list.type != ControlType::DropList && list.type != ControlType::Combo &&
      list.type != ControlType::DropCombo) {
    r.fail("a column belongs to a list");
  }
  // The column is built apart and added to the list only once its whole line has been read, so
  // readGroup() sees just the columns before it.
  LayoutColumn column;
  column.heading = r.quoted("the column's heading");
  for (const Token& t : r.rest()) {
    std::string word = LOWER(t.text);
    if (t.pair && t.name == "width") column.width = static_cast<int>(r.toNumber(t.text, "a width"));
    else if (t.pair && t.name == "picture") column.picture = t.text;
    else if (t.pair && t.name == "field") column.field = t.text;
    else if (t.pair && t.name == "icons") column.icons = iconList(r, t.text);
    else if (t.pair && t.name == "group") column.group = readGroup(r, list, t.text);
    else if (!t.pair && word == "left") column.align = 'L';
    else if (!t.pair && word == "right") column.align = 'R';
    else if (!t.pair && word == "center") column.align = 'C';
    else if (!t.pair && word == "decimal") column.align = 'D';
    else if (!t.pair && word == "colored") column.colored = true;
    else if (!t.pair && word == "icon") column.icon = true;
    else r.fail("a column takes width=, picture=, field=, icons=, group=, left, right, center, decimal, colored and icon");
  }
  if (column.field.empty()) r.fail("a column needs field=");
  list.columns.push_back(std::move(column));
}

// "P23$QUICKWINDOW" gives "QUICKWINDOW". The last dollar sign counts, and a label without one is
// its own kind.
std::string kindOfLabel(const std::string& label) {
  std::size_t dollar = label.rfind('$');
  return UPPER(dollar == std::string::npos ? label : label.substr(dollar + 1));
}

// Builds a LayoutModule from lines fed in file order. The state between lines is the open
// definition, current_, which is null outside a window or report; module, window, report and end
// are the keywords that are looked at before it is required. finish() is called once, after the
// last line, and gives the module away.
class ModuleReader {
public:
  ModuleReader(const std::string& fileName) { module_.file = fileName; }

  void line(LineReader& r, int lineNo) {
    line_ = lineNo;
    std::string keyword = LOWER(r.word("a keyword"));
    if (keyword == "module") return readModule(r);
    if (keyword == "window" || keyword == "report") return startDefinition(r);
    if (keyword == "end") return endDefinition(r);
    if (!current_) r.fail("'" + keyword + "' outside a window or report");
    if (keyword == "control") return readControl(r);
    if (keyword == "item" || keyword == "menu") return readMenuEntry(r, keyword);
    if (keyword == "column") {
      if (current_->controls.empty()) r.fail("a column follows its list");
      // A column names no list; it goes to the control read last, so its line must come before any
      // other control or menu entry. readColumn() refuses controls that are not lists.
      return readColumn(r, current_->controls.back());
    }
    readDefinitionLine(r, keyword);
  }

  LayoutModule finish(int lastLine) {
    // An open definition would have skipped the parent check that endDefinition() makes, so it is
    // an error here.
    if (current_) throw LayoutError(module_.file + ":" + std::to_string(lastLine) + ": " + current_->label + " has no end");
    if (module_.header.empty()) throw LayoutError(module_.file + ": the file names no module");
    return std::move(module_);
  }

private:
  void readModule(LineReader& r) {
    if (!module_.header.empty()) r.fail("a file holds one module");
    module_.header = r.quoted("the module's header");
    r.end();
  }

  void startDefinition(LineReader& r) {
    if (module_.header.empty()) r.fail("the module comes first");
    // This also protects current_, which points into the definitions vector: adding another
    // definition may move them all, so none may be open at that time.
    if (current_) r.fail("the window or report before has no end");
    LayoutDefinition d;
    d.module = module_.header;
    d.line = line_;
    d.label = r.quoted("the label");
    d.kind = kindOfLabel(d.label);
    r.end();
    for (const LayoutDefinition& other : module_.definitions) {
      if (UPPER(other.label) == UPPER(d.label)) r.fail("the label " + d.label + " is there already");
    }
    module_.definitions.push_back(std::move(d));
    current_ = &module_.definitions.back();
    // Menu entries count down afresh in each window, from -1.
    nextItem_ = -1;
  }

  void endDefinition(LineReader& r) {
    if (!current_) r.fail("end without a window or report");
    r.end();
    // Parents are looked up only when the definition is complete, so a control may name one that
    // comes after it. 0 means no parent, and the fault gives the control's own line rather than
    // that of the end.
    for (const LayoutControl& c : current_->controls) {
      if (c.parent != 0 && !current_->find(c.parent)) {
        throw LayoutError(module_.file + ":" + std::to_string(c.line) + ": no control " + std::to_string(c.parent) +
                          " to hold this one");
      }
    }
    current_ = nullptr;
  }

  void readControl(LineReader& r) {
    LayoutControl c;
    c.line = line_;
    c.number = static_cast<int>(r.number("the control's number"));
    // The number in the file must be the next in order, so a gap or a repeat is refused. Menu
    // entries have negative numbers and do not count: after controls 1 and 2 and an item, the next
    // control is 3.
    int expected = numberedControls() + 1;
    if (c.number != expected) r.fail("controls are numbered in order: this one is " + std::to_string(expected));
    std::string type = r.word("the control's type");
    auto parsed = ParseControlType(type);
    // Menu entries have keywords of their own, which give them negative numbers; as controls they
    // would take up positive ones.
    if (!parsed || *parsed == ControlType::Item || *parsed == ControlType::Menu) r.fail("unknown control type " + type);
    c.type = *parsed;
    readControlTokens(r, c);
    current_->controls.push_back(std::move(c));
  }

  void readMenuEntry(LineReader& r, const std::string& keyword) {
    LayoutControl c;
    c.line = line_;
    c.number = nextItem_--;
    c.type = keyword == "menu" ? ControlType::Menu : ControlType::Item;
    readControlTokens(r, c);
    current_->controls.push_back(std::move(c));
  }

  void readDefinitionLine(LineReader& r, const std::string& keyword) {
    LayoutDefinition& d = *current_;
    if (keyword == "title") d.title = r.quoted("the title");
    else if (keyword == "font") return readFont(r, d.font);
    else if (keyword == "icon") d.icon = r.quoted("the icon file");
    else if (keyword == "help") d.help = r.quoted("the help keyword");
    else if (keyword == "type") d.typeCode = static_cast<int>(r.number("the type code"));
    else if (keyword == "timer") d.timer = static_cast<int>(r.number("the timer in hundredths of a second"));
    else if (keyword == "at") readPosition(r, r.word("x,y,width,height"), d);
    else if (keyword == "fitmain") {
      long margin = r.number("the margin left beside the main window");
      if (margin < 0) r.fail("the margin beside the main window is 0 or more");
      d.fitMainMargin = static_cast<int>(margin);
    }
    else if (keyword == "attributes") {
      // A name=value attribute (a paper's own size) keeps its name.
      for (const Token& t : r.rest()) d.attributes.insert(LOWER(t.pair ? t.name + "=" + t.text : t.text));
    } else r.fail("unknown keyword '" + keyword + "'");
    // Refuses extra words after a single value. The font branch has returned by now, having gone
    // through its whole tail itself.
    r.end();
  }

  int numberedControls() const {
    int n = 0;
    for (const LayoutControl& c : current_->controls) n += c.number > 0 ? 1 : 0;
    return n;
  }
  LayoutModule module_;
  LayoutDefinition* current_ = nullptr;
  int nextItem_ = -1;
  int line_ = 0;
};

// Makes USE names comparable: "?ARS:Name" and "ars:name" both become "ARS:NAME".
std::string useKey(std::string_view use) {
  if (!use.empty() && use.front() == '?') use.remove_prefix(1);
  return UPPER(use);
}

}  // namespace

const LayoutControl* LayoutDefinition::find(int number) const {
  for (const LayoutControl& c : controls) {
    if (c.number == number) return &c;
  }
  return nullptr;
}

const LayoutControl* LayoutDefinition::find(std::string_view use) const {
  std::string wanted = useKey(use);
  for (const LayoutControl& c : controls) {
    // Controls without a USE name are passed over; otherwise a search for "" or "?" would return
    // the first of them.
    if (!c.use.empty() && useKey(c.use) == wanted) return &c;
  }
  return nullptr;
}

// Entries with a text are tried first, so an entry "2=~b.ico" wins over the second plain entry for
// a cell that reads 2. Only then is the cell read as a number, which must fill it completely and
// be at least 1.
std::string LayoutColumn::iconOf(std::string_view cell) const {
  if (icons.empty()) return {};
  std::string shown = TRIM(cell);
  for (const std::string& entry : icons) {
    std::size_t equals = entry.find('=');
    if (equals != std::string::npos && TRIM(entry.substr(0, equals)) == shown) return TRIM(entry.substr(equals + 1));
  }
  int number = 0;
  auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), number);
  if (error != std::errc() || end != shown.data() + shown.size() || number < 1) return {};
  for (const std::string& entry : icons) {
    // Only plain entries use up the count. With "~a.ico|Y=~b.ico|~c.ico" and a cell of 2, the
    // first entry brings number to 1, the second is skipped, and the third brings it to 0 and is
    // returned.
    if (entry.find('=') == std::string::npos && --number == 0) return entry;
  }
  return {};
}

namespace {

// Calls `read` with each line of the text and its number, while it returns true.
template <class Read>
void forEachLine(std::string_view text, const std::string& fileName, Read read) {
  int lineNo = 0;
  std::size_t start = 0;
  // The <= lets an empty text still give one empty line. A text that ends in a newline likewise
  // gives a last empty line, which is counted.
  while (start <= text.size()) {
    std::size_t newline = text.find('\n', start);
    std::string_view line = text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
    ++lineNo;
    // The line is split before `read` sees it, so an unclosed quote throws from here.
    LineReader r(line, lineNo, fileName);
    if (!read(r, lineNo)) return;
    if (newline == std::string_view::npos) return;
    start = newline + 1;
  }
}

}  // namespace

LayoutModule ParseLayout(std::string_view text, const std::string& fileName) {
  ModuleReader reader(fileName);
  int lastLine = 0;
  forEachLine(text, fileName, [&](LineReader& r, int lineNo) {
    // Blank and comment lines count too, so that a missing end is reported at the last line of the
    // text.
    lastLine = lineNo;
    if (r.more()) reader.line(r, lineNo);
    return true;
  });
  return reader.finish(lastLine);
}

// Blank and comment lines are skipped, and the first line with a token decides. Lines after it are
// not even split, so their faults do not matter here; the text after the header is not checked
// either.
std::optional<std::string> LayoutModuleHeader(std::string_view text, const std::string& fileName) {
  std::optional<std::string> header;
  try {
    forEachLine(text, fileName, [&](LineReader& r, int) {
      if (!r.more()) return true;
      if (LOWER(r.word("a keyword")) == "module" && r.peekQuoted()) header = r.quoted("the module's header");
      // Ends the walk whether or not the line named a module.
      return false;
    });
  } catch (const LayoutError&) {
    return std::nullopt;  // the parse tells what is wrong
  }
  return header;
}

}  // namespace kv
