// ImportContacts: "Import Contacts & Activities". The chosen exchange file is
// read whole into memory, so that two users importing at once never share a
// work file, and every line is listed; Import adds, in one transaction, the
// contacts whose company is not on file and the activities not on file for
// the same date and time. The activities of a contact that could not be
// added are skipped and counted, and every failed write is told.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "contacts/ContactExchange.h"
#include "frame/FrameWindowManager.h"
#include "platform/data/FileManager.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/CMACT.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Requests.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace ImportContactsInternal {

constexpr const char* caption = "Import Contacts & Activities";

struct LineRow {
  STRING<1> Kind;
  STRING<50> Company;
  STRING<40> Contact;
  LONG Date = 0;
  LONG Time = 0;
  STRING<3> User;
  STRING<30> Type;
  STRING<30> Heading;
  std::vector<FieldRef> kvFields() {
    return {fieldRef(Kind), fieldRef(Company), fieldRef(Contact), fieldRef(Date),
            fieldRef(Time), fieldRef(User),    fieldRef(Type),    fieldRef(Heading)};
  }
};

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("ImportContacts"), Form(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    RELATE::CMACT.SETOPENRELATED();
    activitiesOpened_ = RELATE::CMACT.Open() == Level::Benign;
    contactsOpened_ = ACCESS::CMMASTER.Open() == Level::Benign;
    RemembersPosition = true;
    Names.bindVariable("PERCENTCOMPLETE", PercentComplete);
    Names.bindVariable("PERCENTCOMPLETETEXT", PercentComplete);
    OpenFrameWindow(Form, &Names);
    (*window)[window->number("?LIST1")].queue = &Lines;
    AddItem(window->number("?CLOSE"), RequestCancelled);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("html/CM_Contact_Manager.htm");
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (contactsOpened_) ACCESS::CMMASTER.Close();
    if (activitiesOpened_) RELATE::CMACT.Close();
    return level;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    int field = ACCEPTED();
    if (field == window->number("?FILELOOKUP")) selectFile();
    else if (field == window->number("?IMPORT")) import();
    else if (field == window->number("?HELP")) Help.ShowTopic();
    return Level::Benign;
  }

private:
  void selectFile() {
    FileDialogRequest dialog;
    dialog.title = "Select a file to Import";
    dialog.mask = "Text Files|*.txt;*.csv|All Files|*.*";
    std::vector<std::string> chosen = FILEDIALOG(dialog);
    if (chosen.empty()) return;
    std::ifstream in(MapPath(chosen.front()), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
      MESSAGE("The file " + chosen.front() + " could not be read.", caption, Icon::Exclamation);
      return;
    }
    file_ = ReadContactExchange(text.str());
    listLines(text.str());
  }

  // Every line as the file has it; activities above the first contact are
  // listed too, though they are never imported.
  void listLines(const std::string& text) {
    Lines.Free();
    for (const std::string& record : ExchangeRecords(text)) {
      static_cast<LineRow&>(Lines) = LineRow{};
      if (IsContactLine(record)) {
        std::vector<std::string> f = ExchangeFields(record, 30);
        Lines.Kind = "C";
        Lines.Company = f[1];
        Lines.Contact = f[15];
      } else {
        std::vector<std::string> f = ExchangeFields(record, 7);
        Lines.Kind = "A";
        Lines.Date = ExchangeDate(f[1]);
        Lines.Time = static_cast<LONG>(std::atol(TRIM(f[2]).c_str()));
        Lines.User = f[3];
        Lines.Heading = f[4];
        Lines.Type = f[6];
      }
      Lines.Add();
    }
    (*window)[window->number("?LIST1")].selected = Lines.Records() > 0 ? 1 : 0;
    DISPLAY();
  }

  void import() {
    if (Lines.Records() == 0 || file_.contacts.empty()) return;
    showProgress(true);
    ImportCounts counts = ImportContactExchange(file_, [this](double percent) {
      PercentComplete = percent;
      DISPLAY(window->number("?PERCENTCOMPLETE"));
      DISPLAY(window->number("?PERCENTCOMPLETETEXT"));
    });
    showProgress(false);
    if (!counts.started) {
      TellWriteFailure("The import could not begin, so nothing was imported:|" + counts.failures.front(), caption);
      return;
    }
    for (const std::string& failure : counts.failures) TellWriteFailure(failure, caption);
    std::string text = CLIP(GNAME.view()) + " imported the following records:|     New Contacts: " +
                       std::to_string(counts.newContacts) + "|     New Activities: " + std::to_string(counts.newActivities);
    if (counts.skippedActivities > 0)
      text += "|     Activities of contacts not added: " + std::to_string(counts.skippedActivities);
    MESSAGE(text, "Process Completed", Icon::Asterisk);
    SETRESPONSE(RequestCompleted);
  }

  void showProgress(bool shown) {
    PercentComplete = 0;
    for (const char* use : {"?PERCENTCOMPLETE", "?PERCENTCOMPLETETEXT"}) (*window)[window->number(use)].hidden = !shown;
    DISPLAY();
  }

  Window& Form;
  Bindings Names;
  REAL PercentComplete = 0;
  Queue<LineRow> Lines;
  ExchangeFile file_;
  bool contactsOpened_ = false;
  bool activitiesOpened_ = false;
};

}  // namespace ImportContactsInternal

void ImportContacts() {
  using namespace ImportContactsInternal;
  Window Form("zunar$zunarcma", "P290$WINDOW");
  ThisWindow manager(Form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(ImportContacts);

}  // namespace kv
