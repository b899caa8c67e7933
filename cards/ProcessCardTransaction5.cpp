// ProcessCardTransaction5: the card window of the XML card gateway
// (ExpressCardTransaction.h). Every exchange is one request posted by the
// gateway client (ExpressGateway.h) and its reply read into the Response
// record; the window decides from its arguments and its state word what to
// send and what a reply means.
//
// A hosted payment comes back to a listener of ours on the loopback host
// (HostedPageReturn.h) under a one-time state value; a return without it
// is not ours and books nothing. A page that never comes back before the
// window closes may still have taken the card: it is recorded as a payment
// with no reply (CardReversal.h). An approval is booked only once a
// transaction query confirms that the gateway approved the amount asked.
#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "cards/CardAnswer.h"
#include "cards/CardReversal.h"
#include "cards/ExpressCardTransaction.h"
#include "frame/CompanySetUp.h"
#include "frame/FrameWindowManager.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/ARCCARD.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/CardTokens.h"
#include "platform/kits/ExpressGateway.h"
#include "platform/kits/HostedPageReturn.h"
#include "platform/kits/HttpsRequest.h"
#include "platform/kits/MailSettings.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/DocumentOpener.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/TraceRecord.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace ProcessCardTransaction5Internal {

constexpr const char* Caption = "ProcessCardTransaction5";
// Has no leading slash because it is joined to the listener's address; checkReturn adds the slash
// when it compares the path of a request.
constexpr const char* ReturnPath = "return/";
// This and the next number start the counting in a company whose set-up holds no usable number
// yet; see nextNumber.
constexpr int FirstReference = 102207;
constexpr int FirstTicket = 8562;
// The current year counts as one of them: from 2030 the list would run to 2045.
constexpr int YearsOffered = 16;
// 50 hundredths poll the listener twice a second while the payment page is out.
constexpr int ReturnPollHundredths = 50;
// The fields of the gateway's record of a transaction, as the query shows them.
constexpr std::array<const char*, 13> QueryNames = {
    "TRANSACTIONID",     "APPROVALNUMBER",        "EXPIRATIONMONTH", "EXPIRATIONYEAR",   "TRACKINGID",
    "TRANSACTIONAMOUNT", "TRANSACTIONSTATUS",     "TRANSACTIONSTATUSCODE", "TRANSACTIONTYPE", "CARDNUMBERMASKED",
    "CARDLOGO",          "CARDTYPE",              "TRACKDATAPRESENT"};

// One line of the saved-card list. It carries only what the list shows and the record's ID, by
// which useHighlightedCard reads the full record again when the card is to be charged.
struct SavedCardRow {
  STRING<20> SCQBRAND;
  STRING<20> SCQMASKEDACCOUNT;
  STRING<5> SCQEXPIRYDATE;
  ULONG SCQRECORDID = 0;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(SCQBRAND), fieldRef(SCQMASKEDACCOUNT), fieldRef(SCQEXPIRYDATE), fieldRef(SCQRECORDID)};
  }
};

// Text of four characters or fewer comes back whole, so a short or empty masked number does not
// make substr fail.
std::string lastFour(const std::string& text) { return text.size() <= 4 ? text : text.substr(text.size() - 4); }

// A one-time value no other payment can guess: 128 random bits in hex.
std::string stateValue() {
  std::random_device random;
  std::string value;
  const char* digits = "0123456789abcdef";
  // 32 digits of 4 bits each give the 128 bits. Sixteen divides the generator's 32-bit range
  // evenly, so the remainder favours no digit.
  for (int i = 0; i < 32; ++i) value += digits[random() % 16];
  return value;
}

// The number after a stored one; `first` when blank or zero, cut to `width`.
std::string nextNumber(std::string_view stored, long long first, std::size_t width) {
  // With first 8562 and width 6, a blank gives "8562" and "8562" gives "8563". The cut keeps the
  // leading digits, so "999999" is followed by "100000".
  std::string text = TRIM(stored);
  long long number = 0;
  try {
    number = text.empty() ? 0 : std::stoll(text);
  } catch (...) {
    // std::stoll throws both for text that does not start with a number and for one too large for
    // long long; either way the counting begins again at the first number.
    number = 0;
  }
  std::string next = std::to_string(number <= 0 ? first : number + 1);
  return next.substr(0, width);
}

// Opens a file this window writes or reads, making it when the company has
// none yet; false (told) when it cannot be had.
bool openFile(File& file, bool create, std::vector<File*>& opened) {
  // A file that was already open is not added to the list, so the destructor leaves it open for
  // whoever opened it.
  if (IsOpen(file)) return true;
  OPEN(file);
  // Only a missing file is created; another error, such as a refused access, goes on to the
  // message below. The test after this block sees the error of the last statement that ran, be it
  // the first OPEN, the CREATE or the second OPEN.
  if (create && ERRORCODE() == ErrorCode::FileNotFound) {
    CREATE(file);
    if (ERRORCODE() == 0) OPEN(file);
  }
  if (ERRORCODE() != 0) {
    TellWriteFailure(ERROR() + " Opening " + std::string(file.name()), Caption);
    return false;
  }
  opened.push_back(&file);
  return true;
}

class ThisWindow : public FrameWindowManager {
public:
  // The call is held by reference, not copied, so it must live until the window has finished
  // running.
  ThisWindow(Window& window, const ExpressCardCall& call)
      : FrameWindowManager("ProcessCardTransaction5"), Form(window), Call(call) {
    Names.bindVariable("LOC:EnteredCardNo", EnteredCardNo);
    Names.bindVariable("LOC:ENTEREDEXPIRATIONMONTH", EnteredMonth);
    Names.bindVariable("LOC:ENTEREDEXPIRATIONYEAR", EnteredYear);
    Names.bindVariable("LOC:ENTEREDCARDLOGO", EnteredLogo);
    Names.bindVariable("LOC:EnteredToken", EnteredToken);
    Names.bindVariable("ResponseMessage", ShownMessage);
    Names.bindVariable("AddUsingToken", AddUsingToken);
    for (std::size_t i = 0; i < QueryNames.size(); ++i) {
      // Gives names such as "QueryTRANSACTIONID". QueryFields has no names of its own: index i
      // means QueryNames[i] here and in queryReply.
      Names.bindVariable(std::string("Query") + QueryNames[i], QueryFields[i]);
    }
  }

