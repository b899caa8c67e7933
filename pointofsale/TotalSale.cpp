// TotalSale: "Sale Total", where the cashier takes payment for the sale in
// the CSHEADB buffer that the sale screen has open: cash and checks keyed
// on the keypad, credit, debit and gift cards through the card procedure
// of the company's card-processor setting, or the whole sale placed on the
// customer's account. "Finish && Print" opens the cash drawer when cash
// changes hands, tells the change, prints the receipt and tells the sale
// screen the sale is finished. Closing in any other way undoes the
// payments taken (SaleCardReversal).
//
// Card tenders with the gateways (settings 5 and 6) charge what is still
// due and keep the cash, check and debit already taken; a keyed check
// stays as keyed when the card form returns. Every card tender leaves an
// authorisation of the sale, the gift card of setting 2 one that this
// window writes.
//
// With the card form (setting 1) a keyboard card reader may swipe the card
// at the window: a "%" (a bank card) or ";" (a gift card) begins the track,
// which the window reads key by key (CardSwipeKeys) until the reader's
// Enter, then hands to the card form through MOD:CardNumber. A track the
// reader could not read is told, and the cashier swipes again.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/ExpressCardTransaction.h"
#include "cards/GiftCardLine.h"
#include "frame/CompanySetUp.h"
#include "frame/FrameWindowManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"
#include "cards/CardTrack.h"
#include "pointofsale/CardSwipeKeys.h"
#include "pointofsale/PlaceSaleOnAccount.h"
#include "pointofsale/RegisterDrawer.h"
#include "pointofsale/SaleCardReversal.h"
#include "pointofsale/SaleHandOver.h"
#include "receivables/RegisterTotals.h"

namespace kv {

namespace TotalSaleInternal {

enum class Tender { None, Cash, Check, Credit, Debit };

// The company's card-processor settings the window tells apart.
constexpr BYTE CardForm = 1;
constexpr BYTE CardClient = 2;
constexpr BYTE ExpressGateway = 5;
constexpr BYTE JsonGateway = 6;

std::string money(const Decimal& amount) { return CLIP(EDITCURRENCY(amount, "Amount", "$")); }

// The keys that begin a swipe: "%" (Shift+5) and ";".
constexpr int SwipeStarters[] = {KeyCode::Shift + '5', KeyCode::Semicolon};

// Every key a reader types in a track, with and without Shift, and the
// keys that end it: the window takes them all while it reads a swipe.
std::vector<int> swipeKeys() {
  std::vector<int> keys{KeyCode::Enter, KeyCode::ShiftEnter};
  for (int base = 0; base < 256; ++base) {
    if (base != KeyCode::ShiftKey && !KeyCharacter(base)) continue;
    keys.push_back(base);
    keys.push_back(KeyCode::Shift + base);
  }
  return keys;
}

// The receipt procedure of the workstation's paper: the page for "Letter"
// (also when blank), the roll for anything else.
const char* receiptProcedure() {
  const std::string paper = CLIP(GETINI("Blenmar Korvane", "ReceiptPrinterPaper", "Letter", SetUpIniFile()));
  return paper.empty() || paper == "Letter" ? "PrintCashRegisterReceipt" : "PrintCashRegisterReceiptRoll";
}

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window)
      : FrameWindowManager("TotalSale"), Form(window), HandOver(CurrentSaleHandOver()) {
    Names.bindVariable("LOC:Remaining", Remaining);
    Names.bindVariable("LOC:TotalAmountTendered", TotalAmountTendered);
    Names.bindVariable("LOC:Copies", Copies);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    files_ = std::make_unique<OpenedFor>(
        std::initializer_list<FILEMANAGER*>{&ACCESS::SYSTEMS, &ACCESS::CSAUTHB, &ACCESS::CSHEADBALIAS});
    ReadCompanySetUp();
    processor_ = SYS.CREDITCARDSYSTEM;
    CSHB.CASHTENDERED = CSHB.CHECKAMOUNT = CSHB.CreditCardAmount = CSHB.DEBITCARDAMOUNT = CSHB.PrepaidAmount = 0;
    CSHB.CHANGE = 0;
    OpenFrameWindow(Form, &Names);
    // With a card processor the card amounts only show what the card took.
    if (processor_ != 0) {
      Form[control("?CSHB:CreditCardAmount")].readOnly = true;
      Form[control("?CSHB:DEBITCARDAMOUNT")].readOnly = true;
    }
    Form.alert(KeyCode::F3);
    Form.alert(KeyCode::F6);
    if (processor_ == CardForm) {
      for (int key : SwipeStarters) Form.alert(key);
    }
    AlertFrameKeys();
    SetUpHelp("TotalSale");
    refreshCardAmounts();
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    files_.reset();
    return level;
  }

