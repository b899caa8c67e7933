// BrowseSalesRepQ: "Select a Representative", the sales representatives
// written on posted invoices, for the sales-representative limit of an
// aging and history format.
//
// REPORTFILTER holds the name to highlight when the selector opens; it is
// cleared at once and holds the chosen name when the user pressed Select
// (or double-clicked a row), else nothing. The names are gathered from the
// posted invoices the first time the selector opens in the process and
// kept until it ends.
#include <mutex>
#include <string>
#include <vector>

#include "frame/ChoiceListWindow.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARINV.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "reports/aging/SalesRepList.h"

namespace kv {

namespace BrowseSalesRepQInternal {

struct SalesRepQueueRow {
  STRING<50> Name;
  STRING<20> SortKey;
  STRING<50> UpperName;

  std::vector<FieldRef> kvFields() { return {fieldRef(Name), fieldRef(SortKey), fieldRef(UpperName)}; }
};

// One list for the whole process, filled under a lock by the first
// selector that opens, on whichever thread.
std::mutex salesRepLock;
std::vector<SalesRepRow> salesReps;
bool salesRepsFilled = false;

// The names on the posted invoices, in file order; false when the file
// could not be read to its end (nothing is kept then, so the next opening
// tries again).
bool readSalesRepNames(std::vector<std::string>& names) {
  if (ACCESS::ARINV.Open() != Level::Benign) return false;
  SET(ARINV);
  bool complete = true;
  while (true) {
    NEXT(ARINV);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) break;
    if (ERRORCODE() != 0) {
      complete = false;
      break;
    }
    if (!ARI.SalesRep.empty()) names.push_back(ARI.SalesRep.str());
  }
  ACCESS::ARINV.Close();
  return complete;
}

std::vector<SalesRepRow> theSalesReps() {
  std::lock_guard<std::mutex> hold(salesRepLock);
  if (!salesRepsFilled) {
    std::vector<std::string> names;
    if (readSalesRepNames(names)) {
      salesReps = SalesRepRows(names);
      salesRepsFilled = !salesReps.empty();
    }
  }
  return salesReps;
}

class ThisWindow : public ChoiceListWindow {
public:
  ThisWindow(Window& window, Queue<SalesRepQueueRow>& rows)
      : ChoiceListWindow("BrowseSalesRepQ"), Form(window), Rows(rows) {
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    fillRows();
    OpenFrameWindow(Form);
    SetUpChoice("?LIST", "?Select");
    FirstField = ChoiceList;
    AddItem(window->number("?Close"), RequestCancelled);
    showRows();
    REPORTFILTER = "";
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("");
    return Level::Benign;
  }

private:
  void fillRows() {
    Rows.Free();
    for (const SalesRepRow& rep : theSalesReps()) {
      Rows.Name = rep.Name;
      Rows.SortKey = rep.SortKey;
      Rows.UpperName = rep.UpperName;
      Rows.Add();
    }
  }

  // The first row is highlighted, or the caller's name where a row holds
  // it as written.
  void showRows() {
    Control& rows = (*window)[ChoiceList];
    rows.queue = &Rows;
    rows.selected = Rows.Records() > 0 ? 1 : 0;
    for (long i = 1; i <= Rows.Records() && !REPORTFILTER.empty(); ++i) {
      if (Rows.row(static_cast<std::size_t>(i)).Name == CLIP(REPORTFILTER.view())) {
        rows.selected = static_cast<int>(i);
        break;
      }
    }
    rows.cellColors = [](int row, int) {
      return row % 2 == 1 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
    };
  }

  void Choose() override {
    int row = (*window)[ChoiceList].selected;
    if (row >= 1 && row <= Rows.Records()) REPORTFILTER = Rows.row(static_cast<std::size_t>(row)).Name.view();
    SETRESPONSE(RequestCompleted);
  }

  Window& Form;
  Queue<SalesRepQueueRow>& Rows;
};

}  // namespace BrowseSalesRepQInternal

void BrowseSalesRepQ() {
  using namespace BrowseSalesRepQInternal;
  Queue<SalesRepQueueRow> rows;
  Window window("zunar$zunarrpt", "P3$QUICKWINDOW");
  ThisWindow manager(window, rows);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(BrowseSalesRepQ);

}  // namespace kv
