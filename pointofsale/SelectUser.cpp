// SelectUser: "Select a User", the pick list of the users in user-ID order.
// With GLOBALREQUEST 4 Select or a double click ends with GLOBALRESPONSE 1
// and the user in the USERFILE buffer, Cancel with 2. Typing on the list
// adds up to a user ID ("AD") shown in the locator entry, and the list goes
// to the first user at or after it; the entry itself passes the focus on to
// the list. The user ID typed for a completed choice is remembered for the
// locator entry (easy auto-entry, section "SelectUser"), which offers the
// IDs remembered. Delete does nothing here. The list reads a page of users
// at a time by key (a pick list), and Send To, offered only while the list
// holds users, hands them to the send-to window, which reads them a page at
// a time in the order shown; the list keeps paging.
#include "frame/PickListWindow.h"
#include "frame/SendToList.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/LOCATORCLASS.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace SelectUserInternal {

// Controls of the window "SelectUser$WINDOW".
constexpr int LocatorEntry = 1;
constexpr int List = 2;
constexpr int SelectButton = 3;
constexpr int CancelButton = 5;
constexpr int SendToButton = 6;
constexpr const char* LocatorUse = "?USERLOCATOR";

struct UserRow {
  STRING<3> USERID;
  STRING<44> FULLNAME;

  std::vector<FieldRef> kvFields() { return {fieldRef(USERID), fieldRef(FULLNAME)}; }
};

class ThisWindow : public PickList<UserRow> {
public:
  explicit ThisWindow(Window& window)
      : PickList("SelectUser", window, USERFILE, {List, SelectButton, CancelButton}), QuickWindow(window) {
    Names.bindVariable("USERLOCATOR", LocatorText);
    WindowNames = &Names;
  }

  int TAKEACCEPTED() override {
    if (int level = PickList::TAKEACCEPTED()) return level;
    if (ACCEPTED() == SendToButton) sendTo();
    return Level::Benign;
  }

  int TAKESELECTED() override {
    if (SELECTED() == LocatorEntry) SELECT(List);
    return PickList::TAKESELECTED();
  }

  int TAKEEVENT() override {
    const int level = PickList::TAKEEVENT();
    QuickWindow[SendToButton].disabled = Browse.Records() == 0;
    showTypedUserID();
    return level;
  }

private:
  void SetUpList() override {
    Browse.AddSortOrder(USERFILERecord::KEYUSERID);
    Locator.Init(fieldRef(USR.USERID), LocatorEntry);
    Browse.AddLocator(Locator);
    Browse.AddField(fieldRef(USR.USERID), fieldRef(Queue.USERID));
    Browse.AddField(fieldRef(USR.FULLNAME), fieldRef(Queue.FULLNAME));
  }

  void WindowOpened() override {
    QuickWindow[SendToButton].disabled = Browse.Records() == 0;
    RememberEntries({LocatorUse});
  }

  int Kill() override {
    if (Response == RequestCompleted) AutoEntry.REMEMBER(LocatorUse, CLIP(LocatorText.view()));
    return PickList::Kill();
  }

  // The letters typed on the list, shown in the locator entry.
  void showTypedUserID() {
    if (CLIP(LocatorText.view()) == Locator.Typed) return;
    LocatorText = Locator.Typed;
    DISPLAY(LocatorEntry);
  }

  // The send-to window reads every user, a page at a time in the order
  // shown, and puts the list's own page back; sorted by the name, which no
  // key orders, the list holds every row and the window takes them as they
  // stand.
  void sendTo() {
    SendListContents({CLIP(QuickWindow.title), CLIP(ApplicationDataFolder()) + "\\Blenmar\\User List", false,
                      "?BROWSE:1"},
                     "SelectUser");
  }

  Window& QuickWindow;
  IncrementalLocatorClass Locator;
  STRING<20> LocatorText;
  Bindings Names;
};

}  // namespace SelectUserInternal

void SelectUser() {
  using namespace SelectUserInternal;
  RunPickList<ThisWindow>("zunar$zunarpos", "SelectUser$WINDOW");
}

KV_EXPORTED_PROCEDURE(SelectUser);

}  // namespace kv