  int TAKEEVENT() override {
    // The gift-card button is hidden: F6 presses it.
    if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::F6) {
      giftCard();
      return Level::Notify;
    }
    if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::F3) {
      const int cash = control("?CSHB:CASHTENDERED");
      Form.select(cash);
      becomeCurrent(cash);
      return Level::Notify;
    }
    if (EVENT() == Event::AlertKey && swipe_) {
      if (swipe_->take(KEYCODE())) endSwipe();
      return Level::Notify;
    }
    if (EVENT() == Event::AlertKey && processor_ == CardForm) {
      if (const auto kind = CardSwipeKeys::BegunBy(KEYCODE())) {
        beginSwipe(*kind);
        return Level::Notify;
      }
    }
    if (EVENT() == Event::Selected) becomeCurrent(FIELD());
    return FrameWindowManager::TAKEEVENT();
  }

  // Any close but the finish undoes the payments; a cashier who answers No
  // keeps the window.
  int TAKECLOSEEVENT() override {
    if (!finished_ && SaleCardReversal::UndoTenders() == SaleCardReversal::Outcome::Kept) return Level::Notify;
    return FrameWindowManager::TAKECLOSEEVENT();
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    const int accepted = ACCEPTED();
    for (char digit = '0'; digit <= '9'; ++digit) {
      if (accepted == control(std::string("?Key") + digit)) keypad(digit);
    }
    if (accepted == control("?KeyBack")) keypad('<');
    else if (tenderOf(accepted) != Tender::None) tenderAccepted(accepted);
    else if (accepted == control("?CashButton")) fillTender(control("?CSHB:CASHTENDERED"));
    else if (accepted == control("?CheckButton")) fillTender(control("?CSHB:CHECKAMOUNT"));
    else if (accepted == control("?CreditButton")) creditCard();
    else if (accepted == control("?DebitButton")) debitCard();
    else if (accepted == control("?GiftButton")) giftCard();
    else if (accepted == control("?PrintPreview")) printReceipt(1);
    else if (accepted == control("?Finish")) finish();
    else if (accepted == control("?OnAccount")) placeOnAccount();
    else if (accepted == control("?Cancel")) POST(Event::CloseWindow);
    else if (accepted == control("?HELP")) Help.ShowTopic();
    return Level::Benign;
  }

  using FrameWindowManager::Run;
  bool finished() const { return finished_; }

