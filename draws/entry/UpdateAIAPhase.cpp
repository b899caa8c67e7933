// UpdateAIAPhase: the form of one draw line (the JCPHASE buffer), opened by
// the draw form's continuation sheet. The user enters this period's work as
// an amount, a percent of the scheduled value, a total to date or through
// quantities, the stored material, and the retainage as an amount, a total
// or a percent; the form keeps the other figures in step as each field is
// accepted and works out the line's amount due when it is saved.
//
// GLOBALREQUEST: 2 change, 6 view, 3 delete; an insert is refused before the
// window opens. GLOBALRESPONSE answers 1 when the line was saved. Saving by
// OK sets NextLineRequested, on which the draw form opens the next line.
//
// The retainage is held at a rate: the line's own (JCP:AIARETAINAGE) until
// the user types a retainage or a percent of their own, which the form then
// keeps for the rest of the line's figures.
#include <cmath>
#include <string>

#include "draws/entry/DrawLineValues.h"
#include "frame/FileErrorWarning.h"
#include "frame/FrameWindowManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/DrawFigures.h"

namespace kv {

namespace UpdateAIAPhaseInternal {

// The last line this form saved on the thread, for the history key.
thread_local std::vector<unsigned char> savedLine;

// The fields the history key restores.
constexpr const char* HistoryFields[] = {"PRIORBILLED",       "CURRENTBILLED",         "CONTRACTAMOUNT",
                                         "PRIORQUANTITY",     "CURRENTQUANTITY",       "ESTIMATEDQUANTITY",
                                         "UNITNAME",          "PRIORRETAINAGE",        "CURRENTRETAINAGE",
                                         "CURRENTSTOREDMATERIAL", "PRIORAMOUNTDUE"};

// The prior fields, which "Edit Previous" opens to change.
constexpr const char* PriorFields[] = {"?JCP:PRIORBILLED", "?JCP:PRIORQUANTITY", "?JCP:PRIORRETAINAGE",
                                       "?JCP:PRIORAMOUNTDUE"};

// The field's number in the line's record, counting from 1; 0 when none.
int lineFieldNumber(std::string_view name) {
  const auto fields = JCPHASE.layout().fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (UPPER(std::string(fields[i].name)) == name) return static_cast<int>(i + 1);
  }
  return 0;
}

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, DrawLineValues& values)
      : FrameWindowManager("UpdateAIAPhase"), QuickWindow(window), V(values) {
    EditPopup = true;
    F10AcceptsOk = true;
    RemembersPosition = true;
    Names.bindVariable("BILLEDTODATE", V.BilledToDate);
    Names.bindVariable("COMPLETEDPERCENT", V.CompletedPercent);
    Names.bindVariable("QUANTITYTODATE", V.QUANTITYTODATE);
    Names.bindVariable("RETAINAGE", V.Retainage);
    Names.bindVariable("RETAINAGEPERCENT", V.RetainagePercent);
    Names.bindVariable("STOREDTODATE", V.StoredToDate);
    Names.bindVariable("EDITPREVIOUS", EditPrevious);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    if (Request == InsertRecord) {
      FileErrorWarning(19);
      return Level::Notify;
    }
    CanInsert = false;
    AddItem(QuickWindow.number("?CANCEL"), RequestCancelled);
    HistoryKey = KeyCode::CtrlQuote;
    AddHistoryFile(savedLine);
    AddUpdateFile(RELATE::JCPHASE);
    OkControl = QuickWindow.number("?OK");
    if (Request == ViewRecord) {
      CanChange = CanDelete = false;
      CancelAsks = false;
    } else if (PRIMEUPDATE() != Level::Benign) {
      return Level::Notify;
    }
    if (V.LineFormXPos != 0 || V.LineFormYPos != 0) {
      QuickWindow.x = V.LineFormXPos;
      QuickWindow.y = V.LineFormYPos;
    }
    OpenFrameWindow(QuickWindow, &Names);
    for (const char* field : HistoryFields) {
      AddHistoryField(QuickWindow.number(std::string("?JCP:") + field), lineFieldNumber(field));
    }
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("html/AR_AIA_Draw_Request.htm#ar_change_phase_button");
    SetUpNavigation(Navigation, {QuickWindow.number("?OK")});
    workOutOpeningValues();
    enablePriorFields();
    const bool quantities = !Decimal(JCP.ESTIMATEDQUANTITY).isZero();
    for (const char* use : {"?JCP:CURRENTQUANTITY", "?JCP:CURRENTQUANTITY:PROMPT", "?QUANTITYTODATE"}) {
      QuickWindow[use].disabled = !quantities;
    }
    DISPLAY();
    return Level::Benign;
  }

  int Ask() override {
    if (Request == ViewRecord) QuickWindow.title = "View Record";
    else if (Request == ChangeRecord)
      QuickWindow.title = "Changing a Billing Phase  (" + CLIP(JCP.PHASENUMBER.view()) + " - " +
                          CLIP(JCP.DESCRIPTION.view()) + ")";
    return FrameWindowManager::Ask();
  }

  int TAKEACCEPTED() override {
    const int field = ACCEPTED();
    if (!QuickWindow.acceptingAll()) {
      Update();
      if (takeField(field)) DISPLAY();
    }
    return FrameWindowManager::TAKEACCEPTED();
  }

  int TAKENEWSELECTION() override {
    // A click of a spin box is taken as the field accepted.
    const int field = FIELD();
    if (field == QuickWindow.number("?COMPLETEDPERCENT") || field == QuickWindow.number("?RETAINAGEPERCENT")) {
      Update();
      if (takeField(field)) DISPLAY();
    }
    return FrameWindowManager::TAKENEWSELECTION();
  }

  int TAKECOMPLETED() override {
    if (Request == ChangeRecord) {
      JCP.CURRENTBILLED = DrawCurrentWork(V.BilledToDate, JCP.PRIORBILLED);
      JCP.CURRENTAMOUNTDUE = DrawLineAmountDue(lineAmounts());
    }
    int level = FrameWindowManager::TAKECOMPLETED();
    // A saved line asks the draw form for the next one; a view only closes.
    if (Request == ChangeRecord && Response == RequestCompleted) V.NextLineRequested = 1;
    return level;
  }

