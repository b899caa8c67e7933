// CREATEARINVPRT: fills this user's print rows for one pass of the print
// driver: the invoices the request selects, in print order, each through
// the rows of one invoice, then the company heading every layout prints.
#include <algorithm>
#include <string>
#include <vector>

#include "frame/CompanySetUp.h"
#include "frame/TagPtrQueue.h"
#include "invoices/printing/CompanyHeading.h"
#include "invoices/printing/InvoicePrintRows.h"
#include "invoices/printing/PrintFill.h"
#include "invoices/printing/PrintRequest.h"
#include "invoices/printing/PrintRoad.h"
#include "invoices/printing/UsersPrintRows.h"
#include "platform/data/FileErrors.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/JCCOH.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace CREATEARINVPRTInternal {

const std::string NotPreparedText = "The invoices were not prepared for printing; nothing of this print was kept.";

struct SelectedInvoice {
  ULONG invoiceID = 0;
  std::string invoiceNo;
  std::string customerName;
  ULONG customerID = 0;
};

bool passKeeps(char pass, int type) {
  if (pass == 'T') return IsTradeInvoiceType(type);
  if (pass == 'P') return !IsTradeInvoiceType(type);
  return true;
}

// U keeps flag 0 and P keeps flag 1, so an invoice with another flag value fits neither; a
// condition other than these two keeps every invoice.
bool conditionKeeps(char condition, BYTE printFlag) {
  if (condition == 'U') return printFlag == 0;
  if (condition == 'P') return printFlag == 1;
  return true;
}

// Customers whose qualifier holds one of the old placeholder values get it
// blanked, in the fill's transaction: the field otherwise names an
// alternate heading.
void clearPlaceholderQualifiers() {
  // IDs are gathered first and the records changed afterwards, since a GET or PUT on ARCUST inside
  // the scan would disturb its position.
  std::vector<ULONG> customers;
  (void)ScanFile(ARCUST, [&] {
    std::string q(ARC.QualifierField.view());
    // fillCompanyHeading reads this field as a number, so 01 or 11 left in place would look up
    // ARLIMITS record 1 or 11.
    if (CLIP(q) == "00" || CLIP(q) == "01" || CLIP(q) == "11") customers.push_back(ARC.CustomerID);
  });
  for (ULONG customer : customers) {
    CLEAR(ARCUST);
    ARC.CustomerID = customer;
    GET(ARCUST, ARCUSTRecord::KEYCUSTOMERID);
    if (ERRORCODE() != 0) continue;
    ARC.QualifierField = "";
    PUT(ARCUST);
    if (ERRORCODE() != 0) MESSAGE(ERROR() + " Saving ARCust", "Invoice Printing", Icon::Hand);
  }
}

// Reads the tagged batches in queue order, keeps the invoices that fit the print condition and the
// pass, and sorts the whole selection at the end, across batches.
std::vector<SelectedInvoice> selectTaggedInvoices(const PrintRun& run) {
  std::vector<SelectedInvoice> selected;
  for (long i = 1; i <= TAGQUE.Records(); ++i) {
    TAGQUE.Get(i);
    LONG batch = TAGQUE.ID;
    CLEAR(ARINVB);
    ARIB.BatchNo = std::to_string(batch);
    ScanResult scan = ScanMatching(ARINVBRecord::KEYBATCHNO, 1, [&] {
      if (!conditionKeeps(run.Options.PrintCondition, ARIB.PrintFlag)) return;
      if (!passKeeps(run.Pass, ARIB.TYPE)) return;
      SelectedInvoice entry{ARIB.InvoiceID, ARIB.InvoiceNo.str(), "", ARIB.CustomerID};
      CLEAR(ARCUST);
      ARC.CustomerID = ARIB.CustomerID;
      GET(ARCUST, ARCUSTRecord::KEYCUSTOMERID);
      if (ERRORCODE() == 0) entry.customerName = ARC.CustomerName.str();
      selected.push_back(entry);
    });
    if (scan.failed()) MESSAGE(ERROR() + " Reading ARInvB", "Invoice Printing", Icon::Hand);
  }
  auto by = [&](auto field) {
    // Stable sorting keeps equal keys in the order they were read. Invoice numbers compare as
    // text, so 10 comes before 9.
    std::stable_sort(selected.begin(), selected.end(),
                     [&](const SelectedInvoice& a, const SelectedInvoice& b) { return field(a) < field(b); });
  };
  if (run.Options.InvoiceSort == 0) by([](const SelectedInvoice& s) { return s.invoiceNo; });
  else if (run.Options.InvoiceSort == 1) by([](const SelectedInvoice& s) { return s.customerName; });
  else if (run.Options.InvoiceSort == 2) by([](const SelectedInvoice& s) { return s.customerID; });
  return selected;
}

// The rows of one fill, written until a write fails.
struct FillWriter {
  explicit FillWriter(PrintRun& fillRun) : run(fillRun) {}

