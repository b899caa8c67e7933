// UpdateCMMaster: the contact form. GLOBALREQUEST 1 adds (a new contact of
// the type and record SelectEntity chose), 2 changes, 3 deletes, 6 views
// the contact in the CMMASTER buffer; GLOBALRESPONSE answers 1 when the
// request was carried out, 2 when it was cancelled or only viewed.
//
// A contact of a customer, vendor or employee is refreshed from that record
// when the form opens; its general data can be edited only after "Edit
// Information" is ticked, which a user without the right for that kind of
// record is not offered. OK writes into the linked record only the fields
// the user changed here, so that a change made on the customer form since
// is not put back, and the contact person is rebuilt from its parts only
// when a part was changed. A view writes nothing; a user who may only read
// the contact manager writes nothing at all.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "contacts/ContactFormFiles.h"
#include "contacts/ContactLinks.h"
#include "contacts/LoadFieldLists.h"
#include "contacts/SelectEntity.h"
#include "customers/BrowseARCust.h"
#include "frame/DateFieldKeys.h"
#include "frame/FrameWindowManager.h"
#include "frame/ReadOnlyRefusal.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/CALENDARCLASS.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateCMMasterInternal {

constexpr const char* CaptionFile = "CMMaster";

// The general data, which a linked contact edits only with "Edit Information".
const char* const generalControls[] = {
    "?CMM:Name",  "?CMM:Address1", "?CMM:Address2",         "?CMM:City",              "?CMM:State",
    "?CMM:Zip",   "?CMM:Phone",    "?CMM:Fax",              "?CMM:Mobile",            "?CMM:ContactFirstName",
    "?CMM:ContactMiddleName",      "?CMM:ContactLastName",  "?CMM:Salutation",        "?CMM:Email",
    "?CMM:Web"};

// The fields the history key fills from the last contact saved.
const char* const historyEntries[] = {
    "Name", "Address1", "Address2", "City", "State", "Zip", "Phone", "Fax", "Mobile", "Email", "Web",
    "ContactFirstName", "ContactMiddleName", "ContactLastName", "Salutation", "FirstContact", "LastContact",
    "NextContact", "UD1", "UD2", "UD3", "UD4", "UD5", "UD6", "UD7", "UD8", "UD9", "UD10", "UD11", "UD12", "UD13",
    "UD14", "UD15"};

// The last contact saved on this thread, for the history key.
thread_local std::vector<unsigned char> savedContact;

const char* const captionTexts[] = {"?USD:U1:2",  "?USD:U2:2",  "?USD:U3:2",  "?USD:U4:2",  "?USD:U5:2",
                                    "?USD:U6:2",  "?USD:U7:2",  "?USD:U8:2",  "?USD:U9:2",  "?USD:U10:2",
                                    "?USD:U11:2", "?USD:U12:2", "?USD:U13:2", "?USD:U14:2", "?USD:U15:2"};
const char* const captionEntries[] = {"?USD:U1",  "?USD:U2",  "?USD:U3",  "?USD:U4",  "?USD:U5",
                                      "?USD:U6",  "?USD:U7",  "?USD:U8",  "?USD:U9",  "?USD:U10",
                                      "?USD:U11", "?USD:U12", "?USD:U13", "?USD:U14", "?USD:U15"};

// "John Q. Public" from John, Quincy and Public; "John Public" without the
// middle name; "Public" without the first name.
std::string wholeName(std::string_view first, std::string_view middle, std::string_view last) {
  std::string name = CLIP(first);
  if (!CLIP(middle).empty()) name += " " + std::string(1, CLIP(middle)[0]) + ".";
  name += " " + CLIP(last);
  return CLIP(LEFT(name)).substr(0, 40);
}

