// The figures of the receipts proof listing: what each unposted receipt
// applied, what is left of the invoices it pays, what of it is not yet
// applied, and the totals of a batch and of the run. The listing prints
// them; nothing here reads or writes a file.
#pragma once

#include <string>
#include <vector>

#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREB.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/runtime/Decimal.h"

namespace kv {

// One link of a receipt with the invoice it pays (a cleared record when
// the invoice is missing).
struct ProofLink {
  ARINVREBRecord link{};
  ARINVRecord invoice{};
};

// What an invoice has left to pay while receipts are being entered: its
// billed amount (a progress billing's taxes included) less what posted
// receipts reconciled and what the receipt being worked on received and
// took off.
Decimal ProofInvoiceRemaining(const ARINVRecord& invoice);

// The discount or retention a link takes off its invoice, with its mark:
// "D" a discount, "R" retention, "" neither.
struct ProofDiscountOrRetention {
  Decimal amount;
  std::string mark;
};
ProofDiscountOrRetention LinkDiscountOrRetention(const ARINVREBRecord& link);

// The receipt's own caption and amount: "Retention:" with the retention
// paid on a progress-billing receipt, else "Discount:" with the discount.
struct ProofReceiptCaption {
  std::string caption;
  Decimal amount;
};
ProofReceiptCaption ReceiptDiscountOrRetention(const ARRCPTBRecord& receipt);

// The totals of one receipt's block.
struct ProofReceiptFigures {
  Decimal received;             // applied to invoices (a miscellaneous receipt: its amount)
  Decimal discountRetention;    // discounts and retention of its links (or of the receipt)
  Decimal remaining;            // what its invoices still owe
  Decimal unreconciled;         // what of the receipt is applied to no invoice
  // Its links take a discount and receive retention at once: an input error.
  bool discountAndRetention = false;
};
ProofReceiptFigures InvoiceReceiptFigures(const ARRCPTBRecord& receipt, const std::vector<ProofLink>& links);
ProofReceiptFigures MiscReceiptFigures(const ARRCPTBRecord& receipt);

// The seven totals of a batch or of the run.
struct ProofTotals {
  Decimal amount;        // the receipts' amounts
  Decimal discountRetention;  // the receipts' own discount or retention
  Decimal cardFees;
  Decimal unreconciled;
  Decimal received;      // the block totals of the invoice columns
  Decimal linkDiscountRetention;
  Decimal remaining;
  void add(const ARRCPTBRecord& receipt, const ProofReceiptFigures& figures);
};

// How the receipt was paid, as its block shows it: nothing without a check
// number; with the receipt's card authorisation "Card: " and the printed
// card number, "  Auth: " and the authorisation code; else "Credit Card"
// for a card payment, "Cash" for cash and "Ck# " and the number for a
// check.
std::string ProofPrintMethod(const ARRCPTBRecord& receipt, const CSAUTHBRecord* authorisation);

// The input error of a receipt whose links take both.
inline constexpr const char* DiscountAndRetentionError =
    "A receipt may either take a discount or receive retention, but not both.";

}  // namespace kv
