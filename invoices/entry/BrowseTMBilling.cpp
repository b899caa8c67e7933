// BrowseTMBilling: the window "Time & Material Job Billings". It lists jobs
// with their cost to date, contract and billing, filtered by project
// manager and four boxes, and adds a trade invoice for the highlighted job
// to a chosen invoice batch: the job and the contract still unbilled go to
// the trade form as a time-and-material request.
#include <algorithm>
#include <optional>

#include "customers/ActiveCustomerList.h"
#include "frame/CompanySetUp.h"
#include "frame/FrameWindowManager.h"
#include "invoices/entry/InvoiceEntryShared.h"
#include "invoices/entry/TimeAndMaterialJobs.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/RelationManager.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/JCCOST.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCMANAGER.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/ProgressBilling.h"

namespace kv {

namespace BrowseTMBillingInternal {

struct JobRow {
  STRING<10> JobID;
  STRING<50> JobName;
  LONG JobDate = 0;
  DECIMAL<21, 2> CostToDate;
  DECIMAL<21, 2> Contract;
  DECIMAL<21, 2> Billed;
  ULONG PercentBilled = 0;
  std::vector<FieldRef> kvFields() {
    return {fieldRef(JobID),    fieldRef(JobName), fieldRef(JobDate),      fieldRef(CostToDate),
            fieldRef(Contract), fieldRef(Billed),  fieldRef(PercentBilled)};
  }
};

struct InvoiceRow {
  ULONG InvoiceID = 0;
  std::vector<FieldRef> kvFields() { return {fieldRef(InvoiceID)}; }
};

constexpr const char* projectManagerRole = "Project Manager";

// The sum of the job's cost lines.
Decimal costToDate(const STRING<10>& job) {
  Decimal cost;
  CLEAR(JCCOST);
  JCC.JobID = job;
  ScanResult scan = ScanMatching(JCC.KEYJOBID, 1, [&] { cost += JCC.CostToDate; });
  (void)scan;
  return cost;
}

// Whether the employee has the role "Project Manager" on the job.
bool managesJob(const STRING<10>& job, ULONG employee) {
  bool manages = false;
  CLEAR(JCMANAGER);
  JCM.JobID = job;
  JCM.EmployeeID = employee;
  ScanResult scan = ScanMatching(JCM.KEYJOBEMPLOYEE, 2, [&] { manages = manages || CLIP(JCM.Role.view()) == projectManagerRole; });
  (void)scan;
  return manages;
}

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("BrowseTMBilling"), Form(window) {
    Names.bindVariable("LOC:RECORDCOUNTDISPLAY", RecordCount);
    Names.bindVariable("JOBLOCATOR", Locator);
    Names.bindVariable("SHOWCLOSED", ShowClosed);
    Names.bindVariable("SHOWINACTIVE", ShowInactive);
    Names.bindVariable("UNBILLED", UnbilledOnly);
    Names.bindVariable("TMONLY", TMOnly);
    Names.bindVariable("PMQLIST", ManagerName);
    Names.bindVariable("BATCHNAME", BatchName);
    UnbilledOnly = 1;
    TMOnly = 1;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    files_.emplace({&RELATE::JCHEADER, &RELATE::JCMANAGER, &RELATE::JCCOST, &RELATE::PREMP, &RELATE::ARBATCH,
                    &RELATE::ARINVB, &RELATE::SYSTEMS, &RELATE::ARCUST});
    if (!files_->opened()) return Level::Notify;
    AddItem(Form.number("?CLOSE"), RequestCancelled);
    OpenFrameWindow(Form, &Names);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    RememberEntries({"?JobLocator"});
    SetUpHelp("html/AR_Time_And_Material_Billing.htm");
    Form["?LOC:RECORDCOUNTDISPLAY"].hidden = !GLO.RECORDCOUNTS;
    Form["?JOBLIST"].queue = &Jobs;
    Form["?LIST"].queue = &Invoices;
    Form["?JOBLIST"].cellColors = [](int row, int) {
      return row % 2 == 1 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
    };
    if (ActiveCustomers().Records() == 0) FillActiveCustomers();
    fillManagers();
    chooseRememberedBatch();
    buildJobs();
    sortJobs();
    return Level::Benign;
  }

  int Kill() override {
    if (Opened) storeChosenBatch();
    SharedInvoiceEntry().TimeAndMaterialJobID = "";
    int level = FrameWindowManager::Kill();
    files_.reset();
    return level;
  }

  int TAKEACCEPTED() override {
    int field = ACCEPTED();
    if (field == Form.number("?PMQLIST")) {
      int row = Form["?PMQLIST"].selected;
      Manager = row >= 1 && static_cast<std::size_t>(row) <= ManagerIDs.size() ? ManagerIDs[row - 1] : 0;
      rebuild();
    } else if (field == Form.number("?SHOWCLOSED") || field == Form.number("?SHOWINACTIVE") ||
               field == Form.number("?UNBILLED") || field == Form.number("?TMONLY")) {
      rebuild();
    } else if (field == Form.number("?BATCHNAME")) {
      int row = Form["?BATCHNAME"].selected;
      if (row >= 1 && static_cast<std::size_t>(row) <= BatchIDs.size()) chooseBatch(BatchIDs[row - 1]);
    } else if (field == Form.number("?JOBLOCATOR")) {
      locate();
    } else if (field == Form.number("?INSERT")) {
      addBilling();
      return Level::Notify;
    } else if (field == Form.number("?HELP")) {
      Help.ShowTopic();
    }
    return FrameWindowManager::TAKEACCEPTED();
  }

