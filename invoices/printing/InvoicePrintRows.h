// The print rows of one invoice: its bill-to and ship-to blocks, job line,
// memo, billing figures and copies, its lines (or a progress billing's
// approved change orders) and its printable notes; numbering during a print
// and what is written back to the invoice.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

class File;
struct PrintRun;

// The numbers of the print rows one fill writes. Within the fill's
// transaction the data folder is locked for writing, so no other station
// can number a row meanwhile: the first row of each file is numbered one
// above the highest stored, the others count on from it. Outside a
// transaction every row is numbered from the file.
class PrintRowNumbers {
public:
  // Sets `number`, the buffer's number field of `file`, for the row about
  // to be added (the first one of a file holds its number with a
  // placeholder that the ADD writes over). False, with the error set, when
  // the file could not be numbered.
  bool number(File& file, ULONG& number);

private:
  std::map<const File*, ULONG> next_;
};

// The posted invoices of the jobs met in one fill, read once per job, from
// which every posted billing's prior figures are summed.
class JobBillingHistory {
public:
  struct Billing {
    ULONG invoiceID = 0;
    BYTE type = 0;
    Decimal amount;
    Decimal retention;
  };
  struct Figures {
    Decimal priorBillings;
    Decimal currentTotalBilling;
    Decimal priorRetention;
  };

  // One rule for the single print and the reprint alike: retention billings
  // are no billing of the contract; their amounts are taken off the
  // retention held before.
  Figures figuresOf(const std::string& job, ULONG invoiceID);
  // Forgets what was read (a new fill reads again).
  void clear() { jobs_.clear(); }

private:
  const std::vector<Billing>& billingsOf(const std::string& job);
  std::map<std::string, std::vector<Billing>> jobs_;
};

// Which entry routine builds the rows: they differ in numbering, figures,
// change orders and notes.
enum class InvoiceSourceKind { Unposted, PostedSingle, PostedReprint };

// Builds the rows of the invoice in the ARINVB buffer (Unposted) or the
// ARINV buffer (both posted kinds) for this thread's run and writes the
// number, printed flag and purchase-order default back to it. The files of
// the fill must be open and the SYSTEMS buffer hold the company. False,
// told, when a row or the invoice could not be written: the fill stops
// and undoes its rows.
bool BuildInvoicePrintRows(InvoiceSourceKind kind, PrintRun& run, JobBillingHistory& history,
                           PrintRowNumbers& numbers);

// The customer's name as printed: "Last; First" turns into "First Last".
std::string PrintedCustomerName(std::string_view stored);

// Takes the next invoice number from the company's counter in one read and
// write: at least `wanted` and never below the counter, which moves on past
// it and never back. 0 (with a message) when the counter cannot be read or
// written.
ULONG TakeInvoiceNumber(ULONG wanted);

// The same without a message, for a caller that tells the failure its own
// way (a run that rolls back and names the write that failed): the number,
// or 0 with `failure` holding the runtime's error text and what failed.
ULONG TakeInvoiceNumberQuietly(ULONG wanted, std::string& failure);

}  // namespace kv
