#include "cards/DeviceCardTransaction.h"

#include "cards/CardAnswer.h"
#include "cards/CardReversal.h"
#include "cards/GiftCardLine.h"
#include "frame/CompanySetUp.h"
#include "frame/OneStepWindow.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/kits/CardDeviceClient.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace DeviceCardTransactionInternal {

enum class CardKind { Credit, Gift };

constexpr const char* Memo = "Blenmar POS Module Ver 1.7.1";
constexpr const char* ServerNotFound =
    "|No Processing Servers found.|||1. Check your Internet Connection.||2. Make sure DSIClientX has been "
    "installed on this computer.||3. Check your firewall, port 9000 may be blocked.|";

// The request of one transaction, as the document carries it.
struct CardRequest {
  std::string merchantID, operatorID, tranType, tranCode, invoiceNo, refNo, authCode;
  std::string track2, accountNo, expDate, purchase, ipPort, cardType;
};

Decimal absolute(const Decimal& amount) { return amount.sign() < 0 ? -amount : amount; }

std::string currency(const Decimal& amount) { return TRIM(EDITCURRENCY(amount, "Amount", "")); }

// The card kind of REPORTFILTER; any other word asks the user.
CardKind cardKind() {
  std::string word = CLIP(REPORTFILTER.view());
  if (word == "Credit Card") return CardKind::Credit;
  if (word == "Gift Card") return CardKind::Gift;
  int chosen = MESSAGE("Select Card Type", "Card Swipe", Icon::Question, "&Credit|&Gift");
  return chosen == 2 ? CardKind::Gift : CardKind::Credit;
}

// The word a negative amount turns the transaction into.
std::string signedCode(CardKind kind, const std::string& code, const Decimal& amount) {
  if (amount.sign() >= 0) return code;
  if (kind == CardKind::Credit) {
    if (code == "Sale") return "Return";
    if (code == "VoidSale") return "VoidReturn";
  } else {
    if (code == "NoNSFSale") return "Return";
    if (code == "Reload") return "Sale";
  }
  return code;
}

// The track-2 data of a swipe: for a bank card from two characters after
// the first "?" up to the second; for a gift card from the second
// character up to the first "?". "" when the swipe has no such track.
std::string trackTwo(CardKind kind, const std::string& swipe) {
  std::size_t first = swipe.find('?');
  if (kind == CardKind::Gift) return first == std::string::npos || first < 1 ? "" : swipe.substr(1, first - 1);
  if (first == std::string::npos) return "";
  std::size_t second = swipe.find('?', first + 1);
  if (second == std::string::npos || second < first + 2) return "";
  return swipe.substr(first + 2, second - first - 2);
}

// The transactions that take money from a card or put it back: their
// outcome matters when no reply says what it was.
bool chargesCard(const std::string& code) { return code == "Sale" || code == "Return" || code == "NoNSFSale"; }

// The gift-card line a load with no reply waits as; nullptr for a
// transaction that loads no gift card.
const char* giftLoadItem(CardKind kind, const std::string& code) {
  if (kind != CardKind::Gift) return nullptr;
  if (code == "Issue") return GiftIssueItem;
  if (code == "Reload") return GiftReloadItem;
  return nullptr;
}

constexpr const char* NoAnswer = "The card processor did not answer.";

std::string authCodeFor(CardKind kind, const std::string& code) {
  if (kind == CardKind::Gift) return CLIP(GLO.AuthCode.view());
  if (code == "VoidSale" || code == "VoidReturn" || code == "VoiceAuth") return CLIP(GLO.AuthCode.view());
  return "";
}

