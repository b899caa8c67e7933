// InvoiceEntryForm: the base of the forms that enter one unposted document
// of the invoice header file ARINVB in a batch (the trade invoice form
// UpdateARInv, the progress and retention billing form UpdateARBill). It
// holds what such a form does alike: its window and the names its layout
// binds, the files it opens, the customer typed by number or by the start of
// its name with the name list, the customer details and envelope, the job
// checks, the ledger account look-ups, the wizard's Back and Next and the
// lien waiver (InvoiceEntryFormFields.cpp); the attachment buttons, files
// dropped or chosen and attached (InvoiceEntryFormAttachments.cpp); the steps of the save its
// members share (InvoiceEntryFormSave.cpp): the account checks, the batch's
// pre-paid question, the transaction's end, the number change told, the
// activity log, the backup copies, a printed new document on cancel and the
// next document primed in the same window.
//
// A member derives from it with its procedure name, keeps its own controls,
// lists and figures, and answers the hooks: what the customer routine does
// once a customer is chosen, how a typed customer number is checked, how the
// wizard shows a step, what a change worth logging is and what the controls
// of the next document are, and the rare places where members part (a typed
// name that matches no customer, a cancelled customer pick list). It names
// its documents in its messages through InvoiceFormNouns.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "platform/data/OpenedFor.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Globals.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "receivables/InvoiceEntryAmounts.h"

namespace kv {

class RELATIONMANAGER;

// How a member names its document in the messages of the save.
struct InvoiceFormNouns {
  const char* noun;              // "invoice": "Added invoice #1001 ..."
  const char* notSaved;          // "|The invoice was not saved."
  const char* notSavedCaption;   // "Invoice Not Saved"
  const char* prepaidQuestion;   // asked when the batch flags pre-paid documents
  const char* prepaidCaption;
};

// The caption of a file attached to an invoice: with the caption mode "F"
// the file's name, otherwise "Invoice #1001 to Customer (17) Name" (without
// " #..." when the invoice has no number yet); cut to 50 characters.
std::string InvoiceAttachmentCaption(std::string_view path, std::string_view captionMode, std::string_view invoiceNo,
                                     ULONG customerId, std::string_view customerName);

class InvoiceEntryForm : public FrameWindowManager {
public:
  // A procedure the form runs by its number (its pick lists and sub-forms).
  struct NumberedProcedure {
    int number;
    const char* name;
  };

  // ---- window values every member shows ----
  STRING<10> ENTEREDCUSTOMER;
  STRING<50> LOCALCUSTOMERNAME;
  STRING<60> CUSTOMERCITYSTATEZIP;
  InvoiceWindowAmounts Amounts;  // TOTALTAX, TOTALTAXRATE, NETINVOICEAMOUNT and the member's own
  BYTE EntryWizard = 0;
  int WizardStep = 1;
  BYTE SeveralMatches = 0;       // a typed name matched more than one customer

  // Whether a document was saved while the window was open.
  bool SavedADocument() const { return SavedCount > 0; }

  // Closes the files the form opened once the framework has let the
  // window go, and forgets the notes tagged in it.
  int Kill() override;

  // The control of a USE name ("?ARIB:JOBID").
  int control(std::string_view use) const;
  // The window is re-accepting every field for a save: handlers and
  // recomputations do nothing then.
  bool inAcceptAllPass() const;
  // With the entry wizard on, shows its step; with it off, nothing.
  virtual void wizardToStep(int step) = 0;
  // The wizard switched on (its buttons and the current step) or off.
  virtual void applyWizardSwitch() = 0;

protected:
  // The pick list of customers has the same number in every member.
  static constexpr int CustomerPickList = 1;

  // `procedure` names the member (its window's position and help are kept
  // under it). Binds the window values above to their layout names.
  InvoiceEntryForm(const char* procedure, const InvoiceFormNouns& nouns, Window& window,
                   NextTabStopClass& navigation);

