// The progress and retention billing form UpdateARBill: its window manager,
// shared by the files UpdateARBill*.cpp, each of which holds one concern of
// the form: the opening, the priming of a new billing and the procedures it
// calls (UpdateARBill.cpp), its lists with the in-place edit of the
// retention to bill (UpdateARBillLists.cpp), the customer, job, header
// fields and the billing arithmetic (UpdateARBillFields.cpp), retention
// reconciliation (UpdateARBillRetention.cpp), the save with the close
// (UpdateARBillSave.cpp), the keys, tabs and window events
// (UpdateARBillEvents.cpp) and the attachments (UpdateARBillAttachments.cpp).
// What it does as every invoice entry form does is in its base,
// InvoiceEntryForm.
//
// A progress billing (ARIB:TYPE 2) bills a job by its percent complete; a
// retention billing (type 3) bills the retention earlier posted invoices of
// the job withheld, each earlier invoice giving up a share. The shares are
// the form's own until the billing is saved: the save writes them into the
// posted invoices (ARI:RetentionToBePosted) and as ARRETRECB rows in the
// same transaction as the billing, so a cancel leaves the invoices as they
// were and no other user ever sees half a reconciliation.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "invoices/entry/InvoiceEntryForm.h"
#include "invoices/entry/InvoiceFormControls.h"
#include "platform/dictionary/InvoiceType.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/NOTES.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/BROWSECLASS.h"
#include "receivables/InvoiceEntryAmounts.h"

namespace kv {

// One earlier invoice of the retention list: a posted trade invoice or
// progress billing of the billing's customer and job with retention not yet
// billed, and the share of it this billing bills.
struct RetentionRow {
  STRING<15> InvoiceNo;
  LONG InvoiceDate = 0;
  STRING<200> Description;
  DECIMAL<15, 2> UnbilledRetention;
  DECIMAL<15, 2> RetentionToBePosted;
  // Not shown.
  ULONG InvoiceID = 0;
  ULONG ReadOrder = 0;  // the place the invoice was read in: shares are spread in that order
  std::vector<FieldRef> kvFields();
};

struct BillCommissionRow {
  STRING<60> EmployeeInfo;  // "(7) Jane Smith"
  DECIMAL<15, 2> COMMISSIONAMOUNT;
  // Not shown.
  BYTE InvoicePosted = 0;
  ULONG COMMISSIONID = 0;
  ULONG INVOICEID = 0;
  std::vector<FieldRef> kvFields();
};

struct BillAttachmentRow {
  STRING<50> Caption;
  LONG FileDate = 0;
  STRING<10> Kind;
  // Not shown.
  ULONG RecordID = 0;
  std::vector<FieldRef> kvFields();
};

struct BillNoteRow {
  STRING<1> TagStr;
  LONG Date = 0;
  STRING<20> Heading;
  STRING<255> Note;
  // Not shown.
  ULONG RecordID = 0;
  std::vector<FieldRef> kvFields();
};

// "Adding a Progress Billing in Batch (2) Progress billings", "Viewing a
// Retention Billing ...".
std::string BillingTitle(int request, BYTE kind, ULONG batchID, std::string_view batchDescription);

class UpdateARBillWindow : public InvoiceEntryForm {
public:
  using FrameWindowManager::Run;

  UpdateARBillWindow(Window& window, NextTabStopClass& navigation);

  int Init() override;
  int Ask() override;
  void PRIMEFIELDS() override;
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

private:
  // ---- opening (UpdateARBill.cpp) ----
  void bindNames();
  bool openFiles();
  void setUpWindowKits();
  void showBillingControls();
  void readCustomerOfBilling();
  void showTaxOfCode();
  bool retentionBilling() const { return IsInvoiceType(Kind, InvoiceType::RetentionBilling); }
  void wizardToStep(int step) override;
  void applyWizardSwitch() override;

  // ---- lists (UpdateARBillLists.cpp) ----
  void setUpLists();
  void fillRetentionList();
  void fillCommissionRow();
  void totalCommissions();
  void showTabCaptions();
  int takeListCommand(int field);
  int changeRetentionPressed();
  int retentionEdited();
  int commissionCommand(int request);
  int noteCommand(int request);
  int changeAttachmentPressed();
  int tagNotes(int how);
  int printNotesPressed();
  int standardMemoPressed();

  // ---- keys, tabs and window events (UpdateARBillEvents.cpp) ----
  bool takeDateKey(int field);
  void pressInsertOfCurrentTab();
  void sortByHeading(int list, int column);
  void sortLists();

  // ---- attachments (UpdateARBillAttachments.cpp) ----
  bool attachesInView() const override;
  std::string attachmentCustomerName() override;
  void showAddedAttachments() override;
  bool readSelectedAttachment();
  void deleteAttachment() override;
  void openAttachment() override;
  void showAttachmentPicture();

