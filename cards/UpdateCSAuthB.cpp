// UpdateCSAuthB: the card form of card-processor setting 1. The card is
// swiped (a keyboard reader types the tracks into the card number) or
// keyed; Submit sends the transaction through ProcessCardTransaction and,
// once approved, inserts the CSAUTHB row; "Voice Authorization" records a
// code the issuer gave by telephone instead.
//
// The caller sets GLOBALREQUEST 1, REPORTFILTER to the card kind ("Credit
// Card", "Debit Card", "Gift Card"), DECIMALVARIABLE to the amount due,
// CardTranCode ("Sale", "NoNSFSale") and the document's link in the CSAUTHB
// buffer; a receivables form also sets TEST 99999, CardPaymentLimit,
// CardInvoiceNo and CSAB:TRANSACTIONID; the register CardSwipeWaiting with
// the swipe in MOD:CardNumber, and CurrentSaleInvoiceNo. GLOBALRESPONSE is
// 1 with the inserted row in the buffer, or 2; REPORTFILTER holds the card
// kind again.
//
// No card number is stored: the row keeps "****" and the last four digits
// and no expiry, and how the card was taken ("Swiped", "Keyed"). The card
// fields and the swipe are cleared when the form closes.
#include <string>

#include "cards/CardTrack.h"
#include "frame/FrameWindowManager.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSBATCH.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateCSAuthBInternal {

// Controls of the window "UpdateCSAuthB$WINDOW".
constexpr int KeypadGroup = 1;
constexpr int AmountPrompt = 2;
constexpr int AmountEntry = 3;
constexpr int FirstDigit = 4;  // "1" ... "9", then "0"
constexpr int ZeroButton = 13;
constexpr int BackSpaceButton = 14;
constexpr int EntryGroup = 15;
constexpr int CardNumberEntry = 17;
constexpr int MonthEntry = 23;
constexpr int YearEntry = 24;
constexpr int CreditOnlyControls[] = {18, 19, 20, 21, 22, 23, 24, 25, 26};
constexpr int CardControls[] = {17, 19, 21, 23, 24, 26};
constexpr int SwipePrompt = 27;
constexpr int SubmitButton = 28;
constexpr int CancelButton = 29;
constexpr int VoiceButton = 30;

constexpr LONG ReceivablesCaller = 99999;
constexpr long NoLimit = 99999999;
constexpr ULONG VoiceAuthorisationRegisters = 100;

Decimal noLimit() { return Decimal(NoLimit); }

// The card kind word of a CSAUTHB card kind, and back.
std::string kindWordOf(std::string_view tranType) {
  std::string type = CLIP(tranType);
  if (type == "Debit") return "Debit Card";
  if (type == "PrePaid") return "Gift Card";
  return "Credit Card";
}

std::string tranTypeOf(std::string_view kindWord) {
  std::string word = CLIP(kindWord);
  if (word == "Debit Card") return "Debit";
  if (word == "Gift Card") return "PrePaid";
  return "Credit";
}

// The amount as whole cents in text, the keypad's working copy.
std::string centsText(const Decimal& amount) { return (amount * Decimal(100)).truncated(0).toString(); }

std::string masked(const std::string& number) {
  std::string digits = CLIP(number);
  return "****" + (digits.size() <= 4 ? digits : digits.substr(digits.size() - 4));
}

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("UpdateCSAuthB"), Form(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    AddItem(CancelButton, RequestCancelled);
    if (!openAuthorisations()) return Level::Notify;
    OpenFrameWindow(Form);
    Form.title = Request == ChangeRecord ? "Changing a Payment" : Request == ViewRecord ? "View Record"
                                                                                       : "Adding a Payment";
    if (Request == ViewRecord) showReadOnly();
    placeAmount();
    std::string waiting = MOD.CardNumber.str();
    ClearCardEntry();
    if (Decimal(CardPaymentLimit) != noLimit()) CardPaymentLimit = DECIMALVARIABLE;
    if (CardSwipeWaiting != 0) {
      MOD.CardNumber = waiting;
      parseCardSwipe();
      CardSwipeWaiting = 0;
    }
    if (CLIP(REPORTFILTER.view()) != "Credit Card") {
      for (int control : CreditOnlyControls) Form[control].hidden = true;
      Form[VoiceButton].hidden = true;
    }
    CSAB.TRANTYPE = tranTypeOf(REPORTFILTER.view());
    AlertFrameKeys();
    SetUpHelp("UpdateCSAuth");
    SELECT(CardNumberEntry);
    return Level::Benign;
  }

  // Card data does not outlive the form, whichever way it closes.
  int Kill() override {
    ClearCardEntry();
    int level = FrameWindowManager::Kill();
    if (opened_) CLOSE(CSAUTHB);
    return level;
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    int control = ACCEPTED();
    if (control >= FirstDigit && control <= ZeroButton) keyDigit(control == ZeroButton ? 0 : control - FirstDigit + 1);
    else if (control == BackSpaceButton) keyBackSpace();
    else if (control == CardNumberEntry) acceptCardNumber();
    else if (control == SubmitButton) submit();
    else if (control == VoiceButton) voiceAuthorisation();
    return Level::Benign;
  }

