// BrowseCMMaster: "Contacts", every contact in company-name order, paged by
// key. Called with GLOBALREQUEST 4 it is a pick list: Select answers 1 with
// the chosen contact in the CMMASTER buffer, Close answers 2. Otherwise it
// maintains the contacts through the contact form (UpdateCMMaster) and
// Close answers 1.
//
// A contact's notes go with it, and only once the form has deleted the
// contact: a delete the form does not complete leaves the notes in place.
#include <vector>

#include "contacts/SelectEntity.h"
#include "customers/BrowseARCust.h"
#include "customers/OwnerAttachmentsRemoval.h"
#include "frame/PickListWindow.h"
#include "frame/ReadOnlyRefusal.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/LOCATORCLASS.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace BrowseCMMasterInternal {

// Number of the one form Run opens here. A handler puts a contact in the buffer, calls Run with
// this number and a request, and reads the result: GLOBALREQUEST carries the request to the form
// and GLOBALRESPONSE brings the answer back.
constexpr int ContactForm = 1;
// Alerted for the window in WindowOpened and turned into a press of the insert button in
// TAKEWINDOWEVENT.
constexpr int AltI = KeyCode::Alt + 'I';

// One line of the list, filled from the contact record through the field pairs given in SetUpList.
struct BrowseRow {
  STRING<50> Name;
  STRING<40> Contact;
  STRING<30> City;
  STRING<2> State;
  STRING<20> Phone;
  STRING<60> Email;
  ULONG RecordID = 0;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(Name), fieldRef(Contact), fieldRef(City), fieldRef(State), fieldRef(Phone), fieldRef(Email),
            fieldRef(RecordID)};
  }
};

// Adds the contact actions to the pick list. Alerted keys are posted as accepted events on a
// button, so a key and its button run the same branch of TAKEACCEPTED.
class ThisWindow : public PickList<BrowseRow> {
public:
  explicit ThisWindow(Window& window)
      : PickList("BrowseCMMaster", window, CMMASTER, PickListControls{2, 3, 9}) {
    Names.bindVariable("LOOKUPSTRING", LookupString);
    WindowNames = &Names;
  }

  // A caller that only views (ViewRecord) gets RequestCancelled and no form opens, whichever
  // action asked for it.
  int Run(int number, int request) override {
    if (number != ContactForm || Request == ViewRecord) return RequestCancelled;
    GLOBALREQUEST = static_cast<BYTE>(request);
    // Set before the call, so a form that leaves the response untouched counts as cancelled.
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("UpdateCMMaster");
    return GLOBALRESPONSE;
  }

  using PickList::Run;

  int TAKEACCEPTED() override {
    // PickList goes first; a nonzero level from it ends the handling here.
    if (int level = PickList::TAKEACCEPTED()) return level;
    int field = ACCEPTED();
    if (field == lookupEntry) Browse.Locate(CLIP(LookupString.view()));
    else if (field == insertButton) addContact();
    else if (field == changeButton) changeContact();
    else if (field == deleteButton) deleteContact();
    else if (field == envelopeButton) printEnvelope();
    else if (field == emailButton) sendEmail();
    else if (field == helpButton) PRESSKEY(KeyCode::F1);
    return Level::Benign;
  }

  int TAKEWINDOWEVENT() override {
    if (EVENT() == Event::AlertKey) {
      int key = KEYCODE();
      // Zero stands for a key that is not handled here and falls through to PickList.
      int button = key == KeyCode::F10 ? ListControls.close : key == AltI ? insertButton : 0;
      if (button) {
        POST(Event::Accepted, button);
        return Level::Notify;
      }
    }
    return PickList::TAKEWINDOWEVENT();
  }

  // Insert adds a contact only while the list itself has the event; it is alerted on that control
  // and not on the window.
  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey && FIELD() == ListControls.list && KEYCODE() == KeyCode::Insert) {
      POST(Event::Accepted, insertButton);
      return Level::Notify;
    }
    return PickList::TAKEFIELDEVENT();
  }

