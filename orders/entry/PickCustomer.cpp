// PickCustomer: "Customer Does Not Exist". The invoice made from a sales
// order that has no customer record goes either to a new customer made from
// the order's customer fields ('I') or to a customer on file the user picks
// from the list ('S'), after a question.
//
// OK answers GLOBALRESPONSE 1 with DECIMALVARIABLE 0 for a new customer or
// the chosen customer's ID. Cancel, the close box and Esc answer 2: the
// conversion stops there, and nothing has been written for the customer.
#include <string>

#include "frame/PickListWindow.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace PickCustomerInternal {

// Controls of the window "PickCustomer$WINDOW"; the list has no Select
// button of its own: OK decides by the choice.
constexpr PickListControls CustomerListControls{.list = 1, .select = 0, .close = 3};
constexpr int OkButton = 2;
constexpr int LocatorEntry = 11;

struct BrowseRow {
  ULONG CustomerID = 0;
  STRING<50> CustomerName;
  STRING<30> City;
  STRING<20> Phone;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(CustomerID), fieldRef(CustomerName), fieldRef(City), fieldRef(Phone)};
  }
};

class ThisWindow : public PickList<BrowseRow> {
public:
  explicit ThisWindow(Window& window)
      : PickList("PickCustomer", window, ARCUST, CustomerListControls), Form(window) {
    Names.bindVariable("PROCESSTYPE", ProcessType);
    Names.bindVariable("CUSTLOOKUP", Lookup);
    WindowNames = &Names;
  }

  int TAKEACCEPTED() override {
    int level = PickList::TAKEACCEPTED();
    if (level) return level;
    const int field = ACCEPTED();
    if (field == Form.number("?PROCESSTYPE")) showChoice();
    if (field == OkButton) accept();
    return Level::Benign;
  }

private:
  void SetUpList() override {
    Browse.AddSortOrder(ARCUSTRecord::KEYCUSTOMERNAME);
    Locator.Init(fieldRef(ARC.CustomerName), LocatorEntry);
    Browse.AddLocator(Locator);
    Browse.AddField(fieldRef(ARC.CustomerID), fieldRef(Queue.CustomerID));
    Browse.AddField(fieldRef(ARC.CustomerName), fieldRef(Queue.CustomerName));
    Browse.AddField(fieldRef(ARC.City), fieldRef(Queue.City));
    Browse.AddField(fieldRef(ARC.Phone), fieldRef(Queue.Phone));
  }

  void WindowOpened() override {
    Form[OkButton].hidden = false;
    showChoice();
  }

  // The list and its locator serve only the choice of a customer on file.
  void showChoice() {
    const bool select = ProcessType == "S";
    Form[CustomerListControls.list].disabled = !select;
    Form[LocatorEntry].disabled = !select;
    DISPLAY();
  }

  void accept() {
    if (ProcessType != "S") {
      DECIMALVARIABLE = Decimal(0);
      SETRESPONSE(RequestCompleted);
      return;
    }
    if (!Browse.UpdateViewRecord()) return;
    const std::string id = std::to_string(ARC.CustomerID);
    if (MESSAGE("Are you sure you wish to assign the new invoice to customer " + id + " - " +
                    CLIP(ARC.CustomerName.view()) + "?",
                "Assign to Customer " + id + "?", Icon::Question, "&Yes|&No") != 1) {
      return;
    }
    DECIMALVARIABLE = Decimal(static_cast<std::int64_t>(ARC.CustomerID));
    SETRESPONSE(RequestCompleted);
  }

  Window& Form;
  Bindings Names;
  STRING<1> ProcessType{"I"};
  STRING<20> Lookup;
  EntryLocatorClass Locator;
};

}  // namespace PickCustomerInternal

void PickCustomer() {
  using namespace PickCustomerInternal;
  // The window always chooses: closing it without OK is a cancel.
  GLOBALREQUEST = SelectRecord;
  RunPickList<ThisWindow>("zunar$zunarso", "PickCustomer$WINDOW");
}

KV_EXPORTED_PROCEDURE(PickCustomer);

}  // namespace kv
