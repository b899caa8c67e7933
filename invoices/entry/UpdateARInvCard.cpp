// The trade invoice's card button: a pre-paid invoice is charged its net
// amount (the total less retention) through the company's card processor,
// after which the invoice is locked as the card paid it; pressed again it
// offers to void the payment and unlocks the invoice. Whether the invoice
// is paid by card is whether it has an authorisation, whatever the button
// shows.
#include "invoices/entry/InvoiceCardPayment.h"
#include "invoices/entry/UpdateARInv.h"
#include "platform/data/Levels.h"
#include "platform/runtime/Globals.h"
#include "platform/ui/Requests.h"
#include "receivables/CardCharge.h"

namespace kv {

int UpdateARInvWindow::creditCardPressed() {
  const CardButtonTexts texts{"Please enter invoice detail first before processing credit card.",
                              "The transaction void was not successful |and will be processed automatically |at a "
                              "later time.",
                              "Void Failed"};
  CardButtonOutcome outcome = PressInvoiceCardButton(ARIB, CardChargeAmount(ARIB.AMOUNT, ARIB.RETENTION), texts, [this] {
    lockForCard();
    DISPLAY();
  });
  if (outcome == CardButtonOutcome::NotOffered) return Level::Benign;
  if (outcome == CardButtonOutcome::Voided) unlockAfterCardVoid();
  if (outcome == CardButtonOutcome::Charged && (Request == ChangeRecord || Request == ViewRecord)) CardApproved = 1;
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
