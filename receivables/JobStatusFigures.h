// The figures of the job status report: what one posted invoice and one
// receipt show under a job, and each job's totals and contract summary as
// of a date. The report prints them; nothing here reads or writes a file.
#pragma once

#include <string_view>

#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/runtime/Decimal.h"

namespace kv {

// The discount not yet taken plus the retention still held, each only when
// the invoice has one: the "Retained" column of an invoice line.
Decimal JobStatusDiscountAndRetention(const ARINVRecord& invoice);
// The billed amount of an invoice line: none for a retention billing, the
// invoice's gross for the others (a progress billing's taxes included).
Decimal JobStatusBilledAmount(const ARINVRecord& invoice);
// The taxes a receipt's link takes in: the billing's five taxes when the
// link pays a taxed progress billing exactly in full, else 0.
Decimal JobStatusTaxesReceived(const ARINVRecord& invoice, const Decimal& amountReceived);
// What a receipt received under a job: its links to the job's invoices,
// plus the refund less its retention part once a refund was recorded.
Decimal JobStatusReceiptAmount(const Decimal& linksReceived, const ARRCPTRecord& receipt);

// One job's figures, gathered as its lines print.
struct JobStatusTotals {
  Decimal originalContract, currentContract;
  Decimal approvedChangeOrders, pendingChangeOrders, rejectedChangeOrders;
  Decimal billed, retained, received;
  // Discount and retention outstanding on every invoice dated in time,
  // printed or not: "Outstanding Retention:".
  Decimal outstandingRetention;
  Decimal taxesBilled, taxesReceived;

  // A change order counts by its status ("Approved", "Pending",
  // "Rejected"); any other status counts nowhere.
  void addChangeOrder(std::string_view status, const Decimal& amount);
  // An invoice dated on or before the as-of date. Answers whether its line
  // prints (its amount or its discount and retention is not 0); only a
  // printed line counts into the billed and retained totals.
  bool addInvoice(const ARINVRecord& invoice);
  // A receipt line's amount.
  void addReceipt(const Decimal& amount) { received += amount; }
  void addTaxesReceived(const Decimal& taxes) { taxesReceived += taxes; }

  // The current contract less what was billed, the taxes billed added
  // back; the same with what was received and the taxes received.
  Decimal remainingToBeBilled() const;
  Decimal remainingToBePaid() const;
};

}  // namespace kv