  int TAKEFIELDEVENT() override {
    if (FIELD() == Form.number("?JOBLIST") && EVENT() == Event::HeaderPressed) {
      int column = Form.headerColumn();
      if (column == 1 || column == 2) {
        Remembered = selectedJob();
        ClickTimeAndMaterialHeading(Sort, column);
        sortJobs();
      }
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

private:
  // ---- project managers and batches ----

  void fillManagers() {
    Control& list = Form["?PMQLIST"];
    list.choices = {"All"};
    list.choiceValues = {"All"};
    ManagerIDs = {0};
    CLEAR(PREMP);
    SET(PRE.KEYEMPLOYEENAME, PRE.KEYEMPLOYEENAME);
    for (NEXT(PREMP); ERRORCODE() == 0; NEXT(PREMP)) {
      if (PRE.ProjectManager == 0) continue;
      list.choices.push_back(CLIP(PRE.FullName.view()));
      list.choiceValues.push_back(CLIP(PRE.FullName.view()));
      ManagerIDs.push_back(PRE.EmployeeID);
    }
    list.selected = 1;
    ManagerName = "All";
  }

  // The company's remembered batch, else the first batch on file.
  void chooseRememberedBatch() {
    Control& list = Form["?BATCHNAME"];
    list.choices.clear();
    list.choiceValues.clear();
    BatchIDs.clear();
    CLEAR(ARBATCH);
    SET(ARBATCH);
    for (NEXT(ARBATCH); ERRORCODE() == 0; NEXT(ARBATCH)) {
      list.choices.push_back(CLIP(ARB.Description.view()));
      list.choiceValues.push_back(CLIP(ARB.Description.view()));
      BatchIDs.push_back(ARB.BatchID);
    }
    ReadCompanySetUp();
    RememberedBatch = SYS.TMBillingBatch;
    auto at = std::find(BatchIDs.begin(), BatchIDs.end(), static_cast<USHORT>(RememberedBatch));
    if (RememberedBatch > 0 && at != BatchIDs.end()) {
      chooseBatch(*at);
    } else if (!BatchIDs.empty()) {
      chooseBatch(BatchIDs.front());
    }
  }

  void chooseBatch(USHORT batch) {
    ChosenBatch = batch;
    CLEAR(ARBATCH);
    ARB.BatchID = batch;
    if (ACCESS::ARBATCH.TryFetch(ARB.KEYBATCHID) != Level::Benign) CLEAR(ARBATCH);
    BatchName = ARB.Description;
    SharedInvoiceEntry().TimeAndMaterialBatchDescription = ARB.Description;
    auto at = std::find(BatchIDs.begin(), BatchIDs.end(), batch);
    Form["?BATCHNAME"].selected = at == BatchIDs.end() ? 0 : static_cast<int>(at - BatchIDs.begin()) + 1;
    fillInvoices();
  }

  void fillInvoices() {
    Invoices.Free();
    ARINVBRecord kept = ARIB;
    CLEAR(ARINVB);
    ARIB.BatchNo = std::to_string(ChosenBatch);
    ScanResult scan = ScanMatching(ARIB.KEYBATCHNO, 1, [&] {
      Invoices.InvoiceID = ARIB.InvoiceID;
      Invoices.Add();
    });
    (void)scan;
    ARIB = kept;
  }

  // A chosen batch other than the remembered one is remembered for the
  // next opening.
  void storeChosenBatch() {
    ReadCompanySetUp();
    if (ChosenBatch == 0 || ChosenBatch == SYS.TMBillingBatch) return;
    if (ReadCompanySetUpRecord() == SetUpRecord::Read) {
      SYS.TMBillingBatch = static_cast<SHORT>(ChosenBatch);
      PUT(SYSTEMS);
    }
    if (ERRORCODE() != 0) MESSAGE(CLIP(ERROR()) + " Saving Systems", "", Icon::Hand);
  }

  // ---- the job list ----

  void buildJobs() {
    Jobs.Free();
    TimeAndMaterialFilter filter{ShowClosed != 0, ShowInactive != 0, UnbilledOnly != 0, Manager != 0};
    auto consider = [&] {
      TimeAndMaterialJob job{JCH.Billed, JCH.Active, JCH.Closed, Manager != 0 && managesJob(JCH.JobID, Manager)};
      if (!TimeAndMaterialJobListed(filter, job)) return;
      Jobs.JobID = JCH.JobID;
      Jobs.JobName = JCH.JobName;
      Jobs.JobDate = JCH.BeginConstDate;
      Jobs.CostToDate = costToDate(JCH.JobID);
      Jobs.Contract = JCH.CurrentContract;
      Jobs.Billed = JCH.Billed;
      Jobs.PercentBilled = WholePercentBilled(JCH.Billed, JCH.CurrentContract);
      Jobs.Add();
    };
    CLEAR(JCHEADER);
    ScanResult scan;
    if (TMOnly) {
      JCH.BillingType = "T";
      scan = ScanMatching(JCH.KEYBILLINGTYPE, 1, consider);
    } else {
      scan = ScanFile(JCHEADER, consider);
    }
    if (scan.failed()) MESSAGE(ErrorDescription() + " Reading JCHeader", "Time & Material Job Billings", Icon::Hand);
    long n = Jobs.Records();
    RecordCount = std::to_string(n) + (n == 1 ? " Record" : " Records");
  }

  void rebuild() {
    Remembered = selectedJob();
    buildJobs();
    sortJobs();
  }

  std::string selectedJob() const {
    const Control& list = Form["?JOBLIST"];
    if (list.selected < 1 || list.selected > Jobs.Records()) return "";
    return CLIP(Jobs.row(static_cast<std::size_t>(list.selected)).JobID.view());
  }

  // The rows in the order of the sort; the job highlighted before stays
  // highlighted, else the first row.
  void sortJobs() {
    bool byName = Sort.column == 2;
    bool descending = Sort.descending;
    auto key = [byName](const JobRow& r) { return byName ? UPPER(CLIP(r.JobName.view())) : CLIP(r.JobID.view()); };
    Jobs.Sort({QueueKey<JobRow>([key](const JobRow& a, const JobRow& b) { return key(a).compare(key(b)); },
                                descending, queue_detail::KeyIdentity{})});
    showHeadings();
    Control& list = Form["?JOBLIST"];
    list.selected = Jobs.Records() > 0 ? 1 : 0;
    for (std::size_t r = 1; !Remembered.empty() && r <= Jobs.records(); ++r) {
      if (CLIP(Jobs.row(r).JobID.view()) == Remembered) {
        list.selected = static_cast<int>(r);
        break;
      }
    }
    Remembered.clear();
  }

  void showHeadings() {
    Control& list = Form["?JOBLIST"];
    if (list.headings.size() < 2) return;
    list.headings[0] = Sort.idHeading;
    list.headings[1] = Sort.nameHeading;
  }

  // Each row whose key starts with the typed text is highlighted in turn:
  // the last of them stays.
  void locate() {
    std::string typed = CLIP(Locator.view());
    std::size_t n = typed.size();
    bool byName = Sort.column == 2;
    for (std::size_t r = 1; r <= Jobs.records(); ++r) {
      std::string key = byName ? UPPER(TRIM(Jobs.row(r).JobName.view())) : TRIM(Jobs.row(r).JobID.view());
      if (key.substr(0, n) == UPPER(typed).substr(0, n) || (!byName && key.substr(0, n) == typed)) {
        Form["?JOBLIST"].selected = static_cast<int>(r);
      }
    }
  }

  // ---- adding a billing ----

  void addBilling() {
    if (ChosenBatch == 0) {
      MESSAGE("Please first select an accounts receivable invoice batch.", "No AR Invoice Batch Identifited",
              Icon::Asterisk);
      return;
    }
    const Control& list = Form["?JOBLIST"];
    if (list.selected < 1 || list.selected > Jobs.Records()) return;
    const JobRow& job = Jobs.row(static_cast<std::size_t>(list.selected));
    InvoiceEntryShared& shared = SharedInvoiceEntry();
    shared.TimeAndMaterialJobID = job.JobID;
    Decimal unbilled = Decimal(job.Contract) - Decimal(job.Billed);
    shared.TimeAndMaterialAmount = unbilled < Decimal(0) ? Decimal(0) : unbilled;
    shared.TimeAndMaterialState = 0;
    shared.CloseRequest = false;
    if (Request == ViewRecord) return;
    CLEAR(ARBATCH);
    ARB.BatchID = ChosenBatch;
    ACCESS::ARBATCH.TryFetch(ARB.KEYBATCHID);
    GLOBALREQUEST = InsertRecord;
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("UpdateARInv");
    fillInvoices();
  }

  Window& Form;
  Bindings Names;
  std::optional<OpenedFor> files_;
  Queue<JobRow> Jobs;
  Queue<InvoiceRow> Invoices;
  TimeAndMaterialSort Sort;
  std::vector<ULONG> ManagerIDs;
  std::vector<USHORT> BatchIDs;
  ULONG Manager = 0;
  USHORT ChosenBatch = 0;
  SHORT RememberedBatch = 0;
  std::string Remembered;
  STRING<20> RecordCount;
  STRING<20> Locator;
  STRING<50> ManagerName;
  STRING<50> BatchName;
  BYTE ShowClosed = 0, ShowInactive = 0, UnbilledOnly = 1, TMOnly = 1;
};

}  // namespace BrowseTMBillingInternal

void BrowseTMBilling() {
  Window window("zunar$zunarinv", "P216$QUICKWINDOW");
  BrowseTMBillingInternal::ThisWindow manager(window);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(BrowseTMBilling);

}  // namespace kv