bool namePartsDiffer(const CMMASTERRecord& a, const CMMASTERRecord& b) {
  return !(a.ContactFirstName == b.ContactFirstName) || !(a.ContactMiddleName == b.ContactMiddleName) ||
         !(a.ContactLastName == b.ContactLastName);
}

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("UpdateCMMaster"), QuickWindow(window) {
    F10AcceptsOk = true;
    RemembersPosition = true;
    HistoryKey = KeyCode::CtrlQuote;
    AddHistoryFile(savedContact);
    Names.bindVariable("EDITDATA", EditData);
    Names.bindVariable("EDITPROMPTS", EditPrompts);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    if (!openFiles()) return Level::Notify;
    if (StartFormRequest(*this, RELATE::CMMASTER) != Level::Benign) return Level::Notify;
    readCaptions();
    Link = ContactLinkOf(CMM.Type.view());
    refreshFromLinkedRecord();
    Shown = CMM;
    OpenFrameWindow(QuickWindow, &Names);
    OkControl = control("?OK");
    AddItem(control("?CANCEL"), RequestCancelled);
    setUpHistoryAndDateKeys();
    setUpEditing();
    showCaptions();
    if (Request == ViewRecord || Request == DeleteRecord) showReadOnly();
    RememberEntries({"?CMM:Name", "?CMM:Address1", "?CMM:Address2", "?CMM:City", "?CMM:State", "?CMM:Zip",
                     "?CMM:Phone", "?CMM:Fax", "?CMM:Mobile", "?CMM:Email", "?CMM:Web"});
    ApplyUserFont();
    AlertFrameKeys();
    setUpLetterCase();
    SetUpHelp("UpdateCMMaster");
    return Level::Benign;
  }

  int Ask() override {
    QuickWindow.title = title();
    return FrameWindowManager::Ask();
  }

  void PRIMEFIELDS() override {
    CMM.Type = SelectedEntityType == "X" ? std::string("N") : SelectedEntityType;
    CMM.EntityID = SelectedEntityID;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    int field = ACCEPTED();
    if (field == control("?EDITDATA")) enableGeneralData(EditData != 0);
    else if (field == control("?EDITPROMPTS")) showCaptions();
    else if (field == control("?MAPADDRESS")) mapAddress();
    else if (field == control("?PRINTENVELOPE")) printEnvelope();
    else if (field == control("?SENDEMAIL")) sendEmail();
    else if (field == control("?NOTES")) showNotes();
    else if (field == control("?POPCALENDAR")) pickDate(CMM.FirstContact, "?CMM:FirstContact");
    else if (field == control("?POPCALENDAR:2")) pickDate(CMM.LastContact, "?CMM:LastContact");
    else if (field == control("?POPCALENDAR:3")) pickDate(CMM.NextContact, "?CMM:NextContact");
    else if (field == control("?HELP")) PRESSKEY(KeyCode::F1);
    return Level::Benign;
  }

  int TAKEFIELDEVENT() override {
    if (int level = FrameWindowManager::TAKEFIELDEVENT()) return level;
    if (window->event() == Event::AlertKey) takeDateKey(window->field());
    return Level::Benign;
  }

  int TAKECOMPLETED() override {
    // A view closes as it came: nothing is written.
    if (Request == ViewRecord) {
      SETRESPONSE(RequestCancelled);
      return Level::Benign;
    }
    if (ReadOnlyRefusal(ORREADONLY, ModuleText::ContactManager)) return Level::Notify;
    if (Request != DeleteRecord) {
      if (namePartsDiffer(CMM, Shown)) {
        CMM.Contact = wholeName(CMM.ContactFirstName.view(), CMM.ContactMiddleName.view(), CMM.ContactLastName.view());
      }
      // The general data of a linked contact changes only with the right.
      if (EditData != 0 && MayChangeLinkedRecord(Link)) WriteContactBack(Shown);
    }
    int level = FrameWindowManager::TAKECOMPLETED();
    if (Response == RequestCompleted) {
      Saved = true;
      if (Request != DeleteRecord) {
        saveCaptions();
        CopyContactCaptionsToFilterQ(USD);
      }
    }
    return level;
  }

  int Kill() override {
    // Notes added to a new contact that was never saved go with it.
    if (Request == InsertRecord && !Saved && CMM.RecordID != 0 && Opened) RemoveNotesOfUnsavedRecord(CaptionFile, CMM.RecordID);
    int level = FrameWindowManager::Kill();
    closeFiles();
    return level;
  }

