// FinanceChargeBill: "Finance Charge Billing". The user chooses the
// customers (all, or a range), the batch the invoices go to and whether
// interest is compounded on the finance charges already billed; "&Proceed"
// bills them (FinanceCharges.h), logs each invoice made, says how many were
// made and closes. The invoices are left unnumbered, for the batch to
// number when they print.
#include <cmath>
#include <optional>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "frame/LogUserActivity.h"
#include "invoices/batches/BatchActivityLog.h"
#include "invoices/batches/FinanceCharges.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace FinanceChargeBillInternal {

// The text shared by the singular and plural wording starts with its own space. A count of 3 for
// batch 12 gives "3 finance charge billing invoices were created in batch 12."
std::string resultText(std::size_t count, USHORT batch) {
  if (count == 0) return "No finance charge billing invoices were created.";
  std::string where = " created in batch " + std::to_string(batch) + ".";
  if (count == 1) return "One finance charge billing invoice was" + where;
  return std::to_string(count) + " finance charge billing invoices were" + where;
}

// The entry values live in members bound by name to the window, except the batch number, which
// stays in the global DECIMALVARIABLE. Events only check or fill these values; billing starts in
// proceed(), which copies them into a FinanceChargeRun.
class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("FinanceChargeBill"), Form(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    Names.bindVariable("SELECTCUSTOMERS", SelectCustomers);
    Names.bindVariable("CUSTOMERFROM", CustomerFrom);
    Names.bindVariable("CUSTOMERTO", CustomerTo);
    Names.bindVariable("ARB:DESCRIPTION", BatchDescription);
    Names.bindVariable("LOC:COMPOUNDINTEREST", CompoundInterest);
    Names.bindVariable("PERCENTCOMPLETE", Progress);
    // The files are opened before the window, because startingBatch() below already reads ARBATCH.
    // If they can't be opened, Init stops here and no window is shown.
    if (!openFiles()) return Level::Notify;
    OpenFrameWindow(Form, &Names);
    selectCheck = window->number("?SELECTCUSTOMERS");
    customerGroup = window->number("?CUSTGROUP");
    fromEntry = window->number("?CUSTOMERFROM");
    toEntry = window->number("?CUSTOMERTO");
    batchEntry = window->number("?DECIMALVARIABLE");
    fromLookup = window->number("?CALLLOOKUP");
    toLookup = window->number("?CALLLOOKUP:2");
    batchLookup = window->number("?CALLLOOKUP:3");
    progressBar = window->number("?PERCENTCOMPLETE");
    proceedButton = window->number("?PROCEED");
    helpButton = window->number("?HELP");
    AddItem(window->number("?CANCEL"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    // Without this alert, F2 on an entry would not arrive as the AlertKey event that
    // TAKEFIELDEVENT turns into a lookup.
    for (int entry : {fromEntry, toEntry, batchEntry}) (*window)[entry].alerts.insert(KeyCode::F2);
    SetUpHelp("html/AR_Finance_Charge_Billing.htm");
    startingBatch();
    enableRange();
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    // The files are released only after the frame has shut down. Resetting an empty optional does
    // nothing, so this also holds when Init returned before opening them.
    files_.reset();
    return level;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    int field = ACCEPTED();
    // The branches below work on the bound variables, so this has to run before them.
    Update();
    if (field == selectCheck) enableRange();
    else if (field == fromEntry) checkCustomer(CustomerFrom, fromEntry);
    else if (field == toEntry) checkCustomer(CustomerTo, toEntry);
    else if (field == batchEntry) checkBatch();
    else if (field == fromLookup) lookUpCustomer(CustomerFrom, fromEntry);
    else if (field == toLookup) lookUpCustomer(CustomerTo, toEntry);
    else if (field == batchLookup) lookUpBatch();
    else if (field == proceedButton) proceed();
    else if (field == helpButton) PRESSKEY(KeyCode::F1);
    return Level::Benign;
  }

  // F2 on one of the three entries is turned into a press of its lookup button, so key and button
  // share the branch in TAKEACCEPTED. Any other field gives 0 and goes on to the base class.
  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::F2) {
      int field = FIELD();
      int lookup = field == fromEntry ? fromLookup : field == toEntry ? toLookup : field == batchEntry ? batchLookup : 0;
      if (lookup) {
        POST(Event::Accepted, lookup);
        return Level::Notify;
      }
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

private:
  bool openFiles() {
    files_.emplace({&ACCESS::ARBATCH, &ACCESS::ARCUST});
    return files_->opened();
  }

  // The batch the caller named, else the first batch on file.
  void startingBatch() {
    // DECIMALVARIABLE holds a decimal, so it is rounded to a whole number first. Zero, a negative
    // number or a batch not on file leads to the first record of ARBATCH; with no record at all
    // the batch becomes 0 and the description empty.
    long named = std::lround(Decimal(DECIMALVARIABLE).toDouble());
    if (named <= 0 || !batchDescription(static_cast<USHORT>(named))) {
      CLEAR(ARBATCH);
      SET(ARBATCH);
      NEXT(ARBATCH);
      named = ERRORCODE() == 0 ? ARB.BatchID : 0;
      BatchDescription = ERRORCODE() == 0 ? std::string(ARB.Description.view()) : std::string();
    }
    setBatch(static_cast<ULONG>(named));
  }

  // Leaves the found batch in the ARBATCH buffer and its text in BatchDescription. When the batch
  // is not found the description keeps its earlier value.
  bool batchDescription(USHORT batch) {
    CLEAR(ARBATCH);
    ARB.BatchID = batch;
    GET(ARBATCH, ARB.KEYBATCHID);
    if (ERRORCODE() != 0) return false;
    BatchDescription = ARB.Description.view();
    return true;
  }

  // Needed once in Init and again whenever the check box changes, since the range entries are
  // usable only while SelectCustomers is 1.
  void enableRange() { (*window)[customerGroup].disabled = SelectCustomers != 1; }

  bool lookingUpAllowed() const { return Request != ViewRecord; }

  void checkCustomer(ULONG& customer, int entry) {
    // An entry left at 0 is accepted without a lookup.
    if (customer == 0) return;
    CLEAR(ARCUST);
    ARC.CustomerID = customer;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    if (ERRORCODE() != 0) lookUpCustomer(customer, entry);
  }

  // The customer is passed by reference so that one routine serves both ends of the range. It
  // relies on the browse leaving the chosen record in the ARCUST buffer; without a choice the
  // number stays as typed and the focus returns to the entry.
  void lookUpCustomer(ULONG& customer, int entry) {
    if (lookingUpAllowed() && pick("BrowseARCust")) customer = ARC.CustomerID;
    else SELECT(entry);
    DISPLAY(entry);
  }

  // The batch number is the shared DECIMALVARIABLE, which the entry edits.
  static ULONG batchNumber() { return static_cast<ULONG>(std::lround(Decimal(DECIMALVARIABLE).toDouble())); }
  static void setBatch(ULONG batch) { DECIMALVARIABLE = Decimal(static_cast<long long>(batch)); }

  void checkBatch() {
    if (batchNumber() == 0) return;
    if (!batchDescription(static_cast<USHORT>(batchNumber()))) lookUpBatch();
    DISPLAY();
  }

  void lookUpBatch() {
    if (lookingUpAllowed() && pick("SelectUPBBatch")) {
      setBatch(ARB.BatchID);
      // The description is copied here because a picked batch does not pass through
      // batchDescription().
      BatchDescription = ARB.Description.view();
    } else {
      SELECT(batchEntry);
    }
    DISPLAY();
  }

  static bool pick(const char* procedure) {
    GLOBALREQUEST = SelectRecord;
    // Preset to cancelled, so a procedure that returns without setting a response counts as no
    // choice.
    GLOBALRESPONSE = RequestCancelled;
    return CallProcedure(procedure) && GLOBALRESPONSE == RequestCompleted;
  }

  void proceed() {
    FinanceChargeRun run;
    run.batchID = static_cast<USHORT>(batchNumber());
    run.selectCustomers = SelectCustomers == 1;
    run.customerFrom = CustomerFrom;
    run.customerTo = CustomerTo;
    run.compoundInterest = CompoundInterest == 1;
    run.today = TODAY();
    (*window)[progressBar].hidden = false;
    // The callback runs while the billing is under way. It stores the progress in the bound
    // variable and redraws the bar alone.
    FinanceChargeResult result = BillFinanceCharges(run, [this](double done) {
      Progress = done;
      DISPLAY(progressBar);
    });
    if (!result.failure.empty()) {
      TellWriteFailure(result.failure + "|No finance charge invoice was created.", "Finance Charge Billing");
      // Returning before SETRESPONSE keeps the window open with the user's choices, and nothing is
      // logged.
      return;
    }
    for (const FinanceChargeInvoice& made : result.invoices) {
      LogUserActivity(FinanceChargeModule,
                      CreatedInvoiceAction(made.invoiceNo, made.customerID, made.customerName, made.amount));
    }
    MESSAGE(resultText(result.invoices.size(), run.batchID),
            result.invoices.empty() ? "No Billings Created" : "Process Complete");
    // The run counts as completed even when no invoice was made; only a failure leaves the
    // response unset.
    SETRESPONSE(RequestCompleted);
  }

  Window& Form;
  Bindings Names;
  BYTE SelectCustomers = 0;
  ULONG CustomerFrom = 0, CustomerTo = 0;
  STRING<25> BatchDescription;
  BYTE CompoundInterest = 0;
  REAL Progress = 0;
  // Optional because the files are opened in Init rather than when the object is built, and
  // released in Kill.
  std::optional<OpenedFor> files_;
  int selectCheck = 0, customerGroup = 0, fromEntry = 0, toEntry = 0, batchEntry = 0, fromLookup = 0, toLookup = 0,
      batchLookup = 0, progressBar = 0, proceedButton = 0, helpButton = 0;
};

}  // namespace FinanceChargeBillInternal

void FinanceChargeBill() {
  using namespace FinanceChargeBillInternal;
  Window Form("zunar$zunarinv", "FINANCECHARGEBILL$WINDOW");
  // The manager keeps a reference to Form, so Form must be declared first and outlive it.
  ThisWindow manager(Form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(FinanceChargeBill);

}  // namespace kv
