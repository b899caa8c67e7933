// ProcessCardTransaction2: one card or gift-card transaction of
// card-processor setting 2 through the card device server's integrator
// (CardIntegratorClient.h). The window shows the request word, runs the
// transaction as it opens and closes by itself.
//
// In: REPORTFILTER the request word ("Credit Card", "Gift Card", "Gift Card
// Issue", "Gift Card Reload", "Gift Card Balance", "GenericVoid"),
// DECIMALVARIABLE the amount, GLO:ACQREFDATA the unique transaction
// reference of what a "GenericVoid" voids. Out, on approval: GLO:AuthCode,
// GLO:ACQREFDATA (the transaction's own unique ID), GLO:CVVRESULT,
// GLO:CARDNUMBER (the masked account in 16 characters, "?" in front) and
// GLO:REFNO (the first 16 characters of the unique ID); otherwise
// DECIMALVARIABLE zero and GLO:REFNO empty. When the device server cannot
// be reached or cannot load the setup, the user is told and the globals
// stay as the caller left them. REPORTFILTER is empty afterwards, always.
// No authorisation is written here: the caller stores what it needs. A
// sale or gift-card load that the server took and never answered is
// recorded as sent with no reply, its reversal queued and the cashier told
// (CardReversal.h), with CardInvoiceNo as its reference; nothing counts as
// approved. The server's answer is noted (CardAnswer.h).
#include <string>

#include "cards/CardAnswer.h"
#include "cards/CardReversal.h"
#include "frame/OneStepWindow.h"
#include "platform/data/Levels.h"
#include "platform/kits/CardIntegratorClient.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace ProcessCardTransaction2Internal {

constexpr std::size_t CardNumberWidth = 16;
constexpr std::size_t ReferenceWidth = 16;

// The integrator's method for a request word; "" for a word it has none for.
std::string methodFor(const std::string& word) {
  if (word == "Credit Card") return "CreditSale";
  if (word == "Gift Card") return "GiftRedeem";
  if (word == "Gift Card Issue" || word == "Gift Card Reload") return "GiftAddValue";
  if (word == "Gift Card Balance") return "GiftBalance";
  if (word == "GenericVoid") return "GenericVoid";
  return "";
}

// The masked account right-aligned in the card number's 16 characters,
// filled with "?" on the left; a longer one keeps its last 16.
std::string cardNumberOf(std::string masked) {
  masked = TRIM(masked);
  if (masked.size() >= CardNumberWidth) return masked.substr(masked.size() - CardNumberWidth);
  return std::string(CardNumberWidth - masked.size(), '?') + masked;
}

// The methods that take money from a card or load a gift card.
bool movesMoney(const std::string& method) { return method != "GiftBalance" && method != "GenericVoid"; }

// What a method with no reply took, as its authorisation records it.
CSAUTHBRecord unansweredCharge(const std::string& method) {
  CSAUTHBRecord charge{};
  charge.CREDITCARDSYSTEM = 2;
  charge.TRANTYPE = method == "CreditSale" ? "Credit" : "PrePaid";
  charge.TRANCODE = method == "GiftAddValue" ? "GiftAddValue" : "Sale";
  charge.AMOUNT = Decimal(DECIMALVARIABLE);
  charge.TRANSACTIONID = CLIP(CardInvoiceNo.view());
  charge.CASHIER = CLIP(UserID.view());
  return charge;
}

void tellCommunicationFailure(long result) {
  MESSAGE("Communication was not successful. The network|may be down so try again later. (Error:" +
          std::to_string(result) + ")");
}

class ThisWindow : public OneStepWindow {
public:
  explicit ThisWindow(Window& window) : OneStepWindow("ProcessCardTransaction2", window) {}

protected:
  void runStep() override {
    runTransaction();
    REPORTFILTER = "";
  }

private:
  void runTransaction() {
    NoteCardAnswer(CardAnswer::None);
    const std::string method = methodFor(CLIP(REPORTFILTER.view()));
    // A word without a method sends nothing and changes nothing.
    if (method.empty()) return;
    CardIntegratorSettings settings = InstallationCardIntegratorSettings();
    CardIntegratorClient client(settings);
    if (!client.HasServer())
      MESSAGE("(01) Error=0||No card device server is named in the set-up (\"CardIntegratorHost\").");
    long loaded = client.LoadSetup(IntegratorSetupDocument(settings));
    if (loaded != -1) {
      tellCommunicationFailure(loaded);
      return;
    }
    client.SetTransField("AmountTotal", Decimal(DECIMALVARIABLE).toString(2));
    client.SetTransField("Cashier", CLIP(UserID.view()));
    if (method == "GenericVoid") client.SetTransField("UniqueTransRef", CLIP(GLO.ACQREFDATA.view()));
    long result = client.Run(method);
    if (client.LastRequestUnanswered() && movesMoney(method)) {
      RecordUnansweredCharge(unansweredCharge(method), "The card processor did not answer.");
      DECIMALVARIABLE = Decimal();
      GLO.REFNO = "";
      return;
    }
    if (client.SetupResult() != -1) {
      tellCommunicationFailure(client.SetupResult());
      return;
    }
    if (result != -1) {
      NoteCardAnswer(CardAnswer::Refused);
      DECIMALVARIABLE = Decimal();
      GLO.REFNO = "";
      return;
    }
    NoteCardAnswer(CardAnswer::Approved);
    GLO.AuthCode = client.ResultsField("ApprovalNumberResult");
    GLO.ACQREFDATA = client.ResultsField("UniqueTransId");
    GLO.CVVRESULT = client.ResultsField("CVVResponseCode");
    GLO.CARDNUMBER = cardNumberOf(client.ResultsField("MaskedAccount"));
    GLO.REFNO = CLIP(GLO.ACQREFDATA.view()).substr(0, ReferenceWidth);
  }

};

}  // namespace ProcessCardTransaction2Internal

void ProcessCardTransaction2() {
  using namespace ProcessCardTransaction2Internal;
  Window form("zunar$zunarcc", "ProcessCardTransaction2$WINDOW");
  ThisWindow manager(form);
  manager.Run();
}

KV_EXPORTED_PROCEDURE(ProcessCardTransaction2);

}  // namespace kv