private:
  int control(std::string_view use) const { return Form.number(use); }

  Tender tenderOf(int field) const {
    if (field == 0) return Tender::None;
    if (field == control("?CSHB:CASHTENDERED")) return Tender::Cash;
    if (field == control("?CSHB:CHECKAMOUNT")) return Tender::Check;
    if (field == control("?CSHB:CreditCardAmount")) return Tender::Credit;
    if (field == control("?CSHB:DEBITCARDAMOUNT")) return Tender::Debit;
    return Tender::None;
  }

  DECIMAL<15, 2>& amountOf(Tender tender) {
    switch (tender) {
      case Tender::Check: return CSHB.CHECKAMOUNT;
      case Tender::Credit: return CSHB.CreditCardAmount;
      case Tender::Debit: return CSHB.DEBITCARDAMOUNT;
      default: return CSHB.CASHTENDERED;
    }
  }

  void becomeCurrent(int field) {
    const Tender tender = tenderOf(field);
    if (tender == Tender::None) return;
    current_ = tender;
    currentControl_ = field;
    previous_ = amountOf(tender);
  }

  void recalculate() {
    const SaleTenderFigures figures = TenderFigures(CSHB);
    TotalAmountTendered = figures.tendered;
    Remaining = figures.remaining;
    CSHB.CHANGE = figures.change;
    DISPLAY();
  }

  void tenderAccepted(int field) {
    becomeCurrent(field);
    recalculate();
  }

  void keypad(char key) {
    if (current_ == Tender::None) return;
    DECIMAL<15, 2>& amount = amountOf(current_);
    previous_ = amount;
    amount = KeypadAmount(amount, key);
    recalculate();
    Form.select(currentControl_);
  }

  // The button of a tender fills in what is still due when the tender is
  // empty, and puts the cursor in its entry.
  void fillTender(int field) {
    const Tender tender = tenderOf(field);
    DECIMAL<15, 2>& amount = amountOf(tender);
    const Decimal due = TenderFigures(CSHB).remaining;
    if (Decimal(amount).isZero() && due > Decimal(0)) amount = due;
    Form.select(field);
    becomeCurrent(field);
    recalculate();
  }

  // ---- cards ----

  // The sale's card amounts from its authorisations. A check keyed by the
  // cashier is not an authorisation and keeps its amount.
  void refreshCardAmounts() {
    OpenedFor cards(ACCESS::CSAUTHB);
    Decimal credit, debit, gift;
    CLEAR(CSAUTHB);
    CSAB.HEADERID = CSHB.RECORDID;
    const ScanResult scan = ScanMatching(CSAB.KEYHEADERID, 1, [&] {
      const std::string kind = CLIP(CSAB.TRANTYPE.view());
      if (kind == "Credit") credit = credit + CSAB.AMOUNT;
      else if (kind == "Debit") debit = debit + CSAB.AMOUNT;
      else if (kind == "PrePaid") gift = gift + CSAB.AMOUNT;
    });
    if (scan.failed()) MESSAGE(ERROR() + " Reading CSAuthB");
    if (processor_ == CardForm || processor_ == CardClient) {
      CSHB.CreditCardAmount = credit;
      CSHB.DEBITCARDAMOUNT = debit;
      CSHB.PrepaidAmount = gift;
    }
    recalculate();
  }

  // The authorisation the card procedure wrote last for this sale: the one
  // with the highest record ID.
  Decimal newestAuthorisationAmount() {
    OpenedFor cards(ACCESS::CSAUTHB);
    Decimal amount;
    ULONG newest = 0;
    CLEAR(CSAUTHB);
    CSAB.HEADERID = CSHB.RECORDID;
    const ScanResult scan = ScanMatching(CSAB.KEYHEADERID, 1, [&] {
      if (CSAB.RECORDID < newest) return;
      newest = CSAB.RECORDID;
      amount = CSAB.AMOUNT;
    });
    if (scan.failed()) MESSAGE(ERROR() + " Reading CSAuthB");
    return amount;
  }

  bool saleHasAuthorisation() {
    OpenedFor cards(ACCESS::CSAUTHB);
    CLEAR(CSAUTHB);
    CSAB.HEADERID = CSHB.RECORDID;
    bool found = false;
    // An authorisation file that cannot be read counts as holding one, so
    // that no second charge is made on a guess.
    if (ScanMatching(CSAB.KEYHEADERID, 1, [&] { found = true; }).failed()) return true;
    return found;
  }

  Decimal due() const { return TenderFigures(CSHB).remaining; }

  void cardForm(const char* kind, const char* tranCode, bool credit) {
    DECIMALVARIABLE = due();
    REPORTFILTER = kind;
    CardTranCode = tranCode;
    if (credit && CardSwipeWaiting == 0) {
      MOD.CardNumber = "";
      CardSwipeData = "";
    }
    CurrentSaleInvoiceNo = CSHB.InvoiceNo.view();
    CLEAR(CSAUTHB);
    CSAB.HEADERID = CSHB.RECORDID;
    GLOBALREQUEST = InsertRecord;
    CallProcedure("UpdateCSAuthB");
    refreshCardAmounts();
  }

  // The card client of setting 2: the amount still due in DECIMALVARIABLE,
  // the sale's reference and record; -1 back in DECIMALVARIABLE is an
  // approval, whose authorisation then holds the amount taken.
  void cardClient(const char* transType, DECIMAL<15, 2>& tender) {
    const Decimal amount = due();
    DECIMALVARIABLE = amount;
    CardInvoiceNo = CSHB.InvoiceNo.view();
    CardTranCode = transType;
    REPORTFILTER = "POS";
    CLEAR(CSAUTHB);
    CSAB.HEADERID = CSHB.RECORDID;
    const bool ran = CallProcedure("CIPCARDAPPROVE");
    const bool approved = ran && Decimal(DECIMALVARIABLE) == Decimal(-1);
    DECIMALVARIABLE = Decimal();
    REPORTFILTER = "";
    if (approved) tender = Decimal(tender) + newestAuthorisationAmount();
    recalculate();
  }

  // The gateways charge what is still due for this sale, which their row
  // names; the tenders already taken stay. Only an approval, with its
  // authorisation of the sale on file, books the card, at the amount the
  // row holds.
  void gateway(BYTE processor) {
    if (saleHasAuthorisation()) {
      MESSAGE("A card transaction has already been authorized|for this sale. Are you sure you want to void|this "
              "credit card transaction?",
              "Confirm Void", Icon::Question, "&Yes|&No", 1);
      return;
    }
    const Decimal amount = due();
    if (amount.isZero()) {
      MESSAGE("Please specify an amount before running a credit card.", "No Amount Entered", Icon::Asterisk);
      return;
    }
    ExpressCardCall call;
    call.Amount = amount;
    call.CustomerID = static_cast<LONG>(CSHB.CUSTOMERID);
    call.SourceFile = "CSHeadB";
    call.HeaderID = static_cast<LONG>(CSHB.RECORDID);
    REPORTFILTER = "";
    CardInvoiceNo = CSHB.InvoiceNo.view();
    if (processor == ExpressGateway) ProcessCardTransaction5(call);
    else ProcessCardTransaction6(call);
    const bool approved = CLIP(REPORTFILTER.view()) == "Approved" && saleHasAuthorisation();
    REPORTFILTER = "";
    if (!approved) {
      recalculate();
      return;
    }
    CSHB.CreditCardAmount = Decimal(CSHB.CreditCardAmount) + newestAuthorisationAmount();
    recalculate();
    finish();
  }

  // ---- a swiped card ----

  void beginSwipe(CardSwipeKeys::Kind kind) {
    swipe_.emplace(kind);
    CardSwipeWaiting = static_cast<BYTE>(kind);
    for (int key : swipeKeys()) Form.alert(key);
  }

  // The track read: the card form takes it from MOD:CardNumber, with the
  // card fields of an earlier card cleared.
  void endSwipe() {
    for (int key : swipeKeys()) Form.unalert(key);
    for (int key : SwipeStarters) Form.alert(key);
    const CardSwipeKeys swipe = *swipe_;
    swipe_.reset();
    MOD.FirstName = "";
    MOD.LastName = "";
    MOD.ExpirationMonth = "";
    MOD.ExpirationYear = "";
    MOD.SecurityCode = "";
    if (IsBadCardRead(swipe.text())) {
      CardSwipeWaiting = 0;
      MOD.CardNumber = "";
      MESSAGE("The card could not be read.||Please swipe it again.", "Card Not Read", Icon::Exclamation);
      return;
    }
    MOD.CardNumber = swipe.text();
    if (swipe.kind() == CardSwipeKeys::Kind::Gift) giftCard();
    else creditCard();
  }

  void creditCard() {
    switch (processor_) {
      case CardForm: cardForm("Credit Card", "Sale", true); break;
      case CardClient: cardClient("CreditSale", CSHB.CreditCardAmount); break;
      case ExpressGateway:
      case JsonGateway: gateway(processor_); break;
      default: fillTender(control("?CSHB:CreditCardAmount")); break;
    }
  }

  void debitCard() {
    switch (processor_) {
      case CardForm: cardForm("Debit Card", "Sale", false); break;
      case CardClient: cardClient("DebitSale", CSHB.DEBITCARDAMOUNT); break;
      default: fillTender(control("?CSHB:DEBITCARDAMOUNT")); break;
    }
  }

  void giftCard() {
    if (processor_ == CardForm) {
      cardForm("Gift Card", "NoNSFSale", false);
      return;
    }
    if (processor_ != CardClient) return;
    DECIMALVARIABLE = due();
    CallProcedure("GetCardAmount");
    const Decimal amount = DECIMALVARIABLE;
    if (amount.isZero()) return;
    // The amount shows in the gift-card tender while the card is asked.
    const Decimal taken = CSHB.PrepaidAmount;
    CSHB.PrepaidAmount = Decimal(CSHB.PrepaidAmount) + amount;
    DISPLAY();
    REPORTFILTER = "Gift Card";
    GLO.REFNO = "";
    // The sale's number names the charge should no reply come: its void
    // is sent by it.
    CardInvoiceNo = CSHB.InvoiceNo.view();
    const bool ran = CallProcedure("ProcessCardTransaction2");
    REPORTFILTER = "";
    CSHB.PrepaidAmount = taken;
    const Decimal approved = DECIMALVARIABLE;
    DECIMALVARIABLE = Decimal();
    if (ran && !CLIP(GLO.REFNO.view()).empty() && !approved.isZero()) recordGiftTender(approved);
    refreshCardAmounts();
  }

  // The gift card taken through the integrator control is kept as the
  // sale's authorisation, as every other card tender is, so that the
  // receipt shows it and a cancel or void takes it back. One that cannot
  // be kept is taken back at once.
  void recordGiftTender(const Decimal& amount) {
    OpenedFor cards(ACCESS::CSAUTHB);
    CLEAR(CSAUTHB);
    std::string failure;
    if (!cards.opened()) failure = ERROR() + " Opening CSAuthB";
    else if (!ReserveAutoNumber(CSAUTHB)) failure = "PrimeAutoInc() Error on CSAuthB " + std::to_string(ERRORCODE()) + "||" + ERROR();
    if (failure.empty()) {
      CSAB.CREDITCARDSYSTEM = 2;
      CSAB.HEADERID = CSHB.RECORDID;
      CSAB.TRANTYPE = "PrePaid";
      CSAB.TRANCODE = "Sale";
      CSAB.CARDTYPE = "PrePaid";
      CSAB.CARDNO = MaskedGiftCard(GLO.CARDNUMBER.view());
      CSAB.AMOUNT = amount;
      CSAB.REFNO = GLO.REFNO.view();
      CSAB.AUTHCODE = GLO.AuthCode.view();
      CSAB.ACQREFDATA = GLO.ACQREFDATA.view();
      CSAB.CVVRESULT = GLO.CVVRESULT.view();
      CSAB.TRANSACTIONID = CSHB.InvoiceNo.view();
      CSAB.CASHIER = UserID;
      CSAB.Date = TODAY();
      CSAB.Time = CLOCK();
      ADD(CSAUTHB);
      if (ERRORCODE() != 0) {
        failure = "Insert() Error on CSAuthB " + std::to_string(ERRORCODE()) + "||" + ERROR();
        ReleaseAutoNumber(CSAUTHB);
      }
    }
    if (failure.empty()) return;
    MESSAGE(failure, "Card Transaction", Icon::Hand);
    DECIMALVARIABLE = amount;
    REPORTFILTER = "GenericVoid";
    GLO.REFNO = "";
    const bool voided = CallProcedure("ProcessCardTransaction2") && !CLIP(GLO.REFNO.view()).empty();
    REPORTFILTER = "";
    DECIMALVARIABLE = Decimal();
    MESSAGE(voided ? "The gift card payment could not be recorded and was taken back."
                   : "The gift card payment could not be recorded nor taken back: take it back at the card "
                     "device (transaction " + CLIP(CSAB.ACQREFDATA.view()) + ").",
            "Card Transaction", Icon::Hand);
  }

  // ---- finishing ----

  void printReceipt(int copies) {
    HandOver.ReceiptCopies = static_cast<BYTE>(copies);
    HandOver.ReceiptPreview = 1;
    CallProcedure(receiptProcedure());
  }

  void finish() {
    recalculate();
    if (!Decimal(Remaining).isZero()) {
      MESSAGE("Please indicate the means of payment for this sale.", "No Payment Received", Icon::Asterisk);
      return;
    }
    const Decimal change = CSHB.CHANGE;
    if (!change.isZero() || !Decimal(CSHB.CASHTENDERED).isZero()) RegisterDrawer::OpenCashDrawer(HandOver);
    if (!change.isZero())
      MESSAGE(money(change) + " is due to the customer in change.", "Change Due Customer", Icon::Asterisk);
    printReceipt(Copies == 0 ? 1 : Copies);
    HandOver.ReceiptCopies = 1;
    HandOver.SaleFinished = 1;
    finished_ = true;
    POST(Event::CloseWindow);
  }

  void placeOnAccount() {
    if (PlaceSaleOnAccount() != AccountOutcome::Invoiced) return;
    HandOver.SaleOnAccount = 1;
    POST(Event::CloseWindow);
  }

  Window& Form;
  SaleHandOver& HandOver;
  Bindings Names;
  DECIMAL<15, 2> Remaining;
  DECIMAL<15, 2> TotalAmountTendered;
  BYTE Copies = 1;
  BYTE processor_ = 0;
  Tender current_ = Tender::None;
  int currentControl_ = 0;
  Decimal previous_;
  bool finished_ = false;
  std::optional<CardSwipeKeys> swipe_;
  std::unique_ptr<OpenedFor> files_;
};

}  // namespace TotalSaleInternal

void TotalSale() {
  using namespace TotalSaleInternal;
  Window window("zunar$zunarpos", "TotalSale$WINDOW");
  ThisWindow manager(window);
  manager.Run();
  // Callers read the sale screen's hand-over; the response says the same
  // for a caller that is not a sale screen.
  GLOBALRESPONSE = manager.finished() ? RequestCompleted : RequestCancelled;
}

KV_EXPORTED_PROCEDURE(TotalSale);

}  // namespace kv
