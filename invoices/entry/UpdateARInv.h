// The trade invoice form UpdateARInv: its window manager, shared by the files
// UpdateARInv*.cpp, each of which holds one concern of the form: the opening
// and the procedures it calls (UpdateARInv.cpp), its lists
// (UpdateARInvLists.cpp), its events (UpdateARInvEvents.cpp), the save
// (UpdateARInvSave.cpp), the close without a save (UpdateARInvClose.cpp),
// the customer, job and header fields (UpdateARInvFields.cpp), the totals
// panel and sales tax (UpdateARInvTotals.cpp), the customer routine
// (UpdateARInvCustomer.cpp), the ship-to fill (UpdateARInvShipTo.cpp) and
// the commands of the line list (UpdateARInvLineCommands.cpp), its
// commissions (UpdateARInvCommissions.cpp), its notes and attachments
// (UpdateARInvAttachments.cpp) and its memo and printing
// (UpdateARInvPrint.cpp). What it does as every invoice entry form does
// is in its base, InvoiceEntryForm.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/DocumentTabRows.h"
#include "frame/SendToList.h"
#include "invoices/entry/InvoiceEntryForm.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/NOTES.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/BROWSECLASS.h"
#include "receivables/InvoiceEntryAmounts.h"

namespace kv {

// ---- the rows of the form's lists ----

struct InvoiceLineRow {
  STRING<100> LineDescription;  // the description, the text of a text line, or the ticket description
  DECIMAL<17, 4> QUANTITY;
  DECIMAL<31, 15> UNITPRICE;
  DECIMAL<15, 2> AMOUNT;
  STRING<1> TaxFlag;            // "T" for a taxable line
  // Not shown.
  STRING<150> Description;
  STRING<1000> TEXT;
  BYTE TEXTFLAG = 0;
  ULONG DETAILID = 0;
  ULONG INVOICEID = 0;
  ULONG SEQUENCENO = 0;
  std::vector<FieldRef> kvFields();
};

struct InvoiceDrawLineRow {
  STRING<150> Description;
  DECIMAL<15, 2> CONTRACTAMOUNT;
  DECIMAL<5, 2> CURRENTPERCENT;
  DECIMAL<5, 2> PRIORPERCENT;
  DECIMAL<5, 2> PERCENTCOMPLETE;
  DECIMAL<15, 2> TOTALAMOUNT;
  // Not shown.
  STRING<1000> TEXT;
  BYTE TEXTFLAG = 0;
  ULONG DETAILID = 0;
  ULONG INVOICEID = 0;
  ULONG SEQUENCENO = 0;
  std::vector<FieldRef> kvFields();
};

struct InvoiceCommissionRow {
  STRING<50> EmployeeNumberName;  // "(7) Jane Smith", or "(7) Not Found"
  DECIMAL<15, 2> COMMISSIONAMOUNT;
  // Not shown.
  BYTE InvoicePosted = 0;
  ULONG EmployeeID = 0;
  ULONG RecordID = 0;
  ULONG INVOICEID = 0;
  std::vector<FieldRef> kvFields();
};

// The first 100 characters of what a line shows in the description column:
// the text of a text line; otherwise the description, or with ticket
// descriptions on "03/03/26 - 4711 - Gravel" (date, ticket number and job
// location where the line has them).
std::string InvoiceLineDescription(const ARDETBRecord& line, bool ticketDescriptions);

// A text line of an automatically billed invoice that ends a group of lines
// ("Labor Total: $0.00") gets the group's subtotal; nullopt for any other text.
std::optional<std::string> SubtotalLineText(std::string_view text, const Decimal& subtotal);

// What the send-to window gets of an invoice's notes: "Notes for Invoice
// 1001 from Customer (17) Name", offered in "AR Invoice Notes" under the
// application data folder `dataFolder`.
SendToTarget InvoiceNotesSendTo(std::string_view invoiceNo, ULONG customerId, std::string_view customerName,
                                std::string_view dataFolder);

// "Viewing a Trade Invoice in Batch (12) Weekly", "Adding ...", "Changing ...".
std::string TradeInvoiceTitle(int request, ULONG batchID, std::string_view batchDescription);

class UpdateARInvWindow : public InvoiceEntryForm {
public:
  using FrameWindowManager::Run;