CardRequest fillRequest(CardKind kind) {
  CardRequest r;
  CardOperatorID = CardOperatorOf(SYS.CardMerchantKey.view());
  r.merchantID = CLIP(SYS.MERCHANTNO.view());
  r.operatorID = CLIP(CardOperatorID.view()).substr(0, 10);
  r.tranType = kind == CardKind::Credit ? "Credit" : "PrePaid";
  Decimal amount(DECIMALVARIABLE);
  r.tranCode = signedCode(kind, CLIP(CardTranCode.view()), amount);
  CardTranCode = r.tranCode;
  r.invoiceNo = CLIP(LEFT(CardInvoiceNo.view()));
  r.refNo = CLIP(LEFT(GLO.REFNO.view()));
  r.authCode = authCodeFor(kind, r.tranCode);
  std::string swipe = CLIP(CardSwipeData.view());
  if (!swipe.empty()) r.track2 = trackTwo(kind, swipe).substr(0, 37);
  else r.expDate = CLIP(CardExpMonth.view()) + CLIP(CardExpYear.view());
  r.accountNo = CLIP(GLO.CARDNUMBER.view());
  if (amount.sign() != 0) r.purchase = absolute(amount).toString(2);
  if (kind == CardKind::Gift) {
    r.ipPort = "9100";
    r.cardType = "OTHER";
  }
  return r;
}

// The request document; the duplicate override follows the transaction
// type when the user allowed a duplicate. A reversal carries the acquirer
// data of the transaction it reverses, since no card number is kept.
std::string buildRequest(const CardRequest& r, bool duplicateOverride) {
  TStreamDocument d;
  d.line(0, "<?xml version=\"1.0\"?>");
  d.line(0, "<TStream>");
  d.line(1, "<Transaction>");
  d.element(2, "IpPort", r.ipPort);
  d.element(2, "MerchantID", r.merchantID);
  d.element(2, "OperatorID", r.operatorID);
  d.element(2, "Memo", Memo);
  d.element(2, "TranType", r.tranType);
  if (duplicateOverride) d.line(2, "<Duplicate>Override</Duplicate>");
  d.element(2, "CardType", r.cardType);
  d.element(2, "TranCode", r.tranCode);
  d.element(2, "InvoiceNo", r.invoiceNo);
  d.element(2, "RefNo", r.refNo);
  d.line(2, "<Account>");
  if (!r.track2.empty()) {
    d.element(3, "Track2", r.track2);
  } else {
    d.element(3, "AcctNo", r.accountNo);
    d.element(3, "ExpDate", r.expDate);
  }
  d.line(2, "</Account>");
  d.line(2, "<Amount>");
  d.element(3, "Purchase", r.purchase);
  d.element(3, "Authorize", "");
  d.line(2, "</Amount>");
  d.line(2, "<TransInfo>");
  d.element(3, "AuthCode", r.authCode);
  std::string acquirer = CLIP(GLO.ACQREFDATA.view());
  if (r.tranCode.rfind("Void", 0) == 0 && !acquirer.empty()) d.element(3, "AcqRefData", acquirer);
  d.line(2, "</TransInfo>");
  d.line(1, "</Transaction>");
  d.line(0, "</TStream>");
  return d.text();
}

class ThisWindow : public OneStepWindow {
public:
  ThisWindow(Window& window, std::string_view procedure) : OneStepWindow(procedure, window) {
    RemembersPosition = true;
  }

protected:
  void runStep() override { runTransaction(); }

private:
  // Once, and once more when the user allowed a duplicate. A duplicate
  // allowed again on the second run is not sent a third time: it ends as a
  // failure, so that the caller's own reference in GLO:REFNO is not taken
  // for an approval.
  void runTransaction() {
    duplicateOverride_ = false;
    runOnce(false);
    if (duplicateOverride_) {
      duplicateOverride_ = false;
      runOnce(true);
      if (duplicateOverride_) GLO.REFNO = "";
    }
    REPORTFILTER = "";
  }

  void runOnce(bool overrideDuplicate) {
    kind_ = cardKind();
    quiet_ = CardQuietMode != 0;
    CardDeviceSettings settings = InstallationCardDeviceSettings();
    CardDeviceClient client(settings);
    client.SetConnectTimeout(5);
    std::string config = client.ServerIPConfig(kind_ == CardKind::Credit ? settings.creditHosts : settings.giftHosts, 0);
    NoteCardAnswer(CardAnswer::None);
    if (ExtractReplyValue(config, "CmdStatus") != "Success") {
      if (!quiet_) MESSAGE(ServerNotFound, "Server Not Found", Icon::Asterisk);
      GLO.REFNO = "";
      return;
    }
    ReadCompanySetUpOpening();
    request_ = fillRequest(kind_);
    reply_ = client.ProcessTransaction(buildRequest(request_, overrideDuplicate), 1, "", "");
    std::string status = ExtractReplyValue(reply_, "CmdStatus");
    const bool sentUnanswered = client.LastRequestUnanswered() || !reply_.empty();
    if (status == "Approved") approved();
    else if (status == "Declined") declined();
    else if (status == "Error") failed();
    else if (chargesCard(request_.tranCode) && sentUnanswered) unanswered();
    else if (giftLoadItem(kind_, request_.tranCode) && sentUnanswered) unansweredLoad();
    else unrecognised();
  }