  ~ThisWindow() override {
    // Closes just the files that openFile opened for this window.
    for (File* file : opened_) CLOSE(*file);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    OpenFrameWindow(Form, &Names);
    Form["?SavedCards"].queue = &Cards;
    return Level::Benign;
  }

  int TAKEWINDOWEVENT() override {
    if (EVENT() == Event::OpenWindow) opening();
    if (EVENT() == Event::Timer) checkReturn();
    // Runs before the base class handles the close, while the listener and the payment's numbers
    // are still there to take a late return or to record the payment.
    if (EVENT() == Event::CloseWindow) pageNeverReturned();
    return FrameWindowManager::TAKEWINDOWEVENT();
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    const int field = ACCEPTED();
    const auto is = [&](const char* use) { return field == Form.number(use); };
    if (is("?ResultClose")) closeResult();
    else if (is("?UseCard")) useHighlightedCard();
    else if (is("?AddCard")) addNewCard();
    else if (is("?SavedCancel") || is("?PageCancel")) POST(Event::CloseWindow);
    else if (is("?QueryClose") || is("?AddCancel")) closeEmpty();
    else if (is("?AddUsingToken")) showTokenFields(AddUsingToken != 0);
    else if (is("?LOC:EnteredCardNo")) {
      // Four characters are taken as the last four digits of a card whose token will be typed in,
      // so the token fields appear at once; addCardOK asks for confirmation later.
      if (CLIP(EnteredCardNo.view()).size() == 4) showTokenFields(true);
    } else if (is("?AddOK")) addCardOK();
    return Level::Benign;
  }

