// The customer form UpdateARCust: its window manager, shared by the files
// UpdateARCust*.cpp, each of which holds one concern of the form (opening,
// events, saving, notes and attachments, display). Internal to the form.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "customers/UpdateARCustNumbers.h"
#include "frame/FrameWindowManager.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/ARCCARD.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/NOTES.h"
#include "platform/expression/Bindings.h"
#include "platform/ui/BROWSECLASS.h"

namespace kv {

class RELATIONMANAGER;

// The rows of the form's lists of notes, attachments and cards.
struct CustomerNoteRow {
  STRING<1> TagStr;
  BYTE Reminder = 0;
  DATE Date;
  STRING<20> Heading;
  STRING<255> Note;
  ULONG RecordID = 0;
  std::vector<FieldRef> kvFields();
};

struct CustomerAttachmentRow {
  STRING<50> Caption;
  DATE FileDate;
  STRING<10> Kind;
  ULONG RecordID = 0;
  std::vector<FieldRef> kvFields();
};

struct CustomerCardRow {
  STRING<20> Brand;
  STRING<20> Number;  // "*" and the last four digits
  STRING<5> Expires;
  ULONG RecordID = 0;
  std::vector<FieldRef> kvFields();
};

// The card list shows the number as "*" and the four digits on file.
class CustomerCardBrowse : public BROWSECLASS {
public:
  explicit CustomerCardBrowse(Queue<CustomerCardRow>& rows) : Rows(rows) {}
  void SETQUEUERECORD() override;

private:
  Queue<CustomerCardRow>& Rows;
};

// "\QXSetup.ini" in the settings folder INIPATH.
std::string SetUpIniFile();
// The company set-up: the first record of SYSTEMS into its buffer (cleared
// when there is none).
void ReadCompanySetUp();
// The caption of the sales-order tab from the company's own name for a
// sales order: "Work Order" gives "Work Orders", "WORK ORDER" "WORK ORDERS",
// "Jobs" stays; "" when the company has no name of its own.
std::string SalesOrderTabCaption(std::string_view orderName);

// The keys that move the date of a date field.
const std::vector<int>& DateKeys();

// The open-invoice total of the history list: what the listed invoices
// still owe, less the retention they still hold back.
struct InvoiceTotals {
  Decimal amount, reconciled, retentionReconciled, retentionBillingsApplied, retention, discountReconciled;
};
Decimal TotalOpenAmount(const InvoiceTotals& totals);

// The wizard's page from which Back or Next goes on: the nearest page below
// (Back) or above (Next) `page` whose tab is shown; 0 when there is none.
int WizardPageBefore(int page, const std::array<bool, 7>& shown);
int WizardPageAfter(int page, const std::array<bool, 7>& shown);

class UpdateARCustWindow : public FrameWindowManager {
public:
  using FrameWindowManager::Run;

  UpdateARCustWindow(Window& window, NextTabStopClass& navigation);

  int Init() override;
  int Kill() override;
  int Ask() override;
  void PRIMEFIELDS() override;
  int PRIMEUPDATE() override;
  int Run(int number, int request) override;
  int INSERTACTION() override;
  int CHANGEACTION() override;
  void SETRESPONSE(int response) override;
  void Reset(bool force = false) override;
  void Update() override;
  int TAKEACCEPTED() override;
  int TAKECLOSEEVENT() override;
  int TAKEEVENT() override;
  int TAKEFIELDEVENT() override;
  int TAKENEWSELECTION() override;
  int TAKESELECTED() override;
  int TAKEWINDOWEVENT() override;

  // Whether a customer was added or changed while the window was open.
  bool SavedACustomer() const { return SavedCount > 0; }

private:
  // ---- opening (UpdateARCust.cpp) ----
  void bindNames();
  void registerHistoryFields();
  void openFiles();
  void closeFiles();
  bool readCustomerToChange();
  void setUpLists();
  void setUpWindowKits();
  void setUpPages();
  void showSettings();
  void readCaptions();
  void applyUserTabs();
  void showSalesOrderCaption();
  void offerCustomerNumbers();
  void readNumbersInUse(std::vector<ULONG>& inUse);
  void keepPrimedCopy();