  UpdateARInvWindow(Window& window, NextTabStopClass& navigation);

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
  int TAKEACCEPTED() override;
  int TAKECLOSEEVENT() override;
  int TAKEEVENT() override;
  int TAKEFIELDEVENT() override;
  int TAKENEWSELECTION() override;
  int TAKESELECTED() override;
  int TAKEWINDOWEVENT() override;

  // ---- customer, job and header fields (UpdateARInvFields.cpp) ----
  int takeHeaderFieldAccepted(int control);  // -1 when the control is not one of these, else the result TAKEACCEPTED returns
  void selectCustomerNameList();             // focus gained by ?LOCALCUSTOMERNAME (the name search)
  // ---- totals panel and sales tax (UpdateARInvTotals.cpp) ----
  int takeTotalsFieldAccepted(int control);  // as above
  void recomputeAmounts();                   // the refresh recompute with its control states
  // ---- the trade customer routine (UpdateARInvCustomer.cpp) ----
  void customerChosen() override;
  void taxableSwitch();
  // ---- ship-to fill (UpdateARInvShipTo.cpp) ----
  void fillShipToFromJob();
  void fillShipToFromVendor();
  void fillShipToFromCustomer();
  void fillShipToFromShipTo();

  // ---- what the field handlers share with the form ----
  // With the entry wizard on, shows its step (1 customer, 2 invoice header,
  // 3 the tab sheet, 4 the totals); with it off, nothing
  // (UpdateARInvWizard.cpp).
  void wizardToStep(int step) override;
  // The wizard switched on (its buttons and the current step) or off (every
  // group open, the plain OK button).
  void applyWizardSwitch() override;
  // The lists and the form read again (the framework's forced reset).
  void refreshForm() { Reset(true); }

  // ---- window values ----
  STRING<1> DISCOUNTRETENTIONSELECTION;  // "D" (the initial value) or "R"
  DECIMAL<15, 2> TOTALCOMMISSIONS;       // LOC:TOTALCOMMISSIONS
  BYTE CardApproved = 0;                 // a card was approved on an existing invoice while the form is open
  BYTE NumberAccepted = 0;               // the duplicate-number check accepted the number
  DECIMAL<15, 2> AmountAtOpening;        // of a draw invoice
  bool CardLocked = false;               // the invoice had a card authorisation when the form opened
  // Every line of the invoice as it was when the form opened it (or last
  // saved it): what its quantities commit until the next save.
  std::vector<ARDETBRecord> LineSnapshot;
  std::vector<ARDETBRecord> SavedLines;  // the lines a save is committing
  std::string DesignedColumnFormat;      // of ?LINEITEMLIST, for "Reset column widths"

private:
  // ---- opening (UpdateARInv.cpp) ----
  void bindNames();
  void registerHistoryFields();
  bool openFiles();
  void setUpWindowKits();
  void applyColumnFormat();
  void showInvoiceControls();
  void readCustomerOfInvoice();
  void showShipToControlsOf(std::string_view type);
  void lockForCard();
  void showDrawList();
  void readUserSettings();
  void rememberPictureArea();
  void applyTaxPercentDigits();
  void showTaxOfCode();
  void primeTimeAndMaterial();
  void insertTimeAndMaterialLine(const Decimal& amount);
  void primeNumbersAndAccounts();
  bool snapshotOpenedLines();
  Decimal committedByOpenedLines(std::string_view item, std::string_view location, std::string_view area) const;

  // ---- lists (UpdateARInvLists.cpp) ----
  void setUpLists();
  void pageLists();
  void fillLineRow();
  void sumLines();
  void sumDrawLines();
  bool scanInvoiceLines();
  void fillCommissionRow();
  void totalCommissions();
  void followCommissionableAmount(const Decimal& oldSubtotal);
  void showTabCaptions();
  void tagNote();

