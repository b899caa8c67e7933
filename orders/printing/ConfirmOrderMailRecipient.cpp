// ConfirmOrderMailRecipient: "Confirm Email Recipient", the recipient a
// user-designed order-desk form mails its PDF to. The window edits the mail
// globals (MM) as its caller offered them; Send keeps them when an address
// is given, Cancel mails nothing (GLOBALRESPONSE 2).
#include "frame/FrameWindowManager.h"
#include "platform/data/Levels.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace ConfirmOrderMailRecipientInternal {

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("ConfirmOrderMailRecipient"), Form(window) {
    Names.bindVariable("MM:TONAME", MM.TONAME);
    Names.bindVariable("MM:TOADDRESS", MM.TOADDRESS);
    Names.bindVariable("MM:SUBJECT", MM.SUBJECT);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    OpenFrameWindow(Form, &Names);
    AddItem(window->number("?CANCEL"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    SELECT(window->number("?MM:TOADDRESS"));
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    if (ACCEPTED() == window->number("?OK")) send();
    return Level::Benign;
  }

private:
  void send() {
    Update();
    if (TRIM(MM.TOADDRESS.view()).empty()) {
      MESSAGE("Please enter the email address to send the report to.", "Confirm Email Recipient",
              Icon::Exclamation);
      SELECT(window->number("?MM:TOADDRESS"));
      return;
    }
    SETRESPONSE(RequestCompleted);
  }

  Window& Form;
  Bindings Names;
};

}  // namespace ConfirmOrderMailRecipientInternal

void ConfirmOrderMailRecipient() {
  Window form("zunar$zunarso", "CONFIRMORDERMAIL$WINDOW");
  ConfirmOrderMailRecipientInternal::ThisWindow manager(form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(ConfirmOrderMailRecipient);

}  // namespace kv
