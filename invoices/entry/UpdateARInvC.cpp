// UpdateARInvC: the form of one commission row (ARINVC) of an invoice: the
// employee, the commissionable amount, the percent and the commission.
//
// GLOBALREQUEST: 1 add, 2 change, 6 view, on the row in the ARINVC buffer.
// DECIMALVARIABLE is 0 for a row of the unposted invoice in the ARINVB
// buffer, 1 for one of the posted invoice in the ARINV buffer. GLOBALRESPONSE
// answers 1 when the row was saved, 2 otherwise.
#include <optional>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "frame/ReadOnlyRefusal.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/PREMP.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Message.h"
#include "platform/ui/Keys.h"
#include "platform/ui/WholeComputation.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateARInvCInternal {

// The last row this form saved on the thread, for the history key.
thread_local std::vector<unsigned char> savedRow;

// commissionable × percent / 100.
Decimal commissionOf(const Decimal& commissionable, const Decimal& percent) {
  return commissionable * percent / Decimal(100);
}

class ThisWindow : public FrameWindowManager {
public:
  using FrameWindowManager::Run;

  ThisWindow(Window& window, NextTabStopClass& navigation)
      : FrameWindowManager("UpdateARInvC"), QuickWindow(window), Navigation(navigation) {
    EditPopup = true;
    F10AcceptsOk = true;
    Names.bindVariable("ShowAllEmp", ShowAllEmp);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    Posted = Decimal(DECIMALVARIABLE).toInt64() != 0;
    HistoryKey = KeyCode::CtrlQuote;
    AddHistoryFile(savedRow);
    AddItem(control("?CANCEL"), RequestCancelled);
    files_.emplace({&RELATE::ARINVC, &RELATE::PREMP});
    if (!files_->opened()) return Level::Notify;
    AddUpdateFile(RELATE::ARINVC);
    OkControl = control("?OK");
    if (Request == ViewRecord) {
      CanInsert = CanChange = CanDelete = false;
      CancelAsks = false;
    } else if (PRIMEUPDATE() != Level::Benign) {
      return Level::Notify;
    }
    OpenFrameWindow(QuickWindow, &Names);
    const RecordLayout& layout = ARINVC.layout();
    for (const char* field : {"COMMISSIONABLE", "COMMISSIONPERCENT", "COMMISSIONAMOUNT"}) {
      AddHistoryField(control(std::string("?ARIC:") + field), layout.fieldIndex(field) + 1);
    }
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("UpdateARInvC");
    SetUpNavigation(Navigation, {control("?OK")});
    showEmployeeOfRow();
    fillEmployees();
    return Level::Benign;
  }

  int Kill() override {
    if (int level = FrameWindowManager::Kill()) return level;
    files_.reset();
    return Level::Benign;
  }

  int Ask() override {
    QuickWindow.title = Request == ViewRecord     ? "View Record"
                        : Request == InsertRecord ? "Adding a Commission"
                                                  : "Changing a Commission";
    return FrameWindowManager::Ask();
  }

  void PRIMEFIELDS() override {
    ARIC.InvoicePosted = Posted ? 1 : 0;
    ARIC.INVOICEID = Posted ? ARI.InvoiceID : ARIB.InvoiceID;
    // The posted invoices of this library keep no commissionable amount: a
    // row of a posted invoice starts from none.
    if (!Posted) ARIC.COMMISSIONABLE = ARIB.COMMISSIONABLEAMOUNT;
    ARIC.JobID = Posted ? ARI.JobID : ARIB.JobID;
  }

  int TAKEACCEPTED() override {
    int field = ACCEPTED();
    if (field == OkControl && Request != ViewRecord && !QuickWindow.acceptingAll() &&
        ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) {
      return Level::Notify;
    }
    if (!QuickWindow.acceptingAll()) {
      if (field == control("?ARIC:COMMISSIONABLE") || field == control("?ARIC:COMMISSIONPERCENT")) {
        ARIC.COMMISSIONAMOUNT = commissionOf(ARIC.COMMISSIONABLE, ARIC.COMMISSIONPERCENT);
        DISPLAY();
      } else if (field == control("?ARIC:COMMISSIONAMOUNT")) {
        commissionTyped();
      } else if (field == control("?PRE:FullName")) {
        employeeChosen();
      } else if (field == control("?SHOWALLEMP")) {
        fillEmployees();
      } else if (field == control("?HELP")) {
        Help.ShowTopic();
      }
    }
    return FrameWindowManager::TAKEACCEPTED();
  }

private:
  int control(std::string_view use) const { return QuickWindow.number(use); }

