// UpdateCMLetter: the form of one letter template, a message template form
// whose body is RTF. A merge field goes in as "\{Caption\}", the braces
// escaped as the rich-text control keeps them. Saving turns line breaks into
// paragraphs, and refuses margins that would leave less than an inch for
// the text.
//
// The toolbar works on the body's selection, which the body counts in the
// stored RTF and the commands in the characters shown: bold, italic,
// underline, the font's name, size, charset and colour and the colour
// behind the text on the characters; alignment, indents, tab stops, bullets
// and numbering on the paragraphs it touches. New clears the text, Open
// reads a letter from a file and Save writes it to one, Print prints the
// letter as it stands; Find selects the next place of a text, Find and
// Replace replaces every place; Cut, Copy and Paste go through the
// clipboard; Undo and Redo step through the body's changes, typed or made by
// the toolbar. A viewed or deleted letter only finds, copies, saves and
// prints.
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "contacts/MessageTemplateForm.h"
#include "contacts/PrintFormLetter.h"
#include "contacts/SetMargins.h"
#include "platform/dictionary/CMLETTER.h"
#include "platform/expression/Bindings.h"
#include "platform/reportengine/ReportFiles.h"
#include "platform/reportengine/RtfToolbar.h"
#include "platform/reportengine/RtfWriter.h"
#include "platform/runtime/Cp1252.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WholeFile.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateCMLetterInternal {

const MessageTemplateForm::Texts texts{"UpdateCMLetter",
                                       "Adding a Letter",
                                       "Changing a Letter",
                                       "UpdateCMLetter",
                                       "The letter has no room for another merge field.",
                                       "Letter Full"};

// What the letter's text keeps at most.
constexpr std::size_t BodyLength = 8000;
constexpr double TwipsPerInch = 1440;

struct ToolbarButton {
  const char* use;
  RtfToolbarCommand command;
};
constexpr ToolbarButton FormatButtons[] = {
    {"?RTFTOOLBOLD", RtfToolbarCommand::Bold},
    {"?RTFTOOLITALIC", RtfToolbarCommand::Italic},
    {"?RTFTOOLUNDERLINE", RtfToolbarCommand::Underline},
    {"?RTFTOOLFONTSIZE", RtfToolbarCommand::FontSize},
    {"?RTFTOOLFONTNAME", RtfToolbarCommand::FontName},
    {"?RTFTOOLFONTSCRIPT", RtfToolbarCommand::Charset},
    {"?RTFTOOLFONTCOLOR", RtfToolbarCommand::FontColor},
    {"?RTFTOOLFONTBKCOLOR", RtfToolbarCommand::BackgroundColor},
    {"?RTFTOOLALIGNMENTLEFT", RtfToolbarCommand::AlignLeft},
    {"?RTFTOOLALIGNMENTCENTER", RtfToolbarCommand::AlignCenter},
    {"?RTFTOOLALIGNMENTRIGHT", RtfToolbarCommand::AlignRight},
    {"?RTFTOOLALIGNMENTJUST", RtfToolbarCommand::AlignJustify},
    {"?RTFTOOLBULLETS", RtfToolbarCommand::Numbering},
};

