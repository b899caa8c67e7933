// Saving a customer: the checks before the save, and what follows a save
// that succeeded (the captions, the contact, the change note, the
// active-customer list, the activity log, the next new customer). Nothing
// of it is written for a save that failed. The company's change-note setting
// is read before a changed customer is saved: a set-up that cannot be read
// refuses the save whole, rather than lose the note after it.
#include <cstring>

#include "customers/ActiveCustomerList.h"
#include "customers/CustomerTaxCode.h"
#include "customers/UpdateARCust.h"
#include "customers/UpdateARCustAttachments.h"
#include "customers/UpdateARCustChangeNote.h"
#include "customers/UpdateARCustContact.h"
#include "frame/LogUserActivity.h"
#include "frame/ReadOnlyRefusal.h"
#include "platform/data/FileErrors.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARSHIPTO.h"
#include "platform/dictionary/GLMASTER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Events.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateARCustSaveInternal {

constexpr const char* moduleTitle = "AR Customers";
constexpr int GeneralPage = 2;        // Back from here shows the General Information page
constexpr int MiscellaneousPage = 3;  // Back from here shows the Miscellaneous page

constexpr int boldWeight = 700;
constexpr int normalWeight = 400;

std::string customerText(const ARCUSTRecord& customer) {
  return "(" + std::to_string(customer.CustomerID) + ") " + CLIP(customer.CustomerName.view());
}

}  // namespace UpdateARCustSaveInternal

// ---- OK and the other buttons ----

int UpdateARCustWindow::TAKEACCEPTED() {
  int field = ACCEPTED();
  if (field == OkControl) return takeOk();
  // Accepting all fields for a save presses no button.
  if (QuickWindow.acceptingAll()) return FrameWindowManager::TAKEACCEPTED();
  if (field == control("?CUSTOMERPICKLIST")) {
    takeNumberPick();
  } else if (!takeAction(field)) {
    if (int level = takeNotesAndAttachments(field)) return level;
  }
  int level = FrameWindowManager::TAKEACCEPTED();
  takeLookupAfterAccept(field);
  return level;
}

// The checks of a new or changed customer; the framework then accepts the
// fields and saves.
int UpdateARCustWindow::takeOk() {
  using namespace UpdateARCustSaveInternal;
  if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return Level::Notify;
  if (Request == InsertRecord || Request == ChangeRecord) {
    if (ARC.CustomerName.empty()) {
      MESSAGE("Customer Name is Required", "Required Field", Icon::Asterisk);
      if (EntryWizard) showWizardPage(GeneralPage);
      SELECT(control("?ARC:CustomerName"));
      return Level::Notify;
    }
    if (!receivablesAccountAccepted()) {
      if (EntryWizard) showWizardPage(MiscellaneousPage);
      SELECT(control("?ARC:ARAccount"));
      return Level::Notify;
    }
    if (!taxWithoutCodeAccepted()) {
      if (EntryWizard) showWizardPage(MiscellaneousPage);
      SELECT(control("?ARC:TaxCode"));
      return Level::Notify;
    }
  }
  return FrameWindowManager::TAKEACCEPTED();
}

// A customer charged tax without a tax code is saved only when the user
// says so: the tax reports total tax by code. A change asks only when it
// touched the customer's tax, so that an older customer's other changes
// are saved without the question.
bool UpdateARCustWindow::taxWithoutCodeAccepted() {
  if (!TaxedWithoutCode(ARC)) return true;
  if (Request == ChangeRecord && ARC.TaxCode == OpenedWith.TaxCode && ARC.TaxRate == OpenedWith.TaxRate &&
      ARC.TAXEXEMPT == OpenedWith.TAXEXEMPT) {
    return true;
  }
  std::string rate = TRIM(FORMAT(Decimal::fromDouble(ARC.TaxRate, 3), "@n7.3"));
  return MESSAGE("This customer is charged sales tax at " + rate + "% but has no Sales Tax Code.|The tax reports "
                 "list the tax of its invoices apart, under no tax code.||Save the customer without a tax code?",
                 "No Sales Tax Code", Icon::Question, std::string_view("&Yes|&No"), 2) == 1;
}

