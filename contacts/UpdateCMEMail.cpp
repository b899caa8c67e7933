// UpdateCMEMail: the form of one e-mail template, a message template form
// whose text is plain or HTML ("HTML Text" sets the type "H" or "E" on OK;
// the text itself is never changed). A merge field goes in as "{Caption}"
// and is left on the clipboard. The preview is the user's own file, gone
// when the form closes.
#include <string>

#include "contacts/ContactMailSettings.h"
#include "contacts/MessageTemplateForm.h"
#include "platform/dictionary/CMLETTER.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateCMEMailInternal {

const MessageTemplateForm::Texts texts{"UpdateCMEMail",
                                       "Adding an Email Message",
                                       "Changing an Email Message",
                                       "~CM_Messages_Email",
                                       "The message has no room for another merge field.",
                                       "Message Full"};

class ThisWindow : public MessageTemplateForm {
public:
  explicit ThisWindow(Window& window) : MessageTemplateForm(window, texts) {
    EditPopup = true;
    CopiesMergeField = true;
    Names.bindVariable("TYPEHTML", TypeHtml);
  }

private:
  void primeOwnFields() override { CML.Type = "E"; }

  void takeOwnValues() override { TypeHtml = CLIP(CML.Type.view()) == "H" ? 1 : 0; }

  void showOwnControls() override { showPreviewButton(); }

  void takeOwnAccepted(int field) override {
    if (field == control("?TYPEHTML")) showPreviewButton();
    else if (field == control("?PREVIEW")) preview();
  }

  bool completeOwnFields() override {
    CML.Type = TypeHtml == 1 ? "H" : "E";
    return true;
  }

  void killOwn() override { RemoveMessagePreview(); }

  std::string mergeToken(std::string_view caption) const override { return "{" + std::string(caption) + "}"; }

  void showPreviewButton() {
    Update();
    QuickWindow["?PREVIEW"].hidden = TypeHtml != 1;
    DISPLAY();
  }

  void preview() {
    Update();
    ShowMessagePreview(window, CLIP(CML.TEXT.view()), "Preview");
  }

  BYTE TypeHtml = 0;
};

}  // namespace UpdateCMEMailInternal

void UpdateCMEMail() {
  using namespace UpdateCMEMailInternal;
  Window QuickWindow("zunar$zunarcma", "UpdateCMEMail$QUICKWINDOW");
  ThisWindow manager(QuickWindow);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateCMEMail);

}  // namespace kv
