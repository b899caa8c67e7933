// SelectEntity: see SelectEntity.h. A single choice closes the window with
// the answer; a cancelled pick list or a declined bulk run leaves it open.
// The bulk runs write inside one transaction on CMMASTER when it can be
// had within five seconds, and record by record otherwise.
#include "contacts/SelectEntity.h"

#include "frame/FrameWindowManager.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

// One value each for the process: the caller reads them on its thread right
// after the window closes.
std::string SelectedEntityType = "X";
// Has meaning only together with SelectedEntityType: it is the number of the picked customer,
// vendor or employee in its own file, and 0 beside the answer "N".
ULONG SelectedEntityID = 0;
// Set once a confirmed bulk run has ended, even if it added nothing or could not write every
// contact. This code does not set it back to false.
bool ContactsAdded = false;

namespace SelectEntityInternal {

// This switch and the three below treat any link other than Customer and Vendor as an employee, so
// a new ContactLink value needs a case in all four.
FILEMANAGER& sourceManagerOf(ContactLink link) {
  switch (link) {
    case ContactLink::Customer: return ACCESS::ARCUST;
    case ContactLink::Vendor: return ACCESS::APVENDOR;
    default: return ACCESS::PREMP;
  }
}

File& sourceFileOf(ContactLink link) {
  switch (link) {
    case ContactLink::Customer: return ARCUST;
    case ContactLink::Vendor: return APVENDOR;
    default: return PREMP;
  }
}

// Reads the number from the file's record buffer, so the wanted record must already be there, left
// by a pick list or by NEXT.
ULONG sourceIdOf(ContactLink link) {
  switch (link) {
    case ContactLink::Customer: return ARC.CustomerID;
    case ContactLink::Vendor: return APV.VendorID;
    default: return PRE.EmployeeID;
  }
}

const char* pluralOf(ContactLink link) {
  switch (link) {
    case ContactLink::Customer: return "Customers";
    case ContactLink::Vendor: return "Vendors";
    default: return "Employees";
  }
}

// Failed is kept apart from Missing because only Missing leads to an insert; a failed lookup taken
// for a missing contact could give one entity two contacts.
enum class Existing { Found, Missing, Failed };

// Looks the contact up by type and entity number together. On Found the CMMASTER buffer holds that
// contact, which refreshContact relies on.
Existing findContact(ContactLink link, ULONG id) {
  CLEAR(CMMASTER);
  CMM.Type = ContactTypeOf(link);
  CMM.EntityID = id;
  if (ACCESS::CMMASTER.TryFetch(CMMASTERRecord::KEYENTITYID) == Level::Benign) return Existing::Found;
  return ERRORCODE() == ErrorCode::RecordNotFound ? Existing::Missing : Existing::Failed;
}

// Takes its data from the source file's buffer. The CLEAR drops what the preceding lookup left in
// the contact buffer.
bool insertContact(ContactLink link) {
  CLEAR(CMMASTER);
  if (ACCESS::CMMASTER.TryPrimeAutoInc() != Level::Benign) {
    MESSAGE(ERROR() + " Inserting CMMaster");
    return false;
  }
  CMM.Type = ContactTypeOf(link);
  CopyLinkedRecordToContact(link);
  if (ACCESS::CMMASTER.TryInsert() == Level::Benign) return true;
  MESSAGE(ERROR() + " Inserting CMMaster");
  return false;
}

// A customer's contact follows its customer; the contact person only
// when the customer names one.
bool refreshContact(ContactLink link) {
  // Changes the contact that findContact has just fetched; clearing or refilling the CMMASTER
  // buffer between the two would spoil the update.
  CopyLinkedRecordToContact(link);
  if (ACCESS::CMMASTER.TryUpdate() == Level::Benign) return true;
  MESSAGE(ERROR() + " Saving CMMaster");
  return false;
}

// Offers two routes: choose() answers with one entity or a new contact, and bulk() runs over a
// whole source file. Both end by setting the response to RequestCompleted.
class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("SelectEntity"), EntityWindow(window) {}

