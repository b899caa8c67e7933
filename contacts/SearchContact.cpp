// SearchContact: see SearchContact.h. The contacts are read once, in
// company-name order, when the window opens; Go filters them in memory. OK
// (F10, a double click, or the focus arriving on it) answers the
// highlighted contact; Cancel answers nothing.
#include "contacts/SearchContact.h"

#include "frame/FrameWindowManager.h"
#include "frame/NextTabStopClass.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

// One value for the process: the caller reads it on its thread right after
// the window closes.
LONG FoundContactID = 0;

namespace SearchContactInternal {

struct MatchRow {
  STRING<60> Company;
  STRING<60> Contact;
  LONG RecordID = 0;

  std::vector<FieldRef> kvFields() { return {fieldRef(Company), fieldRef(Contact), fieldRef(RecordID)}; }
};

std::vector<ContactSearchRow> readContacts() {
  std::vector<ContactSearchRow> rows;
  SET(CMMASTERRecord::KEYCOMPANY);
  for (NEXT(CMMASTER); ERRORCODE() == 0; NEXT(CMMASTER)) {
    if (CMM.RecordID == 0) continue;
    rows.push_back({CLIP(CMM.Name.view()), CLIP(CMM.Contact.view()), static_cast<LONG>(CMM.RecordID)});
  }
  if (ERRORCODE() != ErrorCode::RecordNotAvailable) MESSAGE(ERROR() + " Accessing CMMaster");
  return rows;
}

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, Queue<MatchRow>& rows)
      : FrameWindowManager("SearchContact"), SearchWindow(window), Rows(rows) {
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    Names.bindVariable("SEARCHTEXT", SearchText);
    RELATE::CMMASTER.SETOPENRELATED();
    filesOpened_ = RELATE::CMMASTER.Open() == Level::Benign;
    if (!filesOpened_) return Level::Notify;
    All = readContacts();
    OpenFrameWindow(SearchWindow, &Names);
    list = window->number("?LIST1");
    okButton = window->number("?OK");
    goButton = window->number("?SEARCH");
    textEntry = window->number("?SEARCHTEXT");
    helpButton = window->number("?HELP");
    AddItem(window->number("?CANCEL"), RequestCancelled);
    RememberEntries({"?SearchText"});
    ApplyUserFont();
    AlertFrameKeys();
    window->alert(KeyCode::F10);
    (*window)[list].alerts.insert(KeyCode::MouseLeft2);
    SetUpHelp("SearchContact");
    SetUpNavigation(Navigation, {okButton});
    show(All);
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (filesOpened_) RELATE::CMMASTER.Close();
    return level;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    int field = ACCEPTED();
    if (field == goButton || field == textEntry) go();
    else if (field == okButton) choose();
    else if (field == helpButton) PRESSKEY(KeyCode::F1);
    return Level::Benign;
  }

  int TAKESELECTED() override {
    if (FIELD() == okButton) {
      choose();
      return Level::Notify;
    }
    return FrameWindowManager::TAKESELECTED();
  }

  int TAKEWINDOWEVENT() override {
    if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::F10) {
      POST(Event::Accepted, okButton);
      return Level::Notify;
    }
    return FrameWindowManager::TAKEWINDOWEVENT();
  }

  int TAKEFIELDEVENT() override {
    if (FIELD() == list && EVENT() == Event::AlertKey && KEYCODE() == KeyCode::MouseLeft2) {
      POST(Event::Accepted, okButton);
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

private:
  void go() {
    Update();
    show(MatchingContacts(All, SearchText.view()));
    SELECT(list);
  }

  void show(const std::vector<ContactSearchRow>& matches) {
    Rows.Free();
    for (const ContactSearchRow& m : matches) {
      Rows.Company = m.company;
      Rows.Contact = m.contact;
      Rows.RecordID = m.recordId;
      Rows.Add();
    }
    Control& rows = (*window)[list];
    rows.queue = &Rows;
    rows.selected = Rows.Records() > 0 ? 1 : 0;
    rows.cellColors = [](int row, int) {
      return row % 2 == 1 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
    };
  }

  void choose() {
    int row = (*window)[list].selected;
    if (row >= 1 && row <= Rows.Records()) {
      Rows.Get(row);
      FoundContactID = Rows.RecordID;
    }
    SETRESPONSE(RequestCompleted);
  }

  Window& SearchWindow;
  Queue<MatchRow>& Rows;
  Bindings Names;
  NextTabStopClass Navigation;
  STRING<20> SearchText;
  std::vector<ContactSearchRow> All;
  bool filesOpened_ = false;
  int list = 0, okButton = 0, goButton = 0, textEntry = 0, helpButton = 0;
};

}  // namespace SearchContactInternal

std::vector<ContactSearchRow> MatchingContacts(const std::vector<ContactSearchRow>& all, std::string_view typed) {
  std::string wanted = UPPER(CLIP(typed));
  if (wanted.empty()) return all;
  std::vector<ContactSearchRow> found;
  for (const ContactSearchRow& row : all) {
    if (UPPER(row.company).find(wanted) != std::string::npos || UPPER(row.contact).find(wanted) != std::string::npos) {
      found.push_back(row);
    }
  }
  return found;
}

void SearchContact() {
  using namespace SearchContactInternal;
  Queue<MatchRow> rows;
  Window SearchWindow("zunar$zunarcma", "P260$WINDOW");
  ThisWindow manager(SearchWindow, rows);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(SearchContact);

}  // namespace kv
