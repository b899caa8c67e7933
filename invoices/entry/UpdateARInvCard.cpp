// The trade invoice's card button: a pre-paid invoice is charged its net
// amount (the total less retention) through the company's card processor,
// after which the invoice is locked as the card paid it; pressed again it
// offers to void the payment and unlocks the invoice. Whether the invoice
// is paid by card is whether it has an authorisation, whatever the button
// shows.
#include <string>
#include <vector>

#include "invoices/entry/InvoiceCardPayment.h"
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

int UpdateARInvWindow::creditCardPressed() {
  const BYTE processor = SYS.CREDITCARDSYSTEM;
  if (processor != 1 && processor != 2) return Level::Benign;
  bool readable = true;
  bool paid = InvoiceHasCardPayment(ARIB.InvoiceID, readable);
  if (!readable) {
    MESSAGE(ERROR() + " Getting CSAuthB", "Card Transaction", Icon::Hand);
    return Level::Notify;
  }
  if (paid) {
    if (MESSAGE("A card transaction has already been authorized|for this invoice. Are you sure you want to void|this "
                "credit card transaction?",
                "Confirm Void", Icon::Question, "&Yes|&No", 1) == 1) {
      VoidInvoiceCardPayments(ARIB.InvoiceID,
                              "The transaction void was not successful |and will be processed automatically |at a "
                              "later time.",
                              "Void Failed");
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
  if (!ChargeInvoiceByCard(ARIB, net)) return Level::Notify;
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