  // A charge or refund that reached the processor and got no reply it
  // could read may have been carried out: it is recorded as sent with no
  // reply and its reversal queued, so that a second charge the cashier
  // takes now is never one too many. Nothing counts as approved.
  void unanswered() const {
    GLO.REFNO = "";
    CSAUTHBRecord charge{};
    charge.CREDITCARDSYSTEM = 1;
    charge.TRANTYPE = request_.tranType;
    charge.TRANCODE = request_.tranCode;
    charge.CARDNO = "****" + lastFour();
    charge.AMOUNT = Decimal(DECIMALVARIABLE);
    charge.REFNO = request_.refNo;
    charge.TRANSACTIONID = request_.invoiceNo;
    charge.ACCOUNTENTRYMETHOD = request_.track2.empty() ? "Keyed" : "Swiped";
    charge.CASHIER = CLIP(UserID.view());
    RecordUnansweredCharge(charge, NoAnswer);
  }

  // A gift card issued or reloaded with no reply may hold the value: the
  // load waits to be reversed as a gift-card line does.
  void unansweredLoad() const {
    GLO.REFNO = "";
    GiftCardTransaction sent;
    sent.refNo = request_.refNo;
    sent.cardReference = request_.invoiceNo;
    sent.card = request_.accountNo;
    RecordUnansweredGiftLoad(giftLoadItem(kind_, request_.tranCode), Decimal(DECIMALVARIABLE), sent, NoAnswer);
  }

  std::string reply(std::string_view name) const { return ExtractReplyValue(reply_, name); }

  std::string lastFour() const {
    const std::string& number = request_.accountNo;
    return number.size() <= 4 ? number : number.substr(number.size() - 4);
  }
  std::string giftCard() const { return "||Gift Card - " + lastFour(); }
  std::string creditCard() const { return "||Credit Card Number:  ****" + lastFour(); }
  std::string balance() const { return currency(Decimal::parse(reply("Balance")).value_or(Decimal())); }
  std::string amount() const { return currency(Decimal(DECIMALVARIABLE)); }
  std::string absoluteAmount() const { return currency(absolute(Decimal(DECIMALVARIABLE))); }

  void capture() const {
    GLO.REFNO = reply("RefNo");
    GLO.AuthCode = reply("AuthCode");
    GLO.AVSRESULT = reply("AVSResult");
    GLO.CVVRESULT = reply("CVVResult");
    GLO.MEMO = reply("Memo");
    GLO.ACQREFDATA = reply("AcqRefData");
  }

  void tell(const std::string& text, std::string_view caption, bool shownWhenQuiet = true) const {
    if (shownWhenQuiet || !quiet_) MESSAGE(text, caption, Icon::Asterisk);
  }

  // A partial gift-card approval leaves the amount approved for the caller
  // to store, never the amount asked.
  void approvedGiftSale() const {
    Decimal asked(DECIMALVARIABLE);
    Decimal granted = Decimal::parse(reply("Authorize")).value_or(Decimal()).rounded(2);
    if (granted == asked) {
      tell("APPROVED||Authorization for " + amount() + "|transaction was approved." + giftCard() +
               "|Card Balance: " + balance(),
           "Approved Status");
    } else {
      tell("APPROVED for Partial Payment||Authorization for " + currency(granted) + "|transaction was approved." +
               giftCard() + "|Card Balance:  0|Outstanding Amount Due: " + currency(asked - granted),
           "Approved Status");
    }
    CSAB.AMOUNT = granted;
    CSAB.CARDTYPE = "PrePaid";
    capture();
  }

