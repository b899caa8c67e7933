// UpdateCMLetter: the form of one letter template, a message template form
// whose body is RTF. A merge field goes in as "\{Caption\}", the braces
// escaped as the rich-text control keeps them. Saving turns line breaks into
// paragraphs, and refuses margins that would leave less than an inch for
// the text. The toolbar sets bold, italic, underline and the font size on
// the body's selection and aligns the paragraphs it touches; the body counts
// its selection in the stored RTF, the commands in the characters shown.
#include <optional>
#include <string>

#include "contacts/MessageTemplateForm.h"
#include "contacts/PrintFormLetter.h"
#include "contacts/SetMargins.h"
#include "platform/dictionary/CMLETTER.h"
#include "platform/reportengine/RtfToolbar.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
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

struct ToolbarButton {
  const char* use;
  RtfToolbarCommand command;
};
constexpr ToolbarButton ToolbarButtons[] = {
    {"?RTFTOOLBOLD", RtfToolbarCommand::Bold},
    {"?RTFTOOLITALIC", RtfToolbarCommand::Italic},
    {"?RTFTOOLUNDERLINE", RtfToolbarCommand::Underline},
    {"?RTFTOOLFONTSIZE", RtfToolbarCommand::FontSize},
    {"?RTFTOOLALIGNMENTLEFT", RtfToolbarCommand::AlignLeft},
    {"?RTFTOOLALIGNMENTCENTER", RtfToolbarCommand::AlignCenter},
    {"?RTFTOOLALIGNMENTRIGHT", RtfToolbarCommand::AlignRight},
    {"?RTFTOOLALIGNMENTJUST", RtfToolbarCommand::AlignJustify},
};

class ThisWindow : public MessageTemplateForm {
public:
  explicit ThisWindow(Window& window) : MessageTemplateForm(window, texts) {}

private:
  void primeOwnFields() override {
    for (DECIMAL<5, 2>* margin : {&CML.TOPMARGIN, &CML.LEFTMARGIN, &CML.RIGHTMARGIN, &CML.BOTTOMMARGIN}) *margin = 1;
    CML.Type = "L";
  }

  void takeOwnAccepted(int field) override {
    if (field == control("?MARGINS")) editMargins();
    else if (std::optional<RtfToolbarCommand> command = toolbarCommand(field)) applyToolbar(*command);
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

  std::optional<RtfToolbarCommand> toolbarCommand(int field) const {
    for (const ToolbarButton& button : ToolbarButtons) {
      if (field != 0 && field == control(button.use)) return button.command;
    }
    return std::nullopt;
  }

  // The body's selection (1-based stored characters, the last included)
  // in shown characters; the cursor alone when nothing is selected.
  RtfSelection shownSelection(const std::string& text) const {
    const Control& body = QuickWindow["?CML:TEXT"];
    std::size_t start = body.selStart > 0 ? static_cast<std::size_t>(body.selStart - 1) : text.size();
    std::size_t end = body.selEnd >= body.selStart && body.selStart > 0 ? static_cast<std::size_t>(body.selEnd) : start;
    return {ShownRtfPosition(text, start), ShownRtfPosition(text, end)};
  }

  void applyToolbar(RtfToolbarCommand command) {
    if (Request == ViewRecord || Request == DeleteRecord) return;
    Update();
    double points = 0;
    if (command == RtfToolbarCommand::FontSize) {
      const Control& sizes = QuickWindow["?RTFTOOLFONTSIZE"];
      if (sizes.selected < 1 || static_cast<std::size_t>(sizes.selected) > sizes.choices.size()) return;
      points = std::stod(sizes.choices[sizes.selected - 1]);
    }
    std::string text = CLIP(CML.TEXT.view());
    std::optional<std::string> changed = ApplyRtfToolbarCommand(text, shownSelection(text), command, points);
    if (!changed) return;
    if (changed->size() > BodyLength) {
      MESSAGE("The letter has no room for this change.", "Letter Full", Icon::Exclamation);
      return;
    }
    CML.TEXT = *changed;
    SELECT(control("?CML:TEXT"));
    Reset(true);
  }

  void editMargins() {
    Update();
    SetMargins();
    Reset(true);
  }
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
