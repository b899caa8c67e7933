/*
 * Looks up, charges and voids the card payments of an invoice, with SYS.CREDITCARDSYSTEM choosing
 * how a charge is made. PressInvoiceCardButton drives the rest: it reads the authorisations first,
 * then either voids them or charges the net amount, locks the form and prints the receipt. The
 * card form and the receipt are separate procedures that take their input from global variables,
 * so these are set before each call and REPORTFILTER is blanked after it.
 */
#include "invoices/entry/InvoiceCardPayment.h"

#include <vector>

#include "cards/CardClient.h"
#include "cards/CardReversal.h"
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

namespace kv {

namespace InvoiceCardPaymentInternal {

// Copies the rows out, so the caller can work on them after this file handle is gone. When the
// scan fails midway, the rows read so far still come back with `readable` false, so test
// `readable` before relying on the result.
std::vector<CSAUTHBRecord> invoiceAuthorisations(ULONG invoice, bool& readable) {
  OpenedFor cards(ACCESS::CSAUTHB);
  std::vector<CSAUTHBRecord> rows;
  CLEAR(CSAUTHB);
  CSAB.INVOICEID = invoice;
  readable = cards.opened() && !ScanMatching(CSAB.KEYINVOICEID, 1, [&] { rows.push_back(CSAB); }).failed();
  return rows;
}

}  // namespace InvoiceCardPaymentInternal

bool InvoiceHasCardPayment(ULONG invoiceID, bool& readable) {
  return !InvoiceCardPaymentInternal::invoiceAuthorisations(invoiceID, readable).empty();
}

bool ChargeInvoiceByCard(const ARINVBRecord& invoice, const Decimal& amount) {
  if (SYS.CREDITCARDSYSTEM == 1) {
    const std::string reference = std::to_string(CLOCK());
    GLOBALREQUEST = InsertRecord;
    DECIMALVARIABLE = amount;
    CLEAR(CSAUTHB);
    CSAB.INVOICEID = invoice.InvoiceID;
    CSAB.TRANSACTIONID = reference;
    REPORTFILTER = "Credit Card";
    CardTranCode = "Sale";
    CardInvoiceNo = reference;
    TEST = 99999;
    // Preset to cancelled, so a procedure that ends without setting a response counts as not
    // approved.
    GLOBALRESPONSE = RequestCancelled;
    bool approved = CallProcedure("UpdateCSAuthB") && GLOBALRESPONSE == RequestCompleted;
    TEST = 0;
    REPORTFILTER = "";
    return approved;
  }
  if (SYS.CREDITCARDSYSTEM != 2) return false;
  CardClientCall call;
  call.Amount = amount;
  call.Reference = CLIP(invoice.InvoiceNo.view());
  call.SourceFile = "ARInvB";
  call.HeaderID = invoice.InvoiceID;
  call.CustomerID = invoice.CustomerID;
  // The card client answers -1 for an approved charge; any other value counts as not charged.
  return RunCardClient(call) == -1;
}

void VoidInvoiceCardPayments(ULONG invoiceID, const std::string& queuedText, const std::string& queuedTitle) {
  OpenedFor cards(ACCESS::CSAUTHB);
  OpenedFor queue(ACCESS::CSHEADBALIAS);
  bool readable = true;
  const bool queued = VoidCardPayments(InvoiceCardPaymentInternal::invoiceAuthorisations(invoiceID, readable));
  if (!readable) MESSAGE(ERROR() + " Getting CSAuthB", "Card Transaction", Icon::Hand);
  if (queued) MESSAGE(queuedText, queuedTitle, queuedTitle.empty() ? Icon::None : Icon::Exclamation);
}

CardButtonOutcome PressInvoiceCardButton(ARINVBRecord& invoice, const Decimal& net, const CardButtonTexts& texts,
                                         const std::function<void()>& lockForm) {
  const BYTE processor = SYS.CREDITCARDSYSTEM;
  if (processor != 1 && processor != 2) return CardButtonOutcome::NotOffered;
  bool readable = true;
  bool paid = InvoiceHasCardPayment(invoice.InvoiceID, readable);
  if (!readable) {
    MESSAGE(ERROR() + " Getting CSAuthB", "Card Transaction", Icon::Hand);
    return CardButtonOutcome::NothingDone;
  }
  if (paid) {
    if (MESSAGE("A card transaction has already been authorized|for this invoice. Are you sure you want to void|this "
                "credit card transaction?",
                "Confirm Void", Icon::Question, "&Yes|&No", 1) != 1)
      return CardButtonOutcome::NothingDone;
    VoidInvoiceCardPayments(invoice.InvoiceID, texts.queuedText, texts.queuedTitle);
    return CardButtonOutcome::Voided;
  }
  // Tested only after the paid branch, so an existing payment can still be voided when the net
  // amount is zero.
  if (net.isZero()) {
    MESSAGE(texts.noAmount, "Unable to Process Credit Card", Icon::Asterisk);
    return CardButtonOutcome::NothingDone;
  }
  // The check number and the lock come only after approval; a refused charge leaves both the
  // invoice and the form as they were.
  if (!ChargeInvoiceByCard(invoice, net)) return CardButtonOutcome::NothingDone;
  invoice.CheckNo = "Card";
  lockForm();
  REPORTFILTER = "Invoice";
  // The receipt gets its invoice ID through the same global that carries the amount to the card
  // form, so it must be set after the charge.
  DECIMALVARIABLE = Decimal(static_cast<long long>(invoice.InvoiceID));
  CallProcedure("PrintCreditCardReceipt");
  REPORTFILTER = "";
  return CardButtonOutcome::Charged;
}

}  // namespace kv