  void approved() const {
    NoteCardAnswer(CardAnswer::Approved);
    const std::string& code = request_.tranCode;
    bool credit = kind_ == CardKind::Credit;
    const std::string completed = "Completed Status";
    if (code == "NoNSFSale") return approvedGiftSale();
    if (code == "Balance") return tell("Gift Card - " + lastFour() + "|Card Balance: " + balance(), "Gift Card Status");
    if (code == "Reload" || code == "Issue") {
      tell("COMPLETED||" + amount() + " was added to the Gift Card." + giftCard() + "|New Card Balance: " + balance(),
           completed);
    } else if (code == "VoidReload") {
      tell("COMPLETED||Reverse transaction for " + amount() + " was successful." + giftCard() +
               "|Current Gift Card Balance: " + balance(),
           completed, false);
    } else if (code == "VoidIssue") {
      tell("COMPLETED||Reverse issue for " + amount() + " was successful." + giftCard() +
               "|Gift Card Status:  Not Issued and No Balance.",
           completed, false);
    } else if (code == "VoidSale") {
      tell(credit ? "COMPLETED||" + absoluteAmount() + " was returned to Credit Card." + creditCard()
                  : "COMPLETED||" + absoluteAmount() + " was returned to Gift Card." + giftCard() +
                        "|Current Card Balance: " + balance(),
           completed, false);
    } else if (code == "Return") {
      tell(credit ? "COMPLETED||Returned " + absoluteAmount() + " to Credit Card." + creditCard()
                  : "COMPLETED||Returned " + absoluteAmount() + " to Gift Card." + giftCard() +
                        "|Current Card Balance: " + balance(),
           completed);
    } else if (code == "VoidReturn") {
      tell(credit ? "COMPLETED||Removed " + absoluteAmount() + " from Credit Card." + creditCard()
                  : "COMPLETED||Removed " + absoluteAmount() + " from Gift Card." + giftCard() +
                        "|Current Card Balance: " + balance(),
           completed, false);
    } else if (credit) {
      capture();
      CardApproved = 1;
      CallProcedure("CardMessage");
      return;
    } else {
      capture();
      tell("COMPLETED||Refund Enabled: " + absoluteAmount() + " was removed from Gift Card." + giftCard() +
               "|Current Card Balance: " + balance(),
           completed);
      return;
    }
    capture();
  }

  void declined() {
    NoteCardAnswer(CardAnswer::Refused);
    if (quiet_) {
      GLO.REFNO = "";
      return;
    }
    std::string text = reply("TextResponse");
    if (text == "AP DUPE" || text == "Duplicate Transaction") {
      int chosen = MESSAGE("Duplicate Transaction!||Authorization for " + absoluteAmount() + "|transaction was denied.",
                           "Declined Status", Icon::Question, "&Cancel|&Allow");
      if (chosen == 2) duplicateOverride_ = true;
      else GLO.REFNO = "";
      return;
    }
    CardApproved = 0;
    CallProcedure("CardMessage");
    GLO.REFNO = "";
  }

  // An error says the request went wrong, not that the processor turned
  // down what it asked: nothing is noted as refused.
  void failed() const {
    if (!quiet_) {
      std::string code = reply("DSIXReturnCode");
      bool swiped = !CLIP(CardSwipeData.view()).empty();
      std::string text = code != "000100" ? reply("TextResponse") : swiped ? "UNKNOWN CARD" : "UNKNOWN ACCOUNT";
      MESSAGE(text, "Error: " + code, Icon::Asterisk);
    }
    GLO.REFNO = "";
  }

  void unrecognised() const {
    if (!quiet_)
      MESSAGE("Processing Unsuccessful. Check your Internet Connection.", "Authorization Status", Icon::Asterisk);
    GLO.REFNO = "";
  }

  CardKind kind_ = CardKind::Credit;
  bool quiet_ = false;
  bool duplicateOverride_ = false;
  CardRequest request_;
  std::string reply_;
};

}  // namespace DeviceCardTransactionInternal

void RunDeviceCardTransaction(std::string_view procedure, std::string_view module, std::string_view label) {
  Window form(module, label);
  DeviceCardTransactionInternal::ThisWindow manager(form, procedure);
  manager.Run();
}

}  // namespace kv
