// UpdateCSHistoryLimits: the form of one cash sales history format ("POS
// History Listing"), on the frame of every format form: the title, owner
// and lock, the customer range or list with the cash sales switch, and the
// invoice-number, date, item, user and register ranges, each enabled by its
// check box. A typed customer, item, user or register that is not on file
// opens its pick list.
//
// GLOBALREQUEST 1 insert, 2 change, 3 delete, 6 view, the format in the
// ARLIMITS buffer; GLOBALRESPONSE 1 when saved, 2 when cancelled.
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/CSBATCH.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "reports/formats/FormatFormWindow.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/FormatLookups.h"

namespace kv {

namespace UpdateCSHistoryLimitsInternal {

// The last format this form saved on this thread, for the ditto key.
thread_local std::vector<unsigned char> savedFormat;

constexpr std::string_view InvoiceRangeControls[] = {"?ARL:REFFROM:PROMPT", "?ARL:REFFROM", "?ARL:REFTO:PROMPT",
                                                "?ARL:REFTO"};
constexpr std::string_view DateRangeControls[] = {"?ARL:DATEFROM:PROMPT", "?ARL:DATEFROM", "?CalendarFrom",
                                             "?ARL:DATETO:PROMPT",   "?ARL:DATETO",   "?CalendarTo"};
constexpr std::string_view ItemRangeControls[] = {"?ARL:NAMEFROM:PROMPT", "?ARL:NameFrom", "?LookupItemFrom",
                                             "?ARL:NAMETO:PROMPT",   "?ARL:NameTo",   "?LookupItemTo"};
constexpr std::string_view UserRangeControls[] = {"?ARL:JOBFROM:PROMPT", "?ARL:JobFrom", "?LookupUserFrom",
                                             "?ARL:JOBTO:PROMPT",   "?ARL:JobTo",   "?LookupUserTo"};
constexpr std::string_view RegisterRangeControls[] = {"?ARL:FPFROM:PROMPT", "?ARL:FPFROM", "?LookupRegisterFrom",
                                                 "?LOC:REGISTERFROM",  "?ARL:FPTO:PROMPT", "?ARL:FPTO",
                                                 "?LookupRegisterTo",  "?LOC:REGISTERTO"};

// The defaults of a new format, and of Load Defaults: every sale, those
// without a customer included.
void primeHistoryDefaults() {
  PosHistoryFormat format(ARL);
  format.Kind() = PosHistoryKind;
  format.IncludeCashSales() = 1;
}

bool itemOnFile(std::string_view item) {
  CLEAR(INMASTER);
  INM.ItemID = std::string(item);
  return ACCESS::INMASTER.TryFetch(INM.KEYITEMID) == Level::Benign;
}

bool userOnFile(std::string_view user) {
  CLEAR(USERFILE);
  USR.USERID = std::string(user);
  return ACCESS::USERFILE.TryFetch(USR.KEYUSERID) == Level::Benign;
}

bool registerOnFile(const Decimal& number) {
  CLEAR(CSBATCH);
  CSB.BatchID = static_cast<USHORT>(number.toInt64());
  return ACCESS::CSBATCH.TryFetch(CSB.KEYBATCHID) == Level::Benign;
}

std::string registerName(const Decimal& number) {
  return !number.isZero() && registerOnFile(number) ? CLIP(CSB.Description.view()) : std::string();
}

class ThisWindow : public FormatFormWindow {
public:
  ThisWindow(Window& window, NextTabStopClass& navigation)
      : FormatFormWindow("UpdateCSHistoryLimits", window, navigation, savedFormat) {
    Names.bindVariable("LOC:REGISTERFROM", registerFrom_);
    Names.bindVariable("LOC:REGISTERTO", registerTo_);
  }

protected:
  std::string InsertTitle() const override { return "Adding a Cash Sales History List"; }
  std::string ChangeTitle() const override { return "Changing a Cash Sales History List"; }
  std::string HelpTopic() const override { return "html/POS_Cash_Sales_History.htm#insert_or_change"; }
  void PrimeKindDefaults() override { primeHistoryDefaults(); }
  bool RunReport() override { return CallProcedure("PrintCSHistoryListing"); }
  std::vector<FILEMANAGER*> OwnFiles() const override {
    return {&ACCESS::CSBATCH, &ACCESS::INMASTER, &ACCESS::USERFILE};
  }

  void FormOpened() override {
    DateField("?ARL:DATEFROM", "?CalendarFrom", ARL.DATEFROM);
    DateField("?ARL:DATETO", "?CalendarTo", ARL.DATETO);
    LookupKey("?ARL:NameFrom", "?LookupItemFrom");
    LookupKey("?ARL:NameTo", "?LookupItemTo");
    LookupKey("?ARL:JobFrom", "?LookupUserFrom");
    LookupKey("?ARL:JobTo", "?LookupUserTo");
    LookupKey("?ARL:FPFROM", "?LookupRegisterFrom");
    LookupKey("?ARL:FPTO", "?LookupRegisterTo");
    enableByCheckBoxes();
  }

  void DefaultsLoaded() override { enableByCheckBoxes(); }

