// BrowseAIA: "Contractor Draw Job Selection", the entry of contractor draws.
// It lists the jobs with the state of their draw, a page at a time (the
// browse pages by key, so its work grows with the rows shown, never with the
// jobs on file), and opens the draw form of a draw job, prints the
// applications of the tagged jobs in job ID order or a blank application,
// and opens the draw history and the phase status report. Send To hands
// the listed jobs to the send-to window, which reads them a page at a time
// in the order shown; the list keeps paging.
//
// The three Show boxes choose the order: draw jobs only by billing type
// limited to "A", else every job by job ID; active jobs always, inactive and
// closed ones when their box is checked. Tags are held in TAGQUE, emptied
// when the window opens and when it closes. With request 6 the draw form is
// not opened.
#include <algorithm>
#include <filesystem>
#include <cstdlib>
#include <string>
#include <vector>

#include "draws/entry/DrawPrintout.h"
#include "draws/entry/DrawStatus.h"
#include "draws/entry/PREPAREDRAWPRINTOUT.h"
#include "frame/JobSelectionWindow.h"
#include "frame/SendToList.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/Scan.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/JCBILLHD.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TagQueue.h"
#include "platform/runtime/Value.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "platform/ui/UiSession.h"
#include "receivables/ProgressBilling.h"

namespace kv {

namespace BrowseAIAInternal {

constexpr int TagColumn = 1;

// Text colours of a row (00BBGGRR): a job of another billing type, a closed
// draw job, an inactive one.
constexpr long OtherJobText = 0x808080;
constexpr long ClosedJobText = 0x0000FF;
constexpr long InactiveJobText = 0x008000;

const char* const NotADrawJobText =
    "This job is not currently set up to generate |Draw Requests.  In order to use this feature |you must first "
    "edit the 'Billing Phases' tab in |the Job Setup program.";

struct DrawJobRow {
  STRING<1> TagStr;
  STRING<10> JobID;
  STRING<50> JobName;
  STRING<33> DrawStatus;
  DECIMAL<15, 2> CurrentContract;
  DECIMAL<15, 2> Billed;
  DECIMAL<15, 2> TotalCostToDate;
  LONG PercentBilled = 0;
  // Carried, not shown.
  ULONG RecordID = 0;
  STRING<1> BillingType;
  BYTE Active = 0;
  BYTE Closed = 0;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(TagStr),          fieldRef(JobID),    fieldRef(JobName),   fieldRef(DrawStatus),
            fieldRef(CurrentContract), fieldRef(Billed),   fieldRef(TotalCostToDate), fieldRef(PercentBilled),
            fieldRef(RecordID),        fieldRef(BillingType), fieldRef(Active), fieldRef(Closed)};
  }
};
constexpr std::size_t BillingTypeValue = 9;
constexpr std::size_t ActiveValue = 10;
constexpr std::size_t ClosedValue = 11;
constexpr int ListColumns = 8;

// Whether a job passes the Show boxes: active jobs always; inactive (and
// not closed) jobs, closed jobs, when their box is checked. The draw-jobs
// limit itself is the sort order's range.
bool JobShown(const JobShowBoxes& boxes, const JCHEADERRecord& job) {
  if (job.Active == 1) return true;
  if (boxes.ShowInactive == 1 && job.Active == 0 && job.Closed == 0) return true;
  return boxes.ShowClosed == 1 && job.Closed == 1;
}

bool IsDrawJob(const JCHEADERRecord& job) { return CLIP(job.BillingType.view()) == "A"; }

class DrawJobBrowse : public BROWSECLASS {
public:
  DrawJobBrowse(const JobShowBoxes& boxes, DrawJobRow& row) : boxes_(boxes), row_(row) {}

  int VALIDATERECORD() override { return JobShown(boxes_, JCH) ? RecordOK : RecordFiltered; }

  void SETQUEUERECORD() override {
    BROWSECLASS::SETQUEUERECORD();
    row_.TagStr = IsTagged(TAGQUE, static_cast<LONG>(JCH.RecordID)) ? "*" : "";
    row_.DrawStatus = DrawStatusText(JCH);
    row_.PercentBilled = static_cast<LONG>(WholePercentBilled(JCH.Billed, JCH.CurrentContract));
  }

  CellColors ROWCOLORS(int row, int column) const override {
    CellColors colors = BROWSECLASS::ROWCOLORS(row, column);
    if (row % 2 == 1 && column >= 1 && column <= ListColumns) colors.background = GLO.LISTBOXGREENBAR;
    if (row < 1 || row > Records()) return colors;
    const std::vector<Value>& values = RowValues(row);
    if (CLIP(values[BillingTypeValue].toString()) != "A") colors.foreground = OtherJobText;
    else if (values[ClosedValue].toInt64() == 1) colors.foreground = ClosedJobText;
    else if (values[ActiveValue].toInt64() == 0) colors.foreground = InactiveJobText;
    return colors;
  }

private:
  const JobShowBoxes& boxes_;
  DrawJobRow& row_;
};