  // The handler of an accepted control: Level::Benign, or Level::Notify when
  // it ended the event (the focus went back to a field).
  template <class Form>
  struct FieldAction {
    const char* use;
    int (Form::*handler)();
  };
  // Runs the handler of `field` among `actions`; -1 when it has none.
  template <class Form>
  static int runFieldAction(Form& form, std::span<const FieldAction<Form>> actions, int field) {
    for (const FieldAction<Form>& action : actions) {
      if (field == form.control(action.use)) return (form.*action.handler)();
    }
    return -1;
  }

  // Runs the procedure of `number` among `procedures` with the request:
  // its GLOBALRESPONSE, or cancelled when the form only views or none runs.
  int runNumbered(std::span<const NumberedProcedure> procedures, int number, int request);

  // ---- what the handlers share ----
  bool viewOnly() const;            // request 6: nothing is written
  int pickList(int number);         // the pick list's answer; cancelled in view mode
  void readInvoiceCustomer();       // ARC := the document's customer (cleared when none)
  void showControls(std::initializer_list<const char*> uses, bool shown);
  // Opens the files for closeFiles; false when one could not be opened (the
  // failed open was told): the form does not open.
  bool openEach(std::initializer_list<RELATIONMANAGER*> files);
  void closeFiles();
  bool filesOpen() const { return files_.has_value(); }

  // ---- the customer (InvoiceEntryFormFields.cpp) ----
  int enteredCustomerAccepted();
  int pickCustomerForField();
  int customerLookupPressed();
  int customerNameChosen();
  void afterCustomerSet();
  void showCustomerNames();
  int showCustomerDetails();
  int printEnvelope();
  // The warnings of the customer in the ARCUST buffer (its tax permit, its
  // credit) and the form showing it as chosen; false when the user answered
  // No to the credit question: the customer stays without its defaults.
  bool customerWarningsPassed();
  // The permit warning's text as the member shows it.
  virtual std::string permitWarningText(std::string text) const { return text; }
  // The customer number in ARIB:CustomerID was typed or taken.
  virtual int customerIDAccepted() = 0;
  // The member's customer routine, once a customer is set.
  virtual void customerChosen() = 0;
  // A typed name starts no active customer's name: the pick list offers one.
  virtual int noCustomerOfTypedName();
  // The customer pick list was cancelled: the document keeps a customer on
  // file, and has none in place of a number that names no customer.
  virtual void customerPickCancelled();

  // ---- the job ----
  // The job list of several matches of a typed job ID, opened just below
  // `field`; the chosen line, or a blank one, comes back.
  std::string showJobLines(const std::vector<std::string>& lines, int field);
  // A closed job is refused; an inactive one only when the user says so.
  bool jobMayBeUsed();
  // The document's customer is not the job's: the user may make it the
  // job's customer for good. Nothing is asked in view mode.
  void offerJobToCustomer();

  // ---- a new document ----
  // The company's next invoice number, when the company numbers its
  // invoices (the company set-up read).
  void primeNextInvoiceNumber();
  void clearShipToAddress();

  // ---- the tax code ----
  // A document with a tax code shows the tax group fixed and the breakdown
  // icon, with the tax `taxWidth` wide beside it.
  void showTaxCodeControls(int taxWidth);
  // A typed tax code that is not on file opens the tax-code pick list;
  // false when it was cancelled (the field has the focus again).
  bool taxCodeOnFile(int pickList);

  // ---- the ledger accounts ----
  bool lookUpAccount(STRING<12>& account, int field, int pickList);
  int accountLookupPressed(STRING<12>& account, int pickList, const char* accounts);

  // ---- wizard and lien waiver ----
  int wizardBack();
  int wizardNext();
  int printLienWaiver();

