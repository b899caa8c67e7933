#include "receipts/entry/ReceiptCardPayment.h"

#include <string>

#include "cards/CardClient.h"
#include "cards/CardReversal.h"
#include "cards/ExpressCardTransaction.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/RelationManager.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/CardCharge.h"

namespace kv {

namespace ReceiptCardPaymentInternal {

constexpr const char* CardCaption = "Ca&rd";
constexpr const char* VoidCaption = "&Void";
constexpr std::size_t CheckNumberWidth = 15;

// The receipt's authorisations; `readable` false when they could not be read.
std::vector<CSAUTHBRecord> receiptAuthorisations(ULONG receipt, bool& readable) {
  std::vector<CSAUTHBRecord> rows;
  readable = true;
  // Receipt number 0 is no receipt: queued rows and other documents' rows have it.
  if (receipt == 0) return rows;
  OpenedFor cards(ACCESS::CSAUTHB);
  if (!cards.opened()) return readable = false, rows;
  const CSAUTHBRecord kept = CSAB;
  CLEAR(CSAUTHB);
  CSAB.RECEIPTID = receipt;
  readable = !ScanMatching(CSAB.KEYRECEIPTID, 1, [&] { rows.push_back(CSAB); }).failed();
  CSAB = kept;
  return rows;
}

std::optional<CSAUTHBRecord> firstAuthorisation(ULONG receipt) {
  bool readable = true;
  std::vector<CSAUTHBRecord> rows = receiptAuthorisations(receipt, readable);
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

void tellUnreadable() { MESSAGE(ERROR() + " Getting CSAuthB", "Card Transaction", Icon::Hand); }

}  // namespace ReceiptCardPaymentInternal

bool ReceiptHasCardPayment(ULONG receiptNumber, bool& readable) {
  return !ReceiptCardPaymentInternal::receiptAuthorisations(receiptNumber, readable).empty();
}

bool BatchHasCardPayments(USHORT batchID) {
  OpenedFor receipts(ACCESS::ARRCPTB);
  if (!receipts.opened()) return true;
  const ARRCPTBRecord kept = ARRB;
  std::vector<ULONG> numbers;
  CLEAR(ARRCPTB);
  ARRB.BATCHID = batchID;
  bool readable = !ScanMatching(ARRB.KEYBATCHID, 1, [&] { numbers.push_back(ARRB.ReceiptNumber); }).failed();
  ARRB = kept;
  if (!readable) return true;
  for (ULONG receipt : numbers) {
    if (ReceiptHasCardPayment(receipt, readable) || !readable) return true;
  }
  return false;
}

void VoidReceiptCardPayments(ULONG receiptNumber) {
  using namespace ReceiptCardPaymentInternal;
  OpenedFor cards(ACCESS::CSAUTHB);
  OpenedFor queue(ACCESS::CSHEADBALIAS);
  bool readable = true;
  std::vector<CSAUTHBRecord> rows = receiptAuthorisations(receiptNumber, readable);
  if (!readable) tellUnreadable();
  if (VoidCardPayments(rows))
    MESSAGE("The transaction void was not successful |and will be processed automatically |at a later time.",
            "Void Failed", Icon::Asterisk);
}

// The fields a sale of the company's processor locks: every processor
// locks the check number and the amount; the miscellaneous receipt's
// device-client sale locks its source, every other sale the fields the
// customer is chosen with.
std::vector<const char*> ReceiptCardPayment::lockedBySale() const {
  std::vector<const char*> fields{"?ARRB:CHECKNUMBER", "?ARRB:AMOUNT"};
  if (kind_ == ReceiptFormKind::Miscellaneous && processor_ == 1) {
    fields.push_back("?RECEIPTSOURCE");
  } else {
    for (const char* customer : {"?ENTEREDCUSTOMER", "?CALLLOOKUP", "?LOCALCUSTOMER"}) fields.push_back(customer);
  }
  return fields;
}

void ReceiptCardPayment::lock(bool locked) {
  using namespace ReceiptCardPaymentInternal;
  for (const char* field : lockedBySale()) form_[field].disabled = locked;
  form_["?CARDBUTTON"].text = locked ? VoidCaption : CardCaption;
  if (!locked && Unlocked) Unlocked();
}

void ReceiptCardPayment::Opened(BYTE processor, int request) {
  using namespace ReceiptCardPaymentInternal;
  processor_ = processor;
  ChargedThisVisit = false;
  if (request == InsertRecord) return;
  bool readable = true;
  if (!ReceiptHasCardPayment(ARRB.ReceiptNumber, readable)) {
    if (!readable) tellUnreadable();
    return;
  }
  form_["?CARDBUTTON"].text = VoidCaption;
  std::vector<const char*> fields{"?ARRB:CHECKNUMBER", "?ARRB:AMOUNT"};
  if (kind_ == ReceiptFormKind::Miscellaneous) fields.push_back("?RECEIPTSOURCE");
  for (const char* field : fields) form_[field].disabled = true;
}

void ReceiptCardPayment::Pressed(int request, bool nonCustomer) {
  using namespace ReceiptCardPaymentInternal;
  bool readable = true;
  const bool paid = ReceiptHasCardPayment(ARRB.ReceiptNumber, readable);
  if (!readable) {
    tellUnreadable();
    return;
  }
  if (paid) {
    if (MESSAGE("A card transaction has already been authorized|for this receipt. Are you sure you want to void|this "
                "credit card transaction?",
                "Confirm Void", Icon::Question, "&Yes|&No", 1) != 1)
      return;
    VoidReceiptCardPayments(ARRB.ReceiptNumber);
    voided();
    return;
  }
  if (charge(nonCustomer)) charged(request);
  CardPaymentLimit = Decimal();
}

// The receipt is free of its card once no authorisation is left with it.
void ReceiptCardPayment::voided() {
  bool readable = true;
  if (ReceiptHasCardPayment(ARRB.ReceiptNumber, readable) || !readable) return;
  ARRB.CHECKNUMBER = "";
  // A stored receipt loses its card check number at once: cancelled
  // afterwards, it would read "Card" with no card behind it.
  if (manager_.Request == ChangeRecord) manager_.StoreChange([] { ARRB.CHECKNUMBER = ""; });
  lock(false);
  ChargedThisVisit = false;
  DISPLAY();
}

bool ReceiptCardPayment::chargeByCardForm() {
  const Decimal amount = ReceiptCardChargeAmount(ARRB.AMOUNT, ARRB.CREDITCARDFEE);
  const std::string reference = std::to_string(CLOCK());
  GLOBALREQUEST = InsertRecord;
  DECIMALVARIABLE = amount;
  CardPaymentLimit = amount;
  CLEAR(CSAUTHB);
  CSAB.RECEIPTID = ARRB.ReceiptNumber;
  CSAB.TRANSACTIONID = reference;
  CardInvoiceNo = reference;
  REPORTFILTER = "Credit Card";
  CardTranCode = "Sale";
  TEST = 99999;
  GLOBALRESPONSE = RequestCancelled;
  const bool approved = CallProcedure("UpdateCSAuthB") && GLOBALRESPONSE == RequestCompleted;
  TEST = 0;
  REPORTFILTER = "";
  return approved;
}

// The sale through the company's processor, after the checks the
// processor's sale asks for; true when an authorisation is on file for the
// receipt.
bool ReceiptCardPayment::charge(bool nonCustomer) {
  const bool misc = kind_ == ReceiptFormKind::Miscellaneous;
  const bool gateway = processor_ == 5 || (processor_ == 7 && !misc);
  if (processor_ != 1 && processor_ != 2 && !gateway) return false;
  // The invoice receipt wants a customer for every card; the miscellaneous
  // receipt a payer for the device client and a customer for the card
  // client, and nothing for the gateway.
  if (misc && processor_ == 1 && (nonCustomer ? CLIP(ARRB.MiscSource.view()).empty() : ARRB.CUSTOMERID == 0)) {
    MESSAGE("Please indicate a customer before running a credit card.", "No Customer Entered", Icon::Asterisk);
    return false;
  }
  if (ARRB.CUSTOMERID == 0 && (!misc || processor_ == 2)) {
    MESSAGE("Please specify a customer before running a credit card.", "No Customer Entered", Icon::Asterisk);
    return false;
  }
  if (gateway && Decimal(ARRB.AMOUNT).isZero()) {
    MESSAGE("Please specify an amount before running a credit card.", "No Amount Entered", Icon::Asterisk);
    return false;
  }
  if (processor_ == 1) return chargeByCardForm();
  if (processor_ == 2) return RunCardClient(ReceiptCardClientCall(ARRB)) == -1;
  // The gateways (processors 5 and 7) leave a result word in REPORTFILTER.
  REPORTFILTER = "";
  payByGateway();
  const bool approved = !CLIP(REPORTFILTER.view()).empty();
  REPORTFILTER = "";
  return approved;
}

// The gateway's card window (the XML gateway, or the OAuth 2 service) takes
// the receipt's amount with its card fee for its customer and links the
// payment to this receipt.
void ReceiptCardPayment::payByGateway() {
  ExpressCardCall call;
  call.Amount = ReceiptCardChargeAmount(ARRB.AMOUNT, ARRB.CREDITCARDFEE);
  call.CustomerID = static_cast<LONG>(ARRB.CUSTOMERID);
  call.SourceFile = "ARRcptB";
  call.HeaderID = static_cast<LONG>(ARRB.ReceiptNumber);
  if (processor_ == 7) ProcessCardTransaction7(call);
  else ProcessCardTransaction5(call);
}

// A sale on file fixes the receipt as the card paid it.
void ReceiptCardPayment::charged(int request) {
  using namespace ReceiptCardPaymentInternal;
  std::optional<CSAUTHBRecord> authorisation = firstAuthorisation(ARRB.ReceiptNumber);
  if (!authorisation) return;
  const bool gateway = processor_ == 5 || processor_ == 7;
  if (gateway && kind_ == ReceiptFormKind::Invoice)
    ARRB.CHECKNUMBER = ("Card: " + CLIP(authorisation->CARDNO.view())).substr(0, CheckNumberWidth);
  else
    ARRB.CHECKNUMBER = "Card";
  if (!gateway) ARRB.AMOUNT = authorisation->AMOUNT;
  lock(true);
  if (request == ChangeRecord) ChargedThisVisit = true;
  DISPLAY();
  if (gateway) {
    storeAndPrint();
    return;
  }
  REPORTFILTER = "Receipt";
  DECIMALVARIABLE = Decimal(static_cast<long long>(ARRB.ReceiptNumber));
  CallProcedure("PrintCreditCardReceipt");
  REPORTFILTER = "";
}

// The customer takes a cash receipt of the payment the gateway charged:
// the receipt is stored as the form shows it, printed from the file and
// read back, the form going on as a change of it.
void ReceiptCardPayment::storeAndPrint() {
  const ULONG number = ARRB.ReceiptNumber;
  if (manager_.StoreRecord() != Level::Benign) return;
  DECIMALVARIABLE = Decimal(static_cast<long long>(number)) + *Decimal::parse("0.9");
  if (CallProcedure("CREATEARINVPRTREC")) CallProcedure("PrintCashReceipt");
  CLEAR(ARRCPTB);
  ARRB.ReceiptNumber = number;
  ACCESS::ARRCPTB.Fetch(ARRB.KEYRECEIPTNUMBER);
  DISPLAY();
}

ReceiptCardPayment::Closing ReceiptCardPayment::CloseUnsaved(bool inserting) {
  bool readable = true;
  if (!inserting && !ChargedThisVisit) return Closing::Closes;
  if (!ReceiptHasCardPayment(ARRB.ReceiptNumber, readable) && readable) return Closing::Closes;
  if (MESSAGE("A card transaction has already been authorized|for this receipt. If you cancel this window, the "
              "|transaction will be reversed.||Are you sure you want to cancel at this time?",
              "Confirm Cancel", Icon::Question, "&Yes|&No", 2) != 1)
    return Closing::Kept;
  VoidReceiptCardPayments(ARRB.ReceiptNumber);
  ChargedThisVisit = false;
  return Closing::Voided;
}

bool ReceiptCardPayment::DropStoredReceipt() {
  if (!manager_.StoredSinceInsert()) return true;
  bool readable = true;
  if (ReceiptHasCardPayment(ARRB.ReceiptNumber, readable) || !readable) {
    MESSAGE("The card transaction was not reversed, so the receipt|cannot be cancelled. Press OK to save it with its "
            "card payment.",
            "Receipt Kept", Icon::Exclamation);
    return false;
  }
  const ARRCPTBRecord shown = ARRB;
  RELATIONMANAGER& receipts = *manager_.Primary;
  if (receipts.Me.Fetch(ARRB.KEYRECEIPTNUMBER) == Level::Benign && receipts.Delete(false) == Level::Benign) return true;
  ARRB = shown;
  return false;
}

void ReceiptCardPayment::Saved() {
  lock(false);
  ChargedThisVisit = false;
}

}  // namespace kv
