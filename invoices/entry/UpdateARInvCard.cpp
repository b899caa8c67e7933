// The trade invoice's card button: a pre-paid invoice is charged its net
// amount (the total less retention) through the company's card processor,
// after which the invoice is locked as the card paid it; pressed again it
// offers to void the payment and unlocks the invoice. Whether the invoice
// is paid by card is whether it has an authorisation, whatever the button
// shows.
#include <string>
#include <vector>

#include "cards/CardClient.h"
#include "cards/CardReversal.h"
#include "invoices/entry/UpdateARInv.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "receivables/CardCharge.h"

namespace kv {

namespace UpdateARInvCardInternal {

std::vector<CSAUTHBRecord> invoiceAuthorisations(ULONG invoice, bool& readable) {
  std::vector<CSAUTHBRecord> rows;
  CLEAR(CSAUTHB);
  CSAB.INVOICEID = invoice;
  readable = !ScanMatching(CSAB.KEYINVOICEID, 1, [&] { rows.push_back(CSAB); }).failed();
  return rows;
}

}  // namespace UpdateARInvCardInternal

int UpdateARInvWindow::creditCardPressed() {
  using namespace UpdateARInvCardInternal;
  const BYTE processor = SYS.CREDITCARDSYSTEM;
  if (processor != 1 && processor != 2) return Level::Benign;
  OpenedFor cards(ACCESS::CSAUTHB);
  bool readable = true;
  std::vector<CSAUTHBRecord> rows = invoiceAuthorisations(ARIB.InvoiceID, readable);
  if (!readable) {
    MESSAGE(ERROR() + " Getting CSAuthB", "Card Transaction", Icon::Hand);
    return Level::Notify;
  }
  if (!rows.empty()) {
    if (MESSAGE("A card transaction has already been authorized|for this invoice. Are you sure you want to void|this "
                "credit card transaction?",
                "Confirm Void", Icon::Question, "&Yes|&No", 1) == 1) {
      voidCardPayments();
      unlockAfterCardVoid();
    }
    return Level::Notify;
  }
  const Decimal net = CardChargeAmount(ARIB.AMOUNT, ARIB.RETENTION);
  if (net.isZero()) {
    MESSAGE("Please enter invoice detail first before processing credit card.", "Unable to Process Credit Card",
            Icon::Asterisk);
    return Level::Notify;
  }
  if (!takeCardPayment(net)) return Level::Notify;
  ARIB.CheckNo = "Card";
  lockForCard();
  DISPLAY();
  REPORTFILTER = "Invoice";
  DECIMALVARIABLE = Decimal(static_cast<long long>(ARIB.InvoiceID));
  CallProcedure("PrintCreditCardReceipt");
  REPORTFILTER = "";
  if (Request == ChangeRecord || Request == ViewRecord) CardApproved = 1;
  return Level::Notify;
}

// Both processors charge the net amount: retention is not paid now.
bool UpdateARInvWindow::takeCardPayment(const Decimal& amount) {
  if (SYS.CREDITCARDSYSTEM == 1) {
    const std::string reference = std::to_string(CLOCK());
    GLOBALREQUEST = InsertRecord;
    DECIMALVARIABLE = amount;
    CLEAR(CSAUTHB);
    CSAB.INVOICEID = ARIB.InvoiceID;
    CSAB.TRANSACTIONID = reference;
    REPORTFILTER = "Credit Card";
    CardTranCode = "Sale";
    CardInvoiceNo = reference;
    TEST = 99999;
    GLOBALRESPONSE = RequestCancelled;
    bool approved = CallProcedure("UpdateCSAuthB") && GLOBALRESPONSE == RequestCompleted;
    TEST = 0;
    REPORTFILTER = "";
    return approved;
  }
  CardClientCall call;
  call.Amount = amount;
  call.Reference = CLIP(ARIB.InvoiceNo.view());
  call.SourceFile = "ARInvB";
  call.HeaderID = ARIB.InvoiceID;
  call.CustomerID = ARIB.CustomerID;
  return RunCardClient(call) == -1;
}

// Each authorisation is reversed by the processor that took it, or waits
// for the retry pass; the user is told once when one waits.
void UpdateARInvWindow::voidCardPayments() {
  using namespace UpdateARInvCardInternal;
  OpenedFor queue(ACCESS::CSHEADBALIAS);
  bool readable = true;
  bool queued = false;
  for (const CSAUTHBRecord& row : invoiceAuthorisations(ARIB.InvoiceID, readable)) {
    std::string failure;
    bool voice = CLIP(row.TRANCODE.view()) == "<VoiceAuth>" || CLIP(row.ACCOUNTENTRYMETHOD.view()) == "<VoiceAuth>";
    if (voice) {
      if (!DropCardAuthorisation(row, failure)) MESSAGE(failure, "Card Transaction", Icon::Hand);
      continue;
    }
    CardVoid outcome = VoidCardPayment(row, failure);
    if (outcome == CardVoid::Queued) queued = true;
    if (outcome == CardVoid::Failed) MESSAGE(failure, "Card Transaction", Icon::Hand);
  }
  if (!readable) MESSAGE(ERROR() + " Getting CSAuthB", "Card Transaction", Icon::Hand);
  if (queued)
    MESSAGE("The transaction void was not successful |and will be processed automatically |at a later time.",
            "Void Failed", Icon::Exclamation);
}

void UpdateARInvWindow::unlockAfterCardVoid() {
  QuickWindow["?CREDITCARD"].text = "Ca&rd";
  ARIB.CheckNo = "";
  QuickWindow["?ARIB:CHECKNO"].disabled = false;
  for (const char* shown : {"?FINANCECHARGE", "?INSERT:ARDETB", "?CHANGE:ARDETB", "?DELETE:ARDETB"})
    QuickWindow[shown].hidden = false;
  for (const char* enabled : {"?LINEITEMLIST", "?TOTALTAX", "?TOTALTAXRATE", "?ARIB:DISCOUNTRATE", "?ARIB:RETENTIONRATE",
                              "?ARIB:DISCOUNT", "?ARIB:RETENTION", "?ARIB:MISCCHARGE", "?ARIB:FREIGHT", "?ARIB:TAXCODE",
                              "?CALLLOOKUP:6", "?ARIB:PREPAID", "?ENTEREDCUSTOMER", "?CALLLOOKUP", "?LOCALCUSTOMERNAME"})
    QuickWindow[enabled].disabled = false;
  CardLocked = false;
  DISPLAY();
}

}  // namespace kv