  // ---- customer, job, header and billing figures (UpdateARBillFields.cpp) ----
  int takeFieldAccepted(int field);
  int customerIDAccepted() override;
  int noCustomerOfTypedName() override;
  void customerPickCancelled() override;
  void customerChosen() override;
  std::string permitWarningText(std::string text) const override;
  int jobIDAccepted();
  int jobLookupPressed();
  bool searchJob();
  void linkJobAndCustomer();
  void jobChosen();
  void loadJobFigures();
  int receivablesAccountAccepted();
  int receivablesLookupPressed();
  int cashAccountAccepted();
  int cashLookupPressed();
  int prepaidAccepted();
  void showPrepaidControls();
  int invoiceDateAccepted();
  void dueDateFromTerms();
  int invoiceDateCalendar();
  int dueDateCalendar();
  int paidDateCalendar();
  bool pickDate(int field, DATE& date);
  int percentCompleteAccepted();
  int totalBillingAccepted();
  int thisInvoiceAccepted();
  int retentionRateAccepted();
  int retentionAccepted();
  int taxRateAccepted();
  int totalTaxAccepted();
  int taxCodeAccepted();
  int taxCodeLookupPressed();
  int taxBreakdownClicked();
  void taxAndNet();
  void net();
  int commissionableSwitched();
  int updateCommissionablePressed();
  int printPressed();
  // The card payment of a pre-paid billing and its void (UpdateARBillCard.cpp).
  int creditCardPressed();
  void lockForCardPayment();
  void unlockAfterCardVoid();
  bool cardAllowsClose();
  BYTE CardCharged = 0;  // a card was charged on an existing billing while the form is open
  int entryWizardSwitched();
  int helpPressed();
  void applyFigures(const struct ProgressBillingFigures& figures);
  // The billing's figures computed whole or not at all: a figure its field
  // cannot hold is told, the figures stay as they were and the save is
  // refused (FiguresRefusal) until figures that fit are computed.
  bool computeFigures(const std::function<void()>& compute);
  std::string FiguresRefusal;

  // ---- retention reconciliation (UpdateARBillRetention.cpp) ----
  void loadRetentionShares(bool adding);
  bool retentionBillingExists();
  int percentOfTotalAccepted();
  int percentOfRemainingAccepted();
  int retentionAmountAccepted();
  void showRetentionPercents();
  std::vector<std::size_t> rowsInReadOrder() const;
  void setShares(const std::vector<Decimal>& shares);
  Decimal totalShares() const;
  bool writeRetentionShares();

  // ---- save and close (UpdateARBillSave.cpp) ----
  int takeOk();
  bool checksBeforeSave();
  bool retentionChecksPass();
  int saveBilling(bool insert);
  bool takeNextInvoiceNumber();
  bool changeIsLogged() const override;
  void restoreForNextDocument() override;
  void removeAttachmentsOfNewBilling();
  void putSharesBack();

  // ---- window values ----
  DECIMAL<15, 2> TOTALBILLING;
  DECIMAL<15, 2> CHANGEORDERS;
  REAL PERCENTBILLED = 0;
  DECIMAL<15, 2> RETENTIONREMAINING;  // LOC:RETENTIONREMAINING
  REAL PERCENTRETAINED = 0;
  DECIMAL<15, 2> REMAININGTOBILL;
  REAL PERCENTREMAINING = 0;
  DECIMAL<5, 2> PERCENTOFTOTALRETENTION;
  DECIMAL<5, 2> PERCENTOFREMAININGRETENTION;
  DECIMAL<15, 2> FINALRETENTIONBILLED;
  DECIMAL<15, 2> TOTALRETENTIONTOBEBILLED;
  DECIMAL<15, 2> RETENTIONEDIT;       // the cell being edited in the retention list
  DECIMAL<15, 2> TOTALCOMMISSION;     // LOC:TOTALCOMMISSION

  // ---- form state ----
  BYTE Kind = 2;                 // 2 progress billing, 3 retention billing
  STRING<10> JobAtFocus;         // the job ID when the job field got the focus

  // The retention shares: the earlier invoices of the job and customer with
  // unbilled retention, in ARI:KEYJOBID order, and what this billing bills
  // of each. The remaining unbilled retention is their sum.
  Queue<RetentionRow> RetentionRows;
  Decimal RemainingRetention;
  // What each earlier invoice held as stored when the form read it, and
  // whether this form has written its shares since (a print saves them):
  // a close without a save writes the stored values back.
  std::map<ULONG, Decimal> StoredShares;
  bool SharesWritten = false;

  // ---- lists ----
  Queue<BillCommissionRow> CommissionRows;
  Queue<BillAttachmentRow> AttachmentRows;
  Queue<BillNoteRow> NoteRows;
  HeadingSort RetentionSort, CommissionSort, AttachmentSort;
};

}  // namespace kv
