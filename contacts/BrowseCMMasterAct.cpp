// BrowseCMMasterAct: "Contacts / Activities", the contact manager's main
// window. Above, the contacts in company-name order (paged by key), with
// tags, the "Today's Calls Only" filter and the details of the highlighted
// contact; below, that contact's activities, newest first, of one user or
// of all. Contacts and activities are added, changed and deleted through
// their forms (UpdateCMMaster, UpdateCMAct).
//
// The tags (TAGQUE, the contacts' record IDs in ascending order) are the
// window's own: emptied when it opens and when it closes.
#include "contacts/BrowseCMMasterAct.h"

#include <algorithm>
#include <set>
#include <string>

#include "contacts/ContactLinks.h"
#include "contacts/LoadFieldLists.h"
#include "contacts/SearchContact.h"
#include "contacts/SelectEntity.h"
#include "customers/BrowseARCust.h"
#include "frame/BatchTags.h"
#include "frame/FrameWindowManager.h"
#include "frame/ReadOnlyRefusal.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/CMACT.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/LOCATORCLASS.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace BrowseCMMasterActInternal {

// Numbers by which Run tells the two forms apart: 1 opens the contact form, 2 the activity form,
// and any other number is answered as cancelled.
constexpr int ContactForm = 1;
constexpr int ActivityForm = 2;
constexpr int AltI = KeyCode::Alt + 'I';

// Walks the tag queue row by row. Get loads each row into TAGQUE's own fields, so TAGQUE.ID is
// changed by the call and must not be relied on afterwards.
bool isTagged(LONG id) {
  for (long row = 1; row <= TAGQUE.Records(); ++row) {
    TAGQUE.Get(row);
    if (TAGQUE.ID == id) return true;
  }
  return false;
}

// Kept in ascending ID order.
void tag(LONG id) {
  // An ID already present leaves the queue untouched, so no contact is tagged twice.
  if (isTagged(id)) return;
  // The set sorts the new ID in among the old ones, and the queue is then rebuilt from it. With 3
  // and 9 tagged, tagging 5 gives 3, 5, 9.
  std::set<LONG> ids{id};
  for (long row = 1; row <= TAGQUE.Records(); ++row) {
    TAGQUE.Get(row);
    ids.insert(TAGQUE.ID);
  }
  TAGQUE.Free();
  for (LONG each : ids) {
    TAGQUE.ID = each;
    TAGQUE.Add();
  }
}

// Rebuilds the queue without this ID, keeping the ascending order. An ID that was not tagged
// changes nothing in the result.
void untag(LONG id) {
  std::set<LONG> ids;
  for (long row = 1; row <= TAGQUE.Records(); ++row) {
    TAGQUE.Get(row);
    if (TAGQUE.ID != id) ids.insert(TAGQUE.ID);
  }
  TAGQUE.Free();
  for (LONG each : ids) {
    TAGQUE.ID = each;
    TAGQUE.Add();
  }
}

// One line of the upper list. TagStr has no field in the contact file; SETQUEUERECORD works it out
// for each row.
struct ContactRow {
  STRING<1> TagStr;
  STRING<50> Name;
  STRING<40> Contact;
  ULONG RecordID = 0;

  std::vector<FieldRef> kvFields() { return {fieldRef(TagStr), fieldRef(Name), fieldRef(Contact), fieldRef(RecordID)}; }
};

// One line of the lower list. ActivityHeading is put together from the type and the heading of the
// activity in SETQUEUERECORD.
struct ActivityRow {
  DATE Date;
  TIME Time;
  STRING<3> UserID;
  STRING<80> ActivityHeading;
  ULONG RECORDID = 0;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(Date), fieldRef(Time), fieldRef(UserID), fieldRef(ActivityHeading), fieldRef(RECORDID)};
  }
};

// The contact list with its filters and tag marks. The three pointers lead to members of the
// window and are followed without a null check, so setUpLists sets them before Init.
class ContactBrowse : public BROWSECLASS {
public:
  BYTE* TodayOnly = nullptr;
  int* ShowTagsMode = nullptr;
  Queue<ContactRow>* Rows = nullptr;

