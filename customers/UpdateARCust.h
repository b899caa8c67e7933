// The customer form UpdateARCust: its window manager, shared by the files
// UpdateARCust*.cpp, each of which holds one concern of the form (opening,
// events, buttons, saving, notes and attachments, the other lists, history,
// search, display). Internal to the form, and the rules those files follow.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "customers/UpdateARCustNumbers.h"
#include "frame/AttachmentPreview.h"
#include "frame/CompanySetUp.h"
#include "frame/FrameWindowManager.h"
#include "frame/SendToList.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/APLIEN.h"
#include "platform/dictionary/ARCCARD.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARSHIPTO.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/dictionary/CSHEADER.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORQHEAD.h"
#include "platform/dictionary/PHONE.h"
#include "platform/expression/Bindings.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/ListHelpers.h"
#include "receivables/InvoiceAmounts.h"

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

struct CustomerPhoneRow {
  STRING<10> Type;
  STRING<20> Number;
  ULONG RecordID = 0;
  std::vector<FieldRef> kvFields();
};

struct CustomerContactRow {
  STRING<50> Name;
  STRING<60> Email;
  STRING<20> Phone;
  STRING<30> Title;
  ULONG ContactID = 0;
  std::vector<FieldRef> kvFields();
};

struct CustomerShipToRow {
  STRING<40> Name;
  STRING<40> Address;
  STRING<25> City;
  STRING<2> State;
  STRING<10> Zip;
  STRING<10> TaxCode;
  ULONG RecordID = 0;
  std::vector<FieldRef> kvFields();
};

struct CustomerLienRow {
  STRING<10> JobID;
  STRING<30> LienStatus;
  DATE CutoffDate;
  DECIMAL<15, 2> Amount;
  STRING<255> Comments;
  ULONG RecordID = 0;
  std::vector<FieldRef> kvFields();
};

// Where a lien release stands: "Signed release received", "Release sent"
// or "Not yet sent".
std::string LienStatusText(LONG dateSent, LONG dateSigned);

// The target of a send-to button ("?SENDTO", "?SENDTO:2" ...) for the
// customer; the folder lies under `dataFolder`, the application data folder.
SendToTarget SendToTargetOf(std::string_view button, ULONG customer, std::string_view name,
                            std::string_view dataFolder);

// The note list marks the notes tagged in TAGQUE2 with "*".
class CustomerNoteBrowse : public BROWSECLASS {
public:
  explicit CustomerNoteBrowse(Queue<CustomerNoteRow>& rows) : Rows(rows) {}
  void SETQUEUERECORD() override;

private:
  Queue<CustomerNoteRow>& Rows;
};

// A history list that works out its computed columns while a row is filled
// and its totals once it has been read.
class CustomerHistoryBrowse : public BROWSECLASS {
public:
  std::function<void()> RowFilled;
  std::function<void()> Loaded;
  // The colours of a row of the page, in place of the green bar.
  std::function<CellColors(int row, int column)> RowColors;
  void SETQUEUERECORD() override;
  void RESETFROMVIEW() override;
  CellColors ROWCOLORS(int row, int column) const override;
};

// The contact list shows the contact's whole name.
class CustomerContactBrowse : public BROWSECLASS {
public:
  explicit CustomerContactBrowse(Queue<CustomerContactRow>& rows) : Rows(rows) {}
  void SETQUEUERECORD() override;

private:
  Queue<CustomerContactRow>& Rows;
};

// The card list shows the number as "*" and the four digits on file.
class CustomerCardBrowse : public BROWSECLASS {
public:
  explicit CustomerCardBrowse(Queue<CustomerCardRow>& rows) : Rows(rows) {}
  void SETQUEUERECORD() override;

private:
  Queue<CustomerCardRow>& Rows;
};

// The caption of the sales-order tab from the company's own name for a
// sales order: "Work Order" gives "Work Orders", "WORK ORDER" "WORK ORDERS",
// "Jobs" stays; "" when the company has no name of its own.
std::string SalesOrderTabCaption(std::string_view orderName);


// The wizard's page from which Back or Next goes on: the nearest page below
// (Back) or above (Next) `page` whose tab is shown; 0 when there is none.
int WizardPageBefore(int page, const std::array<bool, 7>& shown);
int WizardPageAfter(int page, const std::array<bool, 7>& shown);

