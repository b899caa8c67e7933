/*
 * Works out new invoice, due and discount dates and writes them to the ARInvB rows of the chosen
 * batches. ChangedInvoiceDates and DateChangePassesOver are plain calculations on their arguments;
 * ChangeBatchInvoiceDates applies both to each row inside one transaction. It does not ask
 * DateChangeRefusal itself, so the caller has to do that first.
 */
#include "invoices/printing/InvoiceDateChange.h"

#include <cstdlib>

#include "invoices/batches/InvoicePosting.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace InvoiceDateChangeInternal {

LONG moved(LONG date, LONG days) { return date == 0 ? 0 : date + days; }

}  // namespace InvoiceDateChangeInternal

InvoiceDates ChangedInvoiceDates(const InvoiceDates& dates, const DateChangeChoices& change) {
  using namespace InvoiceDateChangeInternal;
  if (change.ChangeType == 'M')
    return {RollDateByMonths(dates.invoice, change.Count), RollDateByMonths(dates.due, change.Count),
            RollDateByMonths(dates.discount, change.Count)};
  if (change.ChangeType == 'A')
    return {moved(dates.invoice, change.Count), moved(dates.due, change.Count), moved(dates.discount, change.Count)};
  // With invoice 100, due 130, discount 110 and a new date of 105 the shift is 5, which gives 105,
  // 135 and 115. A blank due or discount date stays 0.
  if (change.ChangeType == 'C' && change.NewDate != 0) {
    // An invoice without a date has no distance to keep: its other dates stay.
    LONG shift = dates.invoice == 0 ? 0 : change.NewDate - dates.invoice;
    return {change.NewDate, moved(dates.due, shift), moved(dates.discount, shift)};
  }
  return dates;
}

bool DateChangePassesOver(const DateChangeChoices& change, ULONG customer, LONG invoiceDate) {
  // Both ends of a range belong to it, and a range counts only while its Select flag is 1.
  if (change.SelectCustomers == 1 && (customer < change.FirstCustomer || customer > change.LastCustomer)) return true;
  if (change.SelectDates == 1 && (invoiceDate < change.FirstDate || invoiceDate > change.LastDate)) return true;
  return false;
}

std::string DateChangeRefusal(const DateChangeChoices& change) {
  if (change.ChangeType == 'C' && change.NewDate == 0)
    return "Enter the date the invoice dates are to be changed to.";
  return "";
}

std::string ChangeBatchInvoiceDates(const std::vector<LONG>& batches, const DateChangeChoices& change) {
  LOGOUT(5, ARINVB);
  if (ERRORCODE() != 0) return ERROR() + " Locking ARInvB";
  std::string failure;
  for (LONG batch : batches) {
    // Positions are gathered before anything is written, because the filter reads the invoice date
    // that the write changes. A batch should be listed once: a second pass would move its dates
    // again.
    std::vector<std::int64_t> rows;
    ScanResult scan = ScanFile(ARINVB, [&] {
      // The batch number is stored as text and compared as a number, so "007" matches 7.
      if (std::atol(TRIM(ARIB.BatchNo.view()).c_str()) != batch) return;
      if (DateChangePassesOver(change, ARIB.CustomerID, ARIB.INVOICEDATE)) return;
      rows.push_back(POSITION(ARINVB));
    });
    if (scan.failed()) {
      failure = ERROR() + " Reading ARInvB";
      break;
    }
    for (std::int64_t row : rows) {
      GET(ARINVB, row);
      if (ERRORCODE() == 0) {
        InvoiceDates dates =
            ChangedInvoiceDates({ARIB.INVOICEDATE, ARIB.DUEDATE, ARIB.DISCOUNTEXPIRES}, change);
        ARIB.INVOICEDATE = dates.invoice;
        ARIB.DUEDATE = dates.due;
        ARIB.DISCOUNTEXPIRES = dates.discount;
        PUT(ARINVB);
      }
      // Catches a failed GET as well as a failed PUT, since the PUT is skipped after a failed GET.
      if (ERRORCODE() != 0) {
        failure = ERROR() + " Saving ARInvB";
        break;
      }
    }
    if (!failure.empty()) break;
  }
  if (!failure.empty()) {
    ROLLBACK();
    return failure;
  }
  COMMIT();
  if (ERRORCODE() != 0) return ERROR() + " Saving ARInvB";
  return "";
}

}  // namespace kv