  // ---- events (UpdateARInvEvents.cpp) ----
  void afterEvent();
  void askSerialNumberLine();
  void insertBundleLines();
  Decimal bundlePrice(std::string_view item);
  void deriveDueDate();
  void showDiscountControls(bool discount);
  void chooseShipToType();
  void chooseTab();
  void showAttachmentPicture();
  void fitAttachmentPicture();
  void alertDateKeys(int field);
  bool takeDateKey(int field);
  void printPopup();
  void pressInsertOfCurrentTab();
  int takeListButton(int field);

  int takeFormCommand(int field);
  // ---- line commands (UpdateARInvLineCommands.cpp) ----
  int takeLineCommand(int field);
  int addLinePressed();
  void removeUnnumberedLine();
  int addDrawLinePressed();
  int changeLinePressed();
  bool deleteConfirmed();
  int deleteLinePressed();
  int deleteDrawLinePressed();
  void releaseSerialNumbersOfLine();
  void deleteSelectedLine();
  int markLinesTaxable();
  int pasteLines();
  bool insertPastedLine(const std::vector<std::string>& cells, int row, InvoiceLineSums& sums, std::string& errors);
  std::string pastedReliefErrors(const std::string& prefix);
  int insertFinanceChargeLine();
  bool primeFinanceLine();
  void insertFinanceLine();

  // ---- commissions (UpdateARInvCommissions.cpp) ----
  void adjustCommissions();
  int takeCommissionCommand(int field);
  void enableCommissions();

  // ---- notes and attachments (UpdateARInvAttachments.cpp) ----
  int takeNoteOrAttachmentCommand(int field);
  bool attachesInView() const override;
  std::string attachmentCustomerName() override;
  void showAddedAttachments() override;
  void deleteAttachment() override;
  void openAttachment() override;
  void addNote();
  void printNotes();
  void sendNotes();
  void tagAllNotes();
  void untagAllNotes();
  void afterNoteTags();

  // ---- memo and printing (UpdateARInvPrint.cpp) ----
  int takePrintCommand(int field);
  int standardMemoPressed();
  int printPressed();
  bool writeHeaderForPrint();

  // ---- amounts that must fit (UpdateARInvTotals.cpp) ----
  std::string refusalOfLine(const ARDETBRecord* before, const ARDETBRecord& after);
  std::string refusalOfLineSums(const InvoiceLineSums& sums);
  void tellAmountsRefusal(std::string& kept, const std::string& refusal);
  bool amountsFitForSave();
  bool computeAmounts(const std::function<void()>& compute);

  // ---- save (UpdateARInvSave.cpp) ----
  int takeOk();
  bool checksBeforeSave();
  bool invoiceHasLines();
  bool jobChecksPass();
  bool creditLimitAccepted();
  bool numberQuestionsPass();
  bool askHowNextNumberMoves();
  int saveInvoice(bool insert);
  void forgetRestoredPlaceholder();
  bool writeJobAccounts();
  bool commitLineQuantities();
  bool lineScanEnded(std::string_view file);
  bool takeNextInvoiceNumber();
  bool changeIsLogged() const override;
  void restoreForNextDocument() override;

  // ---- close (UpdateARInvClose.cpp) ----
  bool cardAllowsClose();
  void putInvoiceBack();
  bool releaseSerialNumbersOfNewInvoice(std::string& failure);
  bool releaseSerialNumbersOf(std::string_view item, ULONG detailID, std::string& failure);
  bool removeAttachmentsOfNewInvoice(std::vector<IMAGESRecord>& removed, std::string& failure);
  bool restoreLinesFromSnapshot(std::string& failure);
  bool removeRecordsOfNewInvoice(std::string& failure);
  static bool removeEach(File& file, const char* name, const std::function<void()>& start,
                         const std::function<bool()>& owned, std::string& failure);
  void storeColumnFormat();
  void showProcessingReminder();

  // ---- the save ----
  enum class NextNumberAnswer { None, Advance, SetFromTyped };
  NextNumberAnswer NextNumber = NextNumberAnswer::None;
  bool PutBack = false;                // the close has put the invoice back
  ULONG PrimedLineID = 0;              // the time-and-material line a new invoice was primed with