// ---- rules of the form's actions and lists ----

// The help topic of a page of the form (1 to 7).
std::string HelpTopicOfPage(int page);
// Who a message to the customer goes to: "Email to Contact <address>", or
// "Email to address" when there is no contact.
std::string EmailRecipients(std::string_view contact, std::string_view email);
// The key of a zip code in the zip tax file: a 10-character zip as it is,
// any other the first five characters and "-0000".
std::string ZipTaxKey(std::string_view zip);
// A contact's name as the contact list shows it: "John Q. Smith".
std::string LocalContactName(std::string_view first, std::string_view middle, std::string_view last);
// The customer name copied from an employee's name parts.
std::string EmployeeCustomerName(std::string_view part44, std::string_view part84, std::string_view part24,
                                 std::string_view part64);


// The entry a search type is typed into: "?SEARCHTEXT", "?SEARCHDATE" or
// "?SEARCHAMOUNT".
std::string_view SearchEntryOf(std::string_view searchType);

// The columns of the invoice history list that the unbranded product
// leaves out.
constexpr int InvoiceJobColumn = 6;
constexpr int InvoiceRetentionColumn = 8;

// A row of the invoice history list, as the columns show it.
struct CustomerInvoiceRow {
  LONG VoidIcon = 0;
  LONG AttachmentIcon = 0;
  STRING<30> InvoiceNo;
  DATE InvoiceDate;
  DATE DueDate;
  STRING<10> JobID;
  DECIMAL<15, 2> OriginalAmount;
  DECIMAL<15, 2> Retention;
  DECIMAL<15, 2> AmountReconciled;
  DECIMAL<15, 2> OpenAmount;
  STRING<200> Description;
  // Not shown: what the totals add up.
  ULONG InvoiceID = 0;
  DECIMAL<15, 2> StoredAmount;
  DECIMAL<15, 2> DiscountReconciled;
  DECIMAL<15, 2> RetentionReconciled;
  DECIMAL<15, 2> RetentionBillingsApplied;
  std::vector<FieldRef> kvFields();
};

// A row of the receipt history list.
struct CustomerReceiptRow {
  LONG VoidIcon = 0;
  LONG AttachmentIcon = 0;
  ULONG ReceiptNumber = 0;
  DATE ReceiptDate;
  STRING<15> CheckNumber;
  STRING<12> GLAccount;
  STRING<15> DepositRef;
  DECIMAL<15, 2> Amount;  // with the card fee
  DECIMAL<15, 2> CreditCardFee;
  DECIMAL<15, 2> UnreconciledAmount;
  // Not shown: what the totals add up.
  BYTE MiscReceipt = 0;
  DECIMAL<15, 2> StoredAmount;  // without the card fee
  std::vector<FieldRef> kvFields();
};

// The customer form's receipt list on a browse of ARRCPT (its view given):
// the receipts of the customer whose ID `customer` holds, newest first
// (those of one day in the order they were added), voided ones left out
// while LOC:HideVoids is bound to 1, the columns its rows show, and the
// fields a walk through every row reads.
void SetUpReceiptHistoryList(BROWSECLASS& browse, VIEWMANAGER& view, CustomerReceiptRow& rows, const FieldRef& customer);
// What the receipt in ARR shows in its row of that list besides its
// fields: the amount with its card fee, what it has not applied, its icons.
void FillReceiptHistoryRow(CustomerReceiptRow& rows);

// What the user searches the history lists for: the search type and the
// value of the entry that type shows.
struct HistorySearch {
  std::string type;
  std::string text;
  LONG date = 0;
  Decimal amount;
};
bool InvoiceRowMatches(const CustomerInvoiceRow& row, const HistorySearch& search);
// What a history list's view tests in SQL for a search (BROWSECLASS's
// Narrowing): every row the search's own test of the row takes passes it,
// so that SQLite looks through the rows; nothing for a search that only
// the row's test can make (an amount the row works out, a text beyond
// plain letters that SQL would fold otherwise).
std::optional<BROWSECLASS::Narrowing> InvoiceSearchNarrowing(const HistorySearch& search);
std::optional<BROWSECLASS::Narrowing> ReceiptSearchNarrowing(const HistorySearch& search);
std::optional<BROWSECLASS::Narrowing> OrderSearchNarrowing(const HistorySearch& search);
std::optional<BROWSECLASS::Narrowing> QuoteSearchNarrowing(const HistorySearch& search);
std::optional<BROWSECLASS::Narrowing> RegisterSaleSearchNarrowing(const HistorySearch& search);
bool ReceiptRowMatches(const CustomerReceiptRow& row, const HistorySearch& search);
bool LienRowMatches(const CustomerLienRow& row, const HistorySearch& search);

