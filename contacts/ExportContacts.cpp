// ExportContacts: "Export Activity". The tagged contacts, each with its
// activities, written as a contact exchange file, then opened in Notepad or
// mailed as an attachment through the send window. The file is written
// beside its destination and takes its place only when whole, so a failure
// leaves an earlier file as it was and is told; "Export Process Complete"
// comes only after a file that was written whole.
#include <string>
#include <vector>

#include "contacts/ContactExchange.h"
#include "contacts/LoadFieldLists.h"
#include "frame/FrameWindowManager.h"
#include "frame/OpenFileWithProgram.h"
#include "platform/data/FileManager.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/CMACT.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Requests.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace ExportContactsInternal {

constexpr const char* caption = "Export Activity";

// Init opens the files before the window, TAKEACCEPTED passes the buttons on to chooseFile and
// save, and Kill closes what Init opened.
class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("ExportContacts"), Form(window) {
    // The window reaches Destination under this name, so the binding must be in place before
    // OpenFrameWindow is given Names.
    Names.bindVariable("LOC:DESTINATION", Destination);
  }

  int Init() override {
    // Both flags are still false on this early return, so Kill closes neither file.
    if (int level = InitFrame()) return level;
    RELATE::CMACT.SETOPENRELATED();
    activitiesOpened_ = RELATE::CMACT.Open() == Level::Benign;
    contactsOpened_ = ACCESS::CMMASTER.Open() == Level::Benign;
    // CLIP drops the padding that would otherwise stand before the file name: "C:\Data" gives
    // "C:\Data\activity.txt".
    Destination = CLIP(DATAPATH.view()) + "\\activity.txt";
    OpenFrameWindow(Form, &Names);
    RememberEntries({"?LOC:DESTINATION"});
    AddItem(window->number("?CANCEL"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    // Each file is closed only if its open succeeded, in the reverse of the opening order.
    if (contactsOpened_) ACCESS::CMMASTER.Close();
    if (activitiesOpened_) RELATE::CMACT.Close();
    return level;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    int field = ACCEPTED();
    if (field == window->number("?FILELOOKUP")) chooseFile();
    else if (field == window->number("?SAVE")) save(false);
    else if (field == window->number("?EMAIL")) save(true);
    return Level::Benign;
  }

private:
  void chooseFile() {
    FileDialogRequest dialog;
    dialog.title = "Select a Filename";
    dialog.fileName = CLIP(Destination.view());
    dialog.mask = "Text Files|*.txt|All Files|*.*";
    dialog.save = true;
    std::vector<std::string> chosen = FILEDIALOG(dialog);
    // Nothing chosen leaves the destination as it was.
    if (chosen.empty()) return;
    Destination = chosen.front();
    DISPLAY(window->number("?LOC:DESTINATION"));
  }

  void save(bool mail) {
    // Brings the text just typed into Destination, which is read next.
    Update();
    std::string destination = TRIM(Destination.view());
    if (destination.empty()) {
      SELECT(window->number("?LOC:DESTINATION"));
      return;
    }
    // The queue counts from 1, and Get loads one row into its buffer, where ID is then read. With
    // no row tagged the list is empty, and the export is still called.
    std::vector<ULONG> tagged;
    for (long at = 1; at <= TAGQUE.Records(); ++at) {
      TAGQUE.Get(at);
      tagged.push_back(static_cast<ULONG>(TAGQUE.ID));
    }
    std::string failure = ExportContactExchange(tagged, LocalFileName(destination));
    if (!failure.empty()) {
      TellWriteFailure(failure + "|Nothing was exported.", caption);
      return;
    }
    MESSAGE("Export Process Complete", "");
    if (mail) mailFile(destination);
    else OpenFileWithProgram("Notepad.exe", LocalFileName(destination));
    // Reached only after a written file; a blank destination or a failed export returns earlier
    // and leaves the response unset.
    SETRESPONSE(RequestCompleted);
  }

  // SendMessage is called by name without arguments, so what it is to send is put into shared
  // variables first. The attachment is the destination as entered, not the LocalFileName form
  // given to Notepad.
  void mailFile(const std::string& destination) {
    SendMode = "E";
    SentSubject = "Contact Activity Exported from " + CLIP(GNAME.view());
    SendAttachment = destination;
    ContactModule::SourceFile = "Contacts";
    CallProcedure("SendMessage");
  }

  Window& Form;
  Bindings Names;
  STRING<200> Destination;
  bool contactsOpened_ = false;
  bool activitiesOpened_ = false;
};

}  // namespace ExportContactsInternal

void ExportContacts() {
  using namespace ExportContactsInternal;
  // Form is declared before manager, which keeps a reference to it and so must be destroyed first.
  Window Form("zunar$zunarcma", "ExportContacts$WINDOW");
  ThisWindow manager(Form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(ExportContacts);

}  // namespace kv
