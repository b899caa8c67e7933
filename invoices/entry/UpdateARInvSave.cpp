// Saving a trade invoice. Every check and question comes first, and nothing
// is written while any of them may still refuse the save: a refusal leaves
// the lines, the inventory, the company's next invoice number and the batch
// exactly as they were. Then the job accounts of the lines, the committed
// quantities, the next invoice number, the batch's pre-paid question and
// the header itself are written in one transaction, so that the invoice is
// saved whole or not at all; a failure rolls everything back and is told.
// What follows a save (the activity log, the backup copies, the controls for
// the next invoice) runs only after the transaction has been committed.
#include <map>

#include "frame/CompanySetUp.h"
#include "frame/ReadOnlyRefusal.h"
#include "invoices/entry/CommittedQuantity.h"
#include "invoices/entry/DuplicateInvoiceNumber.h"
#include "invoices/entry/InvoiceEntryShared.h"
#include "invoices/entry/UpdateARInv.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/KeptRecord.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/GLMASTER.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/FinanceChargeAmounts.h"

namespace kv {

namespace UpdateARInvSaveInternal {

constexpr const char* jobCostCode = "0000000000";
constexpr double saveLockWait = 5;

std::string money(const Decimal& amount, const char* picture) { return TRIM(FORMAT(Value(amount), picture)); }

// The digits of an invoice number, as the runtime's DEFORMAT leaves them.
std::string digitsOf(std::string_view text) {
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

bool isNumber(std::string_view text) {
  std::string clipped = TRIM(text);
  return !clipped.empty() && clipped.size() <= 9 && clipped.find_first_not_of("0123456789") == std::string::npos;
}

// The change of committed quantity at each item, location and area that
// saving an invoice's lines makes, moved once per place so that a place
// whose lines did not change is not written.
class CommittedChanges {
public:
  void add(const ARDETBRecord& line, const Decimal& quantity) {
    if (!line.RELIEVEINVENTORY) return;
    const std::string key = UPPER(CLIP(line.ItemID.view())) + '\t' + UPPER(CLIP(line.LocationID.view())) + '\t' +
                            UPPER(CLIP(line.BinID.view()));
    auto [place, added] = places_.try_emplace(key, Place{line, quantity});
    if (!added) place->second.quantity += quantity;
  }
  bool move(std::string& failure) const {
    for (const auto& [key, place] : places_) {
      if (!place.quantity.isZero() && !MoveCommittedQuantity(place.line, place.quantity, failure)) return false;
    }
    return true;
  }

private:
  struct Place {
    ARDETBRecord line;
    Decimal quantity;
  };
  std::map<std::string, Place> places_;
};

}  // namespace UpdateARInvSaveInternal

// ---- OK ----

int UpdateARInvWindow::takeOk() {
  if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return Level::Notify;
  if (Request == ViewRecord) return FrameWindowManager::TAKEACCEPTED();
  if (!checksBeforeSave() || !numberQuestionsPass()) return Level::Notify;
  ARIB.TYPE = ARIB.JobID.empty() ? 0 : 1;
  ARIB.CostCode = ARIB.JobID.empty() ? "" : UpdateARInvSaveInternal::jobCostCode;
  ARIB.ATTACHMENTS = HasAttachments ? 1 : 0;
  // The framework accepts every field and then writes (INSERTACTION,
  // CHANGEACTION).
  return FrameWindowManager::TAKEACCEPTED();
}

// The checks that may refuse the save, in order; each refusal says why
// (or puts the focus where the value is missing).
bool UpdateARInvWindow::checksBeforeSave() {
  using namespace UpdateARInvSaveInternal;
  WarnPrepaidOff = false;
  if (!amountsFitForSave()) return false;
  if (Request == ChangeRecord && ARIB.AIADRAW == 1 && Decimal(ARIB.AMOUNT) != Decimal(AmountAtOpening)) {
    MESSAGE("This invoice was originally created by a contractor draw with a total|invoice amount of " +
                money(AmountAtOpening, "@n$-19.2") + ". It cannot be saved with a different|" + "total amount.",
            "Unable to save with changed amount", Icon::Asterisk);
    return false;
  }
  if (ARIB.CustomerID == 0) return refuseAt(1, "?ENTEREDCUSTOMER");
  if (!accountChecksPass()) return false;
  if (!invoiceHasLines()) {
    MESSAGE("This invoice cannot be saved without any line items.", "No Line Items Entered", Icon::Exclamation);
    wizardToStep(3);
    return false;
  }
  if (Decimal(ARIB.AMOUNT) == Decimal(0)) {
    if (MESSAGE("The invoice amount is zero.  Are you sure you wish to save this invoice?", "Confirm Saving Zero Invoice",
                Icon::Question, "&Yes|&No", 2) != 1) {
      wizardToStep(3);
      SELECT(control("?LINEITEMLIST"));
      return false;
    }
    ARIB.PREPAID = 1;
  }
  if (!jobChecksPass()) return false;
  if (DISCOUNTRETENTIONSELECTION == "D") ARIB.RETENTION = Decimal(0);
  if (DISCOUNTRETENTIONSELECTION == "R") ARIB.DISCOUNT = Decimal(0);
  return creditLimitAccepted();
}

bool UpdateARInvWindow::invoiceHasLines() {
  using namespace UpdateARInvSaveInternal;
  KeptRecord<ARDETBRecord> keep(ARDB);
  CLEAR(ARDETB);
  ARDB.INVOICEID = ARIB.InvoiceID;
  SET(ARDB.KEYINVOICEID, ARDB.KEYINVOICEID);
  NEXT(ARDETB);
  return ERRORCODE() == 0 && ARDB.INVOICEID == ARIB.InvoiceID;
}

// A job must exist; a time-and-material batch asks for a job first.
bool UpdateARInvWindow::jobChecksPass() {
  if (!ARIB.JobID.empty()) {
    CLEAR(JCHEADER);
    JCH.JobID = ARIB.JobID;
    if (ACCESS::JCHEADER.TryFetch(JCH.KEYJOBID) == Level::Benign) return true;
    MESSAGE("Job " + CLIP(ARIB.JobID.view()) + " does not exist in the job file.|" + "Please enter a valid job.",
            "Invalid Job ID", Icon::Asterisk);
    wizardToStep(2);
    ARIB.JobID = "";
    SELECT(control("?ARIB:JOBID"));
    return false;
  }
  CLEAR(ARBATCH);
  ARB.BatchID = static_cast<USHORT>(std::atoi(CLIP(ARIB.BatchNo.view()).c_str()));
  if (ACCESS::ARBATCH.TryFetch(ARB.KEYBATCHID) != Level::Benign || ARB.DEFAULTINVOICETYPE != "M") return true;
  if (MESSAGE("This invoice batch has been designated as a|Time & Material Billings batch, and this|"
              "invoice does not have a job number specified.||Do you wish to enter a job number at this time?",
              "Missing Job Number", Icon::Question, "&Yes|&No", 1) != 1) {
    return true;
  }
  wizardToStep(2);
  SELECT(control("?ARIB:JOBID"));
  return false;
}

// An invoice that pushes the customer over the credit limit asks first; a
// customer already at or over the limit is not asked again.
bool UpdateARInvWindow::creditLimitAccepted() {
  using namespace UpdateARInvSaveInternal;
  CLEAR(ARCUST);
  ARC.CustomerID = ARIB.CustomerID;
  if (ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERID) != Level::Benign) return true;
  Decimal limit = ARC.CreditLimit;
  Decimal balance = ARC.CurrentBalance;
  Decimal amount = ARIB.AMOUNT;
  if (limit == Decimal(0) || balance >= limit || balance + amount <= limit || ARIB.PREPAID != 0) return true;
  // Room for the largest amount an invoice holds, 9,999,999,999,999.99.
  return MESSAGE("This customer has an outstanding balance of " + money(balance, "@n$25.2") + "|" +
                     "and a credit limit of " + money(limit, "@n$25.2") + ". Posting this open invoice|" +
                     "in the amount of " + money(amount, "@n$25.2") + " will push the customer over their |" +
                     "credit limit. Do you wish to proceed with saving this invoice?",
                 "Credit Limit Reached", Icon::Question, "&Yes|&No", 2) == 1;
}

// The questions about the invoice number and the job, asked before anything
// is written: how the company's next number moves, a number another invoice
// of the customer has, and a missing job.
bool UpdateARInvWindow::numberQuestionsPass() {
  if (!askHowNextNumberMoves()) return false;
  NumberAccepted = 1;
  if (!KeepInvoiceNumber(ARIB)) {
    NumberAccepted = 0;
    SELECT(control("?ARIB:INVOICENO"));
    return false;
  }
  if (SYS.AskForJob && ARIB.JobID.empty() &&
      MESSAGE("Do you want to enter a Job ID?", "Missing Job ID", Icon::Question, "&Yes|&No", 1) == 1) {
    SELECT(control("?ARIB:JOBID"));
    return false;
  }
  return true;
}

// A new invoice that has taken no number yet takes the company's next one
// when it keeps the number the form gave it; a number typed in its place
// may set the company's next number after it. A set-up that cannot be
// read refuses the save: the invoice would keep a number the counter never
// passed.
bool UpdateARInvWindow::askHowNextNumberMoves() {
  using namespace UpdateARInvSaveInternal;
  NextNumber = NextNumberAnswer::None;
  if (!ReadCompanySetUp()) {
    TellWriteFailure(ERROR() + " Reading Systems|The invoice was not saved.", "Invoice Not Saved");
    return false;
  }
  if (Request == InsertRecord && SYS.UseNextInvoiceNo && NumberTakenFor != ARIB.InvoiceID) {
    std::string typed = TRIM(ARIB.InvoiceNo.view());
    std::string assigned = AssignedInvoiceNo == 0 ? std::string() : std::to_string(AssignedInvoiceNo);
    if (typed == assigned) {
      NextNumber = NextNumberAnswer::Advance;
    } else if (isNumber(typed) &&
               MESSAGE("It looks like you have not used the next availble invoice number |(" + assigned +
                           ") but have instead used invoice number " + typed + ".|" +
                           "Do you want to set the next available invoice number to " +
                           std::to_string(std::stoul(typed) + 1) + "?",
                       "Confirm Setting New Next Available Invoice Number", Icon::Question, "&Yes|&No", 1) == 1) {
      NextNumber = NextNumberAnswer::SetFromTyped;
    }
  }
  return true;
}

// ---- the writes ----

int UpdateARInvWindow::INSERTACTION() { return saveInvoice(true); }

int UpdateARInvWindow::CHANGEACTION() { return saveInvoice(false); }

int UpdateARInvWindow::saveInvoice(bool insert) {
  using namespace UpdateARInvSaveInternal;
  ARINVBRecord before = ARIB;
  bool reserved = HasReservedNumber(ARINVB);
  LOGOUT(saveLockWait, ARINVB, ARDETB, INITEM, INMASTER, SYSTEMS, ARBATCH);
  if (ERRORCODE() != 0) {
    tellSaveRefused();
    return Level::Notify;
  }
  NumberChangedFrom.clear();
  const std::function<bool()>& alsoWithin = SharedInvoiceEntry().WithinSave;
  bool written = writeJobAccounts() && commitLineQuantities() && takeNextInvoiceNumber() && writeBatchWarning() &&
                 (insert ? Primary->Insert() : Primary->Update()) == Level::Benign && (!alsoWithin || alsoWithin());
  if (!endSaveTransaction(written)) {
    // Nothing of the save was kept: the invoice stays as the user left it.
    ARIB = before;
    if (insert && reserved && !HasReservedNumber(ARINVB)) forgetRestoredPlaceholder();
    return Level::Notify;
  }
  if (NextNumber != NextNumberAnswer::None) NumberTakenFor = ARIB.InvoiceID;
  if (!insert) LineSnapshot = SavedLines;
  ChecksPassed = 1;
  ++SavedCount;
  tellNumberChange();
  afterSave();
  return Level::Benign;
}

// The rollback of a new invoice's first write brings back the blank record
// that held its number; it is removed so that the next OK adds the invoice
// afresh and a cancel leaves nothing behind.
void UpdateARInvWindow::forgetRestoredPlaceholder() {
  CLEAR(ARINVBALIAS);
  ARIB1.InvoiceID = ARIB.InvoiceID;
  GET(ARINVBALIAS, ARIB1.KEYINVOICEID);
  if (ERRORCODE() == 0 && ARIB1.CustomerID == 0) DELETE(ARINVBALIAS);
}

// A job invoice's ordinary lines go to the job's income account; lines that
// relieve inventory or bill cost codes, and draw invoices, keep theirs.
bool UpdateARInvWindow::writeJobAccounts() {
  using namespace UpdateARInvSaveInternal;
  if (ARIB.JobID.empty() || ARIB.AIADRAW == 1) return true;
  CLEAR(JCHEADER);
  JCH.JobID = ARIB.JobID;
  if (ACCESS::JCHEADER.TryFetch(JCH.KEYJOBID) != Level::Benign) {
    MESSAGE(ERROR() + " Getting JCHeader|The invoice was not saved.", "Invoice Not Saved", Icon::Hand);
    return false;
  }
  KeptRecord<ARDETBRecord> keep(ARDB);
  CLEAR(ARDETB);
  ARDB.INVOICEID = ARIB.InvoiceID;
  SET(ARDB.KEYINVOICEID, ARDB.KEYINVOICEID);
  for (NEXT(ARDETB); ERRORCODE() == 0 && ARDB.INVOICEID == ARIB.InvoiceID; NEXT(ARDETB)) {
    if (ARDB.RELIEVEINVENTORY != 0 || ARDB.COSTCODEBILLING != 0 || ARDB.GLAccount == JCH.IncomeControl) continue;
    ARDB.GLAccount = JCH.IncomeControl;
    PUT(ARDETB);
    if (ERRORCODE() != 0) {
      MESSAGE(ERROR() + " Saving ARDetB|The invoice was not saved.", "Invoice Not Saved", Icon::Hand);
      return false;
    }
  }
  return lineScanEnded("ARDetB");
}

// What the invoice's lines commit follows the lines as saved, in the
// save's transaction: at each item, location and area the quantity of the
// relieving lines saved less that of the lines the form opened (still
// committed while the form had them). The finance-charge lines' amounts
// are summed on the way.
bool UpdateARInvWindow::commitLineQuantities() {
  using namespace UpdateARInvSaveInternal;
  CommittedChanges changes;
  for (const ARDETBRecord& opened : LineSnapshot) changes.add(opened, -Decimal(opened.QUANTITY));
  KeptRecord<ARDETBRecord> keep(ARDB);
  Decimal financeCharges;
  SavedLines.clear();
  CLEAR(ARDETB);
  ARDB.INVOICEID = ARIB.InvoiceID;
  SET(ARDB.KEYINVOICEID, ARDB.KEYINVOICEID);
  for (NEXT(ARDETB); ERRORCODE() == 0 && ARDB.INVOICEID == ARIB.InvoiceID; NEXT(ARDETB)) {
    AddFinanceChargeLine(financeCharges, ARDB);
    SavedLines.push_back(ARDB);
    changes.add(ARDB, Decimal(ARDB.QUANTITY));
  }
  if (!lineScanEnded("ARDetB")) return false;
  std::string failure;
  if (!changes.move(failure)) {
    MESSAGE(failure + "|The invoice was not saved.", "Invoice Not Saved", Icon::Hand);
    return false;
  }
  ARIB.FinanceCharges = financeCharges;
  return true;
}

// Whether a walk through the invoice's lines ended at their end rather than
// at a failed read.
bool UpdateARInvWindow::lineScanEnded(std::string_view file) {
  if (ERRORCODE() == 0 || ERRORCODE() == ErrorCode::RecordNotAvailable) return true;
  MESSAGE(ERROR() + " Reading " + std::string(file) + "|The invoice was not saved.", "Invoice Not Saved", Icon::Hand);
  return false;
}

// The company's next invoice number moves on in one read-and-write inside
// the save's transaction, so that two users saving at once cannot take the
// same number. When another user took the number the form assigned, the
// invoice takes the company's current number instead.
bool UpdateARInvWindow::takeNextInvoiceNumber() {
  using namespace UpdateARInvSaveInternal;
  if (NextNumber == NextNumberAnswer::None) return true;
  if (ReadCompanySetUpRecord() != SetUpRecord::Read) {
    MESSAGE(ERROR() + " Reading Systems|The invoice was not saved.", "Invoice Not Saved", Icon::Hand);
    return false;
  }
  if (NextNumber == NextNumberAnswer::SetFromTyped) {
    SYS.NextInvoiceNo = static_cast<ULONG>(std::stoul(TRIM(ARIB.InvoiceNo.view())) + 1);
  } else {
    if (SYS.NextInvoiceNo != AssignedInvoiceNo) {
      NumberChangedFrom = digitsOf(ARIB.InvoiceNo.view());
      NumberChangedTo = std::to_string(SYS.NextInvoiceNo);
      ARIB.InvoiceNo = NumberChangedTo;
    }
    SYS.NextInvoiceNo = SYS.NextInvoiceNo + 1;
  }
  PUT(SYSTEMS);
  if (ERRORCODE() == 0) return true;
  MESSAGE(ERROR() + " Saving Systems|The invoice was not saved.", "Invoice Not Saved", Icon::Hand);
  return false;
}

// ---- after the save ----

// A changed invoice is logged once it has a date.
bool UpdateARInvWindow::changeIsLogged() const { return ARIB.INVOICEDATE != DATE(); }

// The controls as a fresh invoice has them, undoing a card payment's lock;
// the line form forgets what it remembered for the next line.
void UpdateARInvWindow::restoreForNextDocument() {
  InvoiceEntryShared& shared = SharedInvoiceEntry();
  shared.LineDate = 0;
  shared.LineTicketNumber = "";
  shared.LineJobLocation = "";
  for (const char* shown : {"?ARIB:DUEDATE", "?ARIB:DUEDATE:PROMPT", "?POPCALENDAR:2", "?INSERT:ARDETB",
                            "?CHANGE:ARDETB", "?DELETE:ARDETB", "?FINANCECHARGE"}) {
    QuickWindow[shown].hidden = false;
  }
  for (const char* hidden : {"?ARIB:PAIDDATE", "?ARIB:PAIDDATE:PROMPT", "?POPCALENDAR:3", "?ARIB:CHECKNO",
                             "?ARIB:CHECKNO:PROMPT"}) {
    QuickWindow[hidden].hidden = true;
  }
  restoreCardControls();
  for (const char* enabled : {"?LINEITEMLIST", "?TOTALTAX", "?TOTALTAXRATE", "?ARIB:DISCOUNTRATE", "?ARIB:RETENTIONRATE",
                              "?ARIB:DISCOUNT", "?ARIB:RETENTION", "?ARIB:MISCCHARGE", "?ARIB:FREIGHT", "?ARIB:TAXCODE",
                              "?CALLLOOKUP:6", "?ARIB:PREPAID", "?ENTEREDCUSTOMER", "?CALLLOOKUP", "?LOCALCUSTOMERNAME"}) {
    QuickWindow[enabled].disabled = false;
  }
  CardLocked = false;
}

// A new invoice saved in a batch that repeats inserts, or for a
// time-and-material request, primes the next one in the same window.
void UpdateARInvWindow::SETRESPONSE(int response) {
  InvoiceEntryShared& shared = SharedInvoiceEntry();
  bool primeNext = response == RequestCompleted && Request == InsertRecord &&
                   (ARB.REINSERT == 1 || shared.TimeAndMaterialState == 1);
  if (!primeNext) {
    FrameWindowManager::SETRESPONSE(response);
    return;
  }
  if (PRIMEUPDATE() != Level::Benign) {
    FrameWindowManager::SETRESPONSE(RequestCompleted);
    return;
  }
  // The next invoice is a new one: a cancel puts it back again.
  startPrimedDocument();
}

}  // namespace kv