  int TAKEFIELDEVENT() override {
    // Works on the list as the button "?UseCard" does. The key arrives here only because opening()
    // put it among the list's alerts.
    if (FIELD() == Form.number("?SavedCards") && EVENT() == Event::AlertKey && KEYCODE() == KeyCode::MouseLeft2) {
      useHighlightedCard();
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

private:
  // ---- opening ----

  void opening() {
    Form["?SavedCards"].alerts.insert(KeyCode::MouseLeft2);
    // The company set-up and the customer file must exist already; the authorisation and
    // stored-card files are made when missing. The first failure stops the chain, and openFile has
    // told the user by then.
    if (!openFile(SYSTEMS, false, opened_) || !openFile(CSAUTHB, true, opened_) ||
        !openFile(ARCCARD, true, opened_) || !openFile(ARCUST, false, opened_)) {
      POST(Event::CloseWindow);
      return;
    }
    ReadCompanySetUp();
    Settings = InstallationExpressSettings();
    Credentials.accountID = CLIP(SYS.CardAccountID.view()).substr(0, 20);
    // The stored key is opened before use; when that yields nothing the token is sent empty.
    Credentials.accountToken = OpenMailPassword(CLIP(SYS.CardMerchantKey.view())).value_or("").substr(0, 100);
    Credentials.acceptorID = CLIP(SYS.MERCHANTNO.view()).substr(0, 20);
    Credentials.applicationID = Settings.applicationID;
    Credentials.applicationVersion = Settings.applicationVersion;
    Credentials.productName = CLIP(GNAME.view()).substr(0, 40);
    // Settled once here, it chooses the address in post(), the hosted page's address and the
    // title, so that one payment does not mix test and live addresses.
    TestMode = ExpressTestMode(Settings, Credentials.accountID);
    if (TestMode) Form.title = "Process Credit Card  *** TESTING ***";
    fillYears();
    // The order matters: a call that names an existing transaction is a reversal or a query even
    // when it also carries an amount. An amount of 30.00 with an AuthRecordID therefore undoes a
    // payment and does not charge one.
    if (onTransaction()) openOnTransaction();
    else if (Call.Amount.sign() != 0 || !Call.SourceFile.empty() || Call.HeaderID != 0) openOnPayment();
    else openOnStoredCards();
  }

  void fillYears() {
    Control& years = Form["?LOC:ENTEREDEXPIRATIONYEAR"];
    // The first choice is a placeholder with the value "Year". expiryChosen() recognises an
    // unanswered field by that word and by "Month", so the words here, in showAddCard and there
    // must stay the same.
    years.choices = {"Year"};
    years.choiceValues = {"Year"};
    int first = static_cast<int>(YEAR(TODAY()));
    for (int y = first; y < first + YearsOffered; ++y) {
      years.choices.push_back(std::to_string(y));
      years.choiceValues.push_back(std::to_string(y));
    }
    EnteredMonth = "Month";
    EnteredYear = "Year";
    DISPLAY();
  }

  // A payment already made: reversed (by its transaction ID, or by its own
  // numbers alone when it had no reply to give one) or queried.
  bool onTransaction() const { return !Call.TransactionID.empty() || Call.AuthRecordID != 0; }

  // Mode A: the payment's own numbers go with a reversal.
  void openOnTransaction() {
    // No group has an empty name, so this hides them all while the request is under way.
    show("");
    CLEAR(CSAUTHB);
    CSAB.RECORDID = static_cast<ULONG>(Call.AuthRecordID);
    GET(CSAUTHB, CSAB.KEYRECORDID);
    // A record that cannot be read leaves blank numbers, and the request then relies on the
    // transaction ID from the call.
    if (ERRORCODE() != 0) CLEAR(CSAUTHB);
    // Copied out of the file buffer so that the stored amount is still at hand when reversalReply
    // needs it for a "Return".
    Stored = CSAB;
    // A reversal repeats the reference and ticket of the original payment and draws no new ones.
    // The ticket is found in TRANCODE, where the booking of a payment puts it.
    Counters.reference = CLIP(Stored.TRANSACTIONREFERENCE.view()).substr(0, 16);
    Counters.ticket = CLIP(Stored.TRANCODE.view()).substr(0, 6);
    // An empty word asks for a reversal and "TransactionQuery" for a query; another word sends
    // nothing.
    if (Call.TokenOrQuery.empty()) {
      TransactionWord = "Reversal";
      post(CreditCardReversalRequest(TransactionWord, Credentials, Call.Amount, Call.TransactionID, Counters,
                                     ExpressNamespace(Settings, ExpressService::Transaction)));
    } else if (Call.TokenOrQuery == "TransactionQuery") {
      REPORTFILTER = "TransactionQuery";
      post(TransactionQueryRequest(Credentials, Call.TransactionID,
                                   ExpressNamespace(Settings, ExpressService::Reporting)));
    }
  }

  // Mode B: fresh numbers, then the stored cards or the hosted page.
  void openOnPayment() {
    // Comes before the choice between stored card and hosted page because both send these numbers
    // and both are recorded under them. Without them no payment is started.
    if (!issueCounters()) {
      POST(Event::CloseWindow);
      return;
    }
    if (Call.CustomerID != 0 && loadCards() > 0) {
      show("?SavedCardGroup");
      return;
    }
    if (Call.CustomerID != 0) {
      // Button 1 opens the card list with the state word set so that a card added from there
      // returns to the list and can be charged. The other button goes on to the hosted page.
      int chosen = MESSAGE(
          "No saved cards have been found for this customer.|Do you want to add a card for this customer first or "
          "|proceed directly to the card processing window?",
          "Add Card to Customer First?", Icon::Question, "&Add Card|&Process Now");
      if (chosen == 1) {
        show("?SavedCardGroup");
        REPORTFILTER = "AddCardAndStay";
        return;
      }
    }
    startHostedPayment();
  }

  // Mode C: add a card, or delete one at the gateway.
  void openOnStoredCards() {
    if (Call.TokenOrQuery.empty()) {
      REPORTFILTER = "AddCardAndLeave";
      showAddCard();
      return;
    }
    show("");
    // The state word has to be set before post(), which reads the reply and dispatches by that
    // word before it returns.
    REPORTFILTER = "PaymentAccountDelete";
    post(PaymentAccountDeleteRequest(Credentials, Call.TokenOrQuery,
                                     ExpressNamespace(Settings, ExpressService::Services)));
  }

  // The next ticket and reference numbers, read and written back in one
  // transaction so that two stations never send the same.
  bool issueCounters() {
    // The transaction starts before the set-up record is read, so that the number read is still
    // the latest when the next one is written. A failure here has nothing to roll back.
    LOGOUT(5, SYSTEMS);
    if (ERRORCODE() != 0) {
      TellWriteFailure(ERROR() + " Starting to number the card payment", Caption);
      return false;
    }
    if (ReadCompanySetUpRecord() != SetUpRecord::Read) {
      // The error text is taken before ROLLBACK, which is a file statement itself and may replace
      // it.
      std::string failure = ERROR();
      ROLLBACK();
      TellWriteFailure(failure + " Reading the company set-up", Caption);
      return false;
    }
    // With "102207" stored, this payment gets "102208". The same value goes to the request and
    // back to the set-up record, where the next payment counts on from it.
    Counters.reference = nextNumber(SYS.CardReferenceNumber.view(), FirstReference, 16);
    Counters.ticket = nextNumber(SYS.CardTicketNumber.view(), FirstTicket, 6);
    SYS.CardReferenceNumber = Counters.reference;
    SYS.CardTicketNumber = Counters.ticket;
    PUT(SYSTEMS);
    if (ERRORCODE() != 0) {
      std::string failure = ERROR();
      ROLLBACK();
      TellWriteFailure("Systems Write Error" + std::to_string(ERRORCODE()) + "||" + failure, Caption);
      return false;
    }
    COMMIT();
    // Numbers that were not committed could be drawn again by another station, so the payment is
    // given up.
    if (ERRORCODE() != 0) {
      TellWriteFailure(ERROR() + " Committing the card payment's numbers", Caption);
      return false;
    }
    return true;
  }

  // ---- groups ----

  void show(const char* group) {
    // Shows the named group and hides the other four, so callers need not know which one was
    // visible before.
    for (const char* g : {"?BrowserGroup", "?ResultGroup", "?SavedCardGroup", "?QueryGroup", "?AddCardGroup"}) {
      Form[g].hidden = std::string(g) != group;
    }
    DISPLAY();
  }

  // Exactly one of the two images is visible afterwards. The state word is left alone; callers set
  // it to match the result.
  void showResult(bool approved, const std::string& message) {
    show("?ResultGroup");
    Form["?ApprovedImage"].hidden = !approved;
    Form["?DeclinedImage"].hidden = approved;
    ShownMessage = message;
    DISPLAY();
  }

  // Clears the number, the expiry and the token choice, so nothing typed for an earlier card
  // remains in those fields.
  void showAddCard() {
    EnteredCardNo = "";
    EnteredMonth = "Month";
    EnteredYear = "Year";
    AddUsingToken = 0;
    showTokenFields(false);
    show("?AddCardGroup");
    SELECT(Form.number("?LOC:EnteredCardNo"));
  }

  void showTokenFields(bool byToken) {
    for (const char* c : {"?LOC:ENTEREDCARDLOGO:PROMPT", "?LOC:ENTEREDCARDLOGO", "?LOC:EnteredToken:PROMPT",
                          "?LOC:EnteredToken", "?TokenNote", "?TokenNote2", "?TokenNote3", "?TokenNote4", "?TokenNote5",
                          "?TokenNote6", "?LastFourNote"}) {
      Form[c].hidden = !byToken;
    }
    DISPLAY();
  }

  // The customer's cards into the list; their number.
  std::size_t loadCards() {
    // The list is emptied first, so repeated calls do not double the cards. The read starts at the
    // customer's first key and ends at the first record of another customer or at the end of the
    // file. It uses the ARCCARD buffer, whose former content is lost.
    Cards.Free();
    CLEAR(ARCCARD);
    ARCC.CUSTOMERID = static_cast<ULONG>(Call.CustomerID);
    SET(ARCC.KEYCUSTOMERID, ARCC.KEYCUSTOMERID);
    while (true) {
      NEXT(ARCCARD);
      if (ERRORCODE() != 0 || ARCC.CUSTOMERID != static_cast<ULONG>(Call.CustomerID)) break;
      Cards.SCQBRAND = ARCC.BRAND.view();
      Cards.SCQMASKEDACCOUNT = ARCC.MaskedAccount.view();
      Cards.SCQEXPIRYDATE = ARCC.EXPIRYDATE.view();
      Cards.SCQRECORDID = ARCC.RECORDID;
      Cards.Add();
    }
    // Rows count from 1, and 0 means that none is highlighted, which useHighlightedCard checks
    // for.
    Form["?SavedCards"].selected = Cards.records() > 0 ? 1 : 0;
    return Cards.records();
  }

  // Without a customer, or when the record cannot be read, the buffer is left blank. The caller
  // then sends or shows an empty name and address, not those of the customer read before.
  void readCustomer() {
    CLEAR(ARCUST);
    if (Call.CustomerID == 0) return;
    ARC.CustomerID = static_cast<ULONG>(Call.CustomerID);
    GET(ARCUST, ARC.KEYCUSTOMERID);
    if (ERRORCODE() != 0) CLEAR(ARCUST);
  }

  // ---- posting ----

  void post(const ExpressRequest& request) {
    // Emptied before sending, so that after a failure no field of an earlier reply can be taken
    // for an answer to this request.
    Response = ExpressResponse();
    ExpressPost sent = PostExpressRequest(Settings, ExpressURL(Settings, request.service, TestMode), request.text);
    const std::string state = CLIP(REPORTFILTER.view());
    // What a failed post means depends on the state. A stored-card sale that was delivered may
    // have charged the card, and a confirmation follows an approval on the page, so both are
    // recorded. A sale that never left, like other requests, is only reported and the window stays
    // open.
    if (!sent.posted) {
      // A confirmation that cannot be had leaves a payment the page
      // approved as unknown as a sale that got no reply.
      if ((state == "UseToken" && sent.delivered) || state == "ConfirmPayment") {
        unanswered(state);
        return;
      }
      MESSAGE(NotPostedMessage(sent.errorNumber, sent.errorText));
      return;
    }
    Response = ReadExpressResponse(sent.page);
    // Something came back, but without a response code it tells nothing about the charge, so for
    // these two states it counts as no reply.
    if ((state == "UseToken" || state == "ConfirmPayment") && Response.EXPRESSRESPONSECODE.empty()) {
      unanswered(state);
      return;
    }
    dispatch();
  }

  // Several handlers post again, so calls nest: the reply to "CardSaveQuery" posts the
  // "PaymentAccountCreate" request, whose reply comes through here in turn. Each handler must set
  // the next state word before it posts.
  void dispatch() {
    // Reversals and queries are told apart by the call's own arguments, so they are settled before
    // the state word is looked at.
    if (onTransaction()) {
      if (!Call.TokenOrQuery.empty()) queryReply();
      else reversalReply();
      return;
    }
    std::string state = CLIP(REPORTFILTER.view());
    if (state == "CardSaveQuery") cardSaveQueryReply();
    else if (state == "PaymentAccountCreate") cardSavedReply();
    else if (state == "PaymentAccountDelete") deleteReply();
    else if (state == "UseToken") storedCardSaleReply();
    else if (state.rfind("AddCard", 0) == 0) cardCreatedReply();
    else if (state == "ConfirmPayment") confirmationReply();
    else transactionSetupReply();
  }

  // ---- the hosted page ----

  void startHostedPayment() {
    // The request sends the customer's address and postcode from this buffer.
    readCustomer();
    // Without a port the result could not come back, so the payment is refused before a page
    // exists on which the card could be charged.
    if (!Listener.port()) {
      MESSAGE("The payment page cannot return to this program: no port of the loopback host is free.",
              "Card Payment", Icon::Exclamation);
      POST(Event::CloseWindow);
      return;
    }
    // Must be set before the request is built, because the return address given to the gateway
    // contains it and checkReturn compares with it.
    State = stateValue();
    post(TransactionSetupRequest(Credentials, Call.Amount.rounded(2), CLIP(ARC.Address.view()),
                                 CLIP(ARC.Zip.view()), Counters, Listener.address(ReturnPath + State),
                                 ExpressNamespace(Settings, ExpressService::Transaction)));
  }

  void transactionSetupReply() {
    // Without a setup ID there is no page to open. PageOut is still false, so closing the window
    // records nothing.
    if (Response.TRANSACTIONSETUPID.empty()) {
      MESSAGE("Unable to process credit card. Please check your settings|under Setup > Accounting Options > Credit "
              "Cards.",
              Response.EXPRESSRESPONSEMESSAGE);
      POST(Event::CloseWindow);
      return;
    }
    std::string page = ExpressHostedPageURL(Settings, TestMode, Response.TRANSACTIONSETUPID);
    show("?BrowserGroup");
    // From here on the customer may pay. Set before the page is opened, so that a close at a later
    // moment records the payment unless its return is taken first.
    PageOut = true;
    // With this kind of opener the program walks the page itself and looks for the return straight
    // after, so the timer is not needed.
    if (CurrentDocumentOpener() == DocumentOpenerKind::Record) {
      CurrentUi().notify(TraceRecord("browse").add("address", page));
      HostedPageWalk walk = WalkHostedPage(page, Listener.address(""), Settings.caBundle, Settings.resolve,
                                            Settings.replySeconds);
      if (!walk.reached) {
        // Closing leads to pageNeverReturned, which adds this text to the reason it records.
        PageFailure = walk.failure;
        POST(Event::CloseWindow);
        return;
      }
      checkReturn();
      // The walk ended but no request carried the state value, so the return is refused at once
      // and no unanswered payment is recorded.
      if (!ReturnTaken) refuseReturn();
      return;
    }
    OpenDocument(page);
    Form.timer = ReturnPollHundredths;
  }

  // A return to our listener: ours only under this payment's state value.
  void checkReturn() {
    if (ReturnTaken) return;
    // Takes waiting requests one by one and passes over those for other paths, such as
    // "/favicon.ico", which a browser may ask for by itself. A return looks like "/return/", the
    // state value, then "?" and the result fields; only the part before "?" is compared.
    while (std::optional<std::string> target = Listener.take()) {
      std::string ours = "/" + std::string(ReturnPath) + State;
      std::string path = target->substr(0, target->find('?'));
      if (path != ours) continue;
      // Set before the result is handled, since handling it posts and shows messages. It keeps
      // later polls from taking a second return and the closing window from recording this payment
      // as unanswered.
      ReturnTaken = true;
      Form.timer = 0;
      std::string query = target->find('?') == std::string::npos ? "" : target->substr(target->find('?') + 1);
      handleReturn(query);
      return;
    }
  }

  void refuseReturn() {
    // Cleared so that the close that follows does not record a payment without a reply.
    PageOut = false;
    MESSAGE("The payment page came back without this payment's mark. Nothing was recorded.", "Card Payment",
            Icon::Exclamation);
    closeEmpty();
  }

  // A cancelled page closes the window, a failed one or one without a transaction ID shows as
  // declined, and a success goes on to the query that confirmationReply judges.
  void handleReturn(const std::string& query) {
    if (query.find("HostedPaymentStatus=Cancelled") != std::string::npos) {
      closeEmpty();
      return;
    }
    Returned = ReadHostedPageReturn(query);
    if (!Returned.succeeded() || Returned.TRANSACTIONID.empty()) {
      declined(Returned.EXPRESSRESPONSEMESSAGE);
      return;
    }
    // The page's word alone books nothing: the gateway's own record must
    // show the amount asked approved.
    REPORTFILTER = "ConfirmPayment";
    post(TransactionQueryRequest(Credentials, Returned.TRANSACTIONID,
                                 ExpressNamespace(Settings, ExpressService::Reporting)));
  }

  void confirmationReply() {
    // Emptied first, so that the word "Approved" is there only after the payment has been both
    // confirmed and recorded.
    REPORTFILTER = "";
    Decimal asked = Call.Amount.rounded(2);
    const ExpressResponse::Item& item = Response.ITEM;
    // A record without an ID is accepted because the query itself asked for this one; a different
    // ID is not.
    bool sameTransaction = item.TRANSACTIONID.empty() || TRIM(item.TRANSACTIONID) == TRIM(Returned.TRANSACTIONID);
    std::optional<Decimal> queried = Decimal::parse(TRIM(item.TRANSACTIONAMOUNT));
    std::optional<Decimal> approved = Decimal::parse(TRIM(Returned.APPROVEDAMOUNT));
    // With 25.00 asked, a record of 25.00 and a blank approved amount confirm the payment. A
    // record of 20.00, an amount that cannot be read, or an approved amount of 20.00 on the page
    // does not.
    bool confirmed = Response.succeeded() && sameTransaction && queried && *queried == asked &&
                     (!approved || *approved == asked);
    if (!confirmed) {
      declined("The gateway did not confirm the payment of " + ExpressAmount(asked) + ".");
      return;
    }
    // item refers into Response, so this assignment has to come after the checks above.
    Response = Returned;
    CLEAR(CSAUTHB);
    CSAB.CARDTYPE = Returned.CARDLOGO;
    CSAB.ACCOUNTENTRYMETHOD = "Keyed";
    CSAB.CARDNO = "*" + lastFour(Returned.CARDNUMBERMASKED);
    // The amount asked is booked; the checks above have shown that the gateway's record has the
    // same.
    CSAB.AMOUNT = asked;
    CSAB.AVSRESPONSETEXT = Returned.AVSRESPONSECODE;
    CSAB.AUTHCODE = Returned.APPROVALNUMBER;
    CSAB.RESULTMESSAGE = Returned.EXPRESSRESPONSEMESSAGE;
    CSAB.TRANSACTIONREFERENCE = Counters.reference;
    CSAB.TRANCODE = Counters.ticket;
    // A failed booking has already shown its own result and cleared the state word, so the
    // approval must not be shown over it.
    if (!addAuthorisation(Returned.TRANSACTIONID)) return;
    showResult(true, Returned.EXPRESSRESPONSEMESSAGE);
    // closeResult offers to save the card only under this word.
    REPORTFILTER = "Approved";
  }

  void declined(const std::string& message) {
    REPORTFILTER = "";
    showResult(false, message);
  }

  // A payment page sent out whose return never came may have been paid:
  // the customer's page can take the card and its way back be lost. The
  // window closing then records it by the payment's numbers, as a payment
  // with no reply, so that its reversal is sent; the reversal of a page
  // nobody paid is refused, which ends it. A return that came meanwhile is
  // taken first.
  void pageNeverReturned() {
    if (!PageOut) return;
    // One last look at the listener, since a return may have come after the last poll. If it is
    // taken here, handleReturn deals with it and nothing is recorded as unanswered.
    checkReturn();
    if (ReturnTaken) return;
    // Cleared before recording, so that another close event does not record the same payment
    // twice.
    PageOut = false;
    Form.timer = 0;
    recordUnanswered("HostedPage", PageFailure.empty() ? std::string("The payment page did not come back.")
                                                       : "The payment page did not come back: " + PageFailure);
    REPORTFILTER = "";
  }

  // A stored card charged, or a hosted payment approved, that got no reply
  // the window could read may have charged the card: it is recorded with
  // the payment's numbers (and the gateway's transaction ID when the page
  // gave one), its reversal queued, and told; nothing is booked.
  void unanswered(const std::string& state) {
    // The charge is recorded before the result is shown, so the record does not wait for the user.
    recordUnanswered(state, "The card processor did not answer.");
    declined("No reply from the gateway");
  }

  // Fills a record of its own and leaves the CSAUTHB buffer alone. What is known of the card
  // depends on the state: a stored card gives its brand and last digits, a page that never
  // returned gives nothing, and a page that returned gives its own result.
  void recordUnanswered(const std::string& state, const std::string& why) {
    CSAUTHBRecord charge{};
    charge.CREDITCARDSYSTEM = 5;
    charge.AMOUNT = Call.Amount.rounded(2);
    charge.TRANSACTIONREFERENCE = Counters.reference;
    charge.TRANCODE = Counters.ticket;
    charge.CASHIER = UserID.view();
    if (state == "UseToken") {
      charge.CARDTYPE = Chosen.BRAND.view();
      charge.CARDNO = "*" + CLIP(Chosen.MaskedAccount.view());
      charge.ACCOUNTENTRYMETHOD = "On File";
    } else if (state == "HostedPage") {
      charge.ACCOUNTENTRYMETHOD = "Keyed";
    } else {
      charge.CARDTYPE = Returned.CARDLOGO;
      charge.CARDNO = "*" + lastFour(Returned.CARDNUMBERMASKED);
      charge.AUTHCODE = Returned.APPROVALNUMBER;
      charge.ACCOUNTENTRYMETHOD = "Keyed";
      // This field takes the first 16 characters, and the next one keeps the whole ID.
      // GatewayTransactionIDOf prefers the whole one when both are there.
      charge.TRANSACTIONID = Returned.TRANSACTIONID.substr(0, 16);
      charge.GATEWAYTRANSACTIONID = Returned.TRANSACTIONID;
    }
    RecordUnansweredCharge(charge, why);
  }

  // The row of an approved payment, linked to its receipt or register sale.
  bool addAuthorisation(const std::string& transactionID) {
    // The caller must have cleared the buffer and filled in card, amount and numbers; this adds
    // the links, time and IDs. HeaderID goes to the receipt for "ARRcptB" and to the register sale
    // for "CSHeadB"; for another source neither link is set.
    CSAB.CREDITCARDSYSTEM = 5;
    if (Call.SourceFile == "ARRcptB") CSAB.RECEIPTID = static_cast<ULONG>(Call.HeaderID);
    if (Call.SourceFile == "CSHeadB") CSAB.HEADERID = static_cast<ULONG>(Call.HeaderID);
    CSAB.Date = TODAY();
    CSAB.Time = CLOCK();
    CSAB.TRANSACTIONID = transactionID.substr(0, 16);
    CSAB.GATEWAYTRANSACTIONID = transactionID;
    CSAB.CASHIER = UserID.view();
    if (!addNumbered(CSAUTHB, CSAB, "CSAuthB")) {
      // The card has been charged but there is no row for it, so the word must not read
      // "Approved", and the user is told.
      REPORTFILTER = "";
      showResult(false, "The approved payment could not be recorded.");
      return false;
    }
    return true;
  }

  template <class Record>
  bool addNumbered(File& file, Record& buffer, const char* label) {
    // Reserving a number works in the file's own buffer, so the filled row is set aside first.
    // Afterwards only the new RECORDID is taken over from the buffer, and after a failure the row
    // is put back unchanged.
    Record row = buffer;
    if (!ReserveAutoNumber(file)) {
      buffer = row;
      TellWriteFailure(ERROR() + " Autoincrementing " + label, std::string(label) + " Write Error");
      return false;
    }
    row.RECORDID = buffer.RECORDID;
    buffer = row;
    ADD(file);
    if (ERRORCODE() != 0) {
      TellWriteFailure(std::string(label) + " Write Error" + std::to_string(ERRORCODE()) + "||" + ERROR(), Caption);
      // The number was reserved before the row was added; a row that fails gives it back.
      ReleaseAutoNumber(file);
      return false;
    }
    return true;
  }

  // ---- the result's close: the save-card offer ----

  void closeResult() {
    // The offer needs an approved payment, a customer to save the card for, a transaction to make
    // the token from, and a card not yet in the list. After a stored-card sale the page's result
    // is empty, so the window just closes.
    std::string four = lastFour(Returned.CARDNUMBERMASKED);
    if (CLIP(REPORTFILTER.view()) != "Approved" || Call.CustomerID == 0 || Returned.TRANSACTIONID.empty() ||
        customerHasCard(four)) {
      POST(Event::CloseWindow);
      return;
    }
    readCustomer();
    int chosen = MESSAGE("Do you want to save this card for future use?|  Customer: (" +
                             std::to_string(Call.CustomerID) + ") " + CLIP(ARC.CustomerName.view()) + "|" +
                             "  Card: " + CLIP(Returned.CARDLOGO) + " *" + four,
                         "Save Card Information?", Icon::Question, "&Yes|&No");
    if (chosen != 1) {
      POST(Event::CloseWindow);
      return;
    }
    // Starts a chain of two requests: the query supplies the expiry date, then cardSaveQueryReply
    // asks for the token and cardSavedReply stores both and closes the window.
    REPORTFILTER = "CardSaveQuery";
    post(TransactionQueryRequest(Credentials, Returned.TRANSACTIONID,
                                 ExpressNamespace(Settings, ExpressService::Reporting)));
  }

  // Cards are compared by their last four digits alone, the form in which addCard stores them. The
  // list is loaded anew for this, and the authorisation buffer is put back as it was found.
  bool customerHasCard(const std::string& four) {
    CSAUTHBRecord kept = CSAB;
    bool found = false;
    loadCards();
    for (std::size_t row = 1; row <= Cards.records(); ++row) {
      Cards.Get(row);
      if (CLIP(Cards.SCQMASKEDACCOUNT.view()) == four) found = true;
    }
    CSAB = kept;
    return found;
  }

  void cardSaveQueryReply() {
    // Kept in a member because the next post empties Response: month "09" and year "27" give
    // "09/27".
    ExpiryText = (TRIM(Response.ITEM.EXPIRATIONMONTH) + "/" + TRIM(Response.ITEM.EXPIRATIONYEAR)).substr(0, 5);
    REPORTFILTER = "PaymentAccountCreate";
    post(PaymentAccountCreateWithTransIDRequest(Credentials, Returned.TRANSACTIONID,
                                                ExpressNamespace(Settings, ExpressService::Services)));
  }

  void cardSavedReply() {
    // A card that could not be saved changes nothing about the payment, so the word goes back to
    // "Approved" in either case.
    if (Response.succeeded()) {
      CSAUTHBRecord kept = CSAB;
      addCard(lastFour(Returned.CARDNUMBERMASKED), Returned.CARDLOGO, ExpiryText, Response.PAYMENTACCOUNTID);
      CSAB = kept;
    }
    REPORTFILTER = "Approved";
    POST(Event::CloseWindow);
  }

  // ---- paying with a stored card ----

  void useHighlightedCard() {
    int row = Form["?SavedCards"].selected;
    // Row 0 means no highlight; it and a row beyond the list do nothing.
    if (row < 1 || static_cast<std::size_t>(row) > Cards.records()) return;
    Cards.Get(static_cast<std::size_t>(row));
    CLEAR(ARCCARD);
    ARCC.RECORDID = Cards.SCQRECORDID;
    // Read again by ID, because the list row has no token and the card may have been removed since
    // the list was filled. In that case nothing is sent.
    GET(ARCCARD, ARCC.KEYRECORDID);
    if (ERRORCODE() != 0) return;
    // A copy, because the buffer may change before the reply is in; the request, the booking and
    // the record of an unanswered sale all read the card from here.
    Chosen = ARCC;
    REPORTFILTER = "UseToken";
    readCustomer();
    post(CreditCardSaleRequest(Credentials, Call.Amount, CardTokenOf(Chosen), Counters,
                               ExpressNamespace(Settings, ExpressService::Transaction)));
  }

  void storedCardSaleReply() {
    // Both a success code and a transaction ID are needed, since the ID is what a later reversal
    // or query refers to.
    if (!Response.succeeded() || Response.TRANSACTIONID.empty()) {
      declined(Response.EXPRESSRESPONSEMESSAGE);
      return;
    }
    CLEAR(CSAUTHB);
    CSAB.CARDTYPE = Chosen.BRAND.view();
    CSAB.ACCOUNTENTRYMETHOD = "On File";
    CSAB.CARDNO = "*" + CLIP(Chosen.MaskedAccount.view());
    CSAB.AMOUNT = Call.Amount;
    CSAB.RESULTMESSAGE = Response.EXPRESSRESPONSEMESSAGE;
    CSAB.AUTHCODE = Response.APPROVALNUMBER;
    // Reversals send the payment's own numbers: they are kept.
    CSAB.TRANSACTIONREFERENCE = Counters.reference;
    CSAB.TRANCODE = Counters.ticket;
    if (!addAuthorisation(Response.TRANSACTIONID)) return;
    showResult(true, Response.EXPRESSRESPONSEMESSAGE);
    REPORTFILTER = "Approved";
  }

  // ---- adding a card ----

  void addNewCard() {
    // A word that is already set is kept: "AddCardAndLeave" must still close the window once the
    // card is added.
    if (CLIP(REPORTFILTER.view()).empty()) REPORTFILTER = "AddCardAndStay";
    showAddCard();
  }

  bool expiryChosen() const { return CLIP(EnteredMonth.view()) != "Month" && CLIP(EnteredYear.view()) != "Year"; }

  void addCardOK() {
    std::string number = CLIP(EnteredCardNo.view());
    // Four characters mean the last digits of a card whose token is typed in. If the user answers
    // No, the number is emptied and the check below ends with the request for a valid number.
    if (number.size() == 4) {
      if (MESSAGE("Is this a card token you wish to add to|this customer's list of credit cards?", "Add Card Token?",
                  Icon::Question, "&Yes|&No") == 1) {
        addCardByToken(number);
        return;
      }
      EnteredCardNo = "";
      number.clear();
      DISPLAY();
    }
    // Digits only: an empty field, or a number typed with blanks or hyphens such as "4111-1111",
    // is refused before anything is sent.
    bool numeric = !number.empty() && number.find_first_not_of("0123456789") == std::string::npos;
    if (!numeric) {
      MESSAGE("Please enter a valid card number.", "Invalid Card Number", Icon::Exclamation);
      return;
    }
    if (!expiryChosen()) {
      MESSAGE("Please enter a valid expiration date.", "Invalid Expiration Date", Icon::Exclamation);
      return;
    }
    // The state word still begins with "AddCard" here, which is what takes the reply to
    // cardCreatedReply.
    post(PaymentAccountCreateRequest(Credentials, number, CLIP(EnteredMonth.view()), CLIP(EnteredYear.view()),
                                     ExpressNamespace(Settings, ExpressService::Services)));
  }

  // Stores the typed token directly, without a request to the gateway. That is why the expiry, the
  // logo and the token must be given here: no reply will supply them.
  void addCardByToken(const std::string& four) {
    if (!expiryChosen()) {
      MESSAGE("Please enter a valid expiration date.", "Invalid Expiration Date", Icon::Exclamation);
      return;
    }
    if (CLIP(EnteredLogo.view()).empty()) {
      MESSAGE("Please select a card logo.", "No Card Logo Selected", Icon::Exclamation);
      return;
    }
    if (CLIP(EnteredToken.view()).empty()) {
      MESSAGE("Please enter a token.", "No Token Entered", Icon::Exclamation);
      return;
    }
    // Month "09" and year "2027" give "09/27". The cut relies on the four-digit years that
    // fillYears offers, which the expiry check above has made sure of.
    std::string expiry = CLIP(EnteredMonth.view()).substr(0, 2) + "/" + CLIP(EnteredYear.view()).substr(2, 2);
    if (!addCard(four, CLIP(EnteredLogo.view()), expiry, CLIP(EnteredToken.view()))) return;
    EnteredToken = "";
    MESSAGE("Card has been added to this customer's|list of credit cards.", "Card Added", Icon::Asterisk);
    cardAdded(false);
  }

  void cardCreatedReply() {
    // After a failure the fields keep what was typed, so the user can correct it and try again.
    if (!Response.succeeded()) {
      MESSAGE("Failed to add card to customer record.", "Unsuccessful", Icon::Exclamation);
      return;
    }
    // Number and expiry are read before the field is emptied, as the last four digits are still
    // needed for the stored record.
    std::string number = CLIP(EnteredCardNo.view());
    std::string expiry = CLIP(EnteredMonth.view()) + "/" + CLIP(EnteredYear.view()).substr(2, 2);
    // The whole number was for the gateway only.
    EnteredCardNo = "";
    if (!addCard(lastFour(number), Response.PAYMENTBRAND, expiry, Response.PAYMENTACCOUNTID)) return;
    cardAdded(true);
  }

  // "AddCardAndStay" returns to the reloaded list, so that the card can be charged there;
  // otherwise the window closes with "Added" as its result. loadCards highlights the first row,
  // and highlightLast moves that to the last one.
  void cardAdded(bool highlightLast) {
    if (CLIP(REPORTFILTER.view()) == "AddCardAndStay") {
      REPORTFILTER = "";
      show("?SavedCardGroup");
      loadCards();
      if (highlightLast) Form["?SavedCards"].selected = static_cast<int>(Cards.records());
      DISPLAY();
      return;
    }
    REPORTFILTER = "Added";
    POST(Event::CloseWindow);
  }

  bool addCard(const std::string& four, const std::string& brand, const std::string& expiry,
               const std::string& token) {
    CLEAR(ARCCARD);
    ARCC.CUSTOMERID = static_cast<ULONG>(Call.CustomerID);
    ARCC.MaskedAccount = four;
    ARCC.BRAND = brand;
    ARCC.EXPIRYDATE = expiry;
    // The token is sealed into the record before the record is added, so a failure here writes no
    // card at all.
    if (!StoreCardToken(ARCC, token)) {
      TellWriteFailure("The card's token cannot be sealed: the installation's key cannot be read.", Caption);
      return false;
    }
    return addNumbered(ARCCARD, ARCC, "ARCCard");
  }

  // ---- deleting, reversing, querying ----

  void deleteReply() {
    REPORTFILTER = Response.succeeded() ? "Deleted" : "Not Deleted";
    POST(Event::CloseWindow);
  }

  // Tries up to three ways to undo the payment, each posted from the reply to the one before:
  // "Reversal", then "Void", then "Return". The first success ends it, and only a refused "Return"
  // counts as refused.
  void reversalReply() {
    if (Response.succeeded()) {
      NoteCardAnswer(CardAnswer::Approved);
      showResult(true, "Successfully Voided Card Transaction");
      REPORTFILTER = "Success";
      return;
    }
    if (TransactionWord == "Return") {
      // The gateway read each of the three and refused them all.
      NoteCardAnswer(CardAnswer::Refused);
      showResult(false, "Failed to Void Card Transaction");
      return;
    }
    // "Reversal" becomes "Void" and "Void" becomes "Return"; "Return" has already left above, so
    // the chain ends.
    TransactionWord = TransactionWord == "Reversal" ? "Void" : "Return";
    // A return gives back the amount stored with the payment, while the first two attempts send
    // the amount of the call.
    Decimal amount = TransactionWord == "Return" ? Decimal(Stored.AMOUNT) : Call.Amount;
    post(CreditCardReversalRequest(TransactionWord, Credentials, amount, Call.TransactionID, Counters,
                                   ExpressNamespace(Settings, ExpressService::Transaction)));
  }

  void queryReply() {
    if (!Response.succeeded()) return;
    const ExpressResponse::Item& item = Response.ITEM;
    // The order must be that of QueryNames, because the values are copied by index into fields
    // bound under those names.
    const std::pair<const char*, const std::string*> fields[] = {
        {"TRANSACTIONID", &item.TRANSACTIONID},
        {"APPROVALNUMBER", &item.APPROVALNUMBER},
        {"EXPIRATIONMONTH", &item.EXPIRATIONMONTH},
        {"EXPIRATIONYEAR", &item.EXPIRATIONYEAR},
        {"TRACKINGID", &item.TRACKINGID},
        {"TRANSACTIONAMOUNT", &item.TRANSACTIONAMOUNT},
        {"TRANSACTIONSTATUS", &item.TRANSACTIONSTATUS},
        {"TRANSACTIONSTATUSCODE", &item.TRANSACTIONSTATUSCODE},
        {"TRANSACTIONTYPE", &item.TRANSACTIONTYPE},
        {"CARDNUMBERMASKED", &item.CARDNUMBERMASKED},
        {"CARDLOGO", &item.CARDLOGO},
        {"CARDTYPE", &item.CARDTYPE},
        {"TRACKDATAPRESENT", &item.TRACKDATAPRESENT}};
    for (std::size_t i = 0; i < std::size(fields); ++i) QueryFields[i] = *fields[i].second;
    show("?QueryGroup");
  }

  // Leaves with an empty word, so that an earlier state such as "AddCardAndStay" is not left
  // behind as a result.
  void closeEmpty() {
    REPORTFILTER = "";
    POST(Event::CloseWindow);
  }

  Window& Form;
  const ExpressCardCall& Call;
  Bindings Names;
  ExpressSettings Settings;
  ExpressCredentials Credentials;
  ExpressCounters Counters;
  // Holds the reply to the latest request and is replaced by each post, so what is needed longer
  // is copied to Returned or ExpiryText.
  ExpressResponse Response;
  ExpressResponse Returned;  // the hosted page's result
  CSAUTHBRecord Stored{};    // the payment a reversal undoes
  ARCCARDRecord Chosen{};    // the stored card charged
  bool TestMode = false;
  // The kind of undo now being tried; reversalReply moves it on.
  std::string TransactionWord = "Reversal";
  std::string ExpiryText;
  std::string State;
  // True once this payment's own return was taken; checkReturn and pageNeverReturned do nothing
  // more after that.
  bool ReturnTaken = false;
  bool PageOut = false;      // the payment page was opened and has not come back
  std::string PageFailure;   // why a scripted walk of the page did not come back
  HostedPageListener Listener;
  STRING<20> EnteredCardNo;
  STRING<5> EnteredMonth;
  STRING<4> EnteredYear;
  STRING<20> EnteredLogo;
  STRING<50> EnteredToken;
  STRING<50> ShownMessage;
  BYTE AddUsingToken = 0;
  std::array<STRING<50>, QueryNames.size()> QueryFields;
  ::kv::Queue<SavedCardRow> Cards;
  std::vector<File*> opened_;
};

}  // namespace ProcessCardTransaction5Internal

void ProcessCardTransaction5(const ExpressCardCall& call) {
  using namespace ProcessCardTransaction5Internal;
  Window form("zunar$zunarcc", "ProcessCardTransaction5$WINDOW");
  ThisWindow manager(form, call);
  manager.Run();
}

// Prefers the whole ID and falls back on the 16-character one when the whole field is blank, so a
// row that has only the shortened ID still yields one.
std::string GatewayTransactionIDOf(std::string_view whole, std::string_view shortened) {
  std::string id = CLIP(whole);
  return id.empty() ? CLIP(shortened) : id;
}

namespace ProcessCardTransaction5Internal {

// Called by name, with no arguments: the window adds a card to no customer.
void registered() { ProcessCardTransaction5(ExpressCardCall{}); }

}  // namespace ProcessCardTransaction5Internal

// A static object, so the procedure is registered while the program loads and can then be called
// by its name.
static const ProcedureRegistration processCardTransaction5Registration{"ProcessCardTransaction5", ProcedureKind::Exported,
                                                &ProcessCardTransaction5Internal::registered};

}  // namespace kv
