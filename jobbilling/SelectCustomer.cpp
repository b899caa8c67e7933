// SelectCustomer: "Select a Customer", opened by the automatic billing run
// for a job (in the JCHEADER buffer) that has no customer. "&Proceed" bills
// the job to the customer chosen; "&Skip this Job" ends the run at this
// job; "Close" leaves this job out and the run goes on with the next.
#include <optional>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "jobbilling/JobBillingShared.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Picture.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace SelectCustomerInternal {

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("SelectCustomer"), Form(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    JobID = JCH.JobID;
    Names.bindVariable("JCH:JOBID", JobID);
    Names.bindVariable("SELECTEDCUSTOMERNAME", Name);
    // The run that opens this window reads the customers too: the file
    // is closed again only when this window opened it.
    Customers.emplace(std::initializer_list<File*>{&ARCUST});
    OpenFrameWindow(Form, &Names);
    AddItem(Form.number("?CLOSE"), RequestCancelled);
    Control& list = Form["?SELECTEDCUSTOMERNAME"];
    CLEAR(ARCUST);
    SET(ARC.KEYCUSTOMERNAME, ARC.KEYCUSTOMERNAME);
    for (NEXT(ARCUST); ERRORCODE() == 0; NEXT(ARCUST)) {
      const std::string shown = FORMAT(Value(static_cast<long>(ARC.CustomerID)), "@n_5") + "  " +
                                CLIP(ARC.CustomerName.view()).substr(0, 30);
      list.choices.push_back(shown);
      list.choiceValues.push_back(shown);
      IDs.push_back(ARC.CustomerID);
    }
    JobBillingHandOff& handOff = JobBillingLimits();
    handOff.SkipJob = 0;
    handOff.ChoseCustomer = 0;
    handOff.BillingCustomerID = 0;
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    Customers.reset();
    return level;
  }

  int TAKEACCEPTED() override {
    int field = ACCEPTED();
    JobBillingHandOff& handOff = JobBillingLimits();
    if (field == Form.number("?SELECTEDCUSTOMERNAME")) {
      int row = Form["?SELECTEDCUSTOMERNAME"].selected;
      if (row >= 1 && static_cast<std::size_t>(row) <= IDs.size()) {
        CLEAR(ARCUST);
        ARC.CustomerID = IDs[static_cast<std::size_t>(row) - 1];
        GET(ARCUST, ARC.KEYCUSTOMERID);
        handOff.BillingCustomerID = ARC.CustomerID;
      }
    } else if (field == Form.number("?PROCEED")) {
      if (handOff.BillingCustomerID == 0) {
        SELECT(Form.number("?SELECTEDCUSTOMERNAME"));
        return Level::Notify;
      }
      handOff.ChoseCustomer = 1;
      SETRESPONSE(RequestCompleted);
      POST(Event::CloseWindow);
    } else if (field == Form.number("?SKIPJOB")) {
      handOff.SkipJob = 1;
      SETRESPONSE(RequestCompleted);
      POST(Event::CloseWindow);
    }
    return FrameWindowManager::TAKEACCEPTED();
  }

private:
  Window& Form;
  Bindings Names;
  STRING<10> JobID;
  STRING<35> Name;
  std::vector<ULONG> IDs;
  std::optional<BillingFiles> Customers;
};

}  // namespace SelectCustomerInternal

void SelectCustomer() {
  using namespace SelectCustomerInternal;
  Window form("zunar$zunarinv", "SELECTCUSTOMER$WINDOW");
  ThisWindow manager(form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(SelectCustomer);

}  // namespace kv