// A receivables account, when given, must be a receivable account of the
// ledger. An account the ledger does not have is refused with a message
// too, so that the user knows why the customer is not saved.
bool UpdateARCustWindow::receivablesAccountAccepted() {
  if (ARC.ARAccount.empty()) return true;
  std::string account = CLIP(ARC.ARAccount.view());
  CLEAR(GLMASTER);
  GLM.Account = ARC.ARAccount;
  if (ACCESS::GLMASTER.TryFetch(GLM.KEYACCOUNT) != Level::Benign) {
    MESSAGE("The A/R Account specified (" + account + ") does not exist|in Account Setup.", "Invalid A/R Account",
            Icon::Asterisk);
    return false;
  }
  if (GLM.DesignationCode == "R") return true;
  MESSAGE("The A/R Account specified (" + account + ") is not designated|as a Receivable account in Account Setup.",
          "Invalid A/R Account", Icon::Asterisk);
  return false;
}

void UpdateARCustWindow::showWizardPage(int pageBeforeBack) {
  WizardStep = pageBeforeBack;
  WizardBack();
}

// ---- the save and what follows it ----

int UpdateARCustWindow::INSERTACTION() {
  markOwnedRecords();
  int level = FrameWindowManager::INSERTACTION();
  if (level == Level::Benign) afterCustomerSaved();
  return level;
}

int UpdateARCustWindow::CHANGEACTION() {
  markOwnedRecords();
  if (!readChangeNoteSetting()) return Level::Notify;
  int level = FrameWindowManager::CHANGEACTION();
  if (level == Level::Benign) afterCustomerSaved();
  return level;
}

// The setting the change note follows, for a change that may write one.
// False, the user told, when the set-up cannot be read.
bool UpdateARCustWindow::readChangeNoteSetting() {
  ChangeNoteSetting = 0;
  if (Request != ChangeRecord || !CustomerFieldsChanged(OpenedWith, ARC)) return true;
  if (!ReadCompanySetUp()) {
    TellWriteFailure(ERROR() + " Getting Systems|The customer was not saved.", "Customer Not Saved");
    return false;
  }
  ChangeNoteSetting = SYS.CustomerChangeNotes;
  return true;
}

void UpdateARCustWindow::markOwnedRecords() { ARC.ATTACHMENTS = AttachmentRows.records() > 0 ? 1 : 0; }

void UpdateARCustWindow::afterCustomerSaved() {
  ++SavedCount;
  writeCaptions();
  SyncCustomerContact();
  if (Request == ChangeRecord) writeChangeNote();
  KeepActiveCustomerCurrent(ARC.CustomerID, ARC.CustomerName.view(), ARC.Active != 0);
  logCustomerSaved();
}

// The captions may have been edited on the form; a failure to keep them
// does not hold up the customer.
void UpdateARCustWindow::writeCaptions() { ACCESS::USERDEF.TryUpdate(); }

void UpdateARCustWindow::writeChangeNote() {
  ChangeNotePolicy policy = CustomerChangeNotePolicy(ChangeNoteSetting);
  if (policy == ChangeNotePolicy::Never || !CustomerFieldsChanged(OpenedWith, ARC)) return;
  if (policy == ChangeNotePolicy::Ask && MESSAGE("Add a note describing changes to this Customer?", "Add Note?", Icon::Question,
                           Button::YES | Button::NO, Button::YES) != Button::YES) {
    return;
  }
  CustomerChanges changes = DescribeCustomerChanges(OpenedWith, ARC, USD);
  CLEAR(NOTES);
  if (ACCESS::NOTES.TryPrimeAutoInc() != Level::Benign) {
    MESSAGE(ERROR() + " Inserting Note");
    return;
  }
  NOTE.Filename = CustomerOwnerKind;
  NOTE.EntityID = std::to_string(ARC.CustomerID);
  NOTE.Date = TODAY();
  NOTE.HEADING = "Changes to Customer";
  NOTE.USERID = UserID;
  NOTE.NOTE = changes.text;
  if (ACCESS::NOTES.TryInsert() != Level::Benign) {
    std::string error = ERROR();
    ACCESS::NOTES.CancelAutoInc();
    MESSAGE(error + " Inserting Note");
  }
}