  // ---- events (UpdateARCustEvents.cpp) ----
  void pressInsertOfCurrentTab();
  void storeWizardSwitch();
  void arrangeHistoryControls(int subTab);
  void showAttachmentPreview();
  void takeNumberPick();
  void alertDateKeys(int control);
  bool takeDateKey(int control, DATE& date, int calendarButton);

  // ---- saving (UpdateARCustSave.cpp) ----
  int takeOk();
  bool receivablesAccountAccepted();
  void showWizardPage(int pageBeforeBack);
  void afterCustomerSaved();
  void writeCaptions();
  void writeChangeNote();
  void logCustomerSaved();
  void primeNextCustomer();
  bool cancelNeedsQuestion() const;
  bool customerHasShipTo();
  void markOwnedRecords();

  // ---- notes and attachments (UpdateARCustNotes.cpp) ----
  int takeNotesAndAttachments(int control);
  void addAttachments(const std::vector<std::string>& files);
  void attachDroppedFiles(const std::string& dropId);
  void attachChosenFiles();
  void deleteAttachment();
  void openAttachment();
  void addNote();

  // ---- display (UpdateARCustDisplay.cpp) ----
  void SetDisplay();
  void ShowAlternateLogoCaption();
  void WizardBack();
  void WizardNext();
  void showWizardStep();
  void setUpResizing();
  void showCaptionEntries();
  void showCaptionTexts();
  void refreshCaptionTexts();

  int control(std::string_view use) const;
  bool tabShown(int page) const;

  Window& QuickWindow;
  NextTabStopClass& Navigation;
  Bindings Names;

  // ---- form state ----
  BYTE HideVoids = 1;
  BYTE AlternateAddressSelector = 0;
  BYTE AlternateAddressChosen = 0;  // an alternate address was on file or has been looked up
  BYTE EntryWizard = 1;
  BYTE EditUserDefined = 0;
  int WizardStep = 1;
  static constexpr int WizardPages = 7;
  STRING<30> TabTitle;
  std::array<STRING<30>, WizardPages> PageTitles;
  std::array<std::string, WizardPages> pageTabs_{"?TAB:1", "?TAB:2", "?TAB:3", "?TAB:4",
                                                 "?TAB:5", "?TAB:6", "?TAB:7"};
  InvoiceTotals Totals;
  DECIMAL<15, 2> TOTALAMOUNT;
  DECIMAL<15, 2> TOTALOPENAMOUNT;
  DECIMAL<15, 2> CUSTOMERTOTALOPEN;
  DECIMAL<15, 2> TOTALRECEIPTS;
  DECIMAL<15, 2> TOTALOPENRECEIPTS;
  STRING<30> SEARCHTYPE;
  STRING<50> SEARCHTEXT;
  DATE SEARCHDATE;
  DECIMAL<15, 2> SEARCHAMOUNT;
  std::array<STRING<20>, 7> RecordCounts;
  int InvoiceListResets = 0;  // raised to read the invoice history again
  bool AcceptsFileDrops = false;

  // ---- the customer's numbers, saved copies ----
  Queue<CustomerNumberRow> NumberPick;
  bool numbersOffered_ = false;
  ULONG LastSavedNumber = 0;
  int SavedCount = 0;
  ARCUSTRecord OpenedWith{};   // the customer as the form opened it, for the change note
  ARCUSTRecord LastSaved{};    // the customer saved last, left in the buffer at the end
  std::vector<unsigned char> primedCopy_;

  // ---- lists ----
  STRING<15> AttachmentOwnerKind;
  STRING<10> NoteOwnerKind;
  STRING<20> NoteOwner;
  Queue<CustomerNoteRow> NoteRows;
  Queue<CustomerAttachmentRow> AttachmentRows;
  Queue<CustomerCardRow> CardRows;
  VIEWMANAGER NoteView{NOTES};
  VIEWMANAGER AttachmentView{IMAGES};
  VIEWMANAGER CardView{ARCCARD};
  BROWSECLASS NoteBrowse;
  BROWSECLASS AttachmentBrowse;
  CustomerCardBrowse CardBrowse{CardRows};

  std::vector<RELATIONMANAGER*> openedFiles_;
  bool customerFileOpened_ = false;
};

}  // namespace kv
