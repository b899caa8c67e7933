// SelectDepositTicket: the window "Print Deposit Ticket Settings", opened
// from the receipts list with the batches to deposit tagged. It shows the
// settings last stored in the set-up file; "&Print" stores the ones chosen
// (a ticket printed whole is never nudged) and prints the tickets, "&Cancel"
// leaves the file as it was. The nudge is offered only for tickets filled
// in on the bank's pre-printed stock.
#include "frame/FrameWindowManager.h"
#include "frame/NextTabStopClass.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "receipts/posted/DepositTickets.h"

namespace kv {

namespace SelectDepositTicketInternal {

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, NextTabStopClass& navigation)
      : FrameWindowManager("SelectDepositTicket"), Form(window), Navigation(navigation) {
    Names.bindVariable("DEPOSITTICKETFORMAT", DepositTicketChoice.TicketFormat);
    Names.bindVariable("FILLINFORM", DepositTicketChoice.FillIn);
    Names.bindVariable("NUDGEVALUE", DepositTicketChoice.Nudge);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    ReadDepositTicketSettings();
    RemembersPosition = true;
    OpenFrameWindow(Form, &Names);
    AddItem(Form.number("?CANCEL"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("SelectDepositTicket");
    SetUpNavigation(Navigation, {});
    showNudge();
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    int field = ACCEPTED();
    if (field == Form.number("?FILLINFORM")) {
      showNudge();
    } else if (field == Form.number("?PRINT")) {
      print();
      return Level::Benign;
    }
    return FrameWindowManager::TAKEACCEPTED();
  }

private:
  void showNudge() {
    bool shown = DepositTicketChoice.FillIn == 1;
    Form["?NUDGEVALUE:PROMPT"].hidden = !shown;
    Form["?NUDGEVALUE"].hidden = !shown;
  }

  // The settings are stored before the run; one that cannot be written has
  // been told, and the tickets still print as chosen.
  void print() {
    if (DepositTicketChoice.FillIn == 0) DepositTicketChoice.Nudge = 0;
    WriteDepositTicketSettings();
    CallProcedure("PrintDepositTicket");
    SETRESPONSE(RequestCompleted);
  }

  Window& Form;
  NextTabStopClass& Navigation;
  Bindings Names;
};

}  // namespace SelectDepositTicketInternal

void SelectDepositTicket() {
  using namespace SelectDepositTicketInternal;
  NextTabStopClass navigation;
  Window Form("zunar$zunarrcp", "SELECTDEPOSITTICKET$WINDOW");
  ThisWindow manager(Form, navigation);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(SelectDepositTicket);

}  // namespace kv
