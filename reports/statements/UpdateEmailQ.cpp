// UpdateEmailQ: "Change Email Address" for the current row of the statement
// e-mail queue. OK checks the address by the queue's rule and writes the
// row back; Cancel leaves the row as it was.
#include <vector>

#include "frame/FrameWindowManager.h"
#include "platform/data/Levels.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"
#include "reports/statements/StatementEmailQueue.h"
#include "reports/statements/StatementMailRun.h"
#include "reports/statements/StatementMailWindows.h"

namespace kv {

std::size_t& CurrentStatementEmailRow() {
  static std::size_t row = 0;
  return row;
}

namespace UpdateEmailQInternal {

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, StatementEmailRow& row) : FrameWindowManager("UpdateEmailQ"), Form(window), row_(row) {
    Names.bindVariable("EQCUSTNAME", CustomerName);
    Names.bindVariable("EQCONTACT", Contact);
    Names.bindVariable("EQADDRESS", Address);
    Names.bindVariable("EQOK", Tagged);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    CustomerName = row_.EQCustName;
    Contact = row_.EQContact;
    Address = row_.EQAddress;
    Tagged = row_.EQOK;
    OpenFrameWindow(Form, &Names);
    RememberEntries({"?EQADDRESS", "?EQCONTACT", "?EQCUSTNAME"});
    AddItem(window->number("?CANCEL"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("UpdateEmailQ");
    SELECT(window->number("?EQADDRESS"));
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    if (ACCEPTED() == window->number("?OK")) complete();
    return Level::Benign;
  }

private:
  // The row changes only when every check passed, so Cancel after a
  // refusal still leaves it as it was.
  void complete() {
    Update();
    StatementEmailRow changed = row_;
    changed.EQCustName = CLIP(CustomerName.view());
    changed.EQContact = CLIP(Contact.view());
    changed.EQAddress = CLIP(Address.view());
    changed.EQPROBLEM = EmailAddressState(changed.EQAddress);
    if (changed.EQPROBLEM == "Invalid") {
      refuse("Please enter a valid email address.", "Invalid Email Address");
      return;
    }
    if (Tagged == 1 && !StatementRowMayBeTagged(changed)) {
      refuse("Email cannot be sent without a valid email address.", "Cannot sent email");
      return;
    }
    SetStatementEmailTag(changed, Tagged == 1);
    row_ = changed;
    SETRESPONSE(RequestCompleted);
  }

  void refuse(const std::string& text, const std::string& caption) {
    MESSAGE(text, caption, Icon::Exclamation);
    SELECT(window->number("?EQADDRESS"));
  }

  Window& Form;
  StatementEmailRow& row_;
  Bindings Names;
  STRING<60> CustomerName;
  STRING<30> Contact;
  STRING<100> Address;
  BYTE Tagged = 0;
};

}  // namespace UpdateEmailQInternal

// Without a current row there is nothing to change: the window does not
// open.
void UpdateEmailQ() {
  using namespace UpdateEmailQInternal;
  std::size_t current = CurrentStatementEmailRow();
  if (current < 1 || current > StatementEmailQ.size()) {
    GLOBALRESPONSE = RequestCancelled;
    return;
  }
  Window Form("zunar$zunarrpt", "UPDATEEMAILQ$WINDOW");
  ThisWindow manager(Form, StatementEmailQ[current - 1]);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateEmailQ);

}  // namespace kv