  int Init() override {
    // Leaving here is harmless to Kill: the opened flags are still false, so it closes none of
    // these files.
    if (int level = InitFrame()) return level;
    // Bound before the window opens, since OpenFrameWindow is handed Names.
    Names.bindVariable("PERCENTCOMPLETE", PercentComplete);
    RELATE::APVENDOR.SETOPENRELATED();
    RELATE::CMMASTER.SETOPENRELATED();
    // Each flag records whether its own open succeeded, so that Kill closes just those files. A
    // failed open does not keep the window from appearing.
    vendorsOpened_ = RELATE::APVENDOR.Open() == Level::Benign;
    contactsOpened_ = RELATE::CMMASTER.Open() == Level::Benign;
    customersOpened_ = ACCESS::ARCUST.Open() == Level::Benign;
    employeesOpened_ = ACCESS::PREMP.Open() == Level::Benign;
    usersOpened_ = ACCESS::USERFILE.Open() == Level::Benign;
    OpenFrameWindow(EntityWindow, &Names);
    newButton = window->number("?NEWBUTTON");
    customerButton = window->number("?CUSTOMERBUTTON");
    vendorButton = window->number("?VENDORBUTTON");
    employeeButton = window->number("?EMPLOYEEBUTTON");
    allCustomers = window->number("?ALLCUSTOMERS");
    allVendors = window->number("?ALLVENDORS");
    allEmployees = window->number("?ALLEMPLOYEES");
    progressBar = window->number("?PERCENTCOMPLETE");
    for (int key : {'N', 'C', 'V', 'E'}) window->alert(key);
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("SelectEntity");
    return Level::Benign;
  }

  int Kill() override {
    // The frame is shut down first, then the files are closed in the reverse of their opening
    // order.
    int level = FrameWindowManager::Kill();
    if (usersOpened_) ACCESS::USERFILE.Close();
    if (employeesOpened_) ACCESS::PREMP.Close();
    if (customersOpened_) ACCESS::ARCUST.Close();
    if (contactsOpened_) RELATE::CMMASTER.Close();
    if (vendorsOpened_) RELATE::APVENDOR.Close();
    return level;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    int field = ACCEPTED();
    if (field == newButton) choose("N", 0);
    else if (field == customerButton) pick(ContactLink::Customer, "BrowseARCust");
    else if (field == vendorButton) pick(ContactLink::Vendor, "BrowseAPVendor");
    else if (field == employeeButton) pick(ContactLink::Employee, "BrowsePREmp");
    else if (field == allCustomers) bulk(ContactLink::Customer);
    else if (field == allVendors) bulk(ContactLink::Vendor);
    else if (field == allEmployees) bulk(ContactLink::Employee);
    return Level::Benign;
  }

  int TAKEWINDOWEVENT() override {
    if (EVENT() == Event::AlertKey) {
      int key = KEYCODE();
      // 0 stands for a key that belongs to no button; such a key goes on to the frame.
      int button = key == 'N'   ? newButton
                   : key == 'C' ? customerButton
                   : key == 'V' ? vendorButton
                   : key == 'E' ? employeeButton
                                       : 0;
      if (button) {
        // Posting the button's own event sends the key through TAKEACCEPTED, the same path as a
        // click.
        POST(Event::Accepted, button);
        return Level::Notify;
      }
    }
    return FrameWindowManager::TAKEWINDOWEVENT();
  }

private:
  void choose(const char* type, ULONG id) {
    SelectedEntityType = type;
    SelectedEntityID = id;
    SETRESPONSE(RequestCompleted);
  }

  void pick(ContactLink link, const char* pickList) {
    GLOBALREQUEST = SelectRecord;
    // The response is examined only if the pick list ran; otherwise it could be left over from an
    // earlier call.
    if (!CallProcedure(pickList) || GLOBALRESPONSE != RequestCompleted) return;
    choose(ContactTypeOf(link), sourceIdOf(link));
  }

  // Copying every employee puts home addresses into the contact file: only
  // for a user who may change employees.
  bool mayCopyAll(ContactLink link) {
    if (link != ContactLink::Employee) return true;
    CLEAR(USERFILE);
    USR.USERID = UserID;
    // A user whose record cannot be fetched is refused just like one without the right.
    if (ACCESS::USERFILE.TryFetch(USERFILERecord::KEYUSERID) == Level::Benign && USR.EmployeeRights != 0) return true;
    MESSAGE("User " + CLIP(UserID.view()) + " may not copy employees into the contact file.", "Insufficient Access",
            Icon::Exclamation);
    return false;
  }