  PrintRun& run;
  // History and numbers live as long as the writer, so the builds of one fill share them.
  JobBillingHistory history;
  PrintRowNumbers numbers;
  bool held = true;

  void build(InvoiceSourceKind kind) {
    if (held) held = BuildInvoicePrintRows(kind, run, history, numbers);
  }
};

// The selection is complete before the first build, so rows are written in the sorted order. An
// invoice gone since then is skipped and does not fail the fill.
void printTaggedBatches(FillWriter& writer) {
  for (const SelectedInvoice& entry : selectTaggedInvoices(writer.run)) {
    if (!writer.held) return;
    CLEAR(ARINVB);
    ARIB.InvoiceID = entry.invoiceID;
    GET(ARINVB, ARINVBRecord::KEYINVOICEID);
    if (ERRORCODE() == 0) writer.build(InvoiceSourceKind::Unposted);
  }
}

// Tests the current ARI record; both ends of a range belong to it, and ranges not selected are
// ignored. Numbers and jobs compare as text: with 100 to 200, invoice 1500 is kept.
bool rangesKeep(const ReprintRanges& r) {
  if (r.SelectedDates && (LONG(ARI.InvoiceDate) < r.DateFrom || LONG(ARI.InvoiceDate) > r.DateTo)) return false;
  std::string number = ARI.InvoiceNo.str();
  if (r.SelectedInvoices && (number < CLIP(r.InvoiceFrom) || number > CLIP(r.InvoiceTo))) return false;
  std::string job = ARI.JobID.str();
  if (r.SelectedJobs && (job < CLIP(r.JobFrom) || job > CLIP(r.JobTo))) return false;
  return true;
}

void reprintPosted(FillWriter& writer) {
  PrintRun& run = writer.run;
  std::vector<ULONG> ids;
  // A nonzero GLOBALREPORTLIMIT is a customer ID, and the reprint ranges pick among that
  // customer's invoices; with zero the tagged IDs are taken and the ranges are not applied.
  if (GLOBALREPORTLIMIT != 0) {
    CLEAR(ARINV);
    ARI.CustomerID = static_cast<ULONG>(GLOBALREPORTLIMIT);
    ScanResult scan = ScanMatching(ARINVRecord::KEYCUSTOMERID, 1, [&] {
      if (rangesKeep(run.Options.Reprint) && passKeeps(run.Pass, ARI.Type)) ids.push_back(ARI.InvoiceID);
    });
    if (scan.failed()) MESSAGE(ERROR() + " Reading ARInv", "Invoice Printing", Icon::Hand);
  } else {
    run.Options.AssignInvoiceNumber = 'N';
    for (LONG id : TagPtrQueue) ids.push_back(static_cast<ULONG>(id));
  }
  for (ULONG id : ids) {
    if (!writer.held) return;
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    GET(ARINV, ARINVRecord::KEYINVOICEID);
    // Tagged IDs arrive without a check of their type, so the pass is tested here, once the record
    // is read.
    if (ERRORCODE() != 0 || !passKeeps(run.Pass, ARI.Type)) continue;
    writer.build(InvoiceSourceKind::PostedReprint);
  }
}

// Has to run after the rows are written, because the customer of the user's first row decides
// whether an alternate heading is used. The company's heading is set first, so each early return
// leaves that one standing.
void fillCompanyHeading(PrintRun& run, PrintRequestKind kind) {
  ReadCompanySetUp();
  CompanyHeading company = HeadingOfCompany(SYS);
  run.Heading = company;
  if (kind == PrintRequestKind::TaggedBatches) return;
  CLEAR(ARINVPRT);
  ARIP.UserID = UserID.view();
  SET(ARINVPRTRecord::KEYUSER, ARINVPRTRecord::KEYUSER);
  NEXT(ARINVPRT);
  // SET and NEXT give the next row in key order, which can belong to another user when this one
  // has none.
  if (ERRORCODE() != 0 || !(ARIP.UserID == UserID.view())) return;
  CLEAR(ARCUST);
  ARC.CustomerID = ARIP.CustomerID;
  GET(ARCUST, ARCUSTRecord::KEYCUSTOMERID);
  if (ERRORCODE() != 0) return;
  // Blank or non-numeric text converts to 0, which means no alternate heading; 12 looks up LimitID
  // 12.
  ULONG alternate = static_cast<ULONG>(std::atol(TRIM(ARC.QualifierField.view()).c_str()));
  if (alternate == 0) return;
  CLEAR(ARLIMITS);
  ARL.LimitID = alternate;
  GET(ARLIMITS, ARLIMITSRecord::KEYLIMITID);
  if (ERRORCODE() == 0) run.Heading = HeadingOfAlternate(ARL, SYS, company);
}


