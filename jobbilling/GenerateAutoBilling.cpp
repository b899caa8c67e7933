// GenerateAutoBilling: "Create Automatic Job Billings", opened by the job
// list's Proceed for the tagged jobs. The user sets the layout of the lines,
// the options, the batch and the numbering (kept in the option record of
// the tagged job, or of several jobs), and presses Proceed: the tagged jobs
// are billed (AutoBilling.h) and the window closes with the batch in
// DECIMALVARIABLE and the billings made in the created-billings queue.
#include <cmath>
#include <optional>

#include "frame/FrameWindowManager.h"
#include "jobbilling/AutoBilling.h"
#include "jobbilling/BillingWindowParts.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace GenerateAutoBillingInternal {

// Runs the window that sets how the tagged jobs are billed, then starts the billing run. Init
// loads a stored options record and show() spreads it over variables bound to the window;
// options() gathers them back into one record, both for the run and for the save in Kill.
// TAKEACCEPTED calls Update() before its handlers, so they work on what the user has just entered.
// Job tags, the customer answers and the results travel through the shared JobBillingLimits()
// hand-off.
constexpr const char* Title = "Create Automatic Job Billings";
// The index is the window's choice less one: 't' at index 2 is Mode 3. 'T' and 't' are separate
// modes, so the case of the letter matters, and show(), options() and enableSummary() all depend
// on this order.
constexpr const char Modes[] = {'P', 'T', 't', 'C'};

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("GenerateAutoBilling"), Form(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    Names.bindVariable("ABINVOICETYPE", Mode);
    Names.bindVariable("INCLUDEQTY", IncludeQty);
    Names.bindVariable("INCLUDEUNITPRICE", IncludeUnitPrice);
    Names.bindVariable("SUMMARIZELABOR", SummarizeLabor);
    Names.bindVariable("MAKELINEITEMSTAXABLE", Taxable);
    Names.bindVariable("SEPARATEMARKUP", SeparateMarkup);
    Names.bindVariable("APDETAILDESC", APDesc);
    Names.bindVariable("PRDETAILDESC", PRDesc);
    Names.bindVariable("LOC:BATCHID", Batch);
    Names.bindVariable("ARB:DESCRIPTION", Description);
    Names.bindVariable("INVOICENUMBERTYPE", NumberType);
    Names.bindVariable("LOC:INVOICENUMBER", InvoiceNumber);
    Names.bindVariable("PERCENTCOMPLETE", Progress);
    files_.emplace({&ACCESS::ARBATCH, &ACCESS::SYSTEMS, &ACCESS::JCHEADER});
    if (!files_->opened()) return Level::Notify;
    // Worked out once and kept, so that Kill saves to the same record that was loaded here,
    // whatever the run does to the tags.
    RecordTitle = AutoBillingOptionsTitle(JobBillingLimits().AutoJobTagQue);
    AutoBillingOptions stored;
    LoadAutoBillingOptions(RecordTitle, stored);
    show(stored);
    OpenFrameWindow(Form, &Names);
    AddItem(Form.number("?CANCELBUTTON"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("html/AR_Auto_Job_Billing.htm");
    Form["?LOC:BATCHID"].alerts.insert(KeyCode::F2);
    // These three need the values set by show(): the first may override NumberType, the others
    // work from Batch and Mode.
    numberingChoice();
    batchDescription();
    enableSummary();
    return Level::Benign;
  }

  int Kill() override {
    // The options are saved however the window is left, cancelling included. A window that never
    // opened saves nothing, so the initial member values do not replace the stored ones. The save
    // comes before files_ is reset, while the files are still held open.
    if (Opened) {
      Update();
      SaveAutoBillingOptions(RecordTitle, options());
    }
    int level = FrameWindowManager::Kill();
    files_.reset();
    return level;
  }

  int TAKEACCEPTED() override {
    int field = ACCEPTED();
    // The batch check below is skipped while all fields are being accepted together; proceed()
    // tests the batch itself.
    Update();
    if (field == Form.number("?ABINVOICETYPE")) enableSummary();
    else if (field == Form.number("?LOC:BATCHID") && !Form.acceptingAll()) checkBatch();
    else if (field == Form.number("?CALLLOOKUP")) lookUpBatch();
    else if (field == Form.number("?PICKTRANSACTIONS")) pickTransactions();
    else if (field == Form.number("?OKBUTTON")) proceed();
    return FrameWindowManager::TAKEACCEPTED();
  }

  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::F2 && FIELD() == Form.number("?LOC:BATCHID")) {
      lookUpBatch();
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

private:
  void show(const AutoBillingOptions& o) {
    // A stored letter that is not in Modes leaves the first choice selected.
    Mode = 1;
    for (BYTE i = 0; i < 4; ++i) {
      if (Modes[i] == o.mode) Mode = static_cast<BYTE>(i + 1);
    }
    IncludeQty = o.includeQuantities;
    IncludeUnitPrice = o.includeUnitPrices;
    SummarizeLabor = o.summarizeLabor;
    Taxable = o.makeLinesTaxable;
    SeparateMarkup = o.separateMarkup;
    APDesc = o.apDetailDesc.empty() ? std::string("Default") : o.apDetailDesc;
    PRDesc = o.prDetailDesc.empty() ? std::string("Default") : o.prDetailDesc;
    // The window variable is signed while the batch number is not; the cast back in options()
    // restores it. Batch 40000 is held here as -25536 and comes out as 40000 again.
    Batch = static_cast<SHORT>(o.batchID);
    NumberType = o.nextAvailableNumber ? 1 : 0;
    InvoiceNumber = o.invoiceNumber;
  }

  AutoBillingOptions options() const {
    AutoBillingOptions o;
    // A Mode outside 1 to 4 falls back to 'P', which keeps the index inside the array.
    o.mode = Modes[Mode >= 1 && Mode <= 4 ? Mode - 1 : 0];
    o.includeQuantities = IncludeQty == 1;
    o.includeUnitPrices = IncludeUnitPrice == 1;
    o.summarizeLabor = SummarizeLabor == 1;
    o.makeLinesTaxable = Taxable == 1;
    o.separateMarkup = SeparateMarkup == 1;
    o.apDetailDesc = CLIP(APDesc.view());
    o.prDetailDesc = CLIP(PRDesc.view());
    o.batchID = static_cast<USHORT>(Batch);
    o.nextAvailableNumber = NumberType == 1;
    o.invoiceNumber = CLIP(InvoiceNumber.view());
    o.today = TODAY();
    return o;
  }

  // Disabling the box does not clear it: SummarizeLabor keeps its value and options() still passes
  // it on.
  void enableSummary() { Form["?SUMMARIZELABOR"].disabled = Mode != 3; }

  void numberingChoice() {
    // Without the choice, a stored "next available" setting is dropped, so proceed() then requires
    // an invoice number.
    if (!ShowNumberingChoice(Form["?INVOICENUMBERTYPE:RADIO2"])) NumberType = 0;
  }

  // Returns false for a batch that is not found and blanks the description, so that no earlier
  // batch's text stays beside the new number.
  bool batchDescription() {
    std::optional<std::string> found = BatchDescription(static_cast<USHORT>(Batch));
    Description = found.value_or("");
    return found.has_value();
  }

  void checkBatch() {
    if (!batchDescription()) lookUpBatch();
    DISPLAY();
  }

  void lookUpBatch() {
    if (std::optional<USHORT> chosen = PickBatch(static_cast<USHORT>(Batch))) {
      Batch = static_cast<SHORT>(*chosen);
      // Relies on PickBatch leaving the chosen batch in the ARB buffer. When nothing is chosen,
      // the number stays as entered and the cursor returns to it.
      Description = ARB.Description;
    } else {
      SELECT(Form.number("?LOC:BATCHID"));
    }
    DISPLAY();
  }

  // The pricing preview of the first tagged job.
  void pickTransactions() {
    const std::vector<ULONG>& tags = JobBillingLimits().AutoJobTagQue;
    if (!tags.empty()) {
      CLEAR(JCHEADER);
      JCH.RecordID = tags.front();
      // JOBFIELD tells the preview which job to show; if the job cannot be read, it keeps its
      // earlier value.
      if (ACCESS::JCHEADER.TryFetch(JCH.KEYRECORDID) == Level::Benign) JOBFIELD = JCH.JobID;
    }
    DISPLAY();
    CallProcedure("JobBillingDetail");
  }

  void proceed() {
    AutoBillingOptions o = options();
    // A blank invoice number is accepted only with automatic numbering. This check and the batch
    // check return to the field concerned before anything is billed.
    if (!o.nextAvailableNumber && o.invoiceNumber.empty()) {
      SELECT(Form.number("?LOC:INVOICENUMBER"));
      return;
    }
    if (!BillingBatchChosen(o.batchID)) {
      SELECT(Form.number("?LOC:BATCHID"));
      return;
    }
    JobBillingHandOff& limits = JobBillingLimits();
    if (std::optional<std::string> question = UnassignedCodesQuestion(limits.AutoJobTagQue)) {
      if (MESSAGE(*question, "Unassigned Codes Found", Icon::Question, "Continue|Cancel") != 1) return;
    }
    Form["?PERCENTCOMPLETE"].hidden = false;
    // Called back by the run to settle a job's customer. The job goes into the JCH buffer before
    // SelectCustomer opens, and the answer is read from the hand-off afterwards. An empty result
    // means skip the job; 0 is a real result, meaning no customer was chosen.
    AutoBillingResult result = RunAutoBilling(o, limits, [](const JCHEADERRecord& job) -> std::optional<ULONG> {
      JCH = job;
      CallProcedure("SelectCustomer");
      const JobBillingHandOff& answer = JobBillingLimits();
      if (answer.SkipJob == 1) return std::nullopt;
      return answer.ChoseCustomer == 1 ? answer.BillingCustomerID : 0;
    });
    Form["?PERCENTCOMPLETE"].hidden = true;
    DECIMALVARIABLE = Decimal(static_cast<long long>(o.batchID));
    // A failure is reported, but the window still closes as completed and both result queues are
    // replaced.
    if (!result.failure.empty()) {
      TellWriteFailure(result.failure + "|No billing was created.", Title);
    }
    limits.CreatedBillingsQueue = result.created;
    limits.NotBilledQueue = result.notBilled;
    SETRESPONSE(RequestCompleted);
    POST(Event::CloseWindow);
  }

  Window& Form;
  Bindings Names;
  std::optional<OpenedFor> files_;
  std::string RecordTitle;
  BYTE Mode = 1, IncludeQty = 0, IncludeUnitPrice = 0, SummarizeLabor = 0, Taxable = 0, SeparateMarkup = 0;
  STRING<80> APDesc, PRDesc;
  SHORT Batch = 0;
  STRING<25> Description;
  BYTE NumberType = 0;
  STRING<10> InvoiceNumber;
  REAL Progress = 0;
};

}  // namespace GenerateAutoBillingInternal

void GenerateAutoBilling() {
  using namespace GenerateAutoBillingInternal;
  // Declared before the manager, which keeps only a reference to it, so the window outlives its
  // user.
  Window form("zunar$zunarinv", "GENERATEAUTOBILLING$WINDOW");
  ThisWindow manager(form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(GenerateAutoBilling);

}  // namespace kv
