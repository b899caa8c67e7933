// BrowseAutoJob: "Auto Billing Job Selection", the entry of automatic job
// billing. The user tags jobs, may limit the costs billed to fiscal periods
// and transaction dates, and presses Proceed: the tagged jobs are checked
// (CheckTaggedJobs), the run's window bills them (GenerateAutoBilling), the
// billings made are told and the batch list opens on their batch. "&Show
// Transactions" opens the billed-marks editor of the highlighted job. The
// first opening on a data folder repairs the invoice links of job costs.
#include <algorithm>
#include <optional>

#include "frame/DateFieldKeys.h"
#include "frame/ReadOnlyRefusal.h"
#include "jobbilling/AutoBilling.h"
#include "jobbilling/BillingWindowParts.h"
#include "jobbilling/TaggedListWindow.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/GLFISCAL.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "platform/ui/UiSession.h"

namespace kv {

namespace BrowseAutoJobInternal {

// Text colours of a row (00BBGGRR): a job not billed automatically, a
// closed job, an inactive one.
constexpr long OtherJobText = 0x808080;
// A closed job that is also inactive gets this colour, since ROWCOLORS tests closed first.
constexpr long ClosedJobText = 0x0000FF;
constexpr long InactiveJobText = 0x008000;

// The sort orders: the jobs billed automatically by billing type, every
// job by job ID.
constexpr int AutoJobOrder = 1;
// The numbers follow the order of the AddSortOrder calls in setUpList; moving a call there means
// changing these.
constexpr int AllJobOrder = 2;

// One line of the list. Most fields are copied from JCH by the browse; TagStr3 and PercentBilled
// are filled in by SETQUEUERECORD.
struct JobRow {
  STRING<1> TagStr3;
  STRING<10> JobID;
  STRING<50> JobName;
  DECIMAL<15, 2> CurrentContract;
  DECIMAL<15, 2> Billed;
  LONG PercentBilled = 0;
  DECIMAL<5, 1> ProfitRate;
  // Carried, not shown.
  BYTE Closed = 0;
  STRING<1> BillingType;
  BYTE Active = 0;
  ULONG RecordID = 0;
  // The order here fixes the places that ROWCOLORS reads through the constants below, counted from
  // 0, and the columns named in SortableColumns, counted from 1. JobID is value 1 but column 2. A
  // field added in the middle shifts both.
  std::vector<FieldRef> kvFields() {
    return {fieldRef(TagStr3), fieldRef(JobID),         fieldRef(JobName),    fieldRef(CurrentContract),
            fieldRef(Billed),  fieldRef(PercentBilled), fieldRef(ProfitRate), fieldRef(Closed),
            fieldRef(BillingType), fieldRef(Active),    fieldRef(RecordID)};
  }
};
constexpr std::size_t ClosedValue = 7;
constexpr std::size_t BillingTypeValue = 8;
constexpr std::size_t ActiveValue = 9;

// Whether the job is listed by the three boxes, as the sort orders' ranges
// and filters have it.
bool listed(const JCHEADERRecord& job, bool autoOnly, bool inactive, bool closed) {
  const bool billedAutomatically = CLIP(job.BillingType.view()) == "B";
  if (autoOnly && !billedAutomatically) return false;
  // With only the closed box ticked, an automatic job must be active, so one that is both closed
  // and inactive needs both boxes.
  if (autoOnly) {
    if (inactive && closed) return true;
    if (inactive) return job.Closed == 0;
    if (closed) return job.Active == 1;
    return job.Closed == 0 && job.Active == 1;
  }
  if (inactive && closed) return true;
  if (inactive) return job.Closed == 0;
  // Without the automatic limit the closed box alone also lists closed jobs that are inactive,
  // unlike the branch above.
  if (closed) return job.Active == 1 || job.Closed == 1;
  return job.Active == 1 && job.Closed == 0;
}

// Rounded to a whole number: 2,500 billed on a contract of 10,000 gives 25. A zero contract gives
// 0 rather than a division by zero.
long wholePercent(const Decimal& billed, const Decimal& contract) {
  if (contract.isZero()) return 0;
  return (billed / contract * Decimal(100)).rounded(0).toInt64();
}

// The state of the window the list reads: the three boxes and the tag view.
struct ListChoice {
  // The starting values match the first sort order, so the list opens on open, active jobs that
  // are billed automatically.
  BYTE AutoOnly = 1, ShowInactive = 0, ShowClosed = 0;
  TagView View;
};

// The jobs, paged by key: the boxes and the tag view leave rows out, the
// tag and the percentage billed are worked out for each row shown.
class JobBrowse : public TaggedBrowse {
public:
  // Both arguments are kept as references to the window's members, so a ticked box or a new tag
  // view counts at the next read without being passed on.
  JobBrowse(const ListChoice& choice, JobRow& row) : choice_(choice), row_(row) {}

