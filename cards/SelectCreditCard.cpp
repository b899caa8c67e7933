// SelectCreditCard: "Select a Saved Credit Card", the stored cards of the
// customer SavedCardCustomerID, for the card client to charge one of them.
//
// The caller presets SavedCardToken to "Cancel". "Select Highlighted" (or a
// double click) leaves the chosen card's token in it, "Different Card"
// leaves it blank (a card at the device is to be used), and Cancel or the
// close box leave "Cancel". The token is handed back whole: a token cut
// short would name no card at the processor. A stored token that this
// installation cannot open is told, and the choice counts as cancelled.
#include "frame/PickListWindow.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/ARCCARD.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/kits/CardTokens.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/LOCATORCLASS.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace SelectCreditCardInternal {

constexpr int DifferentCardButton = 7;

struct CardRow {
  STRING<20> MaskedAccount;
  STRING<10> CardType;
  STRING<5> Expires;
  ULONG RECORDID = 0;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(MaskedAccount), fieldRef(CardType), fieldRef(Expires), fieldRef(RECORDID)};
  }
};

class ThisWindow : public PickList<CardRow> {
public:
  explicit ThisWindow(Window& window) : PickList("SelectCreditCard", window, ARCCARD) {}

  int TAKEACCEPTED() override {
    if (int level = PickList::TAKEACCEPTED()) return level;
    if (ACCEPTED() == DifferentCardButton) {
      DifferentCard = true;
      POST(Event::CloseWindow);
    }
    return Level::Benign;
  }

  bool DifferentCard = false;

private:
  bool OpenFiles() override {
    customerOpened_ = RELATE::ARCUST.Open() == Level::Benign;
    return PickList::OpenFiles();
  }

  void CloseFiles() override {
    PickList::CloseFiles();
    if (customerOpened_) RELATE::ARCUST.Close();
  }

  void SetUpList() override {
    Customer = SavedCardCustomerID;
    CLEAR(ARCUST);
    ARC.CustomerID = Customer;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    if (ERRORCODE() != 0) {
      CLEAR(ARCUST);
      ARC.CustomerID = Customer;
    }
    Browse.AddSortOrder(ARCCARDRecord::KEYCUSTOMERID);
    Browse.AddRange("ARCC:CUSTOMERID", fieldRef(Customer));
    Locator.Init(fieldRef(ARCC.CUSTOMERID));
    Browse.AddLocator(Locator);
    Browse.AddField(fieldRef(ARCC.MaskedAccount), fieldRef(Queue.MaskedAccount));
    Browse.AddField(fieldRef(ARCC.CARDTYPE), fieldRef(Queue.CardType));
    Browse.AddField(fieldRef(ARCC.EXPIRYDATE), fieldRef(Queue.Expires));
    Browse.AddField(fieldRef(ARCC.RECORDID), fieldRef(Queue.RECORDID));
  }

  StepLocatorClass Locator;
  ULONG Customer = 0;
  bool customerOpened_ = false;
};

}  // namespace SelectCreditCardInternal

void SelectCreditCard() {
  using namespace SelectCreditCardInternal;
  GLOBALREQUEST = SelectRecord;
  Window window("zunar$zunarcc", "SelectCreditCard$WINDOW");
  ThisWindow list(window);
  const int response = list.Run();
  GLOBALRESPONSE = static_cast<BYTE>(response);
  if (list.DifferentCard) {
    SavedCardToken = "";
    GLOBALRESPONSE = RequestCompleted;
    return;
  }
  if (response != RequestCompleted) return;
  const std::string token = CardTokenOf(ARCC);
  if (token.empty()) {
    MESSAGE("The token of this stored card cannot be read on this computer.|Choose another card, or a different "
            "card at the device.",
            "Stored Card Not Readable", Icon::Exclamation);
    GLOBALRESPONSE = RequestCancelled;
    return;
  }
  SavedCardToken = token;
}

KV_EXPORTED_PROCEDURE(SelectCreditCard);

}  // namespace kv
