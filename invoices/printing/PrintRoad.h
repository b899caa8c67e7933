// The values of the invoice print road: what the print and reprint windows
// hand to the driver, what the driver hands to the fill and the layouts, and
// what the layouts hand to the e-mail run.
//
// Where they live. A print run is one call of the driver on its caller's
// thread, and everything the run passes along (the pass, the stamps, the
// options in force, the company heading, the queues, the PDF name) belongs to
// that thread: two users printing in two windows of one process never see
// each other's options, headings or queued invoices. What the windows offer
// again at their next opening (the sort, the reprint ranges, the date-change
// values) is remembered for the life of the library, once per process, and
// copied into the run when a window starts it.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Types.h"

namespace kv {

// The request codes of DECIMALVARIABLE the driver and the fill know.
inline constexpr long long ReprintRequestCents = 9999;       // 99.99
inline constexpr ULONG AlignmentBothForms = 999998888;
inline constexpr ULONG AlignmentTradeForm = 999999999;
inline constexpr ULONG AlignmentProgressForm = 888888888;

// Trade invoices (types 0, 1 and 4) print as trade invoices everywhere: in
// the trade pass, with trade figures and queued as kind "T". Every other
// type is a progress billing (3 a retention billing).
bool IsTradeInvoiceType(int type);

// The reprint ranges of one customer's posted invoices; bounds included.
struct ReprintRanges {
  BYTE SelectedDates = 0;
  LONG DateFrom = 0;
  LONG DateTo = 0;
  BYTE SelectedInvoices = 0;
  std::string InvoiceFrom;
  std::string InvoiceTo;
  BYTE SelectedJobs = 0;
  std::string JobFrom;
  std::string JobTo;
};

// What a print run selects and how it numbers.
struct PrintOptions {
  char PrintCondition = 'A';        // 'U' unprinted only, 'P' printed only, else all
  BYTE SetPrintedFlag = 1;
  char AssignInvoiceNumber = 'N';   // 'B' blank numbers only, 'A' all, 'N' none
  ULONG InvoiceNumber = 1;          // the next number to give; the fill moves it on
  BYTE InvoiceSort = 0;             // 0 invoice number, 1 customer name, 2 customer ID
  ReprintRanges Reprint;
};

// One printed invoice copy waiting to be mailed.
struct InvoiceEmailRow {
  BYTE Tag = 0;                     // 1 when the address is valid
  SHORT TagIcon = 1;                // 2 ticked, 1 not
  ULONG CustomerID = 0;
  std::string CustomerName;
  std::string Invoice;              // the number, or the invoice date when it has none
  std::string EmailTo;
  std::string Status;               // "Valid", "Invalid", "Missing"
  std::string InvoicePdfFile;       // set when the run's PDF is split
  std::string PageRange;
  std::string FirstPage;
  std::string LastPage;
  std::string Kind;                 // "T" trade, "P" progress
  ULONG InvoiceID = 0;              // the print row's InvoiceID
  std::string FullAddressList;
  std::string ShortAddressList;
};

// The printable notes of one copy: all its notes so far, by print row.
struct PrintedInvoiceNote {
  std::string Text;
  ULONG InvoiceID = 0;
};

struct CompanyHeading {
  std::string Name;
  std::string Lines[7];
  std::string Phone;                // "Phone: " and the number, 21 characters
  std::string Fax;
};

// An invoice the fill found unprinted while the options ask for the printed
// flag: it is marked only once its pass's output held.
struct PrintMark {
  bool Posted = false;              // ARINV; else ARINVB
  ULONG InvoiceID = 0;
};

// The values of this thread's print run.
struct PrintRun {
  char Pass = ' ';                  // 'T' trade, 'P' progress, else every type
  BYTE PrintPastDueStamp = 0;       // 0 plain, 1 past-due notice, 2 paid stamp
  BYTE PreviewForEmail = 0;         // 1: preview for e-mail or PDF rather than the pre-printed form
  BYTE ShortEmail = 0;
  BYTE ReportPdfWanted = 0;
  BYTE ReportPdfOpenAfter = 0;
  LONG PageCounters[2] = {0, 0};    // the layouts' page numbering of the run
  std::string InvoiceEmailSubject;
  std::string InvoiceEmailBody;
  std::string InvoiceMemoText;      // the last filled invoice's memo
  CompanyHeading Heading;
  PrintOptions Options;
  // A print of one invoice never renumbers it; the fill sets this per request.
  bool NumberingAllowed = true;
  // Whether the last fill wrote this user's rows; a failed one kept none.
  bool RowsFilled = false;
  // The number the last fill was asked to start from and the first number
  // it gave (0: none given); they differ when the start was given already.
  ULONG NumberAskedFor = 0;
  ULONG FirstNumberGiven = 0;
  // The invoices of the last fill that are to be flagged printed.
  std::vector<PrintMark> PendingMarks;
  std::vector<InvoiceEmailRow> InvoiceEmailQueue;
  std::vector<PrintedInvoiceNote> InvoiceNotesQueue;
};

PrintRun& ThisThreadPrintRun();

// What the print, reprint and date-change windows offer again at their next
// opening, for the life of the library.
struct DateChangeChoices {
  BYTE SelectCustomers = 0;
  ULONG FirstCustomer = 0;
  ULONG LastCustomer = 0;
  BYTE SelectDates = 0;
  LONG FirstDate = 0;
  LONG LastDate = 0;
  char ChangeType = 'M';            // 'M' months, 'A' days, 'C' to a date
  SHORT Count = 1;                  // months or days; negative moves back
  LONG NewDate = 0;
};

struct RememberedPrintChoices {
  BYTE InvoiceSort = 0;
  ReprintRanges Reprint;
  DateChangeChoices DateChange;
};

RememberedPrintChoices RememberedChoices();
void Remember(const RememberedPrintChoices& choices);

}  // namespace kv