class ThisWindow : public JobSelectionWindow {
public:
  ThisWindow(Window& window, Queue<DrawJobRow>& queue)
      : JobSelectionWindow("BrowseAIA", window, Browse, "A", "AIAONLY", "UpdateAIA"),
        Rows(queue),
        Browse(Boxes, queue) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    bindShowBoxes();
    Names.bindVariable("JOBLOCATOR", LocatorText);
    Names.bindVariable("LOC:RECORDCOUNTDISPLAY", RecordCountDisplay);
    if (!openFiles({&ACCESS::JCHEADER, &ACCESS::JCPHASE, &ACCESS::ARINVB, &ACCESS::JCBILLHD})) return Level::Notify;
    setUpList();
    OpenFrameWindow(QuickWindow, &Names);
    AddItem(QuickWindow.number("?CLOSE"), RequestCompleted);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("html/AR_AIA_Draw_Request.htm");
    SetUpNavigation(Navigation, {list()});
    QuickWindow["?LOC:RECORDCOUNTDISPLAY"].hidden = GLO.RECORDCOUNTS != 1;
    Control& rows = QuickWindow[list()];
    for (int key : {KeyCode::Space, KeyCode::Enter, KeyCode::MouseLeft2}) rows.alerts.insert(key);
    window->alert(KeyCode::F10);
    TAGQUE.Free();
    FirstField = list();
    Browse.PageByKey();
    Browse.ReadFirstPage();
    afterRefill();
    SELECT(list());
    return Level::Benign;
  }

  int Kill() override {
    TAGQUE.Free();
    return JobSelectionWindow::Kill();
  }

  int TAKEACCEPTED() override {
    int level = JobSelectionWindow::TAKEACCEPTED();
    if (level) return level;
    const int field = ACCEPTED();
    if (field == list() || field == control("?UPDATEDRAW")) {
      updateDraw();
    } else if (isShowBox(field)) {
      Update();
      sortByShowBoxes();
      afterRefill();
    } else if (field == control("?JOBLOCATOR")) {
      locateJob();
    } else if (field == control("?DASTAG")) {
      toggleTag();
    } else if (field == control("?DASTAGALL")) {
      tagAll();
    } else if (field == control("?DASUNTAGALL")) {
      TAGQUE.Free();
      refresh();
    } else if (field == control("?PRINTDRAW")) {
      printDrawApplications();
    } else if (field == control("?PRINTBLANK")) {
      printBlankForm();
    } else if (field == control("?PHASESTATUS")) {
      CallProcedure("BrowsePhaseTotalLimits");
    } else if (field == control("?DRAWHISTORY")) {
      if (Browse.UpdateViewRecord()) CallProcedure("BrowseJCBillHd");
    } else if (field == control("?TRAINING")) {
      PLAYTRAINING("ARDraw");
    } else if (field == control("?SENDTO")) {
      sendTo();
    } else if (field == control("?HELP")) {
      PRESSKEY(KeyCode::F1);
    }
    return Level::Benign;
  }

  int TAKEFIELDEVENT() override {
    if (FIELD() == list() && EVENT() == Event::AlertKey) {
      if (KEYCODE() == KeyCode::Space) {
        toggleTag();
        return Level::Notify;
      }
      if (KEYCODE() == KeyCode::Enter || KEYCODE() == KeyCode::MouseLeft2) {
        POST(Event::Accepted, list());
        return Level::Notify;
      }
    }
    return JobSelectionWindow::TAKEFIELDEVENT();
  }

  int TAKENEWSELECTION() override {
    if (FIELD() == list() && QuickWindow.clickedColumn() == TagColumn) toggleTag();
    return JobSelectionWindow::TAKENEWSELECTION();
  }