// Writes the request's rows in place of this user's; false when a write
// failed (told; the caller rolls back).
bool writeRequestedRows(PrintRun& run, PrintRequestKind kind, const PrintRequest& request) {
  // The old rows go in the caller's transaction, so its rollback brings them back when a later
  // write fails.
  if (!DeleteUsersPrintRows()) return false;
  FillWriter writer(run);
  // Set before the first build, which receives the run. Single invoices and alignment samples do
  // not allow numbering.
  run.NumberingAllowed = kind == PrintRequestKind::TaggedBatches || kind == PrintRequestKind::Reprint;
  switch (kind) {
    case PrintRequestKind::AlignmentTrade:
    case PrintRequestKind::AlignmentProgress:
    case PrintRequestKind::AlignmentBoth:
      // AlignmentBoth writes the trade sample too; the print driver puts the trade form and then
      // the progress form in DECIMALVARIABLE, one before each pass.
      WriteAlignmentSample(kind == PrintRequestKind::AlignmentProgress);
      break;
    case PrintRequestKind::TaggedBatches:
      printTaggedBatches(writer);
      break;
    case PrintRequestKind::Reprint:
      reprintPosted(writer);
      break;
    case PrintRequestKind::OneUnposted:
      CLEAR(ARINVB);
      ARIB.InvoiceID = request.invoiceID;
      GET(ARINVB, ARINVBRecord::KEYINVOICEID);
      if (ERRORCODE() == 0) writer.build(InvoiceSourceKind::Unposted);
      break;
    case PrintRequestKind::OnePosted:
      CLEAR(ARINV);
      ARI.InvoiceID = request.invoiceID;
      GET(ARINV, ARINVRecord::KEYINVOICEID);
      if (ERRORCODE() == 0) writer.build(InvoiceSourceKind::PostedSingle);
      break;
  }
  // True means that no build failed, not that rows exist: an empty selection or an invoice that is
  // not found also ends here with true.
  return writer.held;
}

// A beginning number that another run gave already is not given again:
// the user learns, once the rows are kept, where the numbers start.
void tellNumbersMovedOn(const PrintRun& run) {
  // Zero means no number was given. Asked for 500 and first giving 503, the run tells the user
  // 503; with 500 given it stays silent.
  if (run.FirstNumberGiven == 0 || run.FirstNumberGiven == run.NumberAskedFor) return;
  MESSAGE("The Beginning Invoice Number " + std::to_string(run.NumberAskedFor) + " has already been given.|The "
          "invoices are numbered from " + std::to_string(run.FirstNumberGiven) + ".",
          "Invoice Printing", Icon::Asterisk);
}

}  // namespace CREATEARINVPRTInternal

// Resets the run's state, replaces the rows in one transaction and fills the heading before
// committing. Once the files are open, each failure returns with RowsFilled false, which stops the
// driver's pass.
bool FillPrintRows(PrintRun& run) {
  using namespace CREATEARINVPRTInternal;
  // Without what it reads the fill writes nothing (the failed open was told).
  OpenedFor files({&ARBATCH.access(), &ARINV.access(), &ARINVALIAS.access(), &ARINVB.access(), &ARINVPRT.access(),
                   &ARDETPRT.access(), &ARCUST.access(), &ARDETAIL.access(), &ARDETB.access(), &JCHEADER.access(),
                   &JCCOH.access(), &JCPHASE.access(), &NOTES.access(), &SYSTEMS.access(), &ARLIMITS.access()});
  if (!files.opened()) return false;
  run.InvoiceNotesQueue.clear();
  run.PendingMarks.clear();
  run.RowsFilled = false;
  run.NumberAskedFor = run.FirstNumberGiven = 0;
  ReadCompanySetUp();
  PrintRequest request = ReadPrintRequest(DECIMALVARIABLE);
  PrintRequestKind kind = RequestKindOf(DECIMALVARIABLE);
  // A user's rows are all of one fill or none: they are replaced in one
  // transaction, and a fill that cannot have one writes nothing.
  LOGOUT(5, ARINVPRT, ARDETPRT, ARINVB, ARINV, SYSTEMS, ARCUST);
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Saving ARInvPrt|" + NotPreparedText, "Invoice Printing", Icon::Hand);
    return false;
  }
  clearPlaceholderQualifiers();
  if (!writeRequestedRows(run, kind, request)) {
    ROLLBACK();
    // The marks belong to rows that were just rolled back; kept, they would name invoices this
    // fill did not prepare.
    run.PendingMarks.clear();
    MESSAGE(NotPreparedText, "Invoice Printing", Icon::Hand);
    return false;
  }
  fillCompanyHeading(run, kind);
  COMMIT();
  if (ERRORCODE() != 0) {
    run.PendingMarks.clear();
    MESSAGE(ERROR() + " Saving ARInvPrt|" + NotPreparedText, "Invoice Printing", Icon::Hand);
    return false;
  }
  // Set only once the commit has held. The message about moved numbers comes after it, so no
  // transaction stays open while the user reads.
  run.RowsFilled = true;
  tellNumbersMovedOn(run);
  return true;
}

// The result is dropped here; the driver learns it from run.RowsFilled.
void CREATEARINVPRT() { FillPrintRows(ThisThreadPrintRun()); }

KV_EXPORTED_PROCEDURE(CREATEARINVPRT);

}  // namespace kv
