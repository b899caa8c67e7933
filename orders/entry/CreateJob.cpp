// CreateJob: "Create a New Job". A sales order or a price quote becomes a
// job of the job-cost ledger: the job (JCHEADER), its budget lines summed by
// cost code, cost type and category (JCCOST) and, when asked, notes made
// from the order's text lines (NOTES), from what the list handed over
// (JobHandOver.h).
//
// The company's next job ID is offered when the window opens and advanced
// at once, so that another user is offered the next one; closing the
// window without a job gives the offer back, but only while no other user
// has taken a later one. The job, its lines and its notes are written in
// one transaction: a write that fails writes none of them and is told.
#include <optional>
#include <string>
#include <vector>

#include "frame/CompanySetUp.h"
#include "frame/FrameWindowManager.h"
#include "orders/entry/JobHandOver.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/JCCODE.h"
#include "platform/dictionary/JCCOST.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace CreateJobInternal {

constexpr double LockWait = 5;

// The budget options of "Budget & Notes Options".
constexpr BYTE NoBudget = 0;
constexpr BYTE ZeroBudget = 1;

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// What a cost code of the company's list gives a budget line of its type.
struct CodeDefaults {
  std::string description;
  std::string account;
  Decimal rate1;
  Decimal rate2;
};

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("CreateJob"), Form(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    Names.bindVariable("LOC:JOBBUDGETAMOUNTS", BudgetOption);
    Names.bindVariable("LOC:TEXTTONOTES", TextToNotes);
    if (!openFiles()) return Level::Notify;
    CLEAR(JCHEADER);
    CLEAR(ARCUST);
    proposeJobID();
    JCH.JobName = NewJobName.substr(0, 50);
    takeHandedCustomer();
    JCH.CurrentContract = NewJobContract;
    OpenFrameWindow(Form, &Names);
    AddItem(Form.number("?CANCEL"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    Form["?JCH:CustomerID"].alerts.insert(KeyCode::F2);
    SetUpLetterCase({Form.number("?JCH:JobName")});
    SetUpHelp("CreateJob");
    DISPLAY();
    if (!CLIP(JCH.JobID.view()).empty()) SELECT(Form.number("?JCH:JobName"));
    return Level::Benign;
  }

  int Kill() override {
    giveOfferBack();
    int level = FrameWindowManager::Kill();
    files_.reset();
    return level;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    const int field = ACCEPTED();
    Update();
    if (field == Form.number("?JCH:JobID")) checkJobIDLength();
    else if (field == Form.number("?JCH:CustomerID")) checkCustomer();
    else if (field == Form.number("?LOOKUPCUSTOMER")) pickCustomer();
    else if (field == Form.number("?PROCEED")) proceed();
    return Level::Benign;
  }

  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey && FIELD() == Form.number("?JCH:CustomerID") && KEYCODE() == KeyCode::F2) {
      POST(Event::Accepted, Form.number("?LOOKUPCUSTOMER"));
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

private:
  bool openFiles() {
    files_.emplace({&ACCESS::SYSTEMS, &ACCESS::ARCUST, &ACCESS::JCHEADER, &ACCESS::JCCOST, &ACCESS::JCCODE,
                    &ACCESS::NOTES});
    return files_->opened();
  }

  bool readCompany() { return ReadCompanySetUpRecord() == SetUpRecord::Read; }

  // The company's next job ID is offered and the company moves on to the
  // one after it.
  void proposeJobID() {
    if (!readCompany()) return;
    Company = SYS;
    const std::string next = CLIP(SYS.NextJobID.view());
    if (SYS.JobIDIncrement == 0 || next.empty()) return;
    JCH.JobID = next;
    Offered = next;
    SYS.NextJobID = JobIDAfter(next, JOBIDLEN, SYS.JobIDIncrement);
    AdvancedTo = CLIP(SYS.NextJobID.view());
    if (ACCESS::SYSTEMS.TryUpdate() != Level::Benign) {
      MESSAGE(CLIP(ERROR()) + " Saving Systems");
      Offered.clear();
    }
  }

  // An offer not used goes back to the company, unless another user has
  // been offered a job ID since: theirs stands.
  void giveOfferBack() {
    if (Offered.empty() || !readCompany()) return;
    if (CLIP(SYS.NextJobID.view()) != AdvancedTo) return;
    SYS.NextJobID = Offered;
    if (ACCESS::SYSTEMS.TryUpdate() != Level::Benign) MESSAGE(CLIP(ERROR()) + " Saving Systems");
    Offered.clear();
  }

  void takeHandedCustomer() {
    if (NewJobCustomerID == 0) return;
    JCH.CustomerID = static_cast<ULONG>(NewJobCustomerID);
    ARC.CustomerID = JCH.CustomerID;
    if (ACCESS::ARCUST.TryFetch(ARCUSTRecord::KEYCUSTOMERID) != Level::Benign) {
      CLEAR(ARCUST);
    }
  }

  void checkJobIDLength() {
    if (CLIP(JCH.JobID.view()).size() == JOBIDLEN) return;
    MESSAGE("Please enter " + std::to_string(JOBIDLEN) + " digits for the Job ID", "Invalid Job ID Format",
            Icon::Asterisk);
    SELECT(Form.number("?JCH:JobID"));
  }

  // A customer not on file opens the pick list.
  void checkCustomer() {
    if (JCH.CustomerID == 0) {
      CLEAR(ARCUST);
      DISPLAY();
      return;
    }
    CLEAR(ARCUST);
    ARC.CustomerID = JCH.CustomerID;
    if (ACCESS::ARCUST.TryFetch(ARCUSTRecord::KEYCUSTOMERID) == Level::Benign) {
      DISPLAY();
      return;
    }
    pickCustomer();
  }

  void pickCustomer() {
    CLEAR(ARCUST);
    ARC.CustomerID = JCH.CustomerID;
    GLOBALREQUEST = SelectRecord;
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("BrowseARCust");
    if (GLOBALRESPONSE == RequestCompleted) {
      JCH.CustomerID = ARC.CustomerID;
    } else {
      CLEAR(ARCUST);
      ARC.CustomerID = JCH.CustomerID;
      if (JCH.CustomerID != 0) (void)ACCESS::ARCUST.TryFetch(ARCUSTRecord::KEYCUSTOMERID);
      SELECT(Form.number("?JCH:CustomerID"));
    }
    DISPLAY();
  }

  // ---- the job ----

  void proceed() {
    if (CLIP(JCH.JobID.view()).empty()) {
      SELECT(Form.number("?JCH:JobID"));
      return;
    }
    if (CLIP(JCH.JobName.view()).empty()) {
      SELECT(Form.number("?JCH:JobName"));
      return;
    }
    if (jobExists()) {
      MESSAGE("Job " + CLIP(JCH.JobID.view()) + " already exists. Please enter a different Job ID.",
              "Duplicate Job Number", Icon::Asterisk);
      const std::string name(JCH.JobName.view());
      CLEAR(JCHEADER);
      CLEAR(ARCUST);
      JCH.JobName = name;
      DISPLAY();
      SELECT(Form.number("?JCH:JobID"));
      return;
    }
    if (!writeJob()) return;
    const std::string jobID = CLIP(JCH.JobID.view());
    Offered.clear();
    MESSAGE("Job number " + jobID + " has successfully|been created.", "Job Created", Icon::Asterisk);
    SETRESPONSE(RequestCompleted);
  }

  bool jobExists() {
    const JCHEADERRecord typed = JCH;
    const bool found = ACCESS::JCHEADER.TryFetch(JCHEADERRecord::KEYJOBID) == Level::Benign;
    JCH = typed;
    return found;
  }

  // The job with its notes and budget lines, all or nothing.
  bool writeJob() {
    const JCHEADERRecord typed = JCH;
    LOGOUT(LockWait, JCHEADER, JCCOST, NOTES);
    if (ERRORCODE() != 0) {
      MESSAGE(CLIP(ERROR()) + " Inserting JCHeader|The job was not created.", "Job Not Created", Icon::Hand);
      return false;
    }
    const bool written = writeNotes(typed) && writeBudget(typed) && writeHeader(typed);
    if (!written) {
      ROLLBACK();
      JCH = typed;
      return false;
    }
    COMMIT();
    if (ERRORCODE() != 0) {
      MESSAGE(CLIP(ERROR()) + " Inserting JCHeader|The job was not created.", "Job Not Created", Icon::Hand);
      JCH = typed;
      return false;
    }
    return true;
  }

  bool writeHeader(const JCHEADERRecord& typed) {
    CLEAR(JCHEADER);
    if (ACCESS::JCHEADER.TryPrimeAutoInc() != Level::Benign) {
      MESSAGE(CLIP(ERROR()) + " Autoincrementing JCHeader");
      return false;
    }
    const ULONG id = JCH.RecordID;
    JCH = typed;
    JCH.RecordID = id;
    JCH.PrintBonding = 1;
    JCH.Active = 1;
    JCH.CompletionStatus = "E";
    JCH.PayrollNumber = 1;
    JCH.CreationDate = TODAY();
    JCH.IncomeControl = Company.DefaultJobIncomeAccount;
    JCH.CertifiedJob = Company.DefaultCertifiedJob;
    JCH.OriginalContract = JCH.CurrentContract;
    if (ACCESS::JCHEADER.TryInsert() != Level::Benign) {
      MESSAGE(CLIP(ERROR()) + " Inserting JCHeader");
      return false;
    }
    return true;
  }

  bool writeNotes(const JCHEADERRecord& job) {
    if (TextToNotes != 1) return true;
    for (const std::string& text : JobNotesList) {
      CLEAR(NOTES);
      if (ACCESS::NOTES.TryPrimeAutoInc() != Level::Benign) {
        MESSAGE(CLIP(ERROR()) + " Autoincrementing Notes");
        return false;
      }
      NOTE.Date = TODAY();
      NOTE.HEADING = "From Sales Order";
      NOTE.EntityID = CLIP(job.JobID.view());
      NOTE.Filename = "JCHeader";
      NOTE.USERID = UserID;
      NOTE.NOTE = text;
      if (ACCESS::NOTES.TryInsert() != Level::Benign) {
        MESSAGE(CLIP(ERROR()) + " Inserting Notes");
        return false;
      }
    }
    return true;
  }

  bool writeBudget(const JCHEADERRecord& job) {
    if (BudgetOption == NoBudget) return true;
    for (const JobBudgetEntry& entry : JobBudgetList) {
      const CodeDefaults defaults = codeDefaults(entry.costCode, entry.costType);
      CLEAR(JCCOST);
      const std::string code = entry.costCode.substr(0, 10);
      JCC.RecordID = padded(CLIP(job.JobID.view()), 10) + padded(code, 10) + padded(entry.costType, 1) +
                     padded(entry.category, 3);
      JCC.EnteredCostCode = CLIP(entry.costCode) + entry.costType + CLIP(entry.category);
      JCC.JobID = CLIP(job.JobID.view());
      JCC.CostCode = code;
      JCC.CostType = padded(entry.costType, 1) + entry.category;
      JCC.Category = entry.category;
      const Decimal budget = BudgetOption == ZeroBudget ? Decimal() : entry.cost;
      JCC.Budget = budget;
      JCC.BaseBudget = budget;
      JCC.Description = defaults.description;
      JCC.GLAccount = defaults.account;
      JCC.Rate1 = defaults.rate1;
      JCC.Rate2 = defaults.rate2;
      JCC.StatusCode = "I";
      if (ACCESS::JCCOST.TryInsert() != Level::Benign) {
        MESSAGE(CLIP(ERROR()) + " Inserting JCCost");
        return false;
      }
    }
    return true;
  }

  // The cost code's description, and for its type the account (the
  // company's default for the type when the code has none) and rates. A
  // code not on file gives none of them; a type that is not one of the
  // six gives no account and no rates.
  CodeDefaults codeDefaults(const std::string& code, const std::string& type) {
    CodeDefaults d;
    CLEAR(JCCODE);
    JCD.CostCode = code;
    if (ACCESS::JCCODE.TryFetch(JCCODERecord::KEYCOSTCODE) != Level::Benign) return d;
    d.description = CLIP(JCD.Description.view());
    struct TypeColumns {
      char type;
      std::string account;
      std::string fallback;
      double percent;
      Decimal rate;
    };
    const TypeColumns columns[] = {
        {'L', CLIP(JCD.LaborAccount.view()), CLIP(Company.LaborWIPAccount.view()), JCD.LaborPercent, JCD.LaborRate},
        {'M', CLIP(JCD.MaterialAccount.view()), CLIP(Company.MaterialWIPAccount.view()), JCD.MaterialPercent,
         JCD.MaterialRate},
        {'S', CLIP(JCD.SubcontractAccount.view()), CLIP(Company.SubcontractWIPAccount.view()),
         JCD.SubcontractPercent, JCD.SubcontractRate},
        {'E', CLIP(JCD.EquipmentAccount.view()), CLIP(Company.EquipmentWIPAccount.view()), JCD.EquipmentPercent,
         JCD.EquipmentRate},
        {'G', CLIP(JCD.GeneralAccount.view()), CLIP(Company.GeneralWIPAccount.view()), JCD.GeneralPercent,
         JCD.GeneralRate},
        {'B', CLIP(JCD.BurdenAccount.view()), CLIP(Company.BurdenWIPAccount.view()), 0, Decimal()},
    };
    for (const TypeColumns& c : columns) {
      if (type.size() != 1 || type[0] != c.type) continue;
      d.account = c.account.empty() ? c.fallback : c.account;
      if (c.type != 'B') {
        d.rate1 = Decimal::fromDouble(c.percent, 2);
        d.rate2 = c.rate;
      }
    }
    return d;
  }

  Window& Form;
  Bindings Names;
  BYTE BudgetOption = 2;
  BYTE TextToNotes = 1;
  SYSTEMSRecord Company{};
  std::string Offered;     // the job ID offered at opening, while it is ours to give back
  std::string AdvancedTo;  // what the company's next job ID became
  std::optional<OpenedFor> files_;
};

}  // namespace CreateJobInternal

void CreateJob() {
  using namespace CreateJobInternal;
  Window QuickWindow("zunar$zunarso", "CreateJob$WINDOW");
  ThisWindow manager(QuickWindow);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(CreateJob);

}  // namespace kv