// The charsets of the script list, in its order.
constexpr int Charsets[] = {0, 238, 204, 161, 162, 186};
// The sixteen named colours of the colour lists after "Automatic", 00BBGGRR.
constexpr long NamedColors[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
                                0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
// The numbering styles of the style list, in its order.
constexpr RtfNumbering NumberingStyles[] = {RtfNumbering::Bullet,      RtfNumbering::Arabic,
                                            RtfNumbering::LowerLetter, RtfNumbering::UpperLetter,
                                            RtfNumbering::LowerRoman,  RtfNumbering::UpperRoman};

std::string inchesText(int twips) {
  std::ostringstream out;
  out << static_cast<double>(twips) / TwipsPerInch;
  return out.str();
}

// "1, 2.5 4" as tab stops in twips; nothing when a stop is no number of
// inches on the page.
std::optional<std::vector<int>> tabStopsOf(std::string_view text) {
  std::vector<int> stops;
  std::string word;
  std::string all = std::string(text) + " ";
  for (char c : all) {
    if (c != ',' && c != ' ') {
      word += c;
      continue;
    }
    if (word.empty()) continue;
    std::optional<Decimal> inches = Decimal::parse(word);
    if (!inches || inches->toDouble() < 0 || inches->toDouble() > 8.5) return std::nullopt;
    stops.push_back(static_cast<int>(std::lround(inches->toDouble() * TwipsPerInch)));
    word.clear();
  }
  return stops;
}

class ThisWindow : public MessageTemplateForm {
public:
  explicit ThisWindow(Window& window) : MessageTemplateForm(window, texts) {}

private:
  void primeOwnFields() override {
    for (DECIMAL<5, 2>* margin : {&CML.TOPMARGIN, &CML.LEFTMARGIN, &CML.RIGHTMARGIN, &CML.BOTTOMMARGIN}) *margin = 1;
    CML.Type = "L";
  }

  void showOwnControls() override { lastText_ = body(); }

  void takeOwnAccepted(int field) override {
    if (field == control("?CML:TEXT")) noteTyping();
    else if (field == control("?MARGINS")) editMargins();
    else if (std::optional<RtfToolbarCommand> command = formatCommand(field)) applyFormat(*command);
    else if (field == control("?RTFTOOLNEW")) startOver();
    else if (field == control("?RTFTOOLOPEN")) openFile();
    else if (field == control("?RTFTOOLSAVE")) saveFile();
    else if (field == control("?RTFTOOLPRINT")) printLetter();
    else if (field == control("?RTFTOOLFIND")) find(false);
    else if (field == control("?RTFTOOLFINDANDREPLACE")) find(true);
    else if (field == control("?RTFTOOLCUT")) cut();
    else if (field == control("?RTFTOOLCOPY")) copy();
    else if (field == control("?RTFTOOLPASTE")) paste();
    else if (field == control("?RTFTOOLUNDO")) undo();
    else if (field == control("?RTFTOOLREDO")) redo();
    else if (field == control("?RTFTOOLTABS")) editTabs();
    else if (field == control("?RTFTOOLPARA")) editIndents();
  }

  bool completeOwnFields() override {
    std::string problem = MarginsProblem({CML.TOPMARGIN, CML.LEFTMARGIN, CML.RIGHTMARGIN, CML.BOTTOMMARGIN});
    if (!problem.empty()) {
      MESSAGE(problem, "Margins Too Wide", Icon::Exclamation);
      return false;
    }
    CML.TEXT = LineBreaksAsParagraphs(CLIP(CML.TEXT.view()));
    return true;
  }

  std::string mergeToken(std::string_view caption) const override { return "\\{" + std::string(caption) + "\\}"; }

  // ---- the body and its selection ----
  std::string body() const { return CLIP(CML.TEXT.view()); }
  bool changes() const { return Request != ViewRecord && Request != DeleteRecord; }

  // The body's selection (1-based stored characters, the last included)
  // in shown characters; the cursor alone when nothing is selected.
  RtfSelection shownSelection(const std::string& text) const {
    const Control& box = QuickWindow["?CML:TEXT"];
    std::size_t start = box.selStart > 0 ? static_cast<std::size_t>(box.selStart - 1) : text.size();
    std::size_t end = box.selEnd >= box.selStart && box.selStart > 0 ? static_cast<std::size_t>(box.selEnd) : start;
    return {ShownRtfPosition(text, start), ShownRtfPosition(text, end)};
  }

  // Selects the shown characters in the body (the cursor alone when the
  // selection is empty).
  void selectShown(RtfSelection selection) {
    std::string text = body();
    Control& box = QuickWindow["?CML:TEXT"];
    box.selStart = static_cast<int>(RawRtfPosition(text, selection.start)) + 1;
    box.selEnd = selection.end > selection.start ? static_cast<int>(RawRtfPosition(text, selection.end)) : 0;
    SELECT(control("?CML:TEXT"));
  }

  // A change the user made, kept for Undo.
  void takeChange(const std::string& changed) {
    undone_.clear();
    done_.push_back(body());
    CML.TEXT = changed;
    lastText_ = changed;
    Reset(true);
  }

  void noteTyping() {
    Update();
    std::string now = body();
    if (now == lastText_) return;
    undone_.clear();
    done_.push_back(lastText_);
    lastText_ = now;
  }

  bool fits(const std::optional<std::string>& changed, const char* what) {
    if (changed && changed->size() <= BodyLength) return true;
    MESSAGE(std::string("The letter has no room for ") + what + ".", "Letter Full", Icon::Exclamation);
    return false;
  }

  // ---- the format commands ----
  std::optional<RtfToolbarCommand> formatCommand(int field) const {
    for (const ToolbarButton& button : FormatButtons) {
      if (field != 0 && field == control(button.use)) return button.command;
    }
    return std::nullopt;
  }

  // The chosen item of a drop list, from 1; 0 when none is chosen.
  int chosen(const char* use) const {
    const Control& list = QuickWindow[use];
    return list.selected >= 1 && static_cast<std::size_t>(list.selected) <= list.choices.size() ? list.selected : 0;
  }

  // What the drop list of the command says; nothing when it says nothing.
  std::optional<RtfToolbarValue> valueOf(RtfToolbarCommand command) const {
    RtfToolbarValue value;
    switch (command) {
      case RtfToolbarCommand::FontSize: {
        int item = chosen("?RTFTOOLFONTSIZE");
        if (item == 0) return std::nullopt;
        value.points = std::stod(QuickWindow["?RTFTOOLFONTSIZE"].choices[item - 1]);
        break;
      }
      case RtfToolbarCommand::FontName: {
        int item = chosen("?RTFTOOLFONTNAME");
        if (item == 0) return std::nullopt;
        value.face = QuickWindow["?RTFTOOLFONTNAME"].choices[item - 1];
        break;
      }
      case RtfToolbarCommand::Charset: {
        int item = chosen("?RTFTOOLFONTSCRIPT");
        if (item == 0 || item > static_cast<int>(std::size(Charsets))) return std::nullopt;
        value.charset = Charsets[item - 1];
        break;
      }
      case RtfToolbarCommand::FontColor:
      case RtfToolbarCommand::BackgroundColor: {
        bool text = command == RtfToolbarCommand::FontColor;
        int item = chosen(text ? "?RTFTOOLFONTCOLOR" : "?RTFTOOLFONTBKCOLOR");
        if (item == 0 || item > static_cast<int>(std::size(NamedColors)) + 1) return std::nullopt;
        // "Automatic": the text's own colour, and nothing behind it.
        value.color = item == 1 ? (text ? 0 : -1) : NamedColors[item - 2];
        break;
      }
      case RtfToolbarCommand::Numbering: {
        int item = chosen("?RTFTOOLBULLETSTYLE");
        value.numbering = NumberingStyles[item >= 1 && item <= 6 ? item - 1 : 0];
        break;
      }
      default: break;
    }
    return value;
  }

  void applyFormat(RtfToolbarCommand command) {
    if (!changes()) return;
    Update();
    std::optional<RtfToolbarValue> value = valueOf(command);
    if (!value) return;
    applyValue(command, *value);
  }

  void applyValue(RtfToolbarCommand command, const RtfToolbarValue& value) {
    std::string text = body();
    RtfSelection selection = shownSelection(text);
    std::optional<std::string> changed = ApplyRtfToolbarCommand(text, selection, command, value);
    if (!changed || *changed == text || !fits(changed, "this change")) return;
    takeChange(*changed);
    selectShown(selection);
  }

  void editTabs() {
    if (!changes()) return;
    Update();
    std::string text = body();
    RtfParagraphFormat now = ParagraphFormatAt(text, shownSelection(text).start);
    STRING<60> stops;
    std::string shown;
    for (int tab : now.tabs) shown += (shown.empty() ? "" : ", ") + inchesText(tab);
    stops = shown;
    Bindings names;
    names.bindVariable("TABSTOPS", stops);
    Window dialog("zunar$zunarcma", "TABSTOPS$WINDOW");
    std::optional<std::vector<int>> chosen;
    runDialog(dialog, names, [&](int field) {
      if (field != dialog.number("?OK")) return field == dialog.number("?CANCEL");
      chosen = tabStopsOf(CLIP(stops.view()));
      if (chosen) return true;
      MESSAGE("Tab stops are inches from the left margin, up to 8.5, one after the other:|1, 2.5, 4", "Tab Stops",
              Icon::Exclamation);
      dialog.select(dialog.number("?TABSTOPS"));
      return false;
    });
    if (!chosen) return;
    RtfToolbarValue value;
    value.tabs = *chosen;
    applyValue(RtfToolbarCommand::Tabs, value);
  }

  void editIndents() {
    if (!changes()) return;
    Update();
    std::string text = body();
    RtfParagraphFormat now = ParagraphFormatAt(text, shownSelection(text).start);
    DECIMAL<5, 2> left, right, first;
    left = Decimal::fromDouble(now.leftIndent / TwipsPerInch, 2);
    right = Decimal::fromDouble(now.rightIndent / TwipsPerInch, 2);
    first = Decimal::fromDouble(now.firstIndent / TwipsPerInch, 2);
    Bindings names;
    names.bindVariable("LEFTINDENT", left);
    names.bindVariable("RIGHTINDENT", right);
    names.bindVariable("FIRSTINDENT", first);
    Window dialog("zunar$zunarcma", "INDENTS$WINDOW");
    bool taken = false;
    runDialog(dialog, names, [&](int field) {
      taken = field == dialog.number("?OK");
      return taken || field == dialog.number("?CANCEL");
    });
    if (!taken) return;
    auto twips = [](const DECIMAL<5, 2>& inches) {
      return static_cast<int>(std::lround(Decimal(inches).toDouble() * TwipsPerInch));
    };
    RtfToolbarValue value;
    value.leftIndent = twips(left);
    value.rightIndent = twips(right);
    value.firstIndent = twips(first);
    applyValue(RtfToolbarCommand::Indents, value);
  }

  // Runs a small window of the toolbar until `pressed` (given each button
  // pressed) answers that it is done, or the window is closed.
  void runDialog(Window& dialog, Bindings& names, const std::function<bool(int field)>& pressed) {
    dialog.open(&names);
    while (dialog.accept()) {
      if (dialog.event() != Event::Accepted) continue;
      if (pressed(dialog.field())) dialog.post(Event::CloseWindow);
    }
    dialog.close();
  }

  // ---- the file and print commands ----
  void startOver() {
    if (!changes()) return;
    Update();
    if (!ShownRtfText(body()).empty() &&
        MESSAGE("Start the letter over?|Its text is cleared; Undo brings it back.", "New Letter", Icon::Question,
                std::string_view("&Yes|&No"), 2) != 1) {
      return;
    }
    takeChange("");
    selectShown({0, 0});
  }

  void openFile() {
    if (!changes()) return;
    Update();
    FileDialogRequest request;
    request.title = "Open a Letter";
    request.mask = "Letters|*.rtf|Text Files|*.txt|All Files|*.*";
    std::vector<std::string> files = FILEDIALOG(request);
    if (files.empty() || files.front().empty()) return;
    std::ifstream in(LocalFileName(files.front()), std::ios::binary);
    if (!in) {
      MESSAGE("The file " + files.front() + " cannot be read.", "Open a Letter", Icon::Exclamation);
      return;
    }
    std::string read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A letter is RTF as it stands; other text is read as UTF-8 text.
    std::string text = read.rfind("{\\rtf", 0) == 0 ? read : WriteRtf(PlainTextDocument(fromUtf8(read), letterFormat()));
    if (!fits(text, "the text of " + files.front())) return;
    takeChange(text);
    selectShown({0, 0});
  }

  bool fits(const std::string& text, const std::string& what) {
    if (text.size() <= BodyLength) return true;
    MESSAGE("The letter has no room for " + what + ".", "Letter Full", Icon::Exclamation);
    return false;
  }

  static RtfCharFormat letterFormat() {
    RtfCharFormat format;
    format.face = "Calibri";
    format.points = 11;
    return format;
  }

  void saveFile() {
    Update();
    FileDialogRequest request;
    request.title = "Save the Letter As";
    request.fileName = CLIP(CML.Title.view()).empty() ? std::string("Letter.rtf") : CLIP(CML.Title.view()) + ".rtf";
    request.mask = "Letters|*.rtf|All Files|*.*";
    request.save = true;
    std::vector<std::string> files = FILEDIALOG(request);
    if (files.empty() || files.front().empty()) return;
    std::string file = LocalFileName(files.front());
    std::string text = body();
    std::string renaming;
    bool written = WriteWhole(file, [&](const std::filesystem::path& temporary) {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out << text;
      out.close();
      return static_cast<bool>(out);
    }, renaming);
    if (!written) {
      TellWriteFailure("The letter could not be written to|" + file, "Save the Letter As");
      return;
    }
    TellFileWritten(file);
  }

  void printLetter() {
    Update();
    PrintLetterAsItStands(CML);
  }

  // ---- find and replace ----
  void find(bool replacing) {
    Update();
    STRING<60> what, with;
    what = findText_;
    with = replaceText_;
    Bindings names;
    names.bindVariable("FINDTEXT", what);
    names.bindVariable("REPLACETEXT", with);
    Window dialog("zunar$zunarcma", "FINDTEXT$WINDOW");
    dialog.title = replacing ? "Find and Replace" : "Find";
    for (const char* use : {"?REPLACETEXT:PROMPT", "?REPLACETEXT", "?REPLACEALL"}) dialog[use].hidden = !replacing;
    if (!changes()) dialog["?REPLACEALL"].disabled = true;
    runDialog(dialog, names, [&](int field) {
      findText_ = CLIP(what.view());
      replaceText_ = CLIP(with.view());
      if (field == dialog.number("?FINDNEXT")) findNext();
      else if (field == dialog.number("?REPLACEALL")) replaceAll();
      return field == dialog.number("?CLOSE");
    });
  }

  void findNext() {
    if (findText_.empty()) return;
    std::string text = body();
    std::optional<RtfSelection> found = FindInRtf(text, findText_, shownSelection(text).end);
    if (!found) {
      MESSAGE("\"" + findText_ + "\" is not in the letter.", "Find", Icon::Asterisk);
      return;
    }
    selectShown(*found);
  }

  void replaceAll() {
    if (findText_.empty() || !changes()) return;
    std::optional<RtfReplacement> replaced = ReplaceAllInRtf(body(), findText_, replaceText_, BodyLength);
    if (!replaced) {
      MESSAGE("The letter has no room for the replacements.", "Letter Full", Icon::Exclamation);
      return;
    }
    if (replaced->count == 0) {
      MESSAGE("\"" + findText_ + "\" is not in the letter.", "Find and Replace", Icon::Asterisk);
      return;
    }
    takeChange(replaced->rtf);
    MESSAGE(std::to_string(replaced->count) + (replaced->count == 1 ? " place was" : " places were") + " replaced.",
            "Find and Replace", Icon::Asterisk);
  }

  // ---- the clipboard and the history ----
  void copy() {
    Update();
    std::string text = body();
    RtfSelection selection = shownSelection(text);
    if (selection.end > selection.start) SETCLIPBOARD(SelectedRtfText(text, selection));
  }

  void cut() {
    if (!changes()) return;
    Update();
    std::string text = body();
    RtfSelection selection = shownSelection(text);
    if (selection.end <= selection.start) return;
    SETCLIPBOARD(SelectedRtfText(text, selection));
    std::optional<std::string> changed = ReplaceRtfSelection(text, selection, "", BodyLength);
    if (!changed) return;
    takeChange(*changed);
    selectShown({selection.start, selection.start});
  }

  void paste() {
    if (!changes()) return;
    Update();
    std::string pasted = CLIPBOARD();
    if (pasted.empty()) return;
    std::string text = body();
    RtfSelection selection = shownSelection(text);
    std::optional<std::string> changed = ReplaceRtfSelection(text, selection, pasted, BodyLength);
    if (!fits(changed, "the text on the clipboard")) return;
    takeChange(*changed);
    // The cursor after what was pasted: its line ends count one each.
    std::size_t length = 0;
    for (std::size_t i = 0; i < pasted.size(); ++i) {
      if (pasted[i] == '\r' && i + 1 < pasted.size() && pasted[i + 1] == '\n') continue;
      ++length;
    }
    selectShown({selection.start + length, selection.start + length});
  }

  void undo() { step(done_, undone_); }
  void redo() { step(undone_, done_); }

  // Back or forth one change: the text left goes to the other list.
  void step(std::vector<std::string>& from, std::vector<std::string>& to) {
    if (!changes()) return;
    noteTyping();
    if (from.empty()) return;
    to.push_back(body());
    CML.TEXT = from.back();
    from.pop_back();
    lastText_ = body();
    Reset(true);
    selectShown({0, 0});
  }

  void editMargins() {
    Update();
    SetMargins();
    Reset(true);
  }

  std::string lastText_;
  std::vector<std::string> done_, undone_;
  std::string findText_, replaceText_;
};

}  // namespace UpdateCMLetterInternal

void UpdateCMLetter() {
  using namespace UpdateCMLetterInternal;
  Window QuickWindow("zunar$zunarcma", "P119$QUICKWINDOW");
  ThisWindow manager(QuickWindow);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateCMLetter);

}  // namespace kv