  // Judges the job now in JCH. The boxes are tested first, then the tag view, and a job must pass
  // both to get a row.
  int VALIDATERECORD() override {
    if (!listed(JCH, choice_.AutoOnly == 1, choice_.ShowInactive == 1, choice_.ShowClosed == 1)) {
      return RecordFiltered;
    }
    return choice_.View.shows(IsTagged(JobBillingLimits().AutoJobTagQue, JCH.RecordID)) ? RecordOK
                                                                                           : RecordFiltered;
  }

  void SETQUEUERECORD() override {
    // The base copies the fields named by AddField; the two worked-out columns follow from the
    // same JCH record.
    BROWSECLASS::SETQUEUERECORD();
    row_.TagStr3 = IsTagged(JobBillingLimits().AutoJobTagQue, JCH.RecordID) ? "*" : "";
    row_.PercentBilled = wholePercent(JCH.Billed, JCH.CurrentContract);
  }

  // The text by the job's kind.
  CellColors ROWCOLORS(int row, int column) const override {
    CellColors colours = TaggedBrowse::ROWCOLORS(row, column);
    // A row number outside the loaded rows has no values to read, so it keeps the base colours.
    if (row < 1 || row > Records()) return colours;
    const std::vector<Value>& values = RowValues(row);
    // The first match wins: billing type, then closed, then inactive. A closed job of another
    // billing type is therefore grey, not red.
    if (CLIP(values[BillingTypeValue].toString()) != "B") colours.foreground = OtherJobText;
    else if (values[ClosedValue].toInt64() == 1) colours.foreground = ClosedJobText;
    else if (values[ActiveValue].toInt64() == 0) colours.foreground = InactiveJobText;
    return colours;
  }

private:
  const ListChoice& choice_;
  JobRow& row_;
};

// Runs the window from Init through the accepted and key events to Kill. The limits and the tags
// live in the hand-off that JobBillingLimits returns, where the billing run reads them; the dates
// and period labels are edited in members here and copied over by keepLimits.
class ThisWindow : public TaggedListWindow {
public:
  explicit ThisWindow(Window& window)
      : TaggedListWindow("BrowseAutoJob", window, "?BROWSE:1"), Browse(Choice, Rows) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    JobBillingHandOff& limits = JobBillingLimits();
    // Ties the names used on the form to variables. The periods and the two limit switches are
    // bound straight to the hand-off, while the dates and labels are bound to members and reach it
    // only through keepLimits.
    Names.bindVariable("LOCATOR", Locator);
    Names.bindVariable("AUTOONLY", Choice.AutoOnly);
    Names.bindVariable("SHOWINACTIVE", Choice.ShowInactive);
    Names.bindVariable("SHOWCLOSED", Choice.ShowClosed);
    Names.bindVariable("SELECTFP", limits.SELECTFP);
    Names.bindVariable("FPFROM", limits.FPFROM);
    Names.bindVariable("FPTO", limits.FPTO);
    Names.bindVariable("FPFROMDESC", FromLabel);
    Names.bindVariable("FPTODESC", ToLabel);
    Names.bindVariable("SELECTDATES", limits.SELECTDATES);
    Names.bindVariable("DATEFROM", DateFrom);
    Names.bindVariable("DATETO", DateTo);
    Names.bindVariable("LOC:RECORDCOUNTDISPLAY", RecordCount);
    // Must come before refreshLabel is called below: that ends in keepLimits, which writes both
    // members back and would replace the stored dates with 0.
    DateFrom = limits.DATEFROM;
    DateTo = limits.DATETO;
    files_.emplace({&ACCESS::JCHEADER, &ACCESS::GLFISCAL, &ACCESS::JCPHASE});
    // Without its files the window gives up here, before the list or the form is set up.
    if (!files_->opened()) return Level::Notify;
    setUpList();
    OpenFrameWindow(Form, &Names);
    // Closing counts as cancelled when the caller asked for a selection, otherwise as completed.
    AddItem(Form.number("?CLOSE"), Request == SelectRecord ? RequestCancelled : RequestCompleted);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("html/AR_Auto_Job_Billing.htm");
    Form["?LOC:RECORDCOUNTDISPLAY"].hidden = !GLO.RECORDCOUNTS;
    alertSpace();
    // F2 in a period field now arrives as an alert key, which TAKEFIELDEVENT turns into the period
    // pick list.
    for (const char* use : {"?FPFROM", "?FPTO"}) Form[use].alerts.insert(KeyCode::F2);
    for (const char* use : {"?DATEFROM", "?DATETO"}) AlertDateKeys(Form[use]);
    // The periods may carry over in the hand-off, so their labels are looked up afresh from the
    // fiscal file.
    refreshLabel(limits.FPFROM, FromLabel);
    refreshLabel(limits.FPTO, ToLabel);
    enableLimits();
    RepairBillingLinksOnce();
    // Emptied before the first page is read, because each row works out its tag mark as it is
    // read.
    limits.AutoJobTagQue.clear();
    Browse.PageByKey();
    Browse.ReadFirstPage();
    afterRefill();
    return Level::Benign;
  }

