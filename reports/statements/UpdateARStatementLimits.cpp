// UpdateARStatementLimits: the form of one statement format ("Statement"),
// on the frame of every format form. Customers are chosen by ID or by name,
// as the format sorts them; before a format is saved or run, the customers
// it names whose statements are switched off are pointed out.
//
// GLOBALREQUEST 1 insert, 2 change, 3 delete, 6 view, the format in the
// ARLIMITS buffer; GLOBALRESPONSE 1 when saved, 2 when cancelled.
#include <string>
#include <vector>

#include "frame/CompanySetUp.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "reports/formats/FormatFormWindow.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/FormatLookups.h"
#include "reports/statements/StatementFlagCheck.h"
#include "reports/statements/StatementRun.h"

namespace kv {

namespace UpdateARStatementLimitsInternal {

// The last format this form saved on this thread, for the ditto key.
thread_local std::vector<unsigned char> savedFormat;

// The name range and its look-ups, shown when the format sorts by name.
constexpr std::string_view NameRange[] = {"?ARL:NAMEFROM:PROMPT", "?ARL:NameFrom", "?LookupNameFrom",
                                          "?ARL:NAMETO:PROMPT",   "?ARL:NameTo",   "?LookupNameTo"};

void primeStatementDefaults() {
  StatementFormat format(ARL);
  format.Kind() = StatementKind;
  format.Process() = "U";
  ARL.PRINTORDER = "N";
  format.ExcludeVoidedItems() = 1;
}

// A customer of that exact name; true when there is one.
bool customerNamed(const STRING<50>& name) {
  CLEAR(ARCUST);
  ARC.CustomerName = name.view();
  return ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERNAME) == Level::Benign && ARC.CustomerName == name;
}

// The customer pick list for a name entry; true when the user picked one.
bool pickCustomerName(STRING<50>& name) {
  ULONG customer = 0;
  if (!PickCustomer(customer)) return false;
  name = ARC.CustomerName.view();
  return true;
}

class ThisWindow : public FormatFormWindow {
public:
  ThisWindow(Window& window, NextTabStopClass& navigation)
      : FormatFormWindow("UpdateARStatementLimits", window, navigation, savedFormat) {}

protected:
  std::string InsertTitle() const override { return "Adding a Statement Report"; }
  std::string ChangeTitle() const override { return "Changing a Statement Report"; }
  std::string HelpTopic() const override {
    return "html/AR_Customer_Statements.htm#ar_insert_or_change_a_customer_statement_report_screen";
  }
  void PrimeKindDefaults() override { primeStatementDefaults(); }
  std::vector<FILEMANAGER*> OwnFiles() const override { return {&ACCESS::SYSTEMS}; }

  void FormOpened() override {
    if (ARL.PRINTORDER.empty()) ARL.PRINTORDER = "I";
    LookupKey("?ARL:NameFrom", "?LookupNameFrom");
    LookupKey("?ARL:NameTo", "?LookupNameTo");
    showCustomerGroups();
  }

  void DefaultsLoaded() override { showCustomerGroups(); }

  std::vector<std::string_view> FieldsLeftToOthers() const override {
    return {"TRADEINVOICES", "TMRECEIPTS", "PAYSTATUSUNPOSTED", "HISTORICALFP", "SELECTEDINVOICES"};
  }
  std::vector<std::string_view> ControlsLeftToOthers() const override {
    return {"?ARL:TRADEINVOICES",      "?MiscellaneousGroup", "?ARL:TMRECEIPTS",     "?ARL:PAYSTATUSUNPOSTED",
            "?ARL:HISTORICALFP",       "?PastDueThan",        "?PastDueDays",        "?ARL:SELECTEDINVOICES",
            "?DefaultMemoSource"};
  }

  bool CheckBeforeOk() override {
    StatementFormat format(ARL);
    if (format.SendViaEmail() && userDesignedStatements()) {
      MESSAGE("You have selected a Statement Printing Format designed |using Quillet. Currently, Quillet forms "
              "cannot be |emailed. The Email setting will be turned off.",
              "Cannot Email Quillet Statements", Icon::Asterisk);
      format.SendViaEmail() = 0;
      DISPLAY();
    }
    return StatementFlagCheckPasses();
  }

  bool CheckBeforeSaveAndPrint() override { return StatementFlagCheckPasses(); }
  bool RunReport() override { return RunStatements(); }

  int OwnAccepted(int control) override {
    auto is = [&](std::string_view use) { return control == Use(use); };
    bool checking = !FormWindow.acceptingAll();
    if (is("?ARL:PRINTORDER") || is("?ARL:SELECTEDCUSTOMERS")) {
      showCustomerGroups();
      return Level::Notify;
    }
    if (is("?ARL:NameFrom") || is("?ARL:NameTo")) {
      STRING<50>& name = is("?ARL:NameFrom") ? ARL.NameFrom : ARL.NameTo;
      if (checking && !name.empty() && !customerNamed(name) && !pickCustomerName(name)) {
        SELECT(control);
        return Level::Notify;
      }
      if (is("?ARL:NameFrom") && ARL.NameTo.empty()) ARL.NameTo = ARL.NameFrom.view();
    } else if (is("?LookupNameFrom") || is("?LookupNameTo")) {
      bool from = is("?LookupNameFrom");
      if (pickCustomerName(from ? ARL.NameFrom : ARL.NameTo) && from) POST(Event::Accepted, Use("?ARL:NameFrom"));
    } else if (is("?ARL:CUSTOMERFROM")) {
      // The range's To follows an empty one and is checked as well.
      if (ARL.CUSTOMERTO == 0) POST(Event::Accepted, Use("?ARL:CUSTOMERTO"));
      return Level::Benign;
    } else {
      return Level::Benign;
    }
    DISPLAY();
    return Level::Notify;
  }

  int OwnSelected(int control) override {
    if (control == Use("?ARL:NameTo") && ARL.NameTo.empty()) {
      ARL.NameTo = ARL.NameFrom.view();
      ARL.CUSTOMERTO = ARL.CUSTOMERFROM;
      DISPLAY();
    }
    return Level::Benign;
  }

private:
  bool userDesignedStatements() {
    ReadCompanySetUp();
    return SYS.StatementFormat == "Quillet";
  }

  // By ID the ID range shows, by name the name range; within each, the
  // customer option shows the range or the list button.
  void showCustomerGroups() {
    bool byName = ARL.PRINTORDER == "N";
    Show({"?CustomerIdGroup"}, !byName);
    Show({"?CustomerNameGroup"}, byName);
    ShowCustomerRange();
    for (std::string_view use : NameRange) Show({use}, ARL.SELECTEDCUSTOMERS == 1);
  }
};

}  // namespace UpdateARStatementLimitsInternal

void UpdateARStatementLimits() {
  RunFormatForm<UpdateARStatementLimitsInternal::ThisWindow>("zunar$zunarrpt", "P7$QUICKWINDOW");
}

KV_INTERNAL_PROCEDURE(UpdateARStatementLimits);

}  // namespace kv
