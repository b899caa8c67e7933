// BrowseCMLetter: "Messages", the letter and e-mail templates by title,
// paged by key. Called with GLOBALREQUEST 4 it is a pick list of the
// templates the caller asks for (SType "L": the letters written for the
// recipients' source MOD:SourceFile; "E": every e-mail template); Select
// answers 1 with the chosen template in the CMLETTER buffer. Otherwise it
// lists every template and maintains them through the letter form
// (UpdateCMLetter) or the e-mail form (UpdateCMEMail), by the template's
// type.
#include <string>
#include <vector>

#include "contacts/ContactPickList.h"
#include "contacts/GroupSources.h"
#include "contacts/LoadFieldLists.h"
#include "contacts/SelectMessageType.h"
#include "frame/ReadOnlyRefusal.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/CMGROUP.h"
#include "platform/dictionary/CMLETTER.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/expression/Bindings.h"
#include "platform/expression/Expression.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/LOCATORCLASS.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace BrowseCMLetterInternal {

constexpr int TemplateForm = 1;

struct BrowseRow {
  LONG Icon = 0;  // 1 HTML e-mail, 2 letter, 3 plain e-mail
  STRING<50> Title;
  STRING<10> SourceFile;
  LONG LetterID = 0;
  std::vector<FieldRef> kvFields() {
    return {fieldRef(Icon), fieldRef(Title), fieldRef(SourceFile), fieldRef(LetterID)};
  }
};

LONG iconOf(std::string_view type) {
  std::string clipped = CLIP(type);
  if (clipped == "E") return 3;
  if (clipped == "H") return 1;
  return 2;
}

// Which templates a caller asks for; the source word stands quoted, so that
// it stays a value whatever it holds.
std::string templateFilter(std::string_view kind, std::string_view sourceWord) {
  std::string clipped = CLIP(kind);
  if (clipped == "L") return "CML:Type='L' AND CML:SourceFile=" + QuoteLiteral(CLIP(sourceWord));
  if (clipped == "E") return "CML:Type='E' OR CML:Type='H'";
  return "";
}

// The field lists follow the source of the group in the CMGROUP buffer; a
// buffer without a group leaves them as they are.
void loadFieldListsForGroupSource() {
  if (FindGroupSource(CMG.SOURCEFILE.view())) ContactModule::FieldListFile = CMG.SOURCEFILE.view();
  if (FieldListsNeedLoading()) LoadFieldLists();
}

class IconBrowse : public BROWSECLASS {
public:
  void SETQUEUERECORD() override {
    BROWSECLASS::SETQUEUERECORD();
    if (rows_) rows_->Icon = iconOf(CML.Type.view());
  }
  ::kv::Queue<BrowseRow>* rows_ = nullptr;
};

class ThisWindow : public ContactPickList<BrowseRow> {
public:
  explicit ThisWindow(Window& window)
      : ContactPickList("BrowseCMLetter", window, CMLETTER, PickListControls{3, 4, 9}, &Rows) {
    Names.bindVariable("LOOKUPSTRING", LookupString);
    Names.bindVariable("LOC:RECORDCOUNTDISPLAY", RecordCount);
    WindowNames = &Names;
    Rows.rows_ = &Queue;
  }

  int Run(int number, int request) override {
    if (number != TemplateForm || Request == ViewRecord) return RequestCancelled;
    GLOBALREQUEST = static_cast<BYTE>(request);
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure(SelectedMessageType == "L" ? "UpdateCMLetter" : "UpdateCMEMail");
    return GLOBALRESPONSE;
  }

  using ContactPickList::Run;

  int TAKEACCEPTED() override {
    if (int level = ContactPickList::TAKEACCEPTED()) return level;
    int field = ACCEPTED();
    if (field == control("?LOOKUPSTRING")) Browse.Locate(CLIP(LookupString.view()));
    else if (field == control("?INSERT")) addTemplate();
    else if (field == control("?CHANGE")) changeTemplate(ChangeRecord);
    else if (field == control("?DELETE")) deleteTemplate();
    else if (field == control("?HELP")) PRESSKEY(KeyCode::F1);
    return Level::Benign;
  }

private:
  void ShowHighlighted() override { showText(); }

