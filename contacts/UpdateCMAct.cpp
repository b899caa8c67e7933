// UpdateCMAct: the activity form. GLOBALREQUEST 1 adds an activity to the
// contact in the CMMASTER buffer (CMA:CMMID set by the caller), 2 changes, 3
// deletes, 6 views the activity in the CMACT buffer; GLOBALRESPONSE answers
// 1 when the request was carried out, 2 when it was cancelled or viewed.
//
// Saving an activity also saves the contact's dates (UpdateCMAct.h). A
// view writes nothing; a user who may only read the contact manager is
// refused at OK and nothing is written.
//
// "Send a Letter" offers the letter templates written for contacts, prints
// the chosen one for this contact and adds a line "Sent Letter: " with its
// title to the notes. The contact is written with its dates first, as
// opening the form set them; a letter the user gives up before it printed
// leaves no line.
#include "contacts/UpdateCMAct.h"

#include <array>
#include <string>
#include <vector>

#include "contacts/ContactFormFiles.h"
#include "contacts/ContactLinks.h"
#include "contacts/LoadFieldLists.h"
#include "contacts/SelectEntity.h"
#include "frame/DateFieldKeys.h"
#include "frame/FrameWindowManager.h"
#include "frame/ReadOnlyRefusal.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/CMACT.h"
#include "platform/dictionary/CMLETTER.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/DateTime.h"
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

namespace UpdateCMActInternal {

// The last activity saved on this thread, for the history key.
thread_local std::vector<unsigned char> savedActivity;

// The form works on two record buffers: CMA holds the activity and CMM the contact it belongs to.
// The contact's three dates are edited in the members FirstContact, LastContact and NextContact,
// so typing in them changes nothing in CMM until TAKECOMPLETED copies them back. The buttons that
// call other procedures hand over their input, and mostly get their answer, through global
// variables, so those must be set before each call.
class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("UpdateCMAct"), QuickWindow(window) {
    F10AcceptsOk = true;
    RemembersPosition = true;
    HistoryKey = KeyCode::CtrlQuote;
    // The history buffer belongs to the thread and not to this object, so its content is still
    // there when the next form opens on the same thread.
    AddHistoryFile(savedActivity);
    Names.bindVariable("CITYSTATEZIP", CityStateZip);
    Names.bindVariable("LOC:FIRSTCONTACT", FirstContact);
    Names.bindVariable("LOC:LASTCONTACT", LastContact);
    Names.bindVariable("LOC:NEXTCONTACT", NextContact);
  }

  // Each step that fails returns before the window is opened. Kill can still follow, because the
  // open flags record which files have to be closed.
  int Init() override {
    if (int level = InitFrame()) return level;
    if (!openFiles()) return Level::Notify;
    if (StartFormRequest(*this, RELATE::CMACT) != Level::Benign) return Level::Notify;
    ContactsAdded = true;
    CityStateZip = CityStateZipLine(CMM.City.view(), CMM.State.view(), CMM.Zip.view());
    // The entries start from dates worked out for today, not from the stored ones. openingDates_
    // keeps this first set, so that sendLetter can save it even after the user has typed other
    // dates.
    ContactDates shown = DatesWhileEntering({CMM.FirstContact, CMM.LastContact, CMM.NextContact}, TODAY());
    FirstContact = shown.first;
    LastContact = shown.last;
    NextContact = shown.next;
    openingDates_ = shown;
    OpenFrameWindow(QuickWindow, &Names);
    OkControl = QuickWindow.number("?OK");
    AddItem(QuickWindow.number("?CANCEL"), RequestCancelled);
    if (Request == ViewRecord || Request == DeleteRecord) {
      for (const char* use : {"?CMA:Date", "?CMA:Time", "?CMA:Heading", "?CMA:Type", "?CMA:BODY", "?LOC:FIRSTCONTACT",
                              "?LOC:LASTCONTACT", "?LOC:NEXTCONTACT"}) {
        QuickWindow[use].readOnly = true;
      }
    }
    RememberEntries({"?CMA:Heading", "?CMA:Type"});
    setUpHistoryAndDateKeys();
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    // An entry without a letter-case setting of its own is taken as typed.
    SetUpLetterCase({QuickWindow.number("?CMA:Heading"), QuickWindow.number("?CMA:Type")}, "DEF");
    SetUpHelp("UpdateCMAct");
    return Level::Benign;
  }

