/*
 * Cuts the run's PDF into one file per customer, builds the mail hand-off from the queue's rows
 * and writes the untagged statements to a PDF of their own. CutStatementPdfs has to run before
 * StatementHandOffLines, because it stores in EQPDFFILENAME the file name that the hand-off looks
 * for. A cut or copy that fails is not reported there: the file is then absent, and
 * HasStatementPdf answers false. The rows of a customer share one file and must stand together in
 * the queue.
 */
#include "reports/statements/StatementMailRun.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include "frame/PdfEditDocument.h"
#include "platform/kits/MailHandOff.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"

namespace kv {

namespace StatementMailRunInternal {

// Answers 0 for text that is no page number, which cutPages refuses as a first page: blank text,
// "3-5" or more than six digits. The length limit also keeps std::stol from overflowing and
// throwing.
LONG pageNumber(const std::string& digits) {
  std::string text = TRIM(digits);
  if (text.empty() || text.size() > 6 ||
      !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
    return 0;
  return static_cast<LONG>(std::stol(text));
}

// The error_code form does not throw, and a file that is not there is no failure.
void removeFile(const std::string& name) {
  std::error_code error;
  std::filesystem::remove(MapPath(name), error);
}

// With a customer to view, its rows count whether tagged or not; with 0, the tagged rows of all
// customers do.
bool concerns(const StatementEmailRow& row, ULONG viewCustomer) {
  return viewCustomer != 0 ? row.EQCUSTID == viewCustomer : row.EQOK == 1;
}

// The customer's pages into its own file; false when a page is not in the
// source or the file was not written.
bool cutPages(PdfEditDocument& source, const StatementEmailRow& row, const std::string& target) {
  LONG first = pageNumber(row.EQPAGEFROM);
  LONG last = pageNumber(row.EQPAGETO);
  if (first < 1 || last < first) return false;
  PdfEditDocument document;
  if (document.Init() != 0) return false;
  PdfEditDocument::PageRange range;
  range.firstPage = first;
  range.lastPage = last;
  // The pages go into a new document, so one open source can serve customer after customer.
  if (document.InsertPagesFrom(source, range) != 0) return false;
  PdfEditDocument::WriteRequest request;
  request.fileName = target;
  return document.WriteFile(request) == 0;
}

void copyWhole(std::string_view runPdf, const std::string& target) {
  std::error_code error;
  std::filesystem::copy_file(MapPath(runPdf), MapPath(target), std::filesystem::copy_options::overwrite_existing,
                             error);
}

}  // namespace StatementMailRunInternal

bool StatementRowMayBeTagged(const StatementEmailRow& row) {
  // The same condition as in SetStatementEmailTag; the two must change together, or a row offered
  // for tagging would stay untagged.
  return !TRIM(row.EQAddress).empty() && row.EQPROBLEM != "Invalid";
}

// Asks for "Valid" itself, so a tag alone does not get a row mailed.
bool IsStatementMailed(const StatementEmailRow& row) { return row.EQOK == 1 && row.EQPROBLEM == "Valid"; }

// Counts the places where the ID changes, not distinct IDs: 7, 7, 9 gives 2, but 7, 9, 7 would
// give 3. It relies on each customer's rows being adjacent, as AddStatementRecipients appends
// them.
std::size_t StatementCustomerCount(const std::vector<StatementEmailRow>& queue) {
  std::size_t customers = 0;
  for (std::size_t i = 0; i < queue.size(); ++i) {
    if (i == 0 || queue[i].EQCUSTID != queue[i - 1].EQCUSTID) ++customers;
  }
  return customers;
}

std::string StatementAttachmentName(std::string_view runPdf, ULONG customerId) {
  std::string run = CLIP(runPdf);
  // Drops the last four characters as the extension: "run.pdf" and customer 12 give "run 12.pdf".
  std::string stem = run.size() >= 4 ? run.substr(0, run.size() - 4) : run;
  return stem + " " + std::to_string(customerId) + ".pdf";
}

StatementCut CutStatementPdfs(std::vector<StatementEmailRow>& queue, std::string_view runPdf, ULONG viewCustomer,
                              bool userDesigned) {
  using namespace StatementMailRunInternal;
  std::size_t customers = StatementCustomerCount(queue);
  PdfEditDocument source;
  bool readable = false;
  // A single customer owns the whole PDF, which is then copied without being opened here.
  if (customers > 1) {
    readable = source.Init() == 0 && source.ReadFile(CLIP(runPdf)) == 0;
    // Such a form is taken to have one page per customer: 3 customers and 4 pages give
    // PagesDiffer. The test comes before the loop, so no file has been removed and no row changed
    // by then.
    if (readable && userDesigned && static_cast<std::size_t>(source.GetPageCount()) != customers)
      return StatementCut::PagesDiffer;
  }
  std::map<ULONG, bool> cut;  // customer: its file is written (or tried) already
  for (StatementEmailRow& row : queue) {
    if (!concerns(row, viewCustomer)) continue;
    // Named before the test for a customer already done, so that its further rows get the file
    // name too, though the file is cut once.
    row.EQPDFFILENAME = StatementAttachmentName(runPdf, row.EQCUSTID);
    if (cut.count(row.EQCUSTID)) continue;
    cut[row.EQCUSTID] = true;
    // Removed before the new one is made: if the cut fails, a file left by an earlier run under
    // this name would otherwise pass for this run's statement.
    removeFile(row.EQPDFFILENAME);
    if (customers == 1) copyWhole(runPdf, row.EQPDFFILENAME);
    else if (readable) cutPages(source, row, row.EQPDFFILENAME);
    // One file is enough to view; the customer's later rows keep the file name they had.
    if (viewCustomer != 0) break;
  }
  return StatementCut::Done;
}

bool HasStatementPdf(const StatementEmailRow& row) {
  std::error_code error;
  // An error while looking counts as no file instead of throwing.
  return !TRIM(row.EQPDFFILENAME).empty() && std::filesystem::is_regular_file(MapPath(row.EQPDFFILENAME), error);
}

std::string PagesDifferText(std::string_view productName) {
  return CLIP(productName) +
         " has detected that one or more of the customers listed has a |statement that spans more than one "
         "printed page. You are using a Quillet |statement form, and currently the software is not able to "
         "correctly create|individual PDFs for each customer in the list.|Try using the Standard statement form "
         "or printing for just one customer at|a time.";
}

std::string UntaggedStatementPages(const std::vector<StatementEmailRow>& queue) {
  std::string pages;
  std::vector<ULONG> listed;
  for (const StatementEmailRow& row : queue) {
    if (row.EQOK == 1 || TRIM(row.EQPAGERANGE).empty()) continue;
    // A customer with several untagged rows is listed once, so its pages do not come twice: ranges
    // "3-5" and "7" of two customers give "3-5,7".
    if (std::find(listed.begin(), listed.end(), row.EQCUSTID) != listed.end()) continue;
    listed.push_back(row.EQCUSTID);
    pages += (pages.empty() ? "" : ",") + TRIM(row.EQPAGERANGE);
  }
  return pages;
}

bool WriteUntaggedStatementsPdf(const std::string& pages, std::string_view runPdf, const std::string& target) {
  using namespace StatementMailRunInternal;
  // Taken away first, so that a failure below leaves no older file under this name.
  removeFile(target);
  PdfEditDocument document;
  document.Init();
  PdfEditDocument source;
  if (LONG code = source.Init(); code != 0) {
    MESSAGE("PDFFrom.Init() error = " + std::to_string(code), "Initialize File Error", Icon::Exclamation);
    return false;
  }
  if (LONG code = source.ReadFile(CLIP(runPdf)); code != 0) {
    MESSAGE("PDFFrom.ReadDocument(" + LocalFileName(CLIP(runPdf)) + ") error = " + std::to_string(code), "Read File Error",
            Icon::Exclamation);
    return false;
  }
  // The source is cut down to the listed pages first and then merged into the new document. If the
  // first step fails the second is skipped, and its code reaches the shared message below.
  LONG code = source.KeepPages(pages);
  if (code == 0) code = document.InsertPagesFrom(source, PdfEditDocument::PageRange{});
  if (code != 0) {
    MESSAGE("PDFFrom.Merge(...) error = " + std::to_string(code), "Combine Files Error", Icon::Exclamation);
    return false;
  }
  PdfEditDocument::WriteRequest request;
  request.fileName = target;
  if (document.WriteFile(request) != 0) {
    TellWriteFailure("The PDF file " + LocalFileName(target) + " could not be written.", "Print Untagged Statements");
    return false;
  }
  return true;
}

std::vector<std::string> StatementHandOffLines(const std::vector<StatementEmailRow>& queue,
                                               std::string_view company, std::string_view subject,
                                               std::string_view text) {
  std::vector<HandOffRecipient> recipients;
  for (const StatementEmailRow& row : queue) {
    // A tagged row with a valid address still drops out when its file is not on disk, so no
    // recipient is handed over without a statement.
    if (!IsStatementMailed(row) || !HasStatementPdf(row)) continue;
    HandOffRecipient recipient;
    recipient.first = CLIP(row.EQContact);
    recipient.address = CLIP(row.EQAddress);
    if (!TRIM(text).empty()) recipient.body = TextLines(CLIP(text));
    recipient.vouchers = {CLIP(row.EQPDFFILENAME)};
    recipients.push_back(std::move(recipient));
  }
  return HandOffLines(company, subject, recipients);
}

}  // namespace kv