  // The typed commission gives the percent of the commissionable amount, or
  // without one the amount it is paid on.
  // A computed percent or amount that its field cannot hold is refused:
  // the commission goes back to the one its percent gives.
  void commissionTyped() {
    Decimal amount = ARIC.COMMISSIONAMOUNT;
    WholeComputation commission;
    commission.keep(ARIC);
    bool fits = commission.run([&] {
      if (!Decimal(ARIC.COMMISSIONABLE).isZero()) {
        ARIC.COMMISSIONPERCENT = (amount / Decimal(ARIC.COMMISSIONABLE) * Decimal(100)).rounded(4);
      } else if (!Decimal(ARIC.COMMISSIONPERCENT).isZero()) {
        ARIC.COMMISSIONABLE = amount / Decimal(ARIC.COMMISSIONPERCENT) * Decimal(100);
      }
    });
    if (!fits) {
      ARIC.COMMISSIONAMOUNT = commissionOf(ARIC.COMMISSIONABLE, ARIC.COMMISSIONPERCENT);
      MESSAGE(commission.refusal() + "|The commission was not changed.", "Amount Too Large", Icon::Exclamation);
    }
    DISPLAY();
  }

  void employeeChosen() {
    int chosen = QuickWindow["?PRE:FullName"].selected;
    if (chosen < 1 || chosen > static_cast<int>(EmployeeIDs.size())) return;
    CLEAR(PREMP);
    PRE.EmployeeID = EmployeeIDs[chosen - 1];
    if (ACCESS::PREMP.TryFetch(PRE.KEYEMPLOYEEID) != Level::Benign) return;
    ARIC.EmployeeID = PRE.EmployeeID;
    if (PRE.CommissionPercent != 0.0) {
      ARIC.COMMISSIONPERCENT = Decimal::fromDouble(PRE.CommissionPercent, 4);
      ARIC.COMMISSIONAMOUNT = commissionOf(ARIC.COMMISSIONABLE, ARIC.COMMISSIONPERCENT);
    }
    DISPLAY();
  }

  // The row's employee shows; one no longer paid commission shows all
  // employees, so that the list holds the current one.
  void showEmployeeOfRow() {
    CLEAR(PREMP);
    if (Request == InsertRecord) return;
    PRE.EmployeeID = ARIC.EmployeeID;
    if (ACCESS::PREMP.TryFetch(PRE.KEYEMPLOYEEID) != Level::Benign) {
      CLEAR(PREMP);
      return;
    }
    if (PRE.Commission != 1) ShowAllEmp = 1;
  }

  // The employees by name: those paid commission, or all of them.
  void fillEmployees() {
    Control& list = QuickWindow["?PRE:FullName"];
    list.choices.clear();
    list.choiceValues.clear();
    EmployeeIDs.clear();
    list.selected = 0;
    PREMPRecord kept = PRE;
    CLEAR(PREMP);
    SET(PRE.KEYEMPLOYEENAME, PRE.KEYEMPLOYEENAME);
    for (NEXT(PREMP); ERRORCODE() == 0; NEXT(PREMP)) {
      if (ShowAllEmp != 1 && PRE.Commission != 1) continue;
      list.choices.push_back(CLIP(PRE.FullName.view()));
      list.choiceValues.push_back(CLIP(PRE.FullName.view()));
      EmployeeIDs.push_back(PRE.EmployeeID);
      if (PRE.EmployeeID == ARIC.EmployeeID) list.selected = static_cast<int>(EmployeeIDs.size());
    }
    PRE = kept;
    DISPLAY();
  }

  Window& QuickWindow;
  NextTabStopClass& Navigation;
  Bindings Names;
  BYTE ShowAllEmp = 0;
  bool Posted = false;
  std::vector<ULONG> EmployeeIDs;
  std::optional<OpenedFor> files_;
};

}  // namespace UpdateARInvCInternal

void UpdateARInvC() {
  using namespace UpdateARInvCInternal;
  NextTabStopClass navigation;
  Window QuickWindow("zunar$zunarinv", "P220$QUICKWINDOW");
  ThisWindow manager(QuickWindow, navigation);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateARInvC);

}  // namespace kv
