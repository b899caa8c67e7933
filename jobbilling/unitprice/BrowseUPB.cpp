// BrowseUPB: "Unit Price Billing Job Selection", the entry of unit-price
// billing. It lists the jobs a page at a time (the browse pages by key) and
// opens the unit-price billing worksheet (UpdateUPB) of a unit-price job;
// any other job is refused with a message. The list writes nothing.
//
// The three boxes choose the order and the filter: unit-price jobs only by
// billing type limited to "U", else every job by job ID; active open jobs
// always, inactive and closed ones when their box is checked. With request
// 6 the worksheet is not opened. In the start view (unit-price jobs, active
// and open) the keys typed on the list add up to a prefix of the job ID,
// shown in the locator; every other view goes to the first job whose ID
// begins with the key typed.
#include <string>
#include <vector>

#include "frame/JobSelectionWindow.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Value.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/LOCATORCLASS.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/Requests.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace BrowseUPBInternal {

// Text colours of a row (00BBGGRR), and the lighter ones it takes while it
// is highlighted: an active open job of another billing type (gray, silver),
// an inactive one (green, bright green), a closed one (red, light red). The
// highlight keeps its own background.
struct JobTextColors {
  long text;
  long selected;
};
constexpr JobTextColors OtherJobText{0x808080, 0xC0C0C0};
constexpr JobTextColors InactiveJobText{0x008000, 0x00FF00};
constexpr JobTextColors ClosedJobText{0x0000FF, 0x8080FF};

constexpr int ListColumns = 2;

struct JobRow {
  STRING<10> JobID;
  STRING<50> JobName;
  // Carried, not shown.
  STRING<1> BillingType;
  BYTE Active = 0;
  BYTE Closed = 0;
  ULONG RecordID = 0;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(JobID),  fieldRef(JobName), fieldRef(BillingType),
            fieldRef(Active), fieldRef(Closed),  fieldRef(RecordID)};
  }
};
constexpr std::size_t BillingTypeValue = 2;
constexpr std::size_t ActiveValue = 3;
constexpr std::size_t ClosedValue = 4;

// Whether a job passes the boxes: active open jobs always; with "Show
// Inactive Jobs" every open job, with "Show Closed Jobs" the closed ones
// too, with both every job.
bool JobShown(const JobShowBoxes& boxes, const JCHEADERRecord& job) {
  const bool inactive = boxes.ShowInactive == 1, closed = boxes.ShowClosed == 1;
  if (inactive && closed) return true;
  if (inactive) return job.Closed == 0;
  if (closed) return job.Active == 1 || job.Closed == 1;
  return job.Active == 1 && job.Closed == 0;
}

bool IsUnitPriceJob(const JCHEADERRecord& job) { return CLIP(job.BillingType.view()) == "U"; }

// Unit-price jobs, active and open: the view the list opens in.
bool IsStartView(const JobShowBoxes& boxes) {
  return boxes.TypeOnly == 1 && boxes.ShowInactive == 0 && boxes.ShowClosed == 0;
}

class JobBrowse : public BROWSECLASS {
public:
  JobBrowse(const JobShowBoxes& boxes, STRING<20>& prefixShown) : boxes_(boxes), prefixShown_(prefixShown) {}

  // The start view adds the keys typed on the list up to a prefix of the
  // job ID and shows it in the locator; the other views go by the key
  // typed alone, as the list's own sort header does.
  int TAKEKEY() override {
    if (PrefixWindow && IsStartView(boxes_) && Prefix.TakeKey(PrefixWindow->keyCode())) {
      prefixShown_ = Prefix.Typed;
      if (PrefixControl) PrefixWindow->display(PrefixControl);
      Locate(Prefix.Typed);
      return Level::Notify;
    }
    return BROWSECLASS::TAKEKEY();
  }

  IncrementalLocatorClass Prefix;
  Window* PrefixWindow = nullptr;  // the list's window, whose key and locator these are
  int PrefixControl = 0;

  int VALIDATERECORD() override { return JobShown(boxes_, JCH) ? RecordOK : RecordFiltered; }

  CellColors ROWCOLORS(int row, int column) const override {
    CellColors colors = BROWSECLASS::ROWCOLORS(row, column);
    if (row % 2 == 1 && column >= 1 && column <= ListColumns) colors.background = GLO.LISTBOXGREENBAR;
    if (row < 1 || row > Records()) return colors;
    const std::vector<Value>& values = RowValues(row);
    const bool active = values[ActiveValue].toInt64() == 1, closed = values[ClosedValue].toInt64() == 1;
    const JobTextColors* text = nullptr;
    if (active && !closed && CLIP(values[BillingTypeValue].toString()) != "U") text = &OtherJobText;
    else if (!active && !closed) text = &InactiveJobText;
    else if (closed) text = &ClosedJobText;
    if (text) {
      colors.foreground = text->text;
      colors.selectedForeground = text->selected;
    }
    return colors;
  }

private:
  const JobShowBoxes& boxes_;
  STRING<20>& prefixShown_;
};

