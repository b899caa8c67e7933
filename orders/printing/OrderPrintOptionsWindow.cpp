#include "orders/printing/OrderPrintOptionsWindow.h"

#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"
#include "reports/formats/FormatLookups.h"

namespace kv {

namespace OrderPrintOptionsWindowInternal {

constexpr const char* CustomerEntries[] = {"?ARL:CUSTOMERFROM", "?ARL:CUSTOMERTO"};
constexpr const char* LookupButtons[] = {"?LookupCustomerFrom", "?LookupCustomerTo"};

}  // namespace OrderPrintOptionsWindowInternal

OrderPrintOptionsWindow::OrderPrintOptionsWindow(Window& window, std::string procedure, std::string kind)
    : FrameWindowManager(std::move(procedure)), Form(window), kind_(std::move(kind)) {}

int OrderPrintOptionsWindow::Init() {
  using namespace OrderPrintOptionsWindowInternal;
  GLOBALREQUEST = 0;
  GLOBALRESPONSE = 0;
  if (int level = InitFrame()) return level;
  files_.emplace({&ACCESS::ARCUST, &ACCESS::ARLIMITS, &ACCESS::ORHEADER});
  if (!files_->opened()) return Level::Notify;
  findOrMakeOptions();
  OpenFrameWindow(Form, &Names);
  printButton_ = window->number("?Print");
  closeButton_ = window->number("?Close");
  AddItem(closeButton_, RequestCancelled);
  for (const char* entry : CustomerEntries) {
    if (int control = window->number(entry)) (*window)[control].alerts.insert(KeyCode::F2);
  }
  RememberEntries({"?ARL:NameFrom", "?ARL:NameTo"});
  ApplyUserFont();
  AlertFrameKeys();
  SetUpHelp(ProcedureName);
  showRanges();
  return Level::Benign;
}

int OrderPrintOptionsWindow::Kill() {
  int level = FrameWindowManager::Kill();
  files_.reset();
  return level;
}

// The one options row of the kind; a company without one gets it, with only
// open orders chosen. A row that cannot be numbered or added is told, and
// the window opens on the cleared row.
void OrderPrintOptionsWindow::findOrMakeOptions() {
  CLEAR(ARLIMITS);
  ARL.REPORT = kind_;
  bool found = false;
  (void)ScanMatching(ARLIMITSRecord::KEYREPORT, 1, [&] {
    found = true;
    return ScanStep::Stop;
  });
  if (found) return;
  CLEAR(ARLIMITS);
  if (ACCESS::ARLIMITS.TryPrimeAutoInc() != Level::Benign) {
    TellWriteFailure(ERROR() + " Autoincrementing ARLimits", "");
    CLEAR(ARLIMITS);
    return;
  }
  ARL.REPORT = kind_;
  ARL.PAYSTATUSOPEN = 1;
  if (ACCESS::ARLIMITS.TryInsert() != Level::Benign) {
    const std::string error = ERROR();
    ACCESS::ARLIMITS.CancelAutoInc();
    TellWriteFailure(error + " Inserting ARLimits", "");
  }
}

int OrderPrintOptionsWindow::TAKEACCEPTED() {
  using namespace OrderPrintOptionsWindowInternal;
  int level = FrameWindowManager::TAKEACCEPTED();
  if (level) return level;
  const int field = ACCEPTED();
  auto is = [&](std::string_view use) { return field != 0 && field == window->number(use); };
  const bool checking = !Form.acceptingAll();
  if (is("?ARL:SELECTEDJOBS") || is("?ARL:SELECTEDCUSTOMERS") || is("?ARL:CUSTOMERTYPE")) {
    showRanges();
  } else if (is(CustomerEntries[0]) || is(CustomerEntries[1])) {
    ULONG& bound = is(CustomerEntries[0]) ? ARL.CUSTOMERFROM : ARL.CUSTOMERTO;
    if (checking && bound != 0 && !CheckTypedCustomer(bound)) {
      SELECT(field);
      return Level::Notify;
    }
  } else if (is(LookupButtons[0]) || is(LookupButtons[1])) {
    Update();
    pickBound(is(LookupButtons[0]));
  } else if (field == printButton_) {
    print();
  }
  DISPLAY();
  return Level::Benign;
}

int OrderPrintOptionsWindow::TAKEFIELDEVENT() {
  using namespace OrderPrintOptionsWindowInternal;
  if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::F2) {
    for (int i = 0; i < 2; ++i) {
      if (FIELD() == window->number(CustomerEntries[i])) {
        POST(Event::Accepted, window->number(LookupButtons[i]));
        return Level::Notify;
      }
    }
  }
  return FrameWindowManager::TAKEFIELDEVENT();
}

// A customer picked for a bound fills both its number and its name, so the
// bound stands whichever kind of range is chosen later.
void OrderPrintOptionsWindow::pickBound(bool from) {
  if (!PickCustomer(from ? ARL.CUSTOMERFROM : ARL.CUSTOMERTO)) return;
  (from ? ARL.NameFrom : ARL.NameTo) = ARC.CustomerName.view();
}

// The order range is open while "Selected Orders" is ticked, the customer
// ranges while "Selected Customers" is; of these the name range shows for
// a range by name, the number range otherwise.
void OrderPrintOptionsWindow::showRanges() {
  setGroup("?OrderGroup", true, ARL.SELECTEDJOBS == 1);
  const bool customers = ARL.SELECTEDCUSTOMERS == 1;
  setGroup("?CustomerGroup", true, customers);
  const bool byName = CLIP(ARL.CUSTOMERTYPE.view()) == "A";
  setGroup("?NameRange", byName, customers);
  setGroup("?NumberRange", !byName, customers);
}

void OrderPrintOptionsWindow::setGroup(std::string_view use, bool shown, bool enabled) {
  const int group = window->number(use);
  if (!group) return;
  std::vector<int> parents{group};
  for (std::size_t i = 0; i < parents.size(); ++i) {
    for (Control& c : window->controls()) {
      if (c.number() != parents[i] && c.layout().parent != parents[i]) continue;
      if (c.number() != parents[i]) parents.push_back(c.number());
      c.hidden = !shown;
      c.disabled = !enabled;
    }
  }
}

// The row is saved before the run reads it, so the run selects what the
// window shows; a row that cannot be saved is told and nothing prints.
void OrderPrintOptionsWindow::print() {
  Update();
  if (ACCESS::ARLIMITS.TryUpdate() != Level::Benign) {
    TellWriteFailure(ERROR() + " Saving ARLimits|The options were not saved, so nothing was printed.", "");
    return;
  }
  REPORTFILTER = std::to_string(ARL.LimitID);
  DECIMALVARIABLE = Decimal();
  PrintSelected();
  SETRESPONSE(RequestCompleted);
}

}  // namespace kv