  // Saves the limits first and lets the files go last, after the frame has shut down. The tags are
  // dropped, so a job tagged here does not stay tagged for a later opening.
  int Kill() override {
    keepLimits();
    JobBillingLimits().AutoJobTagQue.clear();
    int level = FrameWindowManager::Kill();
    files_.reset();
    return level;
  }

  int TAKEACCEPTED() override {
    int field = ACCEPTED();
    // Brings the screen's values into the bound variables, and keepLimits then passes the dates
    // on, so the branches below work with what the user just entered.
    Update();
    keepLimits();
    JobBillingHandOff& limits = JobBillingLimits();
    if (field == Form.number("?AUTOONLY") || field == Form.number("?SHOWINACTIVE") ||
        field == Form.number("?SHOWCLOSED")) {
      // The automatic box picks the sort order and all three boxes steer VALIDATERECORD, so a
      // change to one of them reads the list again.
      Browse.SETSORT(Choice.AutoOnly == 1 ? AutoJobOrder : AllJobOrder, true);
      afterRefill();
    } else if (field == Form.number("?SELECTFP") || field == Form.number("?SELECTDATES")) {
      enableLimits();
    } else if (field == Form.number("?FPFROM")) {
      refreshLabel(limits.FPFROM, FromLabel);
    } else if (field == Form.number("?FPTO")) {
      refreshLabel(limits.FPTO, ToLabel);
    } else if (field == Form.number("?CALLLOOKUP")) {
      pickPeriod(limits.FPFROM, FromLabel);
    } else if (field == Form.number("?CALLLOOKUP:2")) {
      pickPeriod(limits.FPTO, ToLabel);
    } else if (field == Form.number("?POPCALENDAR")) {
      pickDate(DateFrom);
    } else if (field == Form.number("?POPCALENDAR:2")) {
      pickDate(DateTo);
    } else if (field == Form.number("?LOCATOR")) {
      locate();
    } else if (field == Form.number("?DASTAG")) {
      toggleTag(true);
    } else if (field == Form.number("?DASTAGALL")) {
      // Takes the jobs from the file rather than from the loaded page, so jobs scrolled out of
      // sight or hidden by the tag view are tagged too.
      TagEvery(limits.AutoJobTagQue, listedJobs());
      refill();
    } else if (field == Form.number("?DASUNTAGALL")) {
      limits.AutoJobTagQue.clear();
      // A new page is needed even though only tags changed: the marks are set during reading, and
      // the tag view may now leave rows out.
      refill();
    } else if (field == Form.number("?DASREVTAG")) {
      ReverseTags(limits.AutoJobTagQue, listedJobs());
      refill();
    } else if (field == Form.number("?DASSHOWTAG")) {
      // The call both moves the view on and gives the button its caption, so it must run once per
      // press and before the refill.
      Form["?DASSHOWTAG"].text = Choice.View.next();
      refill();
    } else if (field == Form.number("?SHOWTRANSACTIONS")) {
      showTransactions();
    } else if (field == Form.number("?PROCEED")) {
      proceed();
    } else if (field == Form.number("?HELP")) {
      PRESSKEY(KeyCode::F1);
    }
    // The base sees the event in every case, also after a branch above has dealt with it.
    return FrameWindowManager::TAKEACCEPTED();
  }