private:
  int control(std::string_view use) const { return QuickWindow.number(use); }

  bool openFiles() {
    return Files.Open(RELATE::CMMASTER, {&ACCESS::APVENDOR, &ACCESS::ARCUST, &ACCESS::PREMP, &ACCESS::USERDEF,
                                         &ACCESS::USERFILE, &ACCESS::NOTES, &ACCESS::IMAGES});
  }

  void closeFiles() { Files.Close(); }

  void setUpHistoryAndDateKeys() {
    const RecordLayout& layout = CMMASTER.layout();
    for (const char* field : historyEntries) {
      AddHistoryField(control(std::string("?CMM:") + field), layout.fieldIndex(field) + 1);
    }
    for (const DateEntry& entry : dateEntries()) AlertDateKeys(QuickWindow[entry.use]);
  }

  // Ctrl and the left mouse button set the letter case of these entries;
  // one without a setting of its own is taken as typed.
  void setUpLetterCase() {
    SetUpLetterCase({control("?CMM:Name"), control("?CMM:Address1"), control("?CMM:Address2"), control("?CMM:City"),
                     control("?CMM:ContactFirstName"), control("?CMM:ContactMiddleName"),
                     control("?CMM:ContactLastName"), control("?CMM:UD1"), control("?CMM:UD2"), control("?CMM:UD3"),
                     control("?CMM:UD4"), control("?CMM:UD5"), control("?CMM:UD6"), control("?CMM:UD7"),
                     control("?CMM:UD8"), control("?CMM:UD9"), control("?CMM:UD10"), control("?CMM:UD11"),
                     control("?CMM:UD12"), control("?CMM:UD13"), control("?CMM:UD14"), control("?CMM:UD15")},
                    "DEF");
  }

  struct DateEntry {
    const char* use;
    const char* calendar;
    DATE* date;
  };

  std::array<DateEntry, 3> dateEntries() {
    return {{{"?CMM:FirstContact", "?POPCALENDAR", &CMM.FirstContact},
             {"?CMM:LastContact", "?POPCALENDAR:2", &CMM.LastContact},
             {"?CMM:NextContact", "?POPCALENDAR:3", &CMM.NextContact}}};
  }

  // F2 in a date entry opens its calendar; the date editor's keys move it.
  void takeDateKey(int field) {
    for (const DateEntry& entry : dateEntries()) {
      if (field != control(entry.use)) continue;
      Update();
      LONG date = *entry.date;
      if (TakeDateKey(QuickWindow, field, control(entry.calendar), date)) *entry.date = date;
      return;
    }
  }

  // The captions of the user-defined fields; a first opening makes the row.
  void readCaptions() {
    CLEAR(USERDEF);
    USD.File = CaptionFile;
    if (ACCESS::USERDEF.TryFetch(USERDEFRecord::KEYFILE) == Level::Benign) {
      CaptionsRead = USD;
      return;
    }
    if (ERRORCODE() != ErrorCode::RecordNotFound) {
      MESSAGE(ERROR() + " Accessing UserDef");
      return;
    }
    if (ACCESS::USERDEF.PrimeRecord() != Level::Benign) {
      MESSAGE(ERROR() + " Autoincrementing UserDef");
      return;
    }
    USD.File = CaptionFile;
    STRING<40>* captions[] = {&USD.U1, &USD.U2, &USD.U3, &USD.U4, &USD.U5,
                              &USD.U6, &USD.U7, &USD.U8, &USD.U9, &USD.U10};
    for (std::size_t i = 0; i < std::size(captions); ++i) *captions[i] = "User Defined " + std::to_string(i + 1);
    if (ACCESS::USERDEF.TryInsert() != Level::Benign) MESSAGE(ERROR() + " Inserting UserDef");
    CaptionsRead = USD;
  }

  void saveCaptions() {
    if (std::memcmp(&CaptionsRead, &USD, sizeof(USERDEFRecord)) == 0) return;
    if (ACCESS::USERDEF.TryUpdate() != Level::Benign) MESSAGE(ERROR() + " Saving UserDef");
  }

  void refreshFromLinkedRecord() {
    if (Link != ContactLink::Customer && Link != ContactLink::Vendor && Link != ContactLink::Employee) return;
    if (ReadLinkedRecord(Link, CMM.EntityID) == LinkedRead::Found) CopyLinkedRecordToContact(Link);
  }

  void setUpEditing() {
    bool editing = Request == InsertRecord || Request == ChangeRecord;
    if (Link == ContactLink::Plain) {
      EditData = 1;
    } else {
      EditData = 0;
      CLEAR(USERFILE);
      USR.USERID = UserID;
      bool mayChange = Link == ContactLink::Unknown ||
                       (ACCESS::USERFILE.TryFetch(USERFILERecord::KEYUSERID) == Level::Benign &&
                        MayChangeLinkedRecord(Link));
      QuickWindow["?EDITDATA"].hidden = !mayChange;
    }
    if (!editing) QuickWindow["?EDITDATA"].hidden = true;
    enableGeneralData(EditData != 0 && editing);
  }

  void enableGeneralData(bool enabled) {
    for (const char* use : generalControls) QuickWindow[use].disabled = !enabled;
    DISPLAY();
  }

  void showCaptions() {
    bool editing = EditPrompts != 0;
    for (const char* use : captionTexts) QuickWindow[use].hidden = editing;
    for (const char* use : captionEntries) QuickWindow[use].hidden = !editing;
    QuickWindow["?ENTRYGROUP"].hidden = !editing;
    QuickWindow["?PROMPTGROUP"].hidden = editing;
    DISPLAY();
  }

  void showReadOnly() {
    for (const char* use : generalControls) QuickWindow[use].readOnly = true;
    for (const char* use : {"?CMM:FirstContact", "?CMM:LastContact", "?CMM:NextContact", "?EDITPROMPTS"}) {
      QuickWindow[use].readOnly = true;
    }
    for (int i = 1; i <= 15; ++i) QuickWindow["?CMM:UD" + std::to_string(i)].readOnly = true;
  }

  // "Changing a Contact  (Smith Electric) (Customer 1042)".
  std::string title() const {
    std::string text;
    switch (Request) {
      case ViewRecord: text = "View Record"; break;
      case InsertRecord: text = "Adding a Contact"; break;
      case ChangeRecord: text = "Changing a Contact"; break;
      default: break;
    }
    if (Request == InsertRecord) text += "  (New)";
    if (Request == ChangeRecord || Request == DeleteRecord) text += "  (" + CLIP(CMM.Name.view()) + ")";
    if (CMM.EntityID != 0) {
      switch (Link) {
        case ContactLink::Customer: text += " (Customer " + std::to_string(CMM.EntityID) + ")"; break;
        case ContactLink::Vendor: text += " (Vendor " + std::to_string(CMM.EntityID) + ")"; break;
        case ContactLink::Employee: text += " (Employee " + std::to_string(CMM.EntityID) + ")"; break;
        default: break;
      }
    }
    return text;
  }

  void mapAddress() {
    Update();
    if (!CLIP(CMM.Address1.view()).empty()) {
      JOBFIELD = "Contact";
      DISPLAYMAP();
    }
    SELECT(control("?CMM:Address1"));
  }

  // The calendar "Select a Date" on the date; a chosen day replaces it.
  void pickDate(DATE& date, std::string_view entry) {
    Update();
    CALENDARCLASS calendar;
    if (calendar.Ask("Select a Date", date) == RequestCompleted) {
      date = static_cast<LONG>(calendar.SelectedDate);
      DISPLAY(QuickWindow.number(entry));
    }
  }

  void printEnvelope() {
    Update();
    REPORTFILTER = "CMMaster  " + std::to_string(CMM.RecordID);
    BROWSEENVELOPE();
  }

  void sendEmail() {
    Update();
    if (CMM.Email.view().find('@') == std::string_view::npos) {
      MESSAGE("Please enter a valid email address.", "Unable to Send Email", Icon::Asterisk);
      return;
    }
    REPORTFILTER = EmailRecipientFilter(CMM.Contact.view(), CMM.Email.view());
    CLEAR(USERFILE);
    USR.USERID = UserID;
    ACCESS::USERFILE.TryFetch(USERFILERecord::KEYUSERID);
    if (CLIP(USR.EMAILSERVERTYPE.view()) != "None") CallProcedure("SendMessage");
    else SENDVIAEMAILCLIENT(CMM.Email.view(), CMM.Contact.view());
  }

  void showNotes() {
    JOBFIELD = "CMMaster";
    REPORTFILTER = LEFT(std::to_string(CMM.RecordID), 15) + "Notes for Contact: " + std::string(CMM.Name.view());
    CallProcedure("BROWSENOTE");
  }

  Window& QuickWindow;
  Bindings Names;
  BYTE EditData = 0;
  BYTE EditPrompts = 0;
  ContactLink Link = ContactLink::Plain;
  CMMASTERRecord Shown{};       // the contact as the form showed it
  USERDEFRecord CaptionsRead{};  // the captions as read
  bool Saved = false;
  ContactFormFiles Files;
};

}  // namespace UpdateCMMasterInternal

void UpdateCMMaster() {
  using namespace UpdateCMMasterInternal;
  Window QuickWindow("zunar$zunarcma", "P24$QUICKWINDOW");
  ThisWindow manager(QuickWindow);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateCMMaster);

}  // namespace kv