class ThisWindow : public JobSelectionWindow {
public:
  ThisWindow(Window& window, Queue<JobRow>& queue)
      : JobSelectionWindow("BrowseUPB", window, Browse, "U", "UPBONLY", "UpdateUPB"),
        Rows(queue),
        Browse(Boxes, LocatorText) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    GLOBALREQUEST = 0;
    GLOBALRESPONSE = 0;
    bindShowBoxes();
    Names.bindVariable("JOBLOCATOR", LocatorText);
    Names.bindVariable("LOC:RECORDCOUNTDISPLAY", RecordCountDisplay);
    if (!openFiles({&ACCESS::JCHEADER, &ACCESS::JCPHASE})) return Level::Notify;
    setUpList();
    OpenFrameWindow(QuickWindow, &Names);
    AddItem(QuickWindow.number("?CLOSE"), Request == SelectRecord ? RequestCancelled : RequestCompleted);
    RememberEntries({"?JobLocator"});
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("html/AR_Unit_Price_Billing.htm");
    QuickWindow["?LOC:RECORDCOUNTDISPLAY"].hidden = GLO.RECORDCOUNTS == 0;
    Control& rows = QuickWindow[list()];
    for (int key : {KeyCode::Enter, KeyCode::MouseLeft2}) rows.alerts.insert(key);
    window->alert(KeyCode::F10);
    FirstField = list();
    Browse.PageByKey();
    Browse.ReadFirstPage();
    afterRefill();
    SELECT(list());
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    int level = JobSelectionWindow::TAKEACCEPTED();
    if (level) return level;
    const int field = ACCEPTED();
    if (field == list() || field == control("?CHANGE")) {
      openWorksheet();
    } else if (isShowBox(field)) {
      Update();
      Browse.Prefix.Reset();
      LocatorText = "";
      sortByShowBoxes();
      afterRefill();
    } else if (field == control("?JOBLOCATOR")) {
      locateJob();
    } else if (field == control("?HELP")) {
      PRESSKEY(KeyCode::F1);
    }
    return Level::Benign;
  }

  int TAKEFIELDEVENT() override {
    if (FIELD() == list() && EVENT() == Event::AlertKey &&
        (KEYCODE() == KeyCode::Enter || KEYCODE() == KeyCode::MouseLeft2)) {
      POST(Event::Accepted, list());
      return Level::Notify;
    }
    // The locator shows what was typed; the typing itself is done on the list.
    if (FIELD() == control("?JOBLOCATOR") && EVENT() == Event::Selected) {
      SELECT(list());
      return Level::Notify;
    }
    return JobSelectionWindow::TAKEFIELDEVENT();
  }

private:
  void setUpList() {
    Browse.Init(list(), Rows, View, *this);
    addJobOrders();
    Browse.AddField(fieldRef(JCH.JobID), fieldRef(Rows.JobID));
    Browse.AddField(fieldRef(JCH.JobName), fieldRef(Rows.JobName));
    Browse.AddField(fieldRef(JCH.BillingType), fieldRef(Rows.BillingType));
    Browse.AddField(fieldRef(JCH.Active), fieldRef(Rows.Active));
    Browse.AddField(fieldRef(JCH.Closed), fieldRef(Rows.Closed));
    Browse.AddField(fieldRef(JCH.RecordID), fieldRef(Rows.RecordID));
    Browse.InitSortHeader();
    Browse.Prefix.Init(fieldRef(JCH.JobID));
    Browse.PrefixWindow = &QuickWindow;
    Browse.PrefixControl = control("?JOBLOCATOR");
    Browse.AskProcedure = JobForm;
  }

  void afterRefill() {
    if (GLO.RECORDCOUNTS == 1) {
      const long count = Browse.RecordCount();
      if (count >= 0) RecordCountDisplay = RecordCountText(count);
    }
    DISPLAY();
  }

  void openWorksheet() {
    if (!Browse.UpdateViewRecord()) return;
    if (!IsUnitPriceJob(JCH)) {
      WarningBeep();
      MESSAGE("This job is not currently set up for Unit Price Billings.  |In order to use this feature you must "
              "first edit the |'Billing Phases' tab in the Job Setup program.",
              "Not a Unit Price Billing Job!", Icon::Exclamation);
      return;
    }
    Run(JobForm, ChangeRecord);
    Browse.FETCH();
    afterRefill();
  }

  Queue<JobRow>& Rows;
  VIEWMANAGER View{JCHEADER};
  JobBrowse Browse;
  STRING<20> LocatorText;
  STRING<20> RecordCountDisplay;
};

}  // namespace BrowseUPBInternal

void BrowseUPB() {
  using namespace BrowseUPBInternal;
  Window QuickWindow("zunar$zunarupb", "BROWSEUPB$WINDOW");
  Queue<JobRow> rows;
  ThisWindow manager(QuickWindow, rows);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(BrowseUPB);

}  // namespace kv