  // ---- lists ----
  bool TicketDescriptions = false;
  Decimal LineSubtotal;
  Decimal LineTaxable;
  // Why the invoice's amounts computed from its lines (LinesRefusal) or from
  // its lines and charges (TotalsRefusal) do not fit their fields, told once
  // when it happens; the save is refused while either stands.
  std::string LinesRefusal;
  std::string TotalsRefusal;
  // The line form asks the open invoice whether it can take a line, and
  // what its opened lines commit.
  struct LineRefusalHook {
    ~LineRefusalHook();
  } LineRefusalHook_;
  STRING<15> AttachmentOwnerKind;
  STRING<10> NoteOwnerKind;
  STRING<20> NoteOwner;
  Queue<InvoiceLineRow> LineRows;
  Queue<InvoiceDrawLineRow> DrawRows;
  Queue<InvoiceCommissionRow> CommissionRows;
  Queue<DocumentAttachmentRow> AttachmentRows;
  Queue<DocumentNoteRow> NoteRows;
  VIEWMANAGER LineView{ARDETB};
  VIEWMANAGER DrawView{ARDETB};
  VIEWMANAGER AttachmentView{IMAGES};
  VIEWMANAGER NoteView{NOTES};
  ComputedColumnsBrowse LineBrowse;
  ComputedColumnsBrowse DrawBrowse;
  ComputedColumnsBrowse CommissionBrowse;
  BROWSECLASS AttachmentBrowse;
  ComputedColumnsBrowse NoteBrowse;
  std::unique_ptr<VIEWMANAGER> CommissionView;
  int TaggedNotes = 0;                 // the notes tagged in TAGQUE2
  bool NoteTagsChanged = false;        // the user tagged or untagged notes since the form opened
  SendToTarget SendTo;                 // the last list sent

  // ---- inv-fields ----
  // Customer, job and header fields (UpdateARInvFields.cpp).
  int customerIDAccepted() override;
  int jobIDAccepted();
  int jobLookupPressed();
  int afterJobLookedUp();
  bool searchJob(STRING<10>& jobID, int field);
  bool lookUpJob(STRING<10>& jobID, int field, int pickList);
  void takeJobDefaults();
  void showRetentionChoice();
  // The customer routine (UpdateARInvCustomer.cpp).
  void takeCustomerDefaults();
  void takeCustomerTaxCode();
  int incomeAccountAccepted();
  int receivablesAccountAccepted();
  int cashAccountAccepted();
  int incomeAccountLookupPressed();
  int receivablesAccountLookupPressed();
  int cashAccountLookupPressed();
  void giveLinesIncomeAccount();
  int prepaidAccepted();
  int invoiceDateAccepted();
  void datesFromTerms();
  int invoiceDateCalendar();
  int paidDateCalendar();
  int dueDateCalendar();
  int discountExpiryCalendar();
  bool pickDate(int entry, LONG& date);
  int shipToJobAccepted();
  int shipToJobLookupPressed();
  int shipToVendorAccepted();
  int shipToVendorLookupPressed();
  int shipToCustomerAccepted();
  int shipToCustomerLookupPressed();
  int alternateShipToPressed();
  int entryWizardSwitched();
  int helpPressed();
  // The card payment of a pre-paid invoice and its void (UpdateARInvCard.cpp).
  int creditCardPressed();
  void unlockAfterCardVoid();
  // Totals panel and sales tax (UpdateARInvTotals.cpp).
  int discountRateAccepted();
  int discountAccepted();
  int retentionRateAccepted();
  int retentionAccepted();
  int chargesAccepted();
  int percentProfitAccepted();
  int profitAccepted();
  int taxRateAccepted();
  int totalTaxAccepted();
  int taxCodeAccepted();
  int taxCodeLookupPressed();
  int taxExemptSwitched();
  int taxBreakdownClicked();
  int salesTaxPressed();
  void taxByCode();
  void taxTaxableAmount();  // after the customer or the lines changed
  void showTaxControlsOfCode();
  void showTaxControlsOfService();
  void enableTaxControls(bool enabled);
};

}  // namespace kv