  int Ask() override {
    // A delete request falls through to the last case and keeps the title the window already has.
    QuickWindow.title = Request == InsertRecord   ? "Adding an Activity"
                        : Request == ChangeRecord ? "Changing an Activity"
                        : Request == ViewRecord   ? "View Record"
                                                  : QuickWindow.title;
    return FrameWindowManager::Ask();
  }

  void PRIMEFIELDS() override {
    CMA.CMMID = ContactID;
    CMA.Date = TODAY();
    CMA.Time = CLOCK();
    CMA.UserID = UserID;
  }

  int TAKEACCEPTED() override {
    // The base class handles the event first, and a result other than zero ends it there; the
    // form's own buttons act only after that.
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    int field = ACCEPTED();
    if (field == QuickWindow.number("?EMAIL")) sendEmail();
    else if (field == QuickWindow.number("?LETTER")) sendLetter();
    else if (field == QuickWindow.number("?PRINTENVELOPE")) printEnvelope();
    else if (field == QuickWindow.number("?POPCALENDAR")) pickDate(CMA.Date, "?CMA:Date");
    else if (field == QuickWindow.number("?POPCALENDAR:2")) pickDate(FirstContact, "?LOC:FIRSTCONTACT");
    else if (field == QuickWindow.number("?POPCALENDAR:3")) pickDate(LastContact, "?LOC:LASTCONTACT");
    else if (field == QuickWindow.number("?POPCALENDAR:4")) pickDate(NextContact, "?LOC:NEXTCONTACT");
    else if (field == QuickWindow.number("?HELP")) PRESSKEY(KeyCode::F1);
    return Level::Benign;
  }

  int TAKEFIELDEVENT() override {
    if (int level = FrameWindowManager::TAKEFIELDEVENT()) return level;
    if (window->event() == Event::AlertKey) takeDateKey(window->field());
    return Level::Benign;
  }

  void setUpHistoryAndDateKeys() {
    const RecordLayout& layout = CMACT.layout();
    for (const char* field : {"Date", "Time", "Heading", "Type", "BODY"}) {
      // The history takes the layout index plus one, so the field at index 0 is passed as 1.
      AddHistoryField(QuickWindow.number(std::string("?CMA:") + field), layout.fieldIndex(field) + 1);
    }
    for (const DateEntry& entry : dateEntries()) AlertDateKeys(QuickWindow[entry.use]);
  }

  struct DateEntry {
    const char* use;
    const char* calendar;
    DATE* date;
  };

  // The table is built anew on each call and points at CMA.Date and at this object's own members,
  // so writing through `date` changes the edited value itself. The pointers must not outlive the
  // form. Each entry is paired with the same calendar button that TAKEACCEPTED tests for it; a new
  // date entry needs a line in both places.
  std::array<DateEntry, 4> dateEntries() {
    return {{{"?CMA:Date", "?POPCALENDAR", &CMA.Date},
             {"?LOC:FIRSTCONTACT", "?POPCALENDAR:2", &FirstContact},
             {"?LOC:LASTCONTACT", "?POPCALENDAR:3", &LastContact},
             {"?LOC:NEXTCONTACT", "?POPCALENDAR:4", &NextContact}}};
  }

  // F2 in a date entry opens its calendar; the date editor's keys move it.
  void takeDateKey(int field) {
    for (const DateEntry& entry : dateEntries()) {
      if (field != QuickWindow.number(entry.use)) continue;
      // Text still being typed has to reach the variable first, or the key would work on the
      // previous date. The key then works on a copy, which is written back only when TakeDateKey
      // reports that it took the key.
      Update();
      LONG date = *entry.date;
      if (TakeDateKey(QuickWindow, field, QuickWindow.number(entry.calendar), date)) *entry.date = date;
      return;
    }
  }

