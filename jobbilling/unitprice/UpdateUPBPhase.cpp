// UpdateUPBPhase: the form of one unit-price line (the JCPHASE buffer),
// opened by the unit-price worksheet. The user enters the line's current
// quantity; its current amount follows at the line's unit price. OK saves
// the line at once and asks the worksheet for the next line.
//
// GLOBALREQUEST: 2 change, 6 view (OK only closes); an insert is refused
// before the window opens. GLOBALRESPONSE answers 1 when the line was
// saved. A user who may only read the receivables module may look, not
// save.
#include <string>

#include "frame/FileErrorWarning.h"
#include "frame/FrameWindowManager.h"
#include "frame/ReadOnlyRefusal.h"
#include "jobbilling/unitprice/UnitPriceShared.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/runtime/FieldLimits.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/UnitPriceBilling.h"

namespace kv {

namespace UpdateUPBPhaseInternal {

// The last line this form saved on the thread, for the history key.
thread_local std::vector<unsigned char> savedLine;

constexpr const char* HistoryFields[] = {"PHASENUMBER",   "DESCRIPTION",     "ESTIMATEDQUANTITY",
                                         "UNITNAME",      "UNITPRICE",       "PRIORQUANTITY",
                                         "PRIORBILLED",   "CURRENTQUANTITY", "CURRENTBILLED"};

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
  explicit ThisWindow(Window& window) : FrameWindowManager("UpdateUPBPhase"), QuickWindow(window) {
    EditPopup = true;
    F10AcceptsOk = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    if (Request == InsertRecord) {
      FileErrorWarning(19);
      return Level::Notify;
    }
    CanInsert = false;
    CanDelete = false;
    AddItem(QuickWindow.number("?CANCEL"), RequestCancelled);
    HistoryKey = KeyCode::CtrlQuote;
    AddHistoryFile(savedLine);
    AddUpdateFile(RELATE::JCPHASE);
    OkControl = QuickWindow.number("?OK");
    if (Request == ViewRecord) {
      CanChange = false;
      CancelAsks = false;
    } else if (PRIMEUPDATE() != Level::Benign) {
      return Level::Notify;
    }
    keptQuantity_ = JCP.CURRENTQUANTITY;
    OpenFrameWindow(QuickWindow);
    for (const char* field : HistoryFields) {
      AddHistoryField(QuickWindow.number(std::string("?JCP:") + field), lineFieldNumber(field));
    }
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("html/AR_Unit_Price_Billing.htm#ar_upb_edit_billing_line_item__button");
    SetUpNavigation(Navigation, {QuickWindow.number("?OK")});
    if (Request == ViewRecord) QuickWindow["?JCP:CURRENTQUANTITY"].readOnly = true;
    DISPLAY();
    return Level::Benign;
  }

  int Ask() override {
    if (Request == ViewRecord) QuickWindow.title = "View Record";
    else QuickWindow.title = "Changing a Billing Phase  (" + CLIP(JCP.DESCRIPTION.view()) + ")";
    return FrameWindowManager::Ask();
  }

  int TAKEACCEPTED() override {
    const int field = ACCEPTED();
    if (field == QuickWindow.number("?JCP:CURRENTQUANTITY")) {
      Update();
      const Decimal amount = UnitPriceLineAmount(JCP.CURRENTQUANTITY, JCP.UNITPRICE);
      if (std::string refusal = refusalOfAmount(amount); !refusal.empty()) {
        JCP.CURRENTQUANTITY = keptQuantity_;
        MESSAGE(refusal + "|The quantity was not changed.", "Amount Too Large", Icon::Exclamation);
        DISPLAY();
        SELECT(field);
        return Level::Notify;
      }
      JCP.CURRENTBILLED = amount;
      keptQuantity_ = JCP.CURRENTQUANTITY;
      DISPLAY();
    } else if (field == QuickWindow.number("?HELP")) {
      PRESSKEY(KeyCode::F1);
    } else if (field == QuickWindow.number("?OK") && Request == ChangeRecord &&
               ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) {
      return Level::Notify;
    }
    return FrameWindowManager::TAKEACCEPTED();
  }

  int TAKECOMPLETED() override {
    int level = FrameWindowManager::TAKECOMPLETED();
    // A saved line asks the worksheet for the next one; a view only closes.
    if (Request == ChangeRecord && Response == RequestCompleted) UnitPriceBillingState().EditNextLine = 1;
    return level;
  }

private:
  // Why the line could not bill `amount` this period: the line's amount,
  // or the job's current and to-date totals the worksheet shows with it,
  // would not fit their fields; "" when all fit.
  std::string refusalOfAmount(const Decimal& amount) {
    using Amount = decltype(JCP.CURRENTBILLED);
    const auto tooLarge = [](const char* name, const Decimal& value) {
      return TooLargeForField(name, value.textAtMost(Amount::places), Amount::digits, Amount::places);
    };
    if (!Amount::holds(amount)) return tooLarge("Current Billing", amount);
    // Reading the job's lines moves the file off the line being changed:
    // the line is got again, so that its save writes it, and keeps what
    // the form holds.
    const JCPHASERecord line = JCP;
    const std::vector<JCPHASERecord> lines = UnitPriceLines(line.JOBID.view(), JCPHASERecord::KEYJOBID);
    CLEAR(JCPHASE);
    JCP.RECORDID = line.RECORDID;
    GET(JCPHASE, JCP.KEYRECORDID);
    JCP = line;
    Decimal current = amount, toDate = Decimal(line.PRIORBILLED) + amount;
    for (const JCPHASERecord& other : lines) {
      if (other.RECORDID == line.RECORDID) continue;
      current += other.CURRENTBILLED;
      toDate += Decimal(other.PRIORBILLED) + other.CURRENTBILLED;
    }
    if (!Amount::holds(current)) return tooLarge("The job's current billing", current);
    if (!Amount::holds(toDate)) return tooLarge("The job's billing to date", toDate);
    return {};
  }

  Window& QuickWindow;
  NextTabStopClass Navigation;
  Decimal keptQuantity_;  // the current quantity as it last stood whole
};

}  // namespace UpdateUPBPhaseInternal

void UpdateUPBPhase() {
  using namespace UpdateUPBPhaseInternal;
  Window QuickWindow("zunar$zunarupb", "UPDATEUPBPHASE$WINDOW");
  ThisWindow manager(QuickWindow);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(UpdateUPBPhase);

}  // namespace kv
