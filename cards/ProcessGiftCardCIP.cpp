// ProcessGiftCardCIP: the gift-card operation of card-processor setting 2
// (CardTranCode "Issue", "Reload", "Sale" or "Balance"). The cashier keys
// the amount and presses "Proceed"; the card device's command-line client
// (CIPCARDAPPROVE) reads the card and records the transaction itself, with
// CardInvoiceNo (the sale's number) as its reference. The
// window closes on an approval and stays open after a decline or failure,
// which the client has told. A balance is asked at once as the window
// opens.
#include <memory>
#include <string>

#include "cards/CardAmountKeypad.h"
#include "cards/CardClient.h"
#include "frame/CompanySetUp.h"
#include "frame/FrameWindowManager.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace ProcessGiftCardCIPInternal {

// The client's word for the operation; "" for a word the client has none for.
std::string clientWord(const std::string& operation) {
  if (operation == "Issue" || operation == "Reload") return "GiftAddValue";
  if (operation == "Sale") return "GiftRedeem";
  if (operation == "Balance") return "GiftBalance";
  return "";
}

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("ProcessGiftCardCIP"), Form(window) {
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    company_ = std::make_unique<OpenedFor>(ACCESS::SYSTEMS);
    ReadCompanySetUp();
    SetGiftCardTitle(Form);
    OpenFrameWindow(Form);
    AlertFrameKeys();
    SELECT(Form.number("?DECIMALVARIABLE"));
    if (CLIP(CardTranCode.view()) == "Balance") POST(Event::Accepted, Form.number("?Proceed"));
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    const int accepted = ACCEPTED();
    if (PressAmountKey(Form, accepted)) return Level::Benign;
    if (accepted == Form.number("?Proceed")) proceed();
    else if (accepted == Form.number("?Cancel")) POST(Event::CloseWindow);
    return Level::Benign;
  }

private:
  void proceed() {
    const std::string operation = CLIP(CardTranCode.view());
    CardClientCall call;
    call.TransType = clientWord(operation);
    if (call.TransType.empty()) return;
    if (operation != "Balance") call.Amount = DECIMALVARIABLE;
    call.Reference = CLIP(CardInvoiceNo.view());
    if (RunCardClient(call) != -1) return;
    SETRESPONSE(RequestCompleted);
    POST(Event::CloseWindow);
  }

  Window& Form;
  std::unique_ptr<OpenedFor> company_;
};

}  // namespace ProcessGiftCardCIPInternal

void ProcessGiftCardCIP() {
  using namespace ProcessGiftCardCIPInternal;
  Window form("zunar$zunarcc", "ProcessGiftCardCIP$WINDOW");
  ThisWindow manager(form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(ProcessGiftCardCIP);

}  // namespace kv
