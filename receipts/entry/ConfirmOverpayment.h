// What the invoice receipt form asks ConfirmOverpayment, "Overpayment
// Handling", when part of a receipt is left unapplied at OK, and what the
// window answers. The form holds one question per save attempt and makes it
// this thread's while the window runs (OverpaymentQuestionScope), so two
// forms open at once never share it.
#pragma once

#include <string>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Types.h"
#include "receipts/entry/OpenInvoiceRows.h"

namespace kv {

// What becomes of the unapplied amount.
enum class OverpaymentChoice : BYTE {
  Credit = 0,        // it stays on the receipt as the customer's credit
  RefundCheck = 1,   // posting makes an instant ledger check in the chosen batch
  RaiseInvoice = 2,  // it is added to one invoice the receipt pays
};

struct OverpaymentQuestion {
  // In: asked about.
  Decimal amount;     // the unapplied amount
  Decimal retention;  // the unapplied retention of a job billing receipt
  ULONG customerID = 0;
  std::string customerName;
  Queue<OpenInvoiceRow>* invoices = nullptr;  // the form's open-invoice list
  // In and out: the receipt's refund batch; out the batch chosen for a
  // refund check, 0 otherwise.
  ULONG glBatchID = 0;
  // Out.
  OverpaymentChoice choice = OverpaymentChoice::Credit;
  ULONG invoiceID = 0;  // the invoice to raise
  bool confirmed = false;
};

// The question of the caller running on this thread; nullptr when none.
OverpaymentQuestion* CurrentOverpaymentQuestion();

class OverpaymentQuestionScope {
public:
  explicit OverpaymentQuestionScope(OverpaymentQuestion& question);
  ~OverpaymentQuestionScope();
  OverpaymentQuestionScope(const OverpaymentQuestionScope&) = delete;
  OverpaymentQuestionScope& operator=(const OverpaymentQuestionScope&) = delete;

private:
  OverpaymentQuestion* previous_;
};

// "This receipt from customer (5) Name has not been fully reconciled. How do
// you wish to treat the unreconciled amount of $300.00?"
std::string OverpaymentQuestionText(ULONG customerID, std::string_view customerName, const Decimal& amount);

// The choice the window starts on: raising an invoice when the receipt had
// already chosen one, a refund check when it has a refund batch, else credit.
OverpaymentChoice StartingOverpaymentChoice(bool invoiceTagged, ULONG glBatchID);

}  // namespace kv