  bool OpenFiles() override {
    if (!ContactPickList::OpenFiles()) return false;
    usersDefOpened_ = ACCESS::USERDEF.Open() == Level::Benign;
    return true;
  }

  void CloseFiles() override {
    if (usersDefOpened_) ACCESS::USERDEF.Close();
    ContactPickList::CloseFiles();
  }

  void SetUpList() override {
    if (Request != SelectRecord) SType = "";
    Browse.AddSortOrder(CMLETTERRecord::KEYTITLE);
    Locator.Init(fieldRef(CML.Title));
    Browse.AddLocator(Locator);
    Browse.AddField(fieldRef(CML.Title), fieldRef(Queue.Title));
    Browse.AddField(fieldRef(CML.SourceFile), fieldRef(Queue.SourceFile));
    Browse.AddField(fieldRef(CML.LETTERID), fieldRef(Queue.LetterID));
    Browse.SetFilter(templateFilter(SType.view(), ContactModule::SourceFile.view()));
    loadFieldListsForGroupSource();
  }

  void WindowOpened() override {
    ContactPickList::WindowOpened();
    (*window)[control("?LOC:RECORDCOUNTDISPLAY")].hidden = GLO.RECORDCOUNTS != 1;
    bool maintains = Request != ViewRecord;
    for (const char* button : {"?INSERT", "?CHANGE", "?DELETE"}) (*window)[control(button)].hidden = !maintains;
    (*window)[control("?CML:TEXT")].readOnly = true;
  }

  // The highlighted template's text, and the count of the templates listed.
  void showText() {
    if (Queue.Records() == 0 || !Browse.UpdateViewRecord()) CML.TEXT = "";
    if (GLO.RECORDCOUNTS == 1) RecordCount = RecordCountText(countListed());
    window->display();
  }

  long countListed() {
    std::string filter = templateFilter(SType.view(), ContactModule::SourceFile.view());
    Bindings names;
    names.bindFields("CML", CMLETTER.namedFields());
    CMLETTERRecord kept = CML;
    long count = 0;
    SET(CMLETTERRecord::KEYTITLE);
    for (NEXT(CMLETTER); ERRORCODE() == 0; NEXT(CMLETTER)) {
      if (filter.empty() || EVALUATE(filter, names) == "1") ++count;
    }
    CML = kept;
    return count;
  }

  void addTemplate() {
    if (ReadOnlyRefusal(ORREADONLY, ModuleText::ContactManager)) return;
    if (!CLIP(SType.view()).empty()) {
      SelectedMessageType = CLIP(SType.view());
    } else {
      SelectedMessageType = "";
      CallProcedure("SelectMessageType");
      if (SelectedMessageType.empty()) return;
    }
    Run(TemplateForm, InsertRecord);
    Browse.FETCH();
    showText();
  }

  void changeTemplate(int request) {
    if (!Browse.UpdateViewRecord()) return;
    SelectedMessageType = CLIP(CML.Type.view()) == "L" ? "L" : "E";
    Run(TemplateForm, request);
    Browse.FETCH();
    showText();
  }

  void deleteTemplate() {
    if (ReadOnlyRefusal(ORREADONLY, ModuleText::ContactManager)) return;
    changeTemplate(DeleteRecord);
  }

  IconBrowse Rows;
  Bindings Names;
  STRING<20> LookupString;
  STRING<20> RecordCount;
  IncrementalLocatorClass Locator;
  bool usersDefOpened_ = false;
};

}  // namespace BrowseCMLetterInternal

void BrowseCMLetter() {
  using namespace BrowseCMLetterInternal;
  RunPickList<ThisWindow>("zunar$zunarcma", "P190$QUICKWINDOW");
}

KV_EXPORTED_PROCEDURE(BrowseCMLetter);

}  // namespace kv