private:
  bool openAuthorisations() {
    if (IsOpen(CSAUTHB)) return true;
    OPEN(CSAUTHB);
    if (ERRORCODE() == ErrorCode::FileNotFound) {
      CREATE(CSAUTHB);
      if (ERRORCODE() == 0) OPEN(CSAUTHB);
    }
    if (ERRORCODE() != 0) {
      TellWriteFailure(ERROR() + " Opening CSAuthB", "UpdateCSAuthB");
      return false;
    }
    opened_ = true;
    return true;
  }

  void showReadOnly() {
    Form[AmountEntry].readOnly = true;
    for (int control : CardControls) Form[control].readOnly = true;
    for (int control = FirstDigit; control <= BackSpaceButton; ++control) Form[control].disabled = true;
    Form[VoiceButton].disabled = true;
  }

  // A receivables form with an amount due fixes the amount: the window
  // narrows to leave the keypad outside it and the amount shows beside the
  // card fields. Otherwise the window keeps its width with the keypad.
  void placeAmount() {
    if (TEST == ReceivablesCaller) {
      TEST = 0;
      Form.icon = "~ar.ico";
      if (Decimal(DECIMALVARIABLE).sign() != 0) {
        Form.x += 50;
        Form.width = 160;
        Form[KeypadGroup].disabled = true;
        Form[AmountPrompt].x = 35;
        Form[AmountEntry].x = 35;
        Form[AmountPrompt].y = 98;
        Form[AmountEntry].y = 106;
        place(SubmitButton, 23, 122);
        place(CancelButton, 84, 122);
        place(VoiceButton, 23, 141);
        Form[VoiceButton].width = 117;
        return;
      }
    }
  }

  void place(int control, int x, int y) {
    Form[control].x = x;
    Form[control].y = y;
  }

  void keyDigit(int digit) {
    Update();
    setAmountFromCents(centsText(Decimal(DECIMALVARIABLE)) + std::to_string(digit));
  }

  void keyBackSpace() {
    Update();
    std::string cents = centsText(Decimal(DECIMALVARIABLE));
    cents.pop_back();
    setAmountFromCents(cents);
  }

  void setAmountFromCents(const std::string& cents) {
    Decimal whole = Decimal::parse(cents.empty() || cents == "-" ? "0" : cents).value_or(Decimal());
    DECIMALVARIABLE = whole / Decimal(100);
    DISPLAY(AmountEntry);
  }

  void refuseSwipe(const char* text) {
    MESSAGE(text);
    MOD.CardNumber = "";
    DISPLAY(CardNumberEntry);
    SELECT(CardNumberEntry);
  }

  void acceptCardNumber() {
    Update();
    std::string text = MOD.CardNumber.str();
    std::string kind = CLIP(REPORTFILTER.view());
    if (text.rfind(";", 0) == 0 && kind == "Credit Card") return refuseSwipe("The swiped card is NOT a Credit Card!");
    if (text.rfind("%", 0) == 0 && kind == "Gift Card") return refuseSwipe("This swiped card is NOT a Gift Card!");
    parseCardSwipe();
    DISPLAY();
  }

  // The tracks of a swipe in MOD:CardNumber split into the card fields; a
  // keyed number stays as typed.
  void parseCardSwipe() {
    const std::string s = CLIP(MOD.CardNumber.view());
    CardSwipeData = "";
    const CardTrack track = ParseCardTrack(s);
    if (!track.swiped()) return;
    CardSwipeData = s;
    if (track.kind != CardTrack::Kind::Unsplit) {
      MOD.CardNumber = track.number;
      CSAB.CARDTYPE = track.cardType;
    }
    if (track.kind == CardTrack::Kind::BankTrack || track.kind == CardTrack::Kind::OtherBankTrack) {
      if (track.kind == CardTrack::Kind::BankTrack) {
        MOD.LastName = track.lastName;
        MOD.FirstName = track.firstName;
      }
      MOD.ExpirationYear = track.expirationYear;
      MOD.ExpirationMonth = track.expirationMonth;
    }
    REPORTFILTER = track.bankCard() ? "Credit Card" : "Gift Card";
    Form[EntryGroup].disabled = true;
    Form[SwipePrompt].hidden = true;
  }

  // The entry checks of Submit and of the voice authorisation; the field
  // at fault is selected again.
  bool entryComplete() {
    Update();
    auto refuse = [&](const char* caption, const char* text, int control) {
      MESSAGE(text, caption, Icon::Exclamation);
      SELECT(control);
      return false;
    };
    if (CLIP(MOD.CardNumber.view()).empty())
      return refuse("Card Number is Empty", "Swipe Card or enter the account number.", CardNumberEntry);
    if (CLIP(REPORTFILTER.view()) == "Credit Card") {
      if (CLIP(MOD.ExpirationMonth.view()).empty())
        return refuse("Month Field is Empty", "Enter the card's expiration month.", MonthEntry);
      if (CLIP(MOD.ExpirationYear.view()).empty())
        return refuse("Year Field is Empty", "Enter the card's expiration year.", YearEntry);
    }
    return true;
  }

  // The amount cut to whole cents and held to the limit: a refund limit
  // (below 0) takes a negative amount not beyond it, any other limit a
  // positive amount not above it.
  bool amountAllowed() {
    Decimal amount = Decimal(DECIMALVARIABLE).truncated(2);
    DECIMALVARIABLE = amount;
    Decimal limit(CardPaymentLimit);
    const char* refusal = nullptr;
    if (limit.sign() < 0) {
      if (amount.sign() >= 0) refusal = "Card refund amount must be negetive.";
      else if (amount < limit) refusal = "Card transaction must not exceed refund amount.";
    } else {
      if (amount.sign() <= 0) refusal = "Card amount must be greater than zero.";
      else if (amount > limit) refusal = "Card transaction must not exceed payment amount.";
    }
    if (!refusal) return true;
    MESSAGE(refusal, "Invalid Amount", Icon::Exclamation);
    DECIMALVARIABLE = limit;
    DISPLAY(AmountEntry);
    SELECT(AmountEntry);
    return false;
  }

  void submit() {
    if (!entryComplete() || !amountAllowed()) return;
    if (!CLIP(CurrentSaleInvoiceNo.view()).empty()) CardInvoiceNo = CurrentSaleInvoiceNo;
    GLO.REFNO = CardInvoiceNo;
    GLO.CARDNUMBER = CLIP(MOD.CardNumber.view()).substr(0, 16);
    CardExpMonth = MOD.ExpirationMonth;
    CardExpYear = MOD.ExpirationYear;
    std::string tranType = CSAB.TRANTYPE.str();
    // A partial gift-card approval leaves the amount approved here.
    CSAB.AMOUNT = DECIMALVARIABLE;
    CallProcedure("ProcessCardTransaction");
    CSAB.TRANTYPE = tranType;
    if (CLIP(GLO.REFNO.view()).empty()) {
      REPORTFILTER = kindWordOf(CSAB.TRANTYPE.view());
      return;
    }
    advanceRegisterCounter();
    CSAB.TRANCODE = CardTranCode;
    CSAB.REFNO = GLO.REFNO;
    CSAB.AUTHCODE = GLO.AuthCode;
    CSAB.AVSRESULT = GLO.AVSRESULT;
    CSAB.CVVRESULT = GLO.CVVRESULT;
    CSAB.MEMO = GLO.MEMO;
    CSAB.ACQREFDATA = GLO.ACQREFDATA.str().substr(0, 40);
    fillCard();
    complete();
  }

  void voiceAuthorisation() {
    if (!entryComplete() || !amountAllowed()) return;
    if (!CLIP(CurrentSaleInvoiceNo.view()).empty()) CardInvoiceNo = CurrentSaleInvoiceNo;
    CardExpMonth = MOD.ExpirationMonth;
    CardExpYear = MOD.ExpirationYear;
    GLO.AuthCode = "";
    CallProcedure("GetVoiceAuth");
    if (CLIP(GLO.AuthCode.view()).empty()) return;
    CSAB.AUTHCODE = GLO.AuthCode;
    advanceRegisterCounter();
    CSAB.REFNO = CardInvoiceNo;
    CSAB.TRANTYPE = "Credit";
    CSAB.TRANCODE = "<VoiceAuth>";
    CSAB.AMOUNT = DECIMALVARIABLE;
    CSAB.AVSRESULT = "";
    CSAB.CVVRESULT = "";
    CSAB.MEMO = "";
    CSAB.ACQREFDATA = "";
    GLO.CARDNUMBER = CLIP(MOD.CardNumber.view()).substr(0, 16);
    fillCard();
    parkRegisterSale();
    complete();
  }

  // What the row keeps of the card: the last four digits, how it was
  // taken, when, by whom and for which reference.
  void fillCard() {
    CSAB.Date = TODAY();
    CSAB.Time = CLOCK();
    CSAB.CARDNO = masked(GLO.CARDNUMBER.str());
    CSAB.EXPIRATION = "";
    CSAB.ACCOUNTENTRYMETHOD = CLIP(CardSwipeData.view()).empty() ? "Keyed" : "Swiped";
    CSAB.TRANSACTIONID = CardInvoiceNo;
    CSAB.CASHIER = CLIP(UserID.view());
  }

  // The register's count of card references moves on when the card paid
  // the sale it numbers next.
  void advanceRegisterCounter() {
    std::string sale = CLIP(CurrentSaleInvoiceNo.view());
    if (sale.empty() || !IsOpen(CSBATCH)) return;
    std::string next = std::to_string(CSB.CardSequence + 1);
    std::string batch = std::to_string(CSB.BatchID);
    std::string number = std::string(next.size() < 10 ? 10 - next.size() : 0, ' ') + next +
                         std::string(batch.size() < 2 ? 2 - batch.size() : 0, '0') + batch;
    if (number != CurrentSaleInvoiceNo.str().substr(0, number.size()) || CLIP(number) != sale) return;
    CSB.CardSequence = CSB.CardSequence + 1;
    PUT(CSBATCH);
    if (ERRORCODE() != 0)
      TellWriteFailure("CSBatch Write Error" + std::to_string(ERRORCODE()) + ": UpdateCSAuthB - OK,Accepted01",
                       "UpdateCSAuthB");
  }

  // A register sale paid by a voice authorisation waits under its register
  // plus 100 until the authorisation is sent; an invoice's or receipt's
  // form has no register sale, and whatever sale the buffer holds stays.
  void parkRegisterSale() {
    if (CLIP(CurrentSaleInvoiceNo.view()).empty() || !IsOpen(CSHEADB)) return;
    if (CSHB.BATCHID >= VoiceAuthorisationRegisters) return;
    CSHB.BATCHID = CSHB.BATCHID + VoiceAuthorisationRegisters;
    PUT(CSHEADB);
    if (ERRORCODE() != 0)
      TellWriteFailure("CSHeadB Write Error" + std::to_string(ERRORCODE()) + "||" + ERROR(), "UpdateCSAuthB");
  }

  // The row goes in under a number of its own, keeping the caller's links.
  void complete() {
    REPORTFILTER = kindWordOf(CSAB.TRANTYPE.view());
    CSAUTHBRecord row = CSAB;
    if (!ReserveAutoNumber(CSAUTHB)) {
      CSAB = row;
      TellWriteFailure(ERROR() + " Autoincrementing CSAuthB", "CSAuthB Write Error");
      return;
    }
    row.RECORDID = CSAB.RECORDID;
    CSAB = row;
    ADD(CSAUTHB);
    if (ERRORCODE() != 0) {
      TellWriteFailure("CSAuthB Write Error" + std::to_string(ERRORCODE()) + "||" + ERROR(), "UpdateCSAuthB");
      ReleaseAutoNumber(CSAUTHB);
      return;
    }
    SETRESPONSE(RequestCompleted);
    POST(Event::CloseWindow);
  }

  Window& Form;
  bool opened_ = false;
};

}  // namespace UpdateCSAuthBInternal

void UpdateCSAuthB() {
  using namespace UpdateCSAuthBInternal;
  Window form("zunar$zunarcc", "UpdateCSAuthB$WINDOW");
  ThisWindow manager(form);
  manager.Run();
  GLOBALRESPONSE = manager.Response == RequestCompleted ? RequestCompleted : RequestCancelled;
}

KV_EXPORTED_PROCEDURE(UpdateCSAuthB);

}  // namespace kv
