// UpdateCMLetter: the form of one letter template, a message template form
// whose body is RTF. A merge field goes in as "\{Caption\}", the braces
// escaped as the rich-text control keeps them. Saving turns line breaks into
// paragraphs, and refuses margins that would leave less than an inch for
// the text.
#include <string>

#include "contacts/MessageTemplateForm.h"
#include "contacts/PrintFormLetter.h"
#include "contacts/SetMargins.h"
#include "platform/dictionary/CMLETTER.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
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