  // ---- attachments (InvoiceEntryFormAttachments.cpp) ----
  // -1 when the control is not one of the attachment buttons (attach,
  // delete, open); a read-only user may attach and delete nothing.
  int takeAttachmentButton(int field);
  // Files dropped on the attachments tab are attached when the user says so.
  void attachDroppedFiles(const std::string& dropId);
  // The file dialog opens in the company's attachment folder when it has one.
  void attachChosenFiles();
  // Each file becomes an attachment of the document, captioned by the
  // company's caption mode.
  void addAttachments(const std::vector<std::string>& files);
  virtual void deleteAttachment() = 0;
  virtual void openAttachment() = 0;
  // Whether a document being viewed may still take attachments.
  virtual bool attachesInView() const = 0;
  // The customer name the captions of new attachments give.
  virtual std::string attachmentCustomerName() = 0;
  // The list shows the attachments just added.
  virtual void showAddedAttachments() = 0;

  // ---- the save (InvoiceEntryFormSave.cpp) ----
  // The wizard goes to `step` and the focus to the control `use`: a check
  // refused the save there.
  bool refuseAt(int step, const char* use);
  // The receivable account of a document on account, or the cash account of
  // a pre-paid one, must be in the ledger; the batch may ask about pre-paid
  // documents ("&Don't Ask" turns its question off with the save).
  bool accountChecksPass();
  // The lock on the save's files could not be taken: nothing was written.
  void tellSaveRefused();
  // Commits the save's transaction when every write held, else rolls it
  // back; false when nothing was kept (a failed commit is told).
  bool endSaveTransaction(bool written);
  // "&Don't Ask" on the pre-paid question turns the batch's question off.
  bool writeBatchWarning();
  // Told once the number another user took is given way to.
  void tellNumberChange();
  // The activity log, the backup copies, the controls for the next document
  // and the wizard's first step, once the save has held.
  void afterSave();
  void logSaved();
  void backUpInvoiceFiles();
  // A document that was changed is logged when this holds.
  virtual bool changeIsLogged() const = 0;
  // The controls as the next document has them.
  virtual void restoreForNextDocument() = 0;
  // The card button and the check number as a fresh document has them.
  void restoreCardControls();
  // A new document printed or e-mailed while the form is open goes with the
  // cancel only when the user says so; kept, it is saved instead.
  bool printedDocumentMayGo();
  // The header as the form loaded it, for the activity log.
  void rememberLoadedRecord();
  void showProofReference();
  // The next new document primed after a save in the same window: a cancel
  // undoes it again.
  void startPrimedDocument();

  Window& QuickWindow;
  NextTabStopClass& Navigation;
  Bindings Names;
  const InvoiceFormNouns& Nouns;

  // ---- the save's state ----
  BYTE ChecksPassed = 0;         // the OK checks have passed
  ULONG AssignedInvoiceNo = 0;   // the number the form put into a new document
  ULONG NumberTakenFor = 0;      // the document a number was taken for: a second save takes none
  ULONG PrintedInvoiceID = 0;    // the new document the form printed or e-mailed: a cancel asks first
  bool WarnPrepaidOff = false;   // "&Don't Ask" on the pre-paid question, written with the save
  int SavedCount = 0;
  std::string NumberChangedFrom;  // told after the save when another user took the assigned number
  std::string NumberChangedTo;
  std::vector<unsigned char> LoadedRecord;
  bool HasAttachments = false;
  bool AcceptsFileDrops = false;

private:
  std::optional<OpenedFor> files_;
};

// The procedure of a form: its window `label` of the layout module
// `module`, run until it closes. GLOBALRESPONSE answers completed when a
// document was saved, else the window's response.
template <class Form>
void RunInvoiceEntryForm(const char* module, const char* label) {
  NextTabStopClass navigation;
  Window QuickWindow(module, label);
  Form manager(QuickWindow, navigation);
  int response = manager.Run();
  GLOBALRESPONSE = static_cast<BYTE>(manager.SavedADocument() ? RequestCompleted : response);
}

}  // namespace kv