  int VALIDATERECORD() override {
    // With the filter on, a contact stays if its next contact date is today or earlier; overdue
    // ones are included, and a contact without a date (zero) is left out.
    if (*TodayOnly != 0 && (CMM.NextContact == 0 || CMM.NextContact > TODAY())) return RecordFiltered;
    if (*ShowTagsMode == 0) return RecordOK;
    bool tagged = isTagged(static_cast<LONG>(CMM.RecordID));
    // Mode 1 keeps the tagged contacts and mode 2 the untagged ones. In mode 2 the left side is
    // false, so an untagged contact (false) matches and a tagged one does not.
    return (*ShowTagsMode == 1) == tagged ? RecordOK : RecordFiltered;
  }

  void SETQUEUERECORD() override {
    BROWSECLASS::SETQUEUERECORD();
    // The mark is made when the row is filled, so a change of tags shows only after the rows are
    // read again. This is why the tag actions end in refreshContacts.
    Rows->TagStr = isTagged(static_cast<LONG>(CMM.RecordID)) ? "*" : "";
  }
};

// The activity list, limited to one user. Its range, set in setUpLists, already confines it to the
// highlighted contact; this class filters only by user.
class ActivityBrowse : public BROWSECLASS {
public:
  STRING<3>* UserIDLimit = nullptr;
  Queue<ActivityRow>* Rows = nullptr;

  int VALIDATERECORD() override {
    // "All" is the value of the first entry made by fillUsers and is compared as written. User IDs
    // are compared without regard to case, so "jd" admits activities of "JD".
    if (CLIP(UserIDLimit->view()) == "All") return RecordOK;
    return UPPER(CLIP(CMA.UserID.view())) == UPPER(CLIP(UserIDLimit->view())) ? RecordOK : RecordFiltered;
  }

  void SETQUEUERECORD() override {
    BROWSECLASS::SETQUEUERECORD();
    Rows->ActivityHeading = ActivityHeadingOf(CMA.Type.view(), CMA.Heading.view());
  }
};