  // Handles the calendar and pick list keys of the limit fields. A key used here answers Notify
  // and does not reach the base; other events pass through.
  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey) {
      JobBillingHandOff& limits = JobBillingLimits();
      const int field = FIELD();
      if (field == Form.number("?DATEFROM") || field == Form.number("?DATETO")) {
        const bool from = field == Form.number("?DATEFROM");
        // Stores the text typed so far, so the date key works on the value on screen and not on an
        // older one.
        Update();
        if (TakeDateKey(Form, field, Form.number(from ? "?POPCALENDAR" : "?POPCALENDAR:2"), from ? DateFrom : DateTo)) {
          keepLimits();
          return Level::Notify;
        }
      }
      // Does the same as the lookup button beside the field.
      if (KEYCODE() == KeyCode::F2 && field == Form.number("?FPFROM")) {
        pickPeriod(limits.FPFROM, FromLabel);
        return Level::Notify;
      }
      if (KEYCODE() == KeyCode::F2 && field == Form.number("?FPTO")) {
        pickPeriod(limits.FPTO, ToLabel);
        return Level::Notify;
      }
    }
    return TaggedListWindow::TAKEFIELDEVENT();
  }

private:
  // ---- limits ----

  void keepLimits() {
    // The period numbers need no copy, being bound to the hand-off directly.
    JobBillingHandOff& limits = JobBillingLimits();
    limits.DATEFROM = DateFrom;
    limits.DATETO = DateTo;
    limits.FPFROMDESC = CLIP(FromLabel.view());
    limits.FPTODESC = CLIP(ToLabel.view());
  }

  void enableLimits() {
    // Only greys the fields. The values stay, and the gathering of costs ignores a range whose
    // switch is off.
    const JobBillingHandOff& limits = JobBillingLimits();
    for (const char* use : {"?FPFROM", "?FPTO", "?FPFROM:PROMPT", "?FPTO:PROMPT", "?FPFROMDESC", "?FPTODESC",
                            "?CALLLOOKUP", "?CALLLOOKUP:2"}) {
      Form[use].disabled = limits.SELECTFP != 1;
    }
    for (const char* use : {"?DATEFROM", "?DATETO", "?DATEFROM:PROMPT", "?DATETO:PROMPT", "?POPCALENDAR",
                            "?POPCALENDAR:2"}) {
      Form[use].disabled = limits.SELECTDATES != 1;
    }
  }

  // The period's label, " (LOCKED)" or " (CLOSED)" after it; blank when
  // the period is not on file.
  void refreshLabel(USHORT period, STRING<20>& label) {
    CLEAR(GLFISCAL);
    GLF.FiscalPeriod = period;
    // Period 0 means none chosen and is not looked up.
    if (period == 0 || ACCESS::GLFISCAL.TryFetch(GLF.KEYFISCALPERIODDOWN) != Level::Benign) {
      label = "";
    } else {
      std::string text = CLIP(GLF.Description.view());
      if (CLIP(GLF.Status.view()) == "L") text += " (LOCKED)";
      else if (CLIP(GLF.Status.view()) == "C") text += " (CLOSED)";
      // The label holds 20 characters. The suffix takes 9, so it stays whole behind a description
      // of up to 11 characters; a longer one cuts into it.
      label = text.substr(0, 20);
    }
    keepLimits();
    DISPLAY();
  }

  void pickPeriod(USHORT& period, STRING<20>& label) {
    CLEAR(GLFISCAL);
    GLF.FiscalPeriod = period;
    GLOBALREQUEST = SelectRecord;
    // Preset so that a pick list which fails to run or sets no answer leaves the period unchanged.
    GLOBALRESPONSE = RequestCancelled;
    if (CallProcedure("BrowseGLFiscal") && GLOBALRESPONSE == RequestCompleted) period = GLF.FiscalPeriod;
    // Runs after a cancel as well, which reads the record of the unchanged period again.
    refreshLabel(period, label);
  }

  void pickDate(LONG& date) {
    PickCalendarDate(date);
    keepLimits();
    DISPLAY();
  }

  // ---- the list ----

  void setUpList() {
    Browse.Init(Form.number("?BROWSE:1"), Rows, View, *this);
    // The first order is AutoJobOrder, held to one billing type by the range; the second,
    // AllJobOrder, has no range and leaves the choice to VALIDATERECORD.
    Browse.AddSortOrder(JCHEADERRecord::KEYBILLINGTYPE);
    Browse.AddRange("JCH:BILLINGTYPE", fieldRef(AutoBillingType));
    Browse.AddSortOrder(JCHEADERRecord::KEYJOBID);
    Browse.AddField(fieldRef(JCH.JobID), fieldRef(Rows.JobID));
    Browse.AddField(fieldRef(JCH.JobName), fieldRef(Rows.JobName));
    Browse.AddField(fieldRef(JCH.CurrentContract), fieldRef(Rows.CurrentContract));
    Browse.AddField(fieldRef(JCH.Billed), fieldRef(Rows.Billed));
    Browse.AddField(fieldRef(JCH.PROFITRATE), fieldRef(Rows.ProfitRate));
    Browse.AddField(fieldRef(JCH.Closed), fieldRef(Rows.Closed));
    Browse.AddField(fieldRef(JCH.BillingType), fieldRef(Rows.BillingType));
    Browse.AddField(fieldRef(JCH.Active), fieldRef(Rows.Active));
    Browse.AddField(fieldRef(JCH.RecordID), fieldRef(Rows.RecordID));
    // The job fields sort; the tag and the percentage billed do not.
    Browse.SortableColumns({2, 3, 4, 5, 7});
  }

  // Reads the page again, the highlighted job kept.
  void refill() {
    Browse.FETCH();
    afterRefill();
  }

  // After the list was read again: the count of the jobs it lists.
  void afterRefill() {
    if (GLO.RECORDCOUNTS == 1) {
      const long count = Browse.RecordCount();
      // A negative count leaves the former text standing.
      if (count >= 0) RecordCount = RecordCountText(count);
    }
    DISPLAY();
  }

  // The jobs of the order the three boxes choose, by job ID.
  std::vector<JCHEADERRecord> jobsOfOrder() {
    // Walks the file itself instead of the browse, so neither the page nor the tag view limits the
    // result. It moves the JCH buffer, so callers refill the list afterwards.
    std::vector<JCHEADERRecord> jobs;
    CLEAR(JCHEADER);
    if (Choice.AutoOnly == 1) {
      JCH.BillingType = "B";
      // Starts at the first record that is not below the values just set in the key.
      SET(JCH.KEYBILLINGTYPE, JCH.KEYBILLINGTYPE);
    } else {
      SET(JCH.KEYJOBID, JCH.KEYJOBID);
    }
    for (NEXT(JCHEADER); ERRORCODE() == 0; NEXT(JCHEADER)) {
      // Records of one billing type stand together in this key, so the first other type ends the
      // walk.
      if (Choice.AutoOnly == 1 && CLIP(JCH.BillingType.view()) != "B") break;
      if (listed(JCH, Choice.AutoOnly == 1, Choice.ShowInactive == 1, Choice.ShowClosed == 1)) jobs.push_back(JCH);
    }
    return jobs;
  }

  // The jobs of the order, whatever the tag view shows.
  std::vector<ULONG> listedJobs() {
    std::vector<ULONG> ids;
    for (const JCHEADERRecord& job : jobsOfOrder()) ids.push_back(job.RecordID);
    return ids;
  }

  // The highlighted job's tag changes; the job stays highlighted.
  void toggleTag(bool) override {
    // Loads the highlighted job into JCH; with no such row there is nothing to tag.
    if (!Browse.UpdateViewRecord()) return;
    ToggleTag(JobBillingLimits().AutoJobTagQue, JCH.RecordID);
    refill();
  }

  void locate() {
    Browse.Locate(CLIP(Locator.view()));
    DISPLAY();
  }

  void showTransactions() {
    if (!Browse.UpdateViewRecord()) return;
    // Hands the job ID to the called window through a shared variable.
    JOBFIELD = JCH.JobID;
    CallProcedure("EditBillingTransactions");
  }

  // ---- the run ----

  void proceed() {
    if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return;
    JobBillingHandOff& limits = JobBillingLimits();
    // With nothing tagged, the highlighted job is taken. On an empty list the tags stay empty, and
    // CheckTaggedJobs is given that empty list.
    if (limits.AutoJobTagQue.empty()) toggleTag(true);
    // A refusal stops the run before anything is billed and leaves the tags as they are, so the
    // user can correct them.
    if (std::optional<JobCheckMessage> refused = CheckTaggedJobs(limits.AutoJobTagQue)) {
      if (refused->warning) WarningBeep();
      MESSAGE(refused->text, refused->title, Icon::Exclamation);
      return;
    }
    keepLimits();
    // Both queues are emptied so the message after the run speaks of this run alone.
    limits.CreatedBillingsQueue.clear();
    limits.NotBilledQueue.clear();
    CallProcedure("GenerateAutoBilling");
    AutoBillingMessage message = AutoBillingResultMessage(limits.CreatedBillingsQueue, limits.NotBilledQueue);
    MESSAGE(message.text, message.title, limits.CreatedBillingsQueue.empty() ? Icon::Asterisk : Icon::None);
    // Billing can change the amounts shown, so the page is read again before the batch list opens.
    refill();
    if (!limits.CreatedBillingsQueue.empty()) CallProcedure("BrowseARBatch");
  }

  Bindings Names;
  std::optional<OpenedFor> files_;
  // Rows and Choice stand before Browse because members are built in this order and taken down in
  // reverse: Browse refers to both throughout its life.
  Queue<JobRow> Rows;
  ListChoice Choice;
  VIEWMANAGER View{JCHEADER};
  JobBrowse Browse;
  // A member rather than a constant in setUpList, since the sort order's range refers to it for as
  // long as the list lives.
  STRING<1> AutoBillingType{"B"};
  STRING<20> Locator, FromLabel, ToLabel, RecordCount;
  LONG DateFrom = 0, DateTo = 0;
};

}  // namespace BrowseAutoJobInternal

void BrowseAutoJob() {
  using namespace BrowseAutoJobInternal;
  Window form("zunar$zunarinv", "BROWSEAUTOJOB$WINDOW");
  ThisWindow manager(form);
  // The outcome of the run becomes the answer that the calling procedure reads.
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(BrowseAutoJob);

}  // namespace kv