void UpdateARCustWindow::logCustomerSaved() {
  using namespace UpdateARCustSaveInternal;
  if (Request == InsertRecord) {
    LogUserActivity(moduleTitle, "Added customer " + customerText(ARC));
    // The form goes on to the next customer: the user learns the number
    // the one saved took.
    TellUser("Customer Saved",
             "Customer " + std::to_string(ARC.CustomerID) + ", " + CLIP(ARC.CustomerName.view()) + ", is saved.");
  } else if (Request == ChangeRecord && std::memcmp(&ARC, &OpenedWith, sizeof ARC) != 0) {
    LogUserActivity(moduleTitle, "Changed customer " + customerText(ARC));
  }
}

// A new customer saved: the form stays for the next one.
void UpdateARCustWindow::SETRESPONSE(int response) {
  if (response == RequestCompleted && Request == InsertRecord) {
    primeNextCustomer();
    return;
  }
  if (response == RequestCancelled && cancelNeedsQuestion() &&
      MESSAGE("Are you sure you want to cancel?", "Confirm Cancel", Icon::Question, Button::YES | Button::NO,
              Button::NO) != Button::YES) {
    ONCLOSEEVENTCANCELLED();
    return;
  }
  FrameWindowManager::SETRESPONSE(response);
}

void UpdateARCustWindow::primeNextCustomer() {
  using namespace UpdateARCustSaveInternal;
  LastSavedNumber = ARC.CustomerID;
  LastSaved = ARC;
  if (EntryWizard) showWizardPage(GeneralPage);
  Control& pick = QuickWindow["?CUSTOMERPICKLIST"];
  if (pick.hidden) {
    QuickWindow["?ARC:CustomerID"].hidden = true;
    pick.hidden = false;
  }
  if (PRIMEUPDATE() != Level::Benign) {
    // No next number: the form ends with the customer it saved.
    FrameWindowManager::SETRESPONSE(RequestCompleted);
    return;
  }
  Reset(true);
  SELECT(control("?CUSTOMERPICKLIST"));
}

// Cancelling asks first, when the user wants it, once the customer differs
// from what the form primed or read.
bool UpdateARCustWindow::cancelNeedsQuestion() const {
  if (Request == ViewRecord || !GLO.CONFIRMCANCEL || primedCopy_.size() != sizeof ARC) return false;
  return std::memcmp(&ARC, primedCopy_.data(), sizeof ARC) != 0;
}

int UpdateARCustWindow::TAKECLOSEEVENT() {
  if (Response == 0 && cancelNeedsQuestion() &&
      MESSAGE("Are you sure you want to cancel?", "Confirm Cancel", Icon::Question, Button::YES | Button::NO,
              Button::NO) != Button::YES) {
    ONCLOSEEVENTCANCELLED();
    return Level::Notify;
  }
  return FrameWindowManager::TAKECLOSEEVENT();
}

// ---- the window brought up to date ----

void UpdateARCustWindow::Reset(bool force) {
  using namespace UpdateARCustSaveInternal;
  NoteOwner = std::to_string(ARC.CustomerID);
  if (QuickWindow.acceptingAll()) return;
  TOTALOPENAMOUNT = TotalOpenAmount(Totals);
  FrameWindowManager::Reset(force);
  refreshCaptionTexts();
  QuickWindow["?TAB:7"].font.style = AttachmentRows.records() > 0 ? boldWeight : normalWeight;
  QuickWindow["?TAB:4"].font.style = NoteRows.records() > 0 ? boldWeight : normalWeight;
  QuickWindow["?TAB:6"].font.style = customerHasShipTo() ? boldWeight : normalWeight;
}

// Whether the customer has a ship-to address. The buffer is left as it was,
// as the ship-to buffer may hold a record the user works on.
bool UpdateARCustWindow::customerHasShipTo() {
  ARSHIPTORecord kept = ARS;
  ARS.CUSTOMERID = ARC.CustomerID;
  SET(ARS.KEYCUSTOMERID, ARS.KEYCUSTOMERID);
  NEXT(ARSHIPTO);
  bool found = ERRORCODE() == 0 && ARS.CUSTOMERID == ARC.CustomerID;
  ARS = kept;
  return found;
}

}  // namespace kv
