/*
 * Tests one invoice, receipt or account against the limits of a saved format. The limits by sales
 * rep, account, invoice number, period and date let a record through while they are switched off
 * or left blank; FormatInvoiceLimitsPass joins them with the kind and job tests, and the first
 * refusal ends the work. Receipts go through the same period and date helpers as invoices.
 */
#include "reports/aging/AgingFamilySelection.h"

#include <string>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Strings.h"
#include "receivables/AgingRule.h"
#include "reports/formats/FormatJobSelection.h"

namespace kv {

namespace AgingFamilySelectionInternal {

// Whether a text is blanks only, compared a block at a time rather than a
// character at a time.
bool allBlank(std::string_view text) {
  static const std::string block(256, ' ');
  // The loop stops with at most 256 characters left, so the last comparison never needs more than
  // the block holds: 1000 blanks take three full blocks here and leave 232. An empty text counts
  // as blank.
  for (; text.size() > block.size(); text.remove_prefix(block.size())) {
    if (text.substr(0, block.size()) != block) return false;
  }
  return text == std::string_view(block).substr(0, text.size());
}

bool typeIncluded(const ARLIMITSRecord& f, BYTE type) {
  switch (type) {
    case 0: return f.TRADEINVOICES != 0;
    case 1: return f.TMBILLINGS != 0;
    case 2: return f.PROGRESSBILLINGS != 0;
    case 3: return f.SELECTEDINVOICES != 0;
    // A type outside 0 to 3 has no switch of its own and is taken.
    default: return true;
  }
}

// The sales rep field is a thousand characters, mostly left blank: it is
// looked at only when it holds something.
bool salesRepSelected(const ARLIMITSRecord& f, const ARINVRecord& invoice) {
  std::string_view repField = f.MemoField.view();
  if (allBlank(repField)) return true;
  std::string rep = UPPER(TRIM(repField));
  return rep.empty() || rep == UPPER(TRIM(invoice.SalesRep.view()));
}

// Invoice numbers compare blank-padded, as the format keeps its ends.
bool invoiceNumberSelected(const ARLIMITSRecord& f, const ARINVRecord& invoice) {
  // RETENTIONINAPPROVEDAMOUNT is the switch of the invoice number limit here, and CustomerList and
  // NameTo hold its two ends, both included.
  if (f.RETENTIONINAPPROVEDAMOUNT != 1) return true;
  std::string number = LEFT(invoice.InvoiceNo.str(), 100);
  return LEFT(CLIP(f.CustomerList.view()), 100) <= number && number <= LEFT(CLIP(f.NameTo.view()), 100);
}

bool periodSelected(const ARLIMITSRecord& f, USHORT period) {
  if (f.SELECTEDFP != 1) return true;
  return Decimal(f.FPFROM).toInt64() <= period && period <= Decimal(f.FPTO).toInt64();
}

bool dateWithin(const ARLIMITSRecord& f, LONG date) {
  return static_cast<LONG>(f.DATEFROM) <= date && date <= static_cast<LONG>(f.DATETO);
}

bool invoiceDateSelected(const ARLIMITSRecord& f, const ARINVRecord& invoice, LONG today) {
  if (f.SELECTEDDATES != 1) return true;
  // "I" limits the invoice date; any other DATELIMITTYPE falls through to the due date.
  if (f.DATELIMITTYPE.str() == "I") return dateWithin(f, invoice.InvoiceDate);
  std::string range = TRIM(f.LABELFORMAT.view());
  if (range == "User") return dateWithin(f, invoice.DueDate);
  // A range the form never offers limits nothing rather than everything.
  return InOverdueRange(range, static_cast<long>(today) - static_cast<long>(invoice.DueDate)).value_or(true);
}

}  // namespace AgingFamilySelectionInternal

bool FormatAccountSelected(const ARLIMITSRecord& f, std::string_view account) {
  if (f.SELECTEDREF != 1) return true;
  std::optional<Decimal> n = Decimal::parse(TRIM(account));
  // An account that does not parse is compared as a default Decimal instead of being refused
  // outright.
  Decimal number = n ? *n : Decimal();
  return Decimal(f.REFFROM) <= number && number <= Decimal(f.REFTO);
}

bool FormatInvoiceLimitsPass(const ARLIMITSRecord& f, const FormatListRows& lists, const ARINVRecord& invoice,
                             LONG today) {
  using namespace AgingFamilySelectionInternal;
  return typeIncluded(f, invoice.Type) && salesRepSelected(f, invoice) &&
         FormatAccountSelected(f, invoice.ARAccount.view()) && FormatJobSelected(f, lists.jobs, invoice.JobID.view()) &&
         invoiceNumberSelected(f, invoice) && periodSelected(f, invoice.FPPosted) &&
         invoiceDateSelected(f, invoice, today);
}

bool FormatReceiptDatesPass(const ARLIMITSRecord& f, const ARRCPTRecord& receipt) {
  using namespace AgingFamilySelectionInternal;
  // A receipt has one date to test, so DATELIMITTYPE is not consulted here as it is for invoices.
  return periodSelected(f, receipt.FPPosted) && (f.SELECTEDDATES != 1 || dateWithin(f, receipt.ReceiptDate));
}

}  // namespace kv