  int OwnAccepted(int control) override {
    auto is = [&](std::string_view use) { return control == Use(use); };
    const bool checking = !FormWindow.acceptingAll();
    if (is("?ARL:SELECTEDREF") || is("?ARL:SELECTEDDATES") || is("?ARL:SELECTEDINVOICES") ||
        is("?ARL:SELECTEDJOBS") || is("?ARL:SELECTEDFP")) {
      enableByCheckBoxes();
    } else if (is("?ARL:REFFROM") || is("?ARL:REFTO")) {
      // Sale numbers, which the frame would take for ledger accounts.
    } else if (is("?ARL:NameFrom") || is("?ARL:NameTo")) {
      STRING<50>& item = is("?ARL:NameFrom") ? ARL.NameFrom : ARL.NameTo;
      if (checking && !CLIP(item.view()).empty() && !itemOnFile(CLIP(item.view())) && !pickItem(item)) {
        return SELECT(control), Level::Notify;
      }
    } else if (is("?LookupItemFrom") || is("?LookupItemTo")) {
      pickItem(is("?LookupItemFrom") ? ARL.NameFrom : ARL.NameTo);
    } else if (is("?ARL:JobFrom") || is("?ARL:JobTo")) {
      STRING<10>& user = is("?ARL:JobFrom") ? ARL.JobFrom : ARL.JobTo;
      if (checking && !CLIP(user.view()).empty() && !userOnFile(CLIP(user.view())) && !pickUser(user)) {
        return SELECT(control), Level::Notify;
      }
    } else if (is("?LookupUserFrom") || is("?LookupUserTo")) {
      pickUser(is("?LookupUserFrom") ? ARL.JobFrom : ARL.JobTo);
    } else if (is("?ARL:FPFROM") || is("?ARL:FPTO")) {
      DECIMAL<5, 0>& number = is("?ARL:FPFROM") ? ARL.FPFROM : ARL.FPTO;
      if (checking && !Decimal(number).isZero() && !registerOnFile(number) && !pickRegister(number)) {
        return SELECT(control), Level::Notify;
      }
      showRegisterNames();
    } else if (is("?LookupRegisterFrom") || is("?LookupRegisterTo")) {
      pickRegister(is("?LookupRegisterFrom") ? ARL.FPFROM : ARL.FPTO);
      showRegisterNames();
    } else {
      return Level::Benign;
    }
    DISPLAY();
    return Level::Notify;
  }

  // An empty To takes its From, as the customer and user To do in the
  // frame; the register To is left to the user.
  int OwnSelected(int control) override {
    auto is = [&](std::string_view use) { return control == Use(use); };
    if (is("?ARL:REFTO") && Decimal(ARL.REFTO).isZero()) {
      ARL.REFTO = ARL.REFFROM;
    } else if (is("?ARL:DATETO") && ARL.DATETO == 0) {
      ARL.DATETO = ARL.DATEFROM;
    } else if (is("?ARL:NameTo") && CLIP(ARL.NameTo.view()).empty()) {
      ARL.NameTo = ARL.NameFrom.view();
    } else if (is("?ARL:REFFROM")) {
      return Level::Notify;
    } else {
      return Level::Benign;
    }
    DISPLAY();
    return Level::Benign;
  }

private:
  void enableByCheckBoxes() {
    PosHistoryFormat format(ARL);
    enable(InvoiceRangeControls, format.InvoiceLimit() != 0);
    enable(DateRangeControls, format.DateLimit() != 0);
    enable(ItemRangeControls, format.ItemLimit() != 0);
    enable(UserRangeControls, format.UserLimit() != 0);
    enable(RegisterRangeControls, format.RegisterLimit() != 0);
    showRegisterNames();
  }

  // The user range sits where other formats keep their job range, which
  // the frame shows only for a job range: it is always shown here.
  template <std::size_t N>
  void enable(const std::string_view (&uses)[N], bool enabled) {
    for (std::string_view use : uses) {
      Show({use}, true);
      Enable({use}, enabled);
    }
  }

  void showRegisterNames() {
    registerFrom_ = registerName(ARL.FPFROM);
    registerTo_ = registerName(ARL.FPTO);
  }

  bool pickItem(STRING<50>& item) {
    CLEAR(INMASTER);
    INM.ItemID = CLIP(item.view());
    if (!PickFromList("BROWSEINMASTER")) return false;
    item = CLIP(INM.ItemID.view());
    return true;
  }

  bool pickUser(STRING<10>& user) {
    CLEAR(USERFILE);
    USR.USERID = CLIP(user.view());
    if (!PickFromList("SelectUser")) return false;
    user = CLIP(USR.USERID.view());
    return true;
  }

  bool pickRegister(DECIMAL<5, 0>& number) {
    CLEAR(CSBATCH);
    CSB.BatchID = static_cast<USHORT>(Decimal(number).toInt64());
    if (!PickFromList("SelectRegister")) return false;
    number = Decimal(static_cast<long>(CSB.BatchID));
    return true;
  }

  STRING<40> registerFrom_;
  STRING<43> registerTo_;
};

}  // namespace UpdateCSHistoryLimitsInternal

void UpdateCSHistoryLimits() {
  RunFormatForm<UpdateCSHistoryLimitsInternal::ThisWindow>("zunar$zunarpos", "UpdateCSHistoryLimits$WINDOW");
}

KV_INTERNAL_PROCEDURE(UpdateCSHistoryLimits);

}  // namespace kv