// A row of the sales order list or of the price quote list: the two lists
// show the same columns of their own file.
struct CustomerOrderRow {
  STRING<20> Number;
  DATE Date;
  STRING<200> Description;
  DECIMAL<15, 2> Amount;
  ULONG RecordID = 0;
  std::vector<FieldRef> kvFields();
};
// "Order Number" and "Quote Number" search the number, "Order Date" and
// "Quote Date" the date.
bool OrderRowMatches(const CustomerOrderRow& row, const HistorySearch& search);

// A row of the refund list: a refund check and the receipt it refunded.
struct CustomerRefundRow {
  DATE Date;
  STRING<20> CheckNo;
  DECIMAL<15, 2> Amount;
  ULONG ReceiptNo = 0;
  DATE ReceiptDate;
  DECIMAL<15, 2> ReceiptAmount;
  LONG Background = -1;
  std::vector<FieldRef> kvFields();
};

// "Receipt Number", typed into the amount entry, is the refunded receipt.
bool RefundRowMatches(const CustomerRefundRow& row, const HistorySearch& search);

// A row of the register sale list.
struct CustomerRegisterSaleRow {
  ULONG RecordID = 0;
  DATE Date;
  TIME Time;
  ULONG BatchID = 0;
  DECIMAL<15, 2> TaxableTotal;
  STRING<10> TaxCode;
  DECIMAL<15, 2> Tax;
  DECIMAL<15, 2> Total;
  std::vector<FieldRef> kvFields();
};
// "Sale Number" is typed into the amount entry, "Amount" is the sale's total.
bool RegisterSaleRowMatches(const CustomerRegisterSaleRow& row, const HistorySearch& search);

// A row of the items purchased list: nine columns, the shading of the row,
// the invoice or sale it came from and the order it was added in.
struct ItemPurchasedRow {
  STRING<30> ITEMID;
  STRING<60> DESCRIPTION;
  STRING<20> TYPE;
  DATE Date;
  STRING<20> INVOICENO;
  DECIMAL<15, 2> QUANTITY;
  STRING<8> UNITNAME;
  DECIMAL<15, 2> UNITPRICE;
  DECIMAL<15, 2> TOTAL;
  LONG Background = -1;
  ULONG RECORDID = 0;
  ULONG QUEUERECORDID = 0;
  std::vector<FieldRef> kvFields();
};

// The headings of the items purchased list, unmarked.
const std::array<const char*, 9>& ItemHeadings();
// Sorts the items by a click on a heading: a Shift+click puts them back
// newest first and unmarks every heading; a click sorts by the column,
// ascending unless it was marked ascending ("[+]") already, and marks only
// that heading. The rows are shaded again after the sort.
void SortItemsByHeading(Queue<ItemPurchasedRow>& items, std::vector<std::string>& headings, bool shiftClick,
                        int column);