private:
  // Only the files PickList opens are required. Each of the other three may fail to open without
  // stopping the window, and its flag records whether CloseFiles has to close it.
  bool OpenFiles() override {
    if (!PickList::OpenFiles()) return false;
    notesOpened_ = ACCESS::NOTES.Open() == Level::Benign;
    imagesOpened_ = ACCESS::IMAGES.Open() == Level::Benign;
    usersOpened_ = ACCESS::USERFILE.Open() == Level::Benign;
    return true;
  }

  // Closes in the reverse of the opening order, and only what OpenFiles opened.
  void CloseFiles() override {
    if (usersOpened_) ACCESS::USERFILE.Close();
    if (imagesOpened_) ACCESS::IMAGES.Close();
    if (notesOpened_) ACCESS::NOTES.Close();
    PickList::CloseFiles();
  }

  void SetUpList() override {
    Browse.AddSortOrder(CMMASTERRecord::KEYCOMPANY);
    Locator.Init(fieldRef(CMM.Name));
    Browse.AddLocator(Locator);
    Browse.AddField(fieldRef(CMM.Name), fieldRef(Queue.Name));
    Browse.AddField(fieldRef(CMM.Contact), fieldRef(Queue.Contact));
    Browse.AddField(fieldRef(CMM.City), fieldRef(Queue.City));
    Browse.AddField(fieldRef(CMM.State), fieldRef(Queue.State));
    Browse.AddField(fieldRef(CMM.Phone), fieldRef(Queue.Phone));
    Browse.AddField(fieldRef(CMM.Email), fieldRef(Queue.Email));
    Browse.AddField(fieldRef(CMM.RecordID), fieldRef(Queue.RecordID));
  }

  // Looks the control numbers up once. Until this has run they are all zero, so the handlers that
  // compare against them depend on it.
  void WindowOpened() override {
    lookupEntry = window->number("?LOOKUPSTRING");
    insertButton = window->number("?INSERT");
    changeButton = window->number("?CHANGE");
    deleteButton = window->number("?DELETE:3");
    envelopeButton = window->number("?PRINTENVELOPE");
    emailButton = window->number("?SENDEMAIL");
    helpButton = window->number("?HELP");
    window->alert(AltI);
    (*window)[ListControls.list].alerts.insert(KeyCode::Insert);
  }

  // Shows the contact `id` highlighted, or the list read again.
  void showContact(ULONG id) {
    // The buffer is cleared so that the key lookup runs on the record ID alone. An ID of zero, or
    // a contact no longer on file, leads to the plain reading of the list below.
    CLEAR(CMMASTER);
    CMM.RecordID = id;
    if (id != 0 && ACCESS::CMMASTER.TryFetch(CMMASTERRecord::KEYRECORDID) == Level::Benign) {
      Browse.ShowRecord(POSITION(CMMASTER));
    } else {
      Browse.FETCH();
    }
  }

  void addContact() {
    if (ReadOnlyRefusal(ORREADONLY, ModuleText::ContactManager)) return;
    // "X" means nothing was chosen. It is set first, so leaving the selection without a choice
    // keeps it and ends the addition below.
    SelectedEntityType = "X";
    SelectEntity();
    // The flag is taken and cleared at once, so one addition causes one rereading. With "X" the
    // list is read again only if contacts were written meanwhile.
    bool listChanged = ContactsAdded;
    ContactsAdded = false;
    if (SelectedEntityType == "X") {
      if (listChanged) Browse.FETCH();
      return;
    }
    // Relies on the completed form leaving the new contact in the CMM buffer, whose record ID then
    // places the highlight.
    if (Run(ContactForm, InsertRecord) == RequestCompleted) showContact(CMM.RecordID);
    else Browse.FETCH();
  }

  void changeContact() {
    if (!Browse.UpdateViewRecord()) return;
    // Copied before the form runs, because the form shares the CMM buffer. The same contact is
    // shown again whether the change was completed or cancelled.
    ULONG id = CMM.RecordID;
    Run(ContactForm, ChangeRecord);
    showContact(id);
  }

  void deleteContact() {
    if (ReadOnlyRefusal(ORREADONLY, ModuleText::ContactManager)) return;
    if (!Browse.UpdateViewRecord()) return;
    if (MESSAGE("Are you sure you want to delete the highlighted record?", "Confirm Delete", Icon::Question,
                "&Yes|&No") != 1) {
      return;
    }
    // Taken while the buffer still holds the contact; the notes are looked up by this ID after the
    // record is gone.
    ULONG id = CMM.RecordID;
    if (Run(ContactForm, DeleteRecord) == RequestCompleted) removeNotesOf(id);
    Browse.FETCH();
  }

  void removeNotesOf(ULONG id) {
    std::vector<IMAGESRecord> removed;
    std::string failure;
    // The stored copies are removed only after the attachment and note records are gone. On
    // failure the message is shown and the copies stay.
    if (!RemoveOwnerAttachmentsAndNotes("CMMaster", id, removed, failure)) {
      MESSAGE(failure);
      return;
    }
    RemoveStoredAttachmentCopies(removed);
  }

  void printEnvelope() {
    if (!Browse.UpdateViewRecord()) return;
    // File name, two spaces, record ID: contact 42 gives "CMMaster  42".
    REPORTFILTER = "CMMaster  " + std::to_string(CMM.RecordID);
    BROWSEENVELOPE();
  }

  void sendEmail() {
    if (!Browse.UpdateViewRecord()) return;
    // The address passes if it contains an @ anywhere; a blank one stops here.
    if (CMM.Email.view().find('@') == std::string_view::npos) {
      MESSAGE("Please enter a valid email address.", "Unable to Send Email", Icon::Asterisk);
      return;
    }
    REPORTFILTER = EmailRecipientFilter(CMM.Contact.view(), CMM.Email.view());
    CLEAR(USERFILE);
    USR.USERID = UserID.view();
    GET(USERFILE, USR.KEYUSERID);
    // Only the type "None" hands the mail to the e-mail client; any other value, blank included,
    // goes through SendMessage.
    if (CLIP(USR.EMAILSERVERTYPE.view()) != "None") CallProcedure("SendMessage");
    else SENDVIAEMAILCLIENT(CMM.Email.view(), CMM.Contact.view());
  }

  Bindings Names;
  STRING<20> LookupString;
  IncrementalLocatorClass Locator;
  bool notesOpened_ = false, imagesOpened_ = false, usersOpened_ = false;
  int lookupEntry = 0, insertButton = 0, changeButton = 0, deleteButton = 0, envelopeButton = 0, emailButton = 0,
      helpButton = 0;
};

}  // namespace BrowseCMMasterInternal

void BrowseCMMaster() {
  using namespace BrowseCMMasterInternal;
  RunPickList<ThisWindow>("zunar$zunarcma", "P170$QUICKWINDOW");
}

KV_EXPORTED_PROCEDURE(BrowseCMMaster);

}  // namespace kv
