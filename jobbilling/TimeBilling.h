// Time billing: for each tagged customer, one unposted trade invoice in the
// chosen batch with a "Time Bill" line per unbilled timesheet line billable
// to the customer, priced at the employee's charge rate; each billed line is
// marked with its amount and the invoice. The window GenerateTimeBilling
// runs it.
//
// A run is one transaction: a write that fails rolls back every invoice,
// line, timesheet mark and invoice number of the run, and says which write
// it was. Each invoice number is taken from the stored company record inside
// the transaction, so two stations never give out one number twice.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/dictionary/PREMP.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

struct TimeBillingRun {
  USHORT batchID = 0;
  bool nextAvailableNumber = false;  // number from the company's counter
  std::string invoiceNumber;         // else every invoice of the run takes this one
  bool selectDates = false;
  LONG dateFrom = 0, dateTo = 0;
  LONG today = 0;
  std::vector<ULONG> customers;      // the tagged customers, in any order
};

struct TimeBillingInvoice {
  ULONG invoiceID = 0;
  ULONG customerID = 0;
  std::string customerName;
  std::string invoiceNo;
  Decimal amount;
};

struct TimeBillingResult {
  std::vector<TimeBillingInvoice> invoices;  // in the order they were made
  // The customers given no invoice because their lines or invoice would
  // not fit their fields: "(9) Acme Plumbing: its invoice: Amount would
  // be ..., more than it can hold (at most ...)."
  std::vector<std::string> notBilled;
  std::string failure;                       // empty when the run held
};

// Bills the customers from the highest ID down. `progress`, when given,
// hears the share of customers done (0 to 100). Opens what it needs.
TimeBillingResult BillTimesheets(const TimeBillingRun& run, const std::function<void(double)>& progress = {});

// "01/20/25; J. Smith", or "Work Performed 01/20/25" without an employee.
std::string TimeBillingLineText(const PREMPRecord* employee, LONG workDate);

// The result message and its title: one invoice, none, or the list by
// name, then the customers not billed and why.
struct TimeBillingMessage {
  std::string text, title;
};
TimeBillingMessage TimeBillingResultMessage(std::vector<TimeBillingInvoice> invoices,
                                            const std::vector<std::string>& notBilled = {});

// Sets each customer's unbilled-time mark (ARC:Aging5) to whether it has an
// unbilled timesheet line, writing only the marks that change, in one
// transaction. False (after telling the failure) when a write failed.
bool RefreshUnbilledTimeMarks();

}  // namespace kv
