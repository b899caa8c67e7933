// AvalaraInterface: "Communicating with Avalara", the client of the
// sales-tax service. Its one parameter, the action, comes in REPORTFILTER:
// the invoice form asks "ARInvB" (the tax of the unposted invoice), the
// batch list "CommitARInv" after a posting and "VoidARInvB" when it deletes
// an invoice that carries the service's tax document, the voiding window
// "VoidARInv"; the other words are "ARInv", "CommitARInvB", "UncommitARInvB",
// "UncommitARInv", "UnvoidARInvB" and "UnvoidARInv".
//
// The window shows the request (the service's address, the header lines
// that carry the account's credentials, masked, and the body) and what the
// service returned. The exchanges with the service that the actions make
// are not in this library yet: an action gives the notice of a procedure
// that is not there and changes nothing, as before this window existed.
// Without an action the window opens with its fields empty.
#include <algorithm>
#include <array>
#include <string>

#include "frame/FrameWindowManager.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace AvalaraInterfaceInternal {

constexpr std::array<std::string_view, 10> actions{"ARInvB",         "ARInv",         "CommitARInvB", "CommitARInv",
                                                    "UncommitARInvB", "UncommitARInv", "VoidARInvB",   "VoidARInv",
                                                    "UnvoidARInvB",   "UnvoidARInv"};

bool knownAction(const std::string& action) {
  return std::any_of(actions.begin(), actions.end(),
                     [&](std::string_view word) { return UPPER(word) == UPPER(action); });
}

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("AvalaraInterface"), Client(window) {
    Names.bindVariable("LOC:PostURL", LOC.PostURL);
    Names.bindVariable("LOC:POSTDATA", LOC.POSTDATA);
    Names.bindVariable("LOC:HEADERDATA", LOC.HEADERDATA);
    Names.bindVariable("LOC:RETURNEDDATA", LOC.RETURNEDDATA);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    for (RELATIONMANAGER* file : files()) file->Open();
    filesOpened_ = true;
    OpenFrameWindow(Client, &Names);
    AddItem(window->number("?CLOSE"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("AvalaraInterface");
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    if (ACCEPTED() == window->number("?POST")) {
      MESSAGE("Posting to the sales-tax service is not available in this version of the library.",
              "Communicating with Avalara", Icon::Asterisk);
      return Level::Benign;
    }
    return FrameWindowManager::TAKEACCEPTED();
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (filesOpened_) {
      for (RELATIONMANAGER* file : files()) file->Close();
    }
    filesOpened_ = false;
    return level;
  }

private:
  static std::array<RELATIONMANAGER*, 4> files() {
    return {&RELATE::ARCUST, &RELATE::ARDETB, &RELATE::ARINV, &RELATE::ARINVB};
  }

  Window& Client;
  Bindings Names;
  struct {
    STRING<200> PostURL;
    STRING<65535> POSTDATA;
    STRING<500> HEADERDATA;
    STRING<65535> RETURNEDDATA;
  } LOC;
  bool filesOpened_ = false;
};

}  // namespace AvalaraInterfaceInternal

void AvalaraInterface() {
  using namespace AvalaraInterfaceInternal;
  std::string action = CLIP(REPORTFILTER.view());
  GLOBALRESPONSE = RequestCancelled;
  if (knownAction(action)) {
    MESSAGE(MissingProcedureText("AvalaraInterface"), "", Icon::Exclamation);
    return;
  }
  Window Client("zunar$zunarinv", "AVALARAINTERFACE$QUICKWINDOW");
  ThisWindow manager(Client);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(AvalaraInterface);

}  // namespace kv