private:
  DrawLineAmounts lineAmounts() const {
    return {JCP.CONTRACTAMOUNT,  JCP.PRIORBILLED,      JCP.CURRENTBILLED,  JCP.CURRENTSTOREDMATERIAL,
            JCP.PRIORRETAINAGE, JCP.CURRENTRETAINAGE, JCP.PRIORAMOUNTDUE, JCP.AIARETAINAGE};
  }

  Decimal retainageBase() const { return DrawRetainageBase(V.BilledToDate, JCP.CURRENTSTOREDMATERIAL); }

  // Work to date of the scheduled value in percent; kept as it is on a line
  // without a scheduled value.
  void workOutCompletedPercent() {
    if (Decimal(JCP.CONTRACTAMOUNT).isZero()) return;
    V.CompletedPercent = DrawCompletedPercent({JCP.CONTRACTAMOUNT, V.BilledToDate, Decimal(), Decimal()});
  }

  void workOutOpeningValues() {
    V.BilledToDate = DrawWorkToDate(JCP.PRIORBILLED, JCP.CURRENTBILLED);
    V.QUANTITYTODATE = Decimal(JCP.PRIORQUANTITY) + Decimal(JCP.CURRENTQUANTITY);
    workOutCompletedPercent();
    V.Retainage = DrawRetainageToDate(lineAmounts());
    V.StoredToDate = DrawStoredToDate(JCP.PRIORSTOREDMATERIALS, JCP.CURRENTSTOREDMATERIAL);
    if (!Decimal(V.BilledToDate).isZero() || !Decimal(V.StoredToDate).isZero()) {
      V.RetainagePercent = std::round(DrawRetainageRateOnBase(V.Retainage, retainageBase()) * 1000.0) / 1000.0;
    } else {
      // Nothing billed or stored yet: the line's own rate.
      V.RetainagePercent = JCP.AIARETAINAGE;
    }
    PercentChosen = V.RetainagePercent != JCP.AIARETAINAGE && V.RetainagePercent != 0;
  }

  // Retainage to date at the rate in use, and this period's share of it;
  // `wholeRate` rounds the rate to a whole percent first (a quantity entry).
  void retainageFromPercent(bool wholeRate = false) {
    if (!PercentChosen) V.RetainagePercent = JCP.AIARETAINAGE;
    V.Retainage = DrawRetainageOnBase(retainageBase(), V.RetainagePercent, wholeRate);
    JCP.CURRENTRETAINAGE = DrawCurrentRetainage(V.Retainage, JCP.PRIORRETAINAGE);
  }

  void percentFromRetainage() {
    if (Decimal(V.BilledToDate).isZero() && Decimal(V.StoredToDate).isZero()) return;
    V.RetainagePercent = DrawRetainageRateOnBase(V.Retainage, retainageBase());
  }

  void workFromQuantity() {
    if (Decimal(JCP.UNITPRICE).isZero()) return;
    JCP.CURRENTBILLED = DrawWorkForQuantity(JCP.CURRENTQUANTITY, JCP.UNITPRICE);
    V.BilledToDate = DrawWorkToDate(JCP.PRIORBILLED, JCP.CURRENTBILLED);
    workOutCompletedPercent();
    retainageFromPercent(true);
  }

  // The figures that follow from the field just accepted; false when the
  // field moves none.
  bool takeField(int field) {
    const auto is = [&](const char* use) { return field == QuickWindow.number(use); };
    if (is("?JCP:CURRENTBILLED")) {
      V.BilledToDate = DrawWorkToDate(JCP.PRIORBILLED, JCP.CURRENTBILLED);
      workOutCompletedPercent();
      retainageFromPercent();
    } else if (is("?BILLEDTODATE")) {
      workOutCompletedPercent();
      JCP.CURRENTBILLED = DrawCurrentWork(V.BilledToDate, JCP.PRIORBILLED);
      retainageFromPercent();
    } else if (is("?COMPLETEDPERCENT")) {
      V.BilledToDate = DrawBilledAtPercent(JCP.CONTRACTAMOUNT, V.CompletedPercent);
      JCP.CURRENTBILLED = DrawCurrentWork(V.BilledToDate, JCP.PRIORBILLED);
      retainageFromPercent();
    } else if (is("?JCP:CURRENTQUANTITY")) {
      V.QUANTITYTODATE = Decimal(JCP.PRIORQUANTITY) + Decimal(JCP.CURRENTQUANTITY);
      workFromQuantity();
    } else if (is("?QUANTITYTODATE")) {
      JCP.CURRENTQUANTITY = Decimal(V.QUANTITYTODATE) - Decimal(JCP.PRIORQUANTITY);
      workFromQuantity();
    } else if (is("?JCP:CURRENTRETAINAGE")) {
      PercentChosen = true;
      V.Retainage = Decimal(JCP.CURRENTRETAINAGE) + Decimal(JCP.PRIORRETAINAGE);
      percentFromRetainage();
    } else if (is("?RETAINAGE")) {
      PercentChosen = true;
      percentFromRetainage();
      JCP.CURRENTRETAINAGE = DrawCurrentRetainage(V.Retainage, JCP.PRIORRETAINAGE);
    } else if (is("?RETAINAGEPERCENT")) {
      PercentChosen = true;
      V.Retainage = DrawRetainageOnBase(retainageBase(), V.RetainagePercent);
      JCP.CURRENTRETAINAGE = DrawCurrentRetainage(V.Retainage, JCP.PRIORRETAINAGE);
    } else if (is("?JCP:CURRENTSTOREDMATERIAL")) {
      V.StoredToDate = DrawStoredToDate(JCP.PRIORSTOREDMATERIALS, JCP.CURRENTSTOREDMATERIAL);
      retainageFromPercent();
    } else if (is("?EDITPREVIOUS")) {
      enablePriorFields();
    } else if (is("?HELP")) {
      PRESSKEY(KeyCode::F1);
      return false;
    } else {
      return false;
    }
    return true;
  }

  void enablePriorFields() {
    for (const char* use : PriorFields) QuickWindow[use].disabled = EditPrevious != 1;
  }

  Window& QuickWindow;
  DrawLineValues& V;
  NextTabStopClass Navigation;
  Bindings Names;
  BYTE EditPrevious = 0;
  bool PercentChosen = false;
};

}  // namespace UpdateAIAPhaseInternal

void UpdateAIAPhase() {
  using namespace UpdateAIAPhaseInternal;
  Window QuickWindow("zunar$zunaraia", "UPDATEAIAPHASE$WINDOW");
  ThisWindow manager(QuickWindow, ThisThreadDrawLineValues());
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateAIAPhase);

}  // namespace kv
