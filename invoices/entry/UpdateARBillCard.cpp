// The billing form's card button: a pre-paid billing is charged its net
// amount through the company's card processor and locked as the card paid
// it; pressed again it offers to void the charge and unlocks the billing.
#include "invoices/entry/InvoiceCardPayment.h"
#include "invoices/entry/UpdateARBill.h"
#include "platform/data/Levels.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"

namespace kv {

namespace UpdateARBillCardInternal {

// The controls a charged billing locks, and its void unlocks.
constexpr const char* lockedByCard[] = {"?ARIB:PERCENTBILLED", "?ARIB:RETENTIONRATE", "?ARIB:AMOUNT",
                                        "?ARIB:RETENTION",     "?TOTALBILLING",       "?FINALRETENTIONBILLED",
                                        "?ARIB:PREPAID",       "?ENTEREDCUSTOMER",    "?CALLLOOKUP",
                                        "?LOCALCUSTOMERNAME"};

constexpr const char* VoidQueuedText =
    "A card transaction was not successful and|will be processed automatically at a later time.";

}  // namespace UpdateARBillCardInternal

int UpdateARBillWindow::creditCardPressed() {
  const CardButtonTexts texts{"Please enter a billing amount first before processing credit card.",
                              UpdateARBillCardInternal::VoidQueuedText, ""};
  CardButtonOutcome outcome =
      PressInvoiceCardButton(ARIB, Amounts.NETINVOICEAMOUNT, texts, [this] { lockForCardPayment(); });
  if (outcome == CardButtonOutcome::NotOffered) return Level::Benign;
  if (outcome == CardButtonOutcome::Voided) unlockAfterCardVoid();
  if (outcome == CardButtonOutcome::Charged && (Request == ChangeRecord || Request == ViewRecord)) CardCharged = 1;
  return Level::Notify;
}

void UpdateARBillWindow::lockForCardPayment() {
  QuickWindow["?ARIB:CHECKNO"].disabled = true;
  QuickWindow["?CREDITCARD"].text = "&Void";
  for (const char* locked : UpdateARBillCardInternal::lockedByCard) QuickWindow[locked].disabled = true;
  DISPLAY();
}

void UpdateARBillWindow::unlockAfterCardVoid() {
  ARIB.CheckNo = "";
  QuickWindow["?ARIB:CHECKNO"].disabled = false;
  QuickWindow["?CREDITCARD"].text = "Ca&rd";
  for (const char* locked : UpdateARBillCardInternal::lockedByCard) QuickWindow[locked].disabled = false;
  DISPLAY();
}

// A billing charged while the form is open (or a new one) has its charge
// voided when the user confirms the cancel; one charged before the form
// opened is saved instead, with the amounts the card paid.
bool UpdateARBillWindow::cardAllowsClose() {
  bool readable = true;
  bool paid = InvoiceHasCardPayment(ARIB.InvoiceID, readable);
  if (!readable) {
    MESSAGE(ERROR() + " Getting CSAuthB|The billing stays open: save it or try again.", "Card Transaction",
            Icon::Hand);
    return false;
  }
  if (!paid || Request == ViewRecord) return true;
  if (Request == InsertRecord || CardCharged) {
    if (MESSAGE("A card transaction has already been authorized|for this billing. If you cancel this window, the |"
                "transaction will be reversed.||Are you sure you want to cancel at this time?",
                "Confirm Cancel", Icon::Question, "&Yes|&No", 2) != 1)
      return false;
    VoidInvoiceCardPayments(ARIB.InvoiceID, UpdateARBillCardInternal::VoidQueuedText, "");
    return true;
  }
  POST(Event::Accepted, OkControl);
  return false;
}

}  // namespace kv