// Even rows take the green-bar colour, odd rows none.
void ShadeItemRows(Queue<ItemPurchasedRow>& items);
bool ItemRowMatches(const ItemPurchasedRow& row, const HistorySearch& search);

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
  int DELETEACTION() override;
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
  // False when a file could not be opened (the failed open was told): the
  // form does not open.
  bool openFiles();
  void closeFiles();
  bool readCustomerToChange();
  void setUpLists();
  void setUpWindowKits();
  void setUpPages();
  void showSettings();
  void readCaptions();
  void applyUserTabs();
  void showSalesOrderCaption();
  void leaveOutJobsAndRetention();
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
  bool taxWithoutCodeAccepted();
  void showWizardPage(int pageBeforeBack);
  void afterCustomerSaved();
  void writeCaptions();
  bool readChangeNoteSetting();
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

  // ---- actions (UpdateARCustActions.cpp) ----
  bool takeAction(int field);
  bool takeListButton(int field);
  void takeLookupAfterAccept(int field);
  void mapAddress();
  void copyNameAndAddress();
  void copyFromVendor();
  void copyFromContact();
  void copyFromEmployee();
  void formatZip();
  void formatPhone();
  void formatFax();
  void taxCodeFromZip();
  void sendEmail();
  void printEnvelope();
  void pickAlternateAddress();
  void chooseAlternateAddress();
  void pickPermitExpiry();
  void recalculateBalance();
  void insertCard();
  void deleteCard();
  void sendListContents();
  void editUserDefined();
  void reprintInvoices();
  void printStatement();
  void printRegisterReceipt();
  void showHelpOfPage();
  bool lookUpField(int field);
  void lookUpByButton(int button);
  void fillTaxRate();

  // ---- history search and items (UpdateARCustSearch.cpp) ----
  HistorySearch currentSearch() const;
  void searchHistory();
  // The history list of a tab that pages; nullptr for the lists held whole.
  CustomerHistoryBrowse* historyListOfTab(int tab);
  void focusSearchEntry();
  void chooseSearchType();
  void pickSearchDate();
  void sortItemList(bool shiftClick, int column);

  // ---- history lists (UpdateARCustHistory.cpp) ----
  void setUpHistoryLists();
  void fillInvoiceRow();
  void totalInvoices();
  void totalReceipts();
  void chooseInvoiceFilter();
  void computeCustomerTotalOpen();
  void showHistoryCaptions();
  bool customerHasItems();
  void fillItemList();
  void addInvoiceItems();
  void addRegisterSaleItems();
  bool customerHasRegisterSaleItems();
  void setUpOrderLists();
  void setUpRegisterSaleList();
  bool fetchHighlightedSale();
  void fillRefundList();
  std::string itemDescription(std::string_view item);
  void viewHighlightedDocument();

  // ---- lists (UpdateARCustLists.cpp) ----
  void setUpOtherLists();
  void tagNote();
  void tagAllNotes();
  void fitAttachmentPreview();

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
  BYTE ChangeNoteSetting = 0;  // the company's change-note setting, read before the save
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
  CustomerNoteBrowse NoteBrowse{NoteRows};
  BROWSECLASS AttachmentBrowse;
  CustomerCardBrowse CardBrowse{CardRows};
  Queue<CustomerPhoneRow> PhoneRows;
  Queue<CustomerContactRow> ContactRows;
  Queue<CustomerShipToRow> ShipToRows;
  Queue<CustomerLienRow> LienRows;
  VIEWMANAGER LienView{APLIEN};
  CustomerHistoryBrowse LienBrowse;
  VIEWMANAGER PhoneView{PHONE};
  VIEWMANAGER ContactView{CONTACT};
  VIEWMANAGER ShipToView{ARSHIPTO};
  BROWSECLASS PhoneBrowse;
  CustomerContactBrowse ContactBrowse{ContactRows};
  BROWSECLASS ShipToBrowse;
  Queue<CustomerInvoiceRow> InvoiceRows;
  Queue<CustomerReceiptRow> ReceiptRows;
  Queue<ItemPurchasedRow> ItemRows;
  VIEWMANAGER InvoiceView{ARINVALIAS};
  VIEWMANAGER ReceiptView{ARRCPT};
  CustomerHistoryBrowse InvoiceBrowse;
  CustomerHistoryBrowse ReceiptBrowse;
  Queue<CustomerOrderRow> OrderRows;
  Queue<CustomerOrderRow> QuoteRows;
  Queue<CustomerRegisterSaleRow> SaleRows;
  Queue<CustomerRefundRow> RefundRows;
  bool RefundsLoaded = false;
  VIEWMANAGER OrderView{ORHEADER};
  VIEWMANAGER QuoteView{ORQHEAD};
  VIEWMANAGER SaleView{CSHEADER};
  CustomerHistoryBrowse OrderBrowse;
  CustomerHistoryBrowse QuoteBrowse;
  CustomerHistoryBrowse SaleBrowse;
  std::vector<std::pair<std::string, std::string>> ItemDescriptions;  // looked up during one fill
  bool historyNamesBound_ = false;
  STRING<20> RecordCountItems;
  bool ItemsLoaded = false;
  SendToTarget SendTo;           // the last list sent
  std::string HelpTopic;         // the form's own topic, for pages without one

  std::optional<OpenedFor> customerFile_;
  std::optional<OpenedFor> files_;
};

}  // namespace kv