  int TAKECOMPLETED() override {
    // A view is answered before the read-only check, so a user without the right to write can
    // still close it with OK.
    if (Request == ViewRecord) {
      SETRESPONSE(RequestCancelled);
      return Level::Benign;
    }
    if (ReadOnlyRefusal(ORREADONLY, ModuleText::ContactManager)) return Level::Notify;
    if (Request == DeleteRecord) return FrameWindowManager::TAKECOMPLETED();
    // LastContact opened as today, so an activity dated in the past does not pull the contact's
    // last date back unless the user has changed that entry.
    ContactDates saved = DatesOnSaving({FirstContact, LastContact, NextContact}, CMA.Date);
    CMM.FirstContact = saved.first;
    CMM.LastContact = saved.last;
    CMM.NextContact = saved.next;
    // The contact is written before the base class saves the activity. A failure here is shown to
    // the user, and the activity is still saved afterwards.
    if (ACCESS::CMMASTER.TryUpdate() != Level::Benign) MESSAGE(ERROR() + " Saving CMMaster");
    return FrameWindowManager::TAKECOMPLETED();
  }

  int Kill() override {
    // The files are closed in the reverse order of openFiles, and only those whose open succeeded,
    // so this also works after an Init that stopped halfway.
    int level = FrameWindowManager::Kill();
    if (usersOpened_) ACCESS::USERFILE.Close();
    if (contactsOpened_) ACCESS::CMMASTER.Close();
    if (activitiesOpened_) RELATE::CMACT.Close();
    return level;
  }

  // Taken when the form object is created, so PRIMEFIELDS links a new activity to the contact the
  // caller had loaded, whatever Init does with the CMM buffer in between.
  ULONG ContactID = CMM.RecordID;

private:
  bool openFiles() {
    // All three opens are tried even if an early one fails; each flag records its own result for
    // Kill.
    RELATE::CMACT.SETOPENRELATED();
    activitiesOpened_ = RELATE::CMACT.Open() == Level::Benign;
    contactsOpened_ = ACCESS::CMMASTER.Open() == Level::Benign;
    usersOpened_ = ACCESS::USERFILE.Open() == Level::Benign;
    return activitiesOpened_ && contactsOpened_ && usersOpened_;
  }

  void sendEmail() {
    if (CLIP(CMM.Email.view()).empty()) {
      MESSAGE("Cannot send Email without a valid Email address.", "Missing Email Address", Icon::Asterisk);
      return;
    }
    CLEAR(USERFILE);
    USR.USERID = UserID;
    ACCESS::USERFILE.TryFetch(USERFILERecord::KEYUSERID);
    // With "None" the message is handed to the mail client and the method returns, so no line is
    // added to the notes. Only the path through SendMessage reaches noteSentEmail.
    if (CLIP(USR.EMAILSERVERTYPE.view()) == "None") {
      SENDVIAEMAILCLIENT(CMM.Email.view(), CMM.Contact.view());
      return;
    }
    SendMode = "C";
    ContactModule::SourceFile = "Contacts";
    CallProcedure("SendMessage");
    noteSentEmail();
  }

  // The notes record a message only when it went out.
  void noteSentEmail() {
    if (!EmailWentOut) return;
    std::string notes = CLIP(CMA.BODY.view()) + "Sent Email: " + CLIP(SentSubject.view());
    CMA.BODY = notes.substr(0, 1000);
    DISPLAY(QuickWindow.number("?CMA:BODY"));
  }

  void sendLetter() {
    Update();
    // The contact's number is kept in a local because the procedures called below may move the CMM
    // buffer; the last three lines use it to read the contact again.
    ULONG contact = CMM.RecordID;
    if (Request != ViewRecord) saveContactAsOpened();
    // The queue is global, so it is emptied and its row buffer reset before the contact goes in.
    // Otherwise rows or values of an earlier use would stay beside this contact.
    GLOGroupQue.Free();
    static_cast<GroupQueueRow&>(GLOGroupQue) = GroupQueueRow{};
    GLOGroupQue.Company = CMM.Name.view();
    GLOGroupQue.ContactName = CMM.Contact.view();
    GLOGroupQue.Phone = CMM.Phone.view().substr(0, 14);
    GLOGroupQue.Email = CMM.Email.view();
    GLOGroupQue.RecordID = static_cast<LONG>(CMM.RecordID);
    GLOGroupQue.SourceFile = "CMMaster";
    GLOGroupQue.Add();
    REPORTFILTER = "";
    SType = "L";
    ContactModule::SourceFile = "Contacts";
    GLOBALREQUEST = SelectRecord;
    // Set to cancelled before the call, so that a template counts as chosen only if the browse
    // itself answers completed. printLetter does the same for the print.
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("BrowseCMLetter");
    if (GLOBALRESPONSE == RequestCompleted) printLetter(contact);
    CLEAR(CMMASTER);
    CMM.RecordID = contact;
    ACCESS::CMMASTER.TryFetch(CMMASTERRecord::KEYRECORDID);
  }

