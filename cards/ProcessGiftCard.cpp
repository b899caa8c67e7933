// ProcessGiftCard: the gift-card operation of card-processor setting 1
// (CardTranCode "Issue", "Reload", "Balance" or "Sale"). The cashier swipes
// or keys the card and keys the amount; "OK" takes the register's next
// card reference and hands the operation to the device client
// (ProcessCardTransaction), which tells the outcome. The sale screen then
// reads it from the card globals: a reference in GLO:REFNO with an amount
// in DECIMALVARIABLE is a gift card done, CardInvoiceNo its reference.
//
// A swipe (track 2, from ";") leaves the card number alone in the card
// field, the whole swipe in CardTrackText and "Gift Card" in REPORTFILTER;
// a keyed number stays as keyed. A balance is asked as soon as the card is
// read.
//
// The register's card references are counted in CSB:CardSequence, re-read
// and written back before each request; a reference that cannot be
// counted is not sent, since the register would give it again. Nothing
// else is sent on a Cancel or when the window closes otherwise, and the
// globals then say no gift card was done. The swipe is cleared as the
// window closes.
#include <memory>
#include <string>

#include "cards/CardAmountKeypad.h"
#include "frame/CompanySetUp.h"
#include "frame/FrameWindowManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/CSBATCH.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace ProcessGiftCardInternal {

// The card number of a track-2 swipe: what stands between the ";" and the
// first "=" (to the end when there is none).
std::string trackCardNumber(const std::string& swipe) {
  const std::size_t end = swipe.find('=');
  return swipe.substr(1, end == std::string::npos ? std::string::npos : end - 1);
}

// The register's card reference of sequence number `number`: the number
// and the register in two digits ("712" for 7 on register 12).
std::string cardReference(ULONG number, USHORT batchID) {
  return std::to_string(number) + FORMAT(static_cast<int>(batchID), "@n02");
}

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("ProcessGiftCard"), Form(window) {
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    MOD.CardNumber = "";
    GLO.AuthCode = "";
    GLO.REFNO = "";
    DECIMALVARIABLE = Decimal();
    company_ = std::make_unique<OpenedFor>(ACCESS::SYSTEMS);
    ReadCompanySetUp();
    SetGiftCardTitle(Form);
    OpenFrameWindow(Form);
    if (PlaceAmountWindow(Form)) showAmountKeypad();
    AlertFrameKeys();
    SELECT(Form.number("?MOD:CardNumber"));
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    const int accepted = ACCEPTED();
    if (PressAmountKey(Form, accepted)) return Level::Benign;
    if (accepted == Form.number("?MOD:CardNumber")) cardRead();
    else if (accepted == Form.number("?OK")) send();
    else if (accepted == Form.number("?Cancel")) POST(Event::CloseWindow);
    return Level::Benign;
  }

  // The swipe goes with the window, as card data typed on screen does; the
  // card number stays for the sale screen, which blanks it.
  int Kill() override {
    if (!sent_) {
      GLO.REFNO = "";
      DECIMALVARIABLE = Decimal();
    }
    CardSwipeData = "";
    CardTrackText = "";
    return FrameWindowManager::Kill();
  }

private:
  // The controls below the short window: the amount, its keypad and the
  // buttons, which the layout hides until the window grows.
  void showAmountKeypad() {
    for (std::string_view use : {"?DECIMALVARIABLE:PROMPT", "?DECIMALVARIABLE", "?Key0", "?Key1", "?Key2", "?Key3",
                                 "?Key4", "?Key5", "?Key6", "?Key7", "?Key8", "?Key9", "?KeyBack", "?OK", "?Cancel"})
      Form[use].hidden = false;
  }

  void cardRead() {
    const std::string text = MOD.CardNumber.str();
    CardSwipeData = text;
    CardTrackText = text;
    if (text.rfind(';', 0) != 0) {
      CardTrackText = "";
    } else {
      MOD.CardNumber = trackCardNumber(CLIP(text));
      REPORTFILTER = "Gift Card";
      Form[Form.number("?MOD:CardNumber")].disabled = true;
      Form[Form.number("?SwipePrompt")].hidden = true;
      Form.display();
    }
    if (CLIP(CardTranCode.view()) == "Balance") POST(Event::Accepted, Form.number("?OK"));
    else SELECT(Form.number("?DECIMALVARIABLE"));
  }

  // The register's next card reference, counted on file; false (told) when
  // it could not be.
  bool takeCardReference() {
    OpenedFor registers(ACCESS::CSBATCH);
    const USHORT batchID = CSB.BatchID;
    CLEAR(CSBATCH);
    CSB.BatchID = batchID;
    GET(CSBATCH, CSB.KEYBATCHID);
    if (ERRORCODE() == 0) {
      CSB.CardSequence = CSB.CardSequence + 1;
      PUT(CSBATCH);
    }
    if (ERRORCODE() != 0) {
      MESSAGE(ERROR() + " Saving CSBatch|The gift card was not sent.", "Gift Card", Icon::Hand);
      return false;
    }
    CardInvoiceNo = cardReference(CSB.CardSequence, CSB.BatchID).substr(0, 16);
    return true;
  }

  void send() {
    GLO.CARDNUMBER = MOD.CardNumber.view().substr(0, 16);
    GLO.REFNO = CSHB.InvoiceNo.view().substr(0, 16);
    if (!takeCardReference()) {
      GLO.REFNO = "";
      return;
    }
    sent_ = true;
    CallProcedure("ProcessCardTransaction");
    SETRESPONSE(RequestCompleted);
    POST(Event::CloseWindow);
  }

  Window& Form;
  std::unique_ptr<OpenedFor> company_;
  bool sent_ = false;
};

}  // namespace ProcessGiftCardInternal

void ProcessGiftCard() {
  using namespace ProcessGiftCardInternal;
  Window form("zunar$zunarcc", "ProcessGiftCard$WINDOW");
  ThisWindow manager(form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(ProcessGiftCard);

}  // namespace kv