private:
  void setUpList() {
    Browse.Init(list(), Rows, View, *this);
    addJobOrders();
    Browse.AddField(fieldRef(JCH.JobID), fieldRef(Rows.JobID));
    Browse.AddField(fieldRef(JCH.JobName), fieldRef(Rows.JobName));
    Browse.AddField(fieldRef(JCH.CurrentContract), fieldRef(Rows.CurrentContract));
    Browse.AddField(fieldRef(JCH.Billed), fieldRef(Rows.Billed));
    Browse.AddField(fieldRef(JCH.TotalCostToDate), fieldRef(Rows.TotalCostToDate));
    Browse.AddField(fieldRef(JCH.RecordID), fieldRef(Rows.RecordID));
    Browse.AddField(fieldRef(JCH.BillingType), fieldRef(Rows.BillingType));
    Browse.AddField(fieldRef(JCH.Active), fieldRef(Rows.Active));
    Browse.AddField(fieldRef(JCH.Closed), fieldRef(Rows.Closed));
    Browse.InitSortHeader();
    Browse.AskProcedure = JobForm;
  }

  // After the list was read again: the row count and the send-to button.
  void afterRefill() {
    QuickWindow["?SENDTO"].disabled = Browse.Records() == 0;
    if (GLO.RECORDCOUNTS == 1) {
      long count = Browse.RecordCount();
      if (count >= 0) RecordCountDisplay = RecordCountText(count);
    }
    DISPLAY();
  }

  void refresh() {
    Browse.FETCH();
    afterRefill();
  }

  // ---- tags ----

  void toggleTag() {
    if (!Browse.UpdateViewRecord()) return;
    ToggleTag(TAGQUE, static_cast<LONG>(JCH.RecordID));
    refresh();
  }

  // Every job of the current order and Show boxes, read by key.
  template <class Each>
  void forEachListedJob(Each each) {
    CLEAR(JCHEADER);
    const bool drawJobsOnly = Boxes.TypeOnly == 1;
    if (drawJobsOnly) JCH.BillingType = "A";
    const Key& key = drawJobsOnly ? JCHEADERRecord::KEYBILLINGTYPE : JCHEADERRecord::KEYJOBID;
    ScanResult scan = ScanMatching(key, drawJobsOnly ? 1 : 0, [&] {
      if (JobShown(Boxes, JCH)) each(JCH);
    });
    if (scan.failed()) MESSAGE(ERROR() + " Reading JCHeader", "Contractor Draw Job Selection", Icon::Hand);
  }

  void tagAll() {
    forEachListedJob([](const JCHEADERRecord& job) { Tag(TAGQUE, static_cast<LONG>(job.RecordID)); });
    refresh();
  }

  // ---- the draw form ----

  void updateDraw() {
    if (!Browse.UpdateViewRecord()) return;
    if (!IsDrawJob(JCH)) {
      WarningBeep();
      MESSAGE(NotADrawJobText, "Not a Contractor Draw Job", Icon::Exclamation);
      return;
    }
    const JCHEADERRecord job = JCH;
    refreshPhaseNumbers(CLIP(job.JobID.view()));
    JCH = job;
    Run(JobForm, ChangeRecord);
    refresh();
  }

  // The numeric value of each line's item number, which the draw form's
  // line order relies on, brought up to date before the form opens.
  void refreshPhaseNumbers(const std::string& jobID) {
    std::vector<JCPHASERecord> stale;
    CLEAR(JCPHASE);
    JCP.JOBID = jobID;
    (void)ScanMatching(JCPHASERecord::KEYJOBID, 1, [&] {
      if (PhaseNumeric(JCP) != JCP.PHASENUMERIC) stale.push_back(JCP);
    });
    for (const JCPHASERecord& line : stale) {
      CLEAR(JCPHASE);
      JCP.RECORDID = line.RECORDID;
      GET(JCPHASE, JCPHASERecord::KEYRECORDID);
      if (ERRORCODE() != 0) continue;
      JCP.PHASENUMERIC = PhaseNumeric(JCP);
      if (ACCESS::JCPHASE.TryUpdate() != Level::Benign) {
        TellWriteFailure(ERROR() + " Saving JCPhase Record", "Contractor Draw Job Selection");
      }
    }
  }

  static USHORT PhaseNumeric(const JCPHASERecord& line) {
    return static_cast<USHORT>(Value(CLIP(line.PHASENUMBER.view())).toInt64());
  }

  // ---- printing ----

  struct PrintEntry {
    std::string jobID;
    std::string jobName;
  };

  std::vector<PrintEntry> jobsToPrint() {
    std::vector<PrintEntry> entries;
    for (long i = 1; i <= TAGQUE.Records(); ++i) {
      TAGQUE.Get(i);
      CLEAR(JCHEADER);
      JCH.RecordID = static_cast<ULONG>(TAGQUE.ID);
      if (ACCESS::JCHEADER.TryFetch(JCHEADERRecord::KEYRECORDID) == Level::Benign) {
        entries.push_back({CLIP(JCH.JobID.view()), CLIP(JCH.JobName.view())});
      }
    }
    if (entries.empty() && Browse.UpdateViewRecord()) entries.push_back({CLIP(JCH.JobID.view()), CLIP(JCH.JobName.view())});
    std::sort(entries.begin(), entries.end(), [](const PrintEntry& a, const PrintEntry& b) { return a.jobID < b.jobID; });
    return entries;
  }

  // Whether the draw history holds the job's current application as posted.
  static bool applicationPosted(const JCHEADERRecord& job) {
    const long appNo = std::atol(CLIP(job.AppNo.view()).c_str());
    bool posted = false;
    CLEAR(JCBILLHD);
    JCBH.JOBID = job.JobID;
    (void)ScanMatching(JCBILLHDRecord::KEYJOBID, 1, [&] {
      if (JCBH.AppNo != appNo || JCBH.BILLED == 0) return ScanStep::Next;
      posted = true;
      return ScanStep::Stop;
    });
    return posted;
  }

  static bool reprintConfirmed(const JCHEADERRecord& job) {
    const std::string appNo = CLIP(job.AppNo.view());
    const std::string text = "Application Number " + appNo + " for Job " + CLIP(job.JobID.view()) +
                             " has already|been posted.  In order to print this subsequent |application, you "
                             "should increase the Application |Number. Are you sure you want to print application "
                             "|number " + appNo + "?";
    return MESSAGE(text, "Reprint Posted Application?", Icon::Question, "&Yes|&No", 2) == 1;
  }

  void printDrawApplications() {
    for (const PrintEntry& entry : jobsToPrint()) {
      CLEAR(JCHEADER);
      JCH.JobID = entry.jobID;
      if (ACCESS::JCHEADER.TryFetch(JCHEADERRecord::KEYJOBID) != Level::Benign) continue;
      if (applicationPosted(JCH) && !reprintConfirmed(JCH)) continue;
      DrawPrintout& printout = ThisThreadDrawPrintout();
      printout.BlankDrawForm = 0;
      printout.ScheduledValuesOnly = 0;
      printout.MOD.APPLICATIONDATE = DATE();
      // A job whose history was not written (told) is not printed; the
      // other jobs are.
      if (!PrepareDrawPrintoutHeld()) continue;
      if (JCH.AIAPrintArchitect == 2) printDesignedCover(entry.jobID);
      const bool quantities = JCH.AIAPrintArchitect != 3 && JCH.AIAExtraColumns == 2;
      CallProcedure(quantities ? "PrintAIADrawQty" : "PrintAIADraw");
    }
    if (GLO.PRINTPREVIEW == 0) GLO.PRINTPREVIEW = 1;
    refresh();
  }

  // The user-designed cover of version 2, from the form file the job names.
  void printDesignedCover(const std::string& jobID) {
    const std::string path = CLIP(JCH.QuilletAIACover.view());
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(MapPath(path), error)) {
      MESSAGE("Quillet filename: " + path + " does not exist.", "", Icon::Asterisk);
      return;
    }
    const std::size_t slash = path.rfind('\\');
    FRB_REPORTSEARCHPATH = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    FRB_REPORTFILENAME = slash == std::string::npos ? path : path.substr(slash + 1);
    FRB_REPORTEDITACTION = 0;
    JOBFIELD = jobID;
    if (ACCESS::JCHEADER.TryUpdate() != Level::Benign) {
      TellWriteFailure(ERROR() + " Saving JCHeader", "Contractor Draw Job Selection");
    }
    CallProcedure("PrintAIACoverQZ");
    CLEAR(JCHEADER);
    JCH.JobID = jobID;
    (void)ACCESS::JCHEADER.TryFetch(JCHEADERRecord::KEYJOBID);
  }

  void printBlankForm() {
    DrawPrintout& printout = ThisThreadDrawPrintout();
    printout.BlankDrawForm = 1;
    const int columns = MESSAGE("Print with or without extra Quantity column?", "Include Quantity", Icon::Question,
                                "No Qty|Quantity|Cancel", 1);
    if (columns == 3) return;
    const int cover = MESSAGE("Print Standard Form or Construction Advisor Edition?", "Select Cover Sheet",
                              Icon::Question, "Standard|Advisor|Cancel", 1);
    if (cover == 3) return;
    printout.AdviserCover = cover == 2 ? 1 : 0;
    CallProcedure(columns == 2 ? "PrintAIADrawQty" : "PrintAIADraw");
  }

  // The send-to window reads every job the Show boxes pass, a page at a
  // time in the order shown, and puts the list's own page back; sorted by a
  // column no key orders, the list holds every row and the window takes
  // them as they stand.
  void sendTo() {
    SendListContents({"Contractor Draw Jobs", "Contractor Draw Jobs", false, "?BROWSE:1"}, "BrowseAIA");
  }

  Queue<DrawJobRow>& Rows;
  VIEWMANAGER View{JCHEADER};
  DrawJobBrowse Browse;
  NextTabStopClass Navigation;
  STRING<10> LocatorText;
  STRING<20> RecordCountDisplay;
};

}  // namespace BrowseAIAInternal

void BrowseAIA() {
  using namespace BrowseAIAInternal;
  Window QuickWindow("zunar$zunaraia", "BROWSEAIA$WINDOW");
  Queue<DrawJobRow> rows;
  ThisWindow manager(QuickWindow, rows);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(BrowseAIA);

}  // namespace kv
