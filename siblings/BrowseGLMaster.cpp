// BrowseGLMaster: the pick list of the general-ledger accounts (GLMASTER)
// that the customer form, the invoice and receipt forms and the report
// limits offer when a typed account is not on file or the look-up button is
// pressed.
//
// The caller may narrow the list through REPORTFILTER: "Receivable
// Accounts", "Income Accounts" or "Checking Accounts" show the accounts of
// that kind only; any other text shows every account. The list takes the
// text and empties it, so that it does not narrow the next look-up too.
//
// With GLOBALREQUEST 4 the list selects: it opens on the account in the
// GLMASTER buffer (the value the caller's field holds), Select ends with
// GLOBALRESPONSE 1 and the chosen account in the GLMASTER buffer, Close with
// 2. Called with any other request the Select button is hidden and Close
// answers 1. Typing an account number into "Locate" highlights the first
// account at or after it.
#include <string>

#include "frame/PickListWindow.h"
#include "platform/dictionary/GLMASTER.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace BrowseGLMasterInternal {

// Controls of the window "P1$QUICKWINDOW".
constexpr int LocatorEntry = 2;
constexpr PickListControls AccountListControls{.list = 3, .select = 4, .close = 5};

struct BrowseRow {
  STRING<12> ACCOUNT;
  STRING<50> DESCRIPTION;
  STRING<1> DESIGNATION;

  std::vector<FieldRef> kvFields() { return {fieldRef(ACCOUNT), fieldRef(DESCRIPTION), fieldRef(DESIGNATION)}; }
};

// The kinds of account a caller may ask for, by the designation the ledger
// gives them.
struct AccountKind {
  const char* request;
  const char* designation;
};
constexpr AccountKind accountKinds[] = {
    {"Receivable Accounts", "R"},
    {"Income Accounts", "I"},
    {"Checking Accounts", "C"},
};

// The designation asked for by the request text; "" for every account.
std::string DesignationAsked(std::string_view request) {
  for (const AccountKind& kind : accountKinds) {
    if (CLIP(request) == kind.request) return kind.designation;
  }
  return {};
}

class ThisWindow : public PickList<BrowseRow> {
public:
  explicit ThisWindow(Window& window) : PickList("BrowseGLMaster", window, GLMASTER, AccountListControls) {
    Names.bindVariable("LOC:LOCATEACCOUNT", LocateAccount);
    WindowNames = &Names;
  }

private:
  void SetUpList() override {
    Designation = DesignationAsked(REPORTFILTER.view());
    REPORTFILTER = "";
    LocateAccount = GLM.Account;
    Browse.AddSortOrder(GLMASTERRecord::KEYACCOUNT);
    Locator.Init(fieldRef(GLM.Account), LocatorEntry);
    Browse.AddLocator(Locator);
    if (!CLIP(Designation.view()).empty()) Browse.AddRange("GLM:DesignationCode", fieldRef(Designation));
    Browse.AddField(fieldRef(GLM.Account), fieldRef(Queue.ACCOUNT));
    Browse.AddField(fieldRef(GLM.Description), fieldRef(Queue.DESCRIPTION));
    Browse.AddField(fieldRef(GLM.DesignationCode), fieldRef(Queue.DESIGNATION));
  }

  // A pick list opens on the account the caller's field holds.
  void WindowOpened() override {
    if (!LocateAccount.empty()) POST(Event::Accepted, LocatorEntry);
  }

  Bindings Names;
  STRING<12> LocateAccount;
  STRING<1> Designation;
  EntryLocatorClass Locator;
};

}  // namespace BrowseGLMasterInternal

void BrowseGLMaster() {
  using namespace BrowseGLMasterInternal;
  RunPickList<ThisWindow>("zungl$zungl", "P1$QUICKWINDOW");
}

KV_INTERNAL_PROCEDURE(BrowseGLMaster);

}  // namespace kv