// Ties the two lists together. contactHighlighted copies the highlighted contact's ID into
// ShownContact, which limits the activities and tells the actions which contact to work on; zero
// means no contact. The CMM buffer is shared with the forms, lookups and counts, so actions that
// disturb it end by restoring it or by calling refreshContacts.
class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("BrowseCMMasterAct"), QuickWindow(window) {
    RemembersPosition = true;
    Names.bindVariable("LOC:CITYSTATEZIP", CityStateZip);
    Names.bindVariable("LOOKUPSTRING", LookupString);
    Names.bindVariable("TODAYONLY", TodayOnly);
    Names.bindVariable("USERIDLIMIT", UserIDLimit);
    Names.bindVariable("LOC:RECORDCOUNTDISPLAY", ContactCount);
    Names.bindVariable("LOC:RECORDCOUNTDISPLAY2", ActivityCount);
  }

  // The order matters: files are opened before the users are read, lists are set up before the
  // window opens, and control numbers are found before they are used for keys and buttons. The
  // first reading comes last, when filters and paging are in place.
  int Init() override {
    if (int level = InitFrame()) return level;
    if (!openFiles()) return Level::Notify;
    TAGQUE.Free();
    // The merge and filter fields of contacts, which the windows opened
    // from here expect to find ready.
    ContactModule::FieldListFile = "CMMaster";
    LoadFieldLists();
    // The window starts with the activities of the signed-on user; "All" has to be chosen.
    UserIDLimit = UserID;
    fillUsers();
    setUpLists();
    OpenFrameWindow(QuickWindow, &Names);
    findControls();
    AddItem(closeButton, RequestCompleted);
    showUsers();
    for (int key : {KeyCode::F2, KeyCode::F10, KeyCode::Insert, AltI}) window->alert(key);
    (*window)[contactList].alerts.insert(KeyCode::Space);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("BrowseCMMasterAct");
    FirstField = contactList;
    Contacts.PageByKey();
    Activities.PageByKey();
    showShowTagsMode();
    showCounts();
    countContacts();
    Contacts.FETCH();
    // Fills ShownContact, the details and the lower list, none of which FETCH on the contacts does
    // by itself.
    contactHighlighted();
    return Level::Benign;
  }

  int Kill() override {
    TAGQUE.Free();
    int level = FrameWindowManager::Kill();
    // Closes just the files this window opened, after the frame has shut down. The list is then
    // emptied, so a second call closes nothing.
    for (FILEMANAGER* file : opened_) file->Close();
    opened_.clear();
    return level;
  }

  int Run(int number, int request) override {
    if (number != ContactForm && number != ActivityForm) return RequestCancelled;
    GLOBALREQUEST = static_cast<BYTE>(request);
    // Set before the call, so a form that leaves the response untouched counts as cancelled.
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure(number == ContactForm ? "UpdateCMMaster" : "UpdateCMAct");
    return GLOBALRESPONSE;
  }

  using FrameWindowManager::Run;

  int TAKEEVENT() override {
    // A bulk run of the type-of-contact window or an activity form may
    // have written contacts: both lists are read again.
    if (ContactsAdded) {
      // Cleared before the refresh, so the flag causes one rereading and not one for every later
      // event.
      ContactsAdded = false;
      refreshContacts(static_cast<ULONG>(CMM.RecordID));
    }
    return FrameWindowManager::TAKEEVENT();
  }

  int TAKEFIELDEVENT() override {
    int field = FIELD();
    int event = EVENT();
    if (field == contactList && event == Event::NewSelection) {
      // Runs before the posted tag event is handled, so ShownContact is already the clicked
      // contact when flipTag uses it.
      contactHighlighted();
      if (window->clickedColumn() == 1) POST(Event::Accepted, tagButton);
    } else if (field == contactList && event == Event::AlertKey && KEYCODE() == KeyCode::Space) {
      POST(Event::Accepted, tagButton);
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

  int TAKEWINDOWEVENT() override {
    if (EVENT() == Event::AlertKey) {
      int key = KEYCODE();
      int button = key == KeyCode::F2 ? searchButton
                   : key == KeyCode::F10 ? closeButton
                   : (key == KeyCode::Insert || key == AltI) ? insertActivityButton
                                                             : 0;
      if (button) {
        POST(Event::Accepted, button);
        return Level::Notify;
      }
    }
    return FrameWindowManager::TAKEWINDOWEVENT();
  }

  int TAKEACCEPTED() override {
    // The frame goes first; a nonzero level from it ends the handling here.
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    int field = ACCEPTED();
    if (field == lookupEntry) locate();
    else if (field == todayOnlyBox) refreshContacts(0);
    else if (field == userLimitList) chooseUser();
    else if (field == searchButton) search();
    else if (field == insertContactButton) addContact();
    else if (field == changeContactButton) changeContact();
    else if (field == deleteContactButton) deleteContact();
    else if (field == insertActivityButton) activity(InsertRecord);
    else if (field == changeActivityButton) activity(ChangeRecord);
    else if (field == deleteActivityButton) activity(DeleteRecord);
    else if (field == tagButton) flipTag();
    else if (field == tagAllButton) tagAll(false);
    else if (field == untagAllButton) untagAll();
    else if (field == reverseTagsButton) tagAll(true);
    else if (field == showTagsButton) nextShowTagsMode();
    else if (field == exportButton) exportTagged();
    else if (field == importButton) importContacts();
    else if (field == labelButton) printLabel();
    else if (field == mapButton) mapAddress();
    else if (field == emailButton) sendEmail();
    else if (field == helpButton) PRESSKEY(KeyCode::F1);
    return Level::Benign;
  }

private:
  int control(std::string_view use) const { return QuickWindow.number(use); }

  bool openFiles() {
    // A failure ends the opening at once. The files opened up to then stay in opened_, which is
    // the list Kill closes from.
    for (FILEMANAGER* file : {&ACCESS::CMMASTER, &ACCESS::CMACT, &ACCESS::USERFILE}) {
      if (file->Open() != Level::Benign) return false;
      opened_.push_back(file);
    }
    return true;
  }

  // "All Users", then every user of the user file.
  void fillUsers() {
    // Both lists start with the "All" entry and grow together, so the same index gives a user's ID
    // and name. Names are cut to 30 characters.
    UserIDs = {"All"};
    UserNames = {"All Users"};
    SET(USERFILERecord::KEYUSERID);
    for (NEXT(USERFILE); ERRORCODE() == 0; NEXT(USERFILE)) {
      UserIDs.push_back(CLIP(USR.USERID.view()));
      UserNames.push_back(CLIP(USR.FULLNAME.view().substr(0, 30)));
    }
  }

  void showUsers() {
    Control& users = QuickWindow["?USERIDLIMIT"];
    users.choices.clear();
    // The list shows ID and name together, as in "All  All Users", while choiceValues holds the
    // bare ID that goes into USERIDLIMIT.
    for (std::size_t i = 0; i < UserIDs.size(); ++i) users.choices.push_back(UserIDs[i] + "  " + UserNames[i]);
    users.choiceValues = UserIDs;
    users.display();
  }

  void setUpLists() {
    Contacts.TodayOnly = &TodayOnly;
    Contacts.ShowTagsMode = &ShowTagsMode;
    Contacts.Rows = &ContactRows;
    Contacts.Init(QuickWindow.number("?BROWSE:1"), ContactRows, ContactView, *this);
    Contacts.AddSortOrder(CMMASTERRecord::KEYCOMPANY);
    ContactLocator.Init(fieldRef(CMM.Name));
    Contacts.AddLocator(ContactLocator);
    Contacts.AddField(fieldRef(CMM.Name), fieldRef(ContactRows.Name));
    Contacts.AddField(fieldRef(CMM.Contact), fieldRef(ContactRows.Contact));
    Contacts.AddField(fieldRef(CMM.RecordID), fieldRef(ContactRows.RecordID));
    Contacts.InitSortHeader();

    Activities.UserIDLimit = &UserIDLimit;
    Activities.Rows = &ActivityRows;
    Activities.Init(QuickWindow.number("?LIST"), ActivityRows, ActivityView, *this);
    Activities.AddSortOrder(CMACTRecord::KEYCMMID);
    // ShownContact is both the range limit and the reset field, so setting it and then calling
    // Reset is enough to move the lower list to another contact.
    Activities.AddRange("CMA:CMMID", fieldRef(ShownContact));
    Activities.AddResetField(fieldRef(ShownContact));
    Activities.AddField(fieldRef(CMA.Date), fieldRef(ActivityRows.Date));
    Activities.AddField(fieldRef(CMA.Time), fieldRef(ActivityRows.Time));
    Activities.AddField(fieldRef(CMA.UserID), fieldRef(ActivityRows.UserID));
    Activities.AddField(fieldRef(CMA.RECORDID), fieldRef(ActivityRows.RECORDID));
    Activities.InitSortHeader();
  }

  void findControls() {
    contactList = control("?BROWSE:1");
    activityList = control("?LIST");
    lookupEntry = control("?LOOKUPSTRING");
    todayOnlyBox = control("?TODAYONLY");
    userLimitList = control("?USERIDLIMIT");
    searchButton = control("?SEARCH");
    insertContactButton = control("?INSERTCONTACT");
    changeContactButton = control("?CHANGECONTACT");
    deleteContactButton = control("?DELETECONTACT");
    insertActivityButton = control("?INSERTACTIVITY");
    changeActivityButton = control("?CHANGEACTIVITY");
    deleteActivityButton = control("?DELETEACTIVITY");
    tagButton = control("?DASTAG");
    tagAllButton = control("?DASTAGALL");
    untagAllButton = control("?DASUNTAGALL");
    reverseTagsButton = control("?DASREVTAG");
    showTagsButton = control("?DASSHOWTAG");
    exportButton = control("?EXPORT");
    importButton = control("?IMPORT");
    labelButton = control("?PRINTLABEL");
    mapButton = control("?MAPADDRESS");
    emailButton = control("?SENDEMAIL");
    closeButton = control("?CLOSE");
    helpButton = control("?HELP");
  }

  // The highlighted contact into the buffer and the details; its
  // activities below.
  void contactHighlighted() {
    // Cleared first, so that an empty list leaves record ID 0 in the buffer. ShownContact then
    // becomes 0, the details are blank and the actions that need a contact do nothing.
    CLEAR(CMMASTER);
    if (Contacts.Records() > 0) Contacts.UpdateViewRecord();
    ShownContact = CMM.RecordID;
    CityStateZip = CityStateZipLine(CMM.City.view(), CMM.State.view(), CMM.Zip.view());
    QuickWindow["?CMM:NEXTCONTACT"].color = NextContactColor(CMM.NextContact, TODAY());
    // Reset applies the new ShownContact before the activities are counted and read; otherwise
    // both would still follow the previous contact.
    Activities.Reset(false);
    countActivities();
    Activities.FETCH();
    DISPLAY();
  }

  // The counts of both lists, shown only to users who asked for them; each
  // is made again whenever its list is read again from the file.
  void showCounts() {
    QuickWindow["?LOC:RECORDCOUNTDISPLAY"].hidden = GLO.RECORDCOUNTS != 1;
    QuickWindow["?LOC:RECORDCOUNTDISPLAY2"].hidden = GLO.RECORDCOUNTS != 1;
  }

  // Counting reads the list's records through the file's buffer, so it
  // comes before the list puts its own record back there.
  void countContacts() {
    if (GLO.RECORDCOUNTS != 1) return;
    long count = Contacts.RecordCount();
    // A negative count is not shown; the earlier text stays.
    if (count >= 0) ContactCount = RecordCountText(count);
  }

  void countActivities() {
    if (GLO.RECORDCOUNTS != 1) return;
    long count = Activities.RecordCount();
    if (count >= 0) ActivityCount = RecordCountText(count);
  }

  // Counts and reads the contacts again and returns to the contact `keep`. With 0, with a contact
  // no longer on file, or when ShowRecord fails, the list is read without it. Either way
  // contactHighlighted follows, so details and activities match the highlight.
  void refreshContacts(ULONG keep) {
    countContacts();
    if (keep != 0) {
      CLEAR(CMMASTER);
      CMM.RecordID = keep;
      if (ACCESS::CMMASTER.TryFetch(CMMASTERRecord::KEYRECORDID) == Level::Benign &&
          Contacts.ShowRecord(POSITION(CMMASTER))) {
        contactHighlighted();
        return;
      }
    }
    Contacts.FETCH();
    contactHighlighted();
  }

  void locate() {
    Contacts.Locate(CLIP(LookupString.view()));
    contactHighlighted();
  }

  void chooseUser() {
    // Brings the chosen user from the window into UserIDLimit, which the filter reads during the
    // counting and reading below.
    Update();
    countActivities();
    Activities.FETCH();
    DISPLAY();
  }

  void search() {
    // Zeroed first, so that a search left without a result is not mistaken for the previous one.
    FoundContactID = 0;
    SearchContact();
    if (FoundContactID != 0) refreshContacts(static_cast<ULONG>(FoundContactID));
  }

  bool refused() const { return ReadOnlyRefusal(ORREADONLY, ModuleText::ContactManager); }

  void addContact() {
    if (refused()) return;
    // "X" means nothing was chosen. Set beforehand, it survives if the selection is left without a
    // choice.
    SelectedEntityType = "X";
    SelectEntity();
    if (SelectedEntityType == "X") return;
    // Any type but "N" names an existing entity, so type and entity ID are looked up first and a
    // second contact for the same entity is refused. "N" goes straight to the form.
    if (SelectedEntityType != "N") {
      CLEAR(CMMASTER);
      CMM.Type = SelectedEntityType;
      CMM.EntityID = SelectedEntityID;
      if (ACCESS::CMMASTER.TryFetch(CMMASTERRecord::KEYENTITYID) == Level::Benign) {
        MESSAGE("This contact has already been created.", "Unable to Create Contact", Icon::Asterisk);
        // The lookup has put another contact in the buffer; ShownContact still names the
        // highlighted one and brings it back.
        refreshContacts(ShownContact);
        return;
      }
    }
    if (Run(ContactForm, InsertRecord) == RequestCompleted) refreshContacts(CMM.RecordID);
    else refreshContacts(ShownContact);
  }

  void changeContact() {
    if (ShownContact == 0) return;
    ULONG id = ShownContact;
    Run(ContactForm, ChangeRecord);
    refreshContacts(id);
  }

  void deleteContact() {
    if (refused() || ShownContact == 0) return;
    Run(ContactForm, DeleteRecord);
    // With 0 no attempt is made to return to the contact, whether the form deleted it or was
    // cancelled.
    refreshContacts(0);
  }

  void activity(int request) {
    // Only adding and deleting are checked against read-only use here; a change goes on to the
    // form.
    if (request != ChangeRecord && refused()) return;
    if (ShownContact == 0) return;
    ULONG contact = ShownContact;
    if (request == InsertRecord) {
      // A new activity starts from an empty record that already carries its contact. For a change
      // or a deletion the highlighted activity is loaded instead, and an empty list ends the
      // action.
      CLEAR(CMACT);
      CMA.CMMID = contact;
    } else if (Activities.Records() == 0 || !Activities.UpdateViewRecord()) {
      return;
    }
    // The form shows the contact the activity belongs to.
    CLEAR(CMMASTER);
    CMM.RecordID = contact;
    if (ACCESS::CMMASTER.TryFetch(CMMASTERRecord::KEYRECORDID) != Level::Benign) return;
    Run(ActivityForm, request);
    // The refresh on the next line covers whatever the form wrote, so the flag is dropped to spare
    // TAKEEVENT a second one.
    ContactsAdded = false;
    refreshContacts(contact);
  }

  void flipTag() {
    if (ShownContact == 0) return;
    LONG id = static_cast<LONG>(ShownContact);
    if (isTagged(id)) untag(id);
    else tag(id);
    refreshContacts(ShownContact);
  }

  // Every contact the filter admits tagged, or (reversing) those that were
  // not tagged.
  void tagAll(bool reverse) {
    // The old tags are kept aside because the queue is emptied before it is filled again. Tags on
    // contacts the filter does not admit are not carried over.
    std::set<LONG> before;
    for (long row = 1; row <= TAGQUE.Records(); ++row) {
      TAGQUE.Get(row);
      before.insert(TAGQUE.ID);
    }
    TAGQUE.Free();
    // The loop reads through the shared buffer, so the highlighted contact is saved here and put
    // back after it.
    CMMASTERRecord kept = CMM;
    // Reading by record ID yields the IDs in ascending order, so adding at the end keeps the queue
    // sorted without a set.
    SET(CMMASTERRecord::KEYRECORDID);
    for (NEXT(CMMASTER); ERRORCODE() == 0; NEXT(CMMASTER)) {
      // The same date test as in ContactBrowse::VALIDATERECORD; the two must be changed together.
      // ShowTagsMode plays no part here.
      if (TodayOnly != 0 && (CMM.NextContact == 0 || CMM.NextContact > TODAY())) continue;
      LONG id = static_cast<LONG>(CMM.RecordID);
      // With contacts 3, 5, 7 and 9 on file and 3 and 7 tagged, reversing skips those two and
      // leaves 5 and 9 tagged.
      if (reverse && before.count(id)) continue;
      TAGQUE.ID = id;
      TAGQUE.Add();
    }
    // Reaching the end of the file is the normal way out. Any other error is reported, and the
    // tags gathered so far remain.
    if (ERRORCODE() != ErrorCode::RecordNotAvailable) MESSAGE(ERROR() + " Accessing CMMaster");
    CMM = kept;
    refreshContacts(ShownContact);
  }

  void untagAll() {
    TAGQUE.Free();
    refreshContacts(ShownContact);
  }

  void nextShowTagsMode() {
    // Goes round 0 (all), 1 (tagged), 2 (untagged) and back to 0; ShowTagTexts is indexed by the
    // same number.
    ShowTagsMode = (ShowTagsMode + 1) % 3;
    showShowTagsMode();
    refreshContacts(ShownContact);
  }

  void showShowTagsMode() {
    Control& button = QuickWindow["?DASSHOWTAG"];
    button.text = ShowTagTexts[ShowTagsMode];
    button.tip = ShowTagTexts[ShowTagsMode];
  }

  void exportTagged() {
    if (TAGQUE.Records() == 0) {
      MESSAGE("No contacts have been tagged for export.", "Cannot Export", Icon::Asterisk);
      return;
    }
    CallProcedure("ExportContacts");
  }

  void importContacts() {
    if (refused()) return;
    CallProcedure("ImportContacts");
    refreshContacts(ShownContact);
  }

  void printLabel() {
    if (ShownContact == 0) return;
    // File name, two spaces, record ID: contact 42 gives "CMMaster  42".
    REPORTFILTER = "CMMaster  " + std::to_string(ShownContact);
    BROWSEENVELOPE();
    // Puts the highlighted contact back in the buffer after the other window has run.
    refreshContacts(ShownContact);
  }

  void mapAddress() {
    // Reads the address from the CMM buffer, as contactHighlighted left it. A blank first address
    // line ends the action without a message.
    if (CLIP(CMM.Address1.view()).empty()) return;
    JOBFIELD = "Contact";
    DISPLAYMAP();
  }

  void sendEmail() {
    if (CMM.Email.view().find('@') == std::string_view::npos) {
      MESSAGE("Please enter a valid email address.", "Unable to Send Email", Icon::Asterisk);
      return;
    }
    REPORTFILTER = EmailRecipientFilter(CMM.Contact.view(), CMM.Email.view());
    // Saved around the user lookup, so that the address and name passed to the e-mail client below
    // are still those of the contact.
    CMMASTERRecord kept = CMM;
    CLEAR(USERFILE);
    USR.USERID = UserID;
    ACCESS::USERFILE.TryFetch(USERFILERecord::KEYUSERID);
    CMM = kept;
    // Only "None" leads to the e-mail client; any other type, blank included, goes through
    // SendMessage.
    if (CLIP(USR.EMAILSERVERTYPE.view()) == "None") SENDVIAEMAILCLIENT(CMM.Email.view(), CMM.Contact.view());
    else CallProcedure("SendMessage");
  }

  Window& QuickWindow;
  Bindings Names;
  Queue<ContactRow> ContactRows;
  Queue<ActivityRow> ActivityRows;
  std::vector<std::string> UserIDs;
  std::vector<std::string> UserNames;
  // Views and row queues are declared before the browses that use them, so they are destroyed
  // after them.
  VIEWMANAGER ContactView{CMMASTER};
  VIEWMANAGER ActivityView{CMACT};
  ContactBrowse Contacts;
  ActivityBrowse Activities;
  IncrementalLocatorClass ContactLocator;
  STRING<80> CityStateZip;
  STRING<20> ContactCount;   // "1,204 Records"
  STRING<20> ActivityCount;
  STRING<20> LookupString;
  STRING<3> UserIDLimit;
  BYTE TodayOnly = 0;
  // 0 shows all contacts, 1 the tagged ones, 2 the untagged ones.
  int ShowTagsMode = 0;
  ULONG ShownContact = 0;
  std::vector<FILEMANAGER*> opened_;
  // Control numbers, zero until findControls has run.
  int contactList = 0, activityList = 0, lookupEntry = 0, todayOnlyBox = 0, userLimitList = 0, searchButton = 0,
      insertContactButton = 0, changeContactButton = 0, deleteContactButton = 0, insertActivityButton = 0,
      changeActivityButton = 0, deleteActivityButton = 0, tagButton = 0, tagAllButton = 0, untagAllButton = 0,
      reverseTagsButton = 0, showTagsButton = 0, exportButton = 0, importButton = 0, labelButton = 0, mapButton = 0,
      emailButton = 0, closeButton = 0, helpButton = 0;
};

}  // namespace BrowseCMMasterActInternal

// "Call" and "Follow up" give "Call - Follow up". If either part is blank the other stands alone
// without the dash, and two blanks give an empty text.
std::string ActivityHeadingOf(std::string_view type, std::string_view heading) {
  if (!CLIP(type).empty() && !CLIP(heading).empty()) return CLIP(type) + " - " + CLIP(heading);
  return CLIP(type) + CLIP(heading);
}

// Dates are day numbers. With today at 100, 99 is blue, 100 red, 101 to 106 green and 107 onwards
// black; 0, no date, gives -1. The zero test must come first, or a missing date would count as
// overdue.
long NextContactColor(LONG next, LONG today) {
  if (next == 0) return -1;
  if (next < today) return 0xFF0000;   // blue: overdue
  if (next == today) return 0x0000FF;  // red: due today
  if (next > today + 6) return 0x000000;
  return 0x008000;                     // green: within the week
}

void BrowseCMMasterAct() {
  using namespace BrowseCMMasterActInternal;
  Window QuickWindow("zunar$zunarcma", "P222$QUICKWINDOW");
  // The manager keeps a reference to the window, so the window is declared first and outlives it.
  ThisWindow manager(QuickWindow);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(BrowseCMMasterAct);

}  // namespace kv