  void bulk(ContactLink link) {
    std::string plural = pluralOf(link);
    // The answer is the position of the button in the list: 1 is Yes, and anything else abandons
    // the run before a record is touched.
    if (MESSAGE("This procedure will look for " + plural +
                    " who do not have a corresponding record in the Contact file and create a Contact record for "
                    "each.  Do you wish to proceed at this time?",
                "Confirm Importing " + plural, Icon::Question, "&Yes|&No") != 1) {
      return;
    }
    if (!mayCopyAll(link)) return;
    PercentComplete = 0;
    (*window)[progressBar].hidden = false;
    DISPLAY(progressBar);
    // The whole run happens inside this one event, so each new percentage is displayed explicitly.
    BulkContacts done = AddContactsForAll(link, [this](int percent) {
      PercentComplete = percent;
      DISPLAY(progressBar);
    });
    (*window)[progressBar].hidden = true;
    if (done.completed) {
      MESSAGE(ContactsAddedText(done.added), "Process Complete");
    } else {
      MESSAGE("The contacts could not all be written: " + ContactsAddedText(done.added), "Process Incomplete",
              Icon::Exclamation);
    }
    // Reached after an incomplete run too, as some contacts may have been written by then.
    ContactsAdded = true;
    SETRESPONSE(RequestCompleted);
  }

  Window& EntityWindow;
  Bindings Names;
  LONG PercentComplete = 0;
  bool vendorsOpened_ = false, contactsOpened_ = false, customersOpened_ = false, employeesOpened_ = false,
       usersOpened_ = false;
  int newButton = 0, customerButton = 0, vendorButton = 0, employeeButton = 0, allCustomers = 0, allVendors = 0,
      allEmployees = 0, progressBar = 0;
};

}  // namespace SelectEntityInternal

// Gives "No records were added..." for 0, "One record was added..." for 1 and "3 records were
// added..." for 3.
std::string ContactsAddedText(long added) {
  std::string count = added == 0   ? "No records were"
                      : added == 1 ? "One record was"
                                   : std::to_string(added) + " records were";
  return count + " added to the contact file.";
}

// Walks the source file once, inserting a contact for each record that has none and refreshing
// those of customers. A record that fails is reported and the walk goes on; completed is true only
// if nothing failed, while added counts inserts and not refreshes.
BulkContacts AddContactsForAll(ContactLink link, const std::function<void(int)>& progress) {
  using namespace SelectEntityInternal;
  BulkContacts done;
  File& source = sourceFileOf(link);
  OpenedFor files({&ACCESS::CMMASTER, &sourceManagerOf(link)});
  if (!files.opened()) return done;
  LOGOUT(5, CMMASTER);
  // Has to be read before RECORDS and the other file calls replace the error code.
  bool inTransaction = ERRORCODE() == ErrorCode::NoError;
  std::int64_t total = RECORDS(source);
  std::int64_t read = 0;
  bool allHeld = true;
  SET(source);
  // The error code is tested directly after each NEXT, so an error from the contact file in the
  // loop body does not end the walk.
  for (NEXT(source); ERRORCODE() == 0; NEXT(source)) {
    ++read;
    // Whole percent, rounded down: record 3 of 8 gives 300 / 8 = 37. An empty source skips the
    // division.
    if (progress && total > 0) progress(static_cast<int>(read * 100 / total));
    // The source's buffer keeps its record while the contact file is used.
    switch (findContact(link, sourceIdOf(link))) {
      case Existing::Missing:
        if (insertContact(link)) ++done.added;
        else allHeld = false;
        break;
      case Existing::Found:
        // Contacts of vendors and employees that already exist are left unchanged.
        if (link == ContactLink::Customer && !refreshContact(link)) allHeld = false;
        break;
      case Existing::Failed:
        MESSAGE(ERROR() + " Accessing CMMaster");
        allHeld = false;
        break;
    }
  }
  // Running out of records is the normal end; any other code means the source was read only in
  // part.
  bool readToEnd = ERRORCODE() == ErrorCode::RecordNotAvailable;
  if (!readToEnd) {
    MESSAGE(ERROR() + " Reading " + std::string(source.label()));
    allHeld = false;
  }
  if (inTransaction) {
    // Commits even when some records failed, so the contacts that were written are kept.
    COMMIT();
    if (ERRORCODE() != ErrorCode::NoError) {
      MESSAGE(ERROR() + " Saving CMMaster");
      // With the commit refused, none of the inserts counted so far can be reported as added.
      done.added = 0;
      allHeld = false;
    }
  }
  done.completed = allHeld;
  return done;
}

void SelectEntity() {
  using namespace SelectEntityInternal;
  Window EntityWindow("zunar$zunarcma", "P300$WINDOW");
  ThisWindow manager(EntityWindow);
  // The caller finds the window's outcome here, and the choice itself in the variables at the top.
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(SelectEntity);

}  // namespace kv