  // The contact with the dates the form opened with.
  void saveContactAsOpened() {
    // The next contact date needs no copy: DatesWhileEntering passes the stored one through
    // unchanged.
    CMM.FirstContact = openingDates_.first;
    CMM.LastContact = openingDates_.last;
    if (ACCESS::CMMASTER.TryUpdate() != Level::Benign) MESSAGE(ERROR() + " Saving CMMaster");
  }

  void printLetter(ULONG contact) {
    // The title is copied before the print, as the called procedure may change the CML buffer. The
    // letter's number travels in DECIMALVARIABLE and the contact's number, as text, in
    // REPORTFILTER.
    std::string title = CLIP(CML.Title.view());
    DECIMALVARIABLE = static_cast<long long>(CML.LETTERID);
    REPORTFILTER = std::to_string(contact);
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("PrintFormLetter");
    if (GLOBALRESPONSE != RequestCompleted) return;
    std::string notes = CLIP(CMA.BODY.view()) + "\r\nSent Letter: " + title;
    // The notes hold at most 1000 characters and the end is cut. With 990 already there, ten more
    // fit: the line break and "Sent Let".
    CMA.BODY = notes.substr(0, 1000);
    DISPLAY(QuickWindow.number("?CMA:BODY"));
  }

  // The calendar "Select a Date" on the date; a chosen day replaces it.
  void pickDate(DATE& date, std::string_view entry) {
    // Brings a typed date into the variable first, so the calendar opens on what the user sees. If
    // the calendar is cancelled, the date stays as it is.
    Update();
    CALENDARCLASS calendar;
    if (calendar.Ask("Select a Date", date) == RequestCompleted) {
      date = static_cast<LONG>(calendar.SelectedDate);
      DISPLAY(QuickWindow.number(entry));
    }
  }

  void printEnvelope() {
    // The file name is padded to ten characters and the contact's number follows, so contact 57
    // gives "CMMaster  57".
    REPORTFILTER = "CMMaster  " + std::to_string(CMM.RecordID);
    BROWSEENVELOPE();
  }

  Window& QuickWindow;
  Bindings Names;
  STRING<60> CityStateZip;
  DATE FirstContact;
  DATE LastContact;
  DATE NextContact;
  ContactDates openingDates_{};
  bool activitiesOpened_ = false, contactsOpened_ = false, usersOpened_ = false;
};

}  // namespace UpdateCMActInternal

// With stored dates 0, 95 and 120 and today 110 the result is 110, 110 and 120: zero means no
// first contact yet, and the stored last date is not looked at.
ContactDates DatesWhileEntering(const ContactDates& stored, LONG today) {
  return {stored.first == 0 ? today : stored.first, today, stored.next};
}

// A last date of 110 becomes 113 for an activity of 113 and stays 110 for one of 104. The first
// and next dates pass through unchanged.
ContactDates DatesOnSaving(const ContactDates& shown, LONG activityDate) {
  ContactDates saved = shown;
  if (saved.last < activityDate) saved.last = activityDate;
  return saved;
}

// The window is created before the manager, which keeps a reference to it, and so is destroyed
// after it.
void UpdateCMAct() {
  using namespace UpdateCMActInternal;
  Window QuickWindow("zunar$zunarcma", "P39$QUICKWINDOW");
  ThisWindow manager(QuickWindow);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateCMAct);

}  // namespace kv
