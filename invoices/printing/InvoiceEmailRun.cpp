/*
 * Turns the e-mail queue of an invoice run into messages, single-invoice PDFs and hand-off lines.
 * Each queue row carries its tag, address status, kind and pages; kind "P" is a billing and
 * anything else is trade, and each kind has its own run PDF. The cutting functions store the name
 * of the new file in the row, and InvoiceHandOffLines later reads it from there. Messages refer to
 * invoices by ID, so the hand-off needs the same queue the messages were made from.
 */
#include "invoices/printing/InvoiceEmailRun.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "frame/PdfEditDocument.h"
#include "invoices/printing/InvoiceRunPdf.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/kits/MailHandOff.h"
#include "platform/kits/MailSettings.h"
#include "platform/kits/SmtpMailer.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"

namespace kv {

namespace InvoiceEmailRunInternal {

// The separator goes in only once there is text before it: "1-2" and "5" with "," become "1-2,5".
std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

// The flag passed on is true for trade, false for a billing.
std::string runPdfOf(const InvoiceEmailRow& row, std::string_view pdfFolder) {
  return InvoiceRunPdfFile(pdfFolder, row.Kind != "P");
}

// Characters no file name may hold on either system, and control
// characters, become "-".
std::string safeFileName(std::string_view name) {
  std::string safe;
  for (char c : name) {
    // The cast matters where char is signed: without it, accented characters would be negative,
    // count as below 32 and turn into "-".
    bool refused = static_cast<unsigned char>(c) < 32 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
    safe += refused ? '-' : c;
  }
  return safe;
}

LONG pageNumber(const std::string& digits) {
  std::string text = TRIM(digits);
  // Blank text or any character other than a digit gives 0, which the caller treats as no page:
  // "12" gives 12, "1-2" gives 0.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) return 0;
  return static_cast<LONG>(std::stol(text));
}

void removeFile(const std::string& name) {
  // Taking the error code keeps remove from throwing; a file that is not there is no problem here.
  std::error_code error;
  std::filesystem::remove(MapPath(name), error);
}

bool fileExists(const std::string& name) {
  std::error_code error;
  return !name.empty() && std::filesystem::is_regular_file(MapPath(name), error);
}

// Cuts the rows' pages out of one run PDF, read once for all of them.
void cutFromRunPdf(const std::vector<InvoiceEmailRow*>& rows, std::string_view pdfFolder, std::string_view company) {
  // The rows must all be of one kind, since the first one decides which run PDF is read. This
  // return also keeps front() off an empty list.
  if (rows.empty()) return;
  PdfEditDocument source;
  bool readable = source.Init() == 0 && source.ReadFile(runPdfOf(*rows.front(), pdfFolder)) == 0;
  for (InvoiceEmailRow* row : rows) {
    row->InvoicePdfFile = InvoicePdfFileName(*row, pdfFolder, company);
    // The old file goes before any step that can fail, even when the run PDF cannot be read. A
    // file found under this name afterwards therefore comes from this cut, provided the removal
    // worked.
    removeFile(row->InvoicePdfFile);
    if (!readable) continue;
    LONG first = pageNumber(row->FirstPage);
    LONG last = pageNumber(row->LastPage);
    // Pages count from 1, so an unreadable number, which came back as 0, is refused here along
    // with a reversed range. The row keeps its file name but gets no file.
    if (first < 1 || last < first) continue;
    PdfEditDocument target;
    if (target.Init() != 0) continue;
    PdfEditDocument::PageRange range;
    range.firstPage = first;
    range.lastPage = last;
    if (target.InsertPagesFrom(source, range) != 0) continue;
    PdfEditDocument::WriteRequest request;
    request.fileName = row->InvoicePdfFile;
    target.WriteFile(request);
  }
}

void cutRows(const std::vector<InvoiceEmailRow*>& rows, std::string_view pdfFolder, std::string_view company) {
  std::vector<InvoiceEmailRow*> trade, billings;
  // Splitting by kind first means each run PDF is opened once at most, however many rows need it.
  for (InvoiceEmailRow* row : rows) (row->Kind == "P" ? billings : trade).push_back(row);
  cutFromRunPdf(trade, pdfFolder, company);
  cutFromRunPdf(billings, pdfFolder, company);
}

// The pages of the untagged rows of one kind joined to the target; false
// (the user told) when a step failed.
bool joinUntaggedPages(PdfEditDocument& target, const std::string& pages, const std::string& runPdf) {
  PdfEditDocument source;
  if (LONG code = source.Init(); code != 0) {
    MESSAGE("PDFFrom.Init() error = " + std::to_string(code), "Initialize File Error", Icon::Exclamation);
    return false;
  }
  if (LONG code = source.ReadFile(runPdf); code != 0) {
    MESSAGE("PDFFrom.ReadDocument(" + LocalFileName(runPdf) + ") error = " + std::to_string(code),
            "Read File Error", Icon::Exclamation);
    return false;
  }
  // The source is reduced to the wanted pages before the insert, which therefore names no range of
  // its own.
  LONG code = source.KeepPages(pages);
  if (code == 0) code = target.InsertPagesFrom(source, PdfEditDocument::PageRange{});
  if (code != 0) {
    MESSAGE("PDFFrom.Merge(...) error = " + std::to_string(code), "Combine Files Error", Icon::Exclamation);
    return false;
  }
  return true;
}

// The text lines of a message; a message of several invoices speaks of
// invoices.
std::vector<std::string> bodyLines(std::string_view text, bool severalInvoices) {
  std::vector<std::string> lines = TextLines(text);
  if (!severalInvoices) return lines;
  for (std::string& line : lines) {
    // Leaving out the first letter matches "Invoice " and "invoice " alike, and the space keeps
    // "Invoices" from matching. The search resumes 8 characters on, just past the inserted
    // "nvoices ". "Invoice or invoice copy" becomes "Invoices or invoices copy"; the word at the
    // very end of a line or before a comma stays as it is.
    for (std::size_t at = line.find("nvoice "); at != std::string::npos; at = line.find("nvoice ", at + 8)) {
      line.replace(at, 7, "nvoices ");
    }
  }
  return lines;
}

// The pointer leads into the queue itself and holds only until the queue grows or is reordered.
InvoiceEmailRow* rowOfInvoice(std::vector<InvoiceEmailRow>& queue, ULONG invoiceId) {
  for (InvoiceEmailRow& row : queue) {
    if (row.InvoiceID == invoiceId) return &row;
  }
  return nullptr;
}

}  // namespace InvoiceEmailRunInternal

// A status other than "Valid" and "Invalid" lets a row be tagged, but IsMailed still leaves it out
// of the messages.
bool MayBeTagged(const InvoiceEmailRow& row) { return !TRIM(row.EmailTo).empty() && row.Status != "Invalid"; }

bool IsMailed(const InvoiceEmailRow& row) { return row.Tag == 1 && row.Status == "Valid"; }

std::vector<InvoiceMessage> InvoiceMessagesOf(const std::vector<InvoiceEmailRow>& queue, bool combine) {
  std::vector<InvoiceMessage> messages;
  for (const InvoiceEmailRow& row : queue) {
    if (!IsMailed(row)) continue;
    auto same = std::find_if(messages.begin(), messages.end(),
                             [&](const InvoiceMessage& m) { return m.emailTo == row.EmailTo; });
    // Recipients are compared as whole text, so the same addresses in another order start a
    // message of their own. Three mailed rows for A, B and A give two messages when combined, with
    // invoices 1 and 3 in the first, and three otherwise.
    if (combine && same != messages.end()) same->invoiceIds.push_back(row.InvoiceID);
    else messages.push_back({row.EmailTo, {row.InvoiceID}});
  }
  return messages;
}

std::string InvoicePdfFileName(const InvoiceEmailRow& row, std::string_view pdfFolder, std::string_view company) {
  // The ID keeps files apart when two invoices carry the same number. Invoice "10/5" with ID 77
  // starts as "Invoice 10/5(77) from " and ends up as "Invoice 10-5(77) from ".
  std::string name = std::string(row.Kind == "P" ? "Billing " : "Invoice ") + CLIP(row.Invoice) + "(" +
                     std::to_string(row.InvoiceID) + ") from " + CLIP(company) + ".pdf";
  // Only the name is cleaned; the folder is joined on afterwards because its own separators and
  // drive colon must survive.
  return CLIP(pdfFolder) + "\\" + InvoiceEmailRunInternal::safeFileName(name);
}

bool CutInvoicePdf(InvoiceEmailRow& row, std::string_view pdfFolder, std::string_view company) {
  InvoiceEmailRunInternal::cutRows({&row}, pdfFolder, company);
  return InvoiceEmailRunInternal::fileExists(row.InvoicePdfFile);
}

bool HasInvoicePdf(InvoiceEmailRow& row, std::string_view pdfFolder, std::string_view company) {
  // An empty name means no cut has been tried yet. Once a name is set, only the file's presence is
  // checked and nothing is cut again.
  if (row.InvoicePdfFile.empty()) return CutInvoicePdf(row, pdfFolder, company);
  return InvoiceEmailRunInternal::fileExists(row.InvoicePdfFile);
}

void CutTaggedInvoicePdfs(std::vector<InvoiceEmailRow>& queue, std::string_view pdfFolder, std::string_view company) {
  // Holds pointers into the queue, which stays unchanged in size until the cut is done.
  std::vector<InvoiceEmailRow*> tagged;
  for (InvoiceEmailRow& row : queue) {
    if (row.Tag == 1) tagged.push_back(&row);
  }
  InvoiceEmailRunInternal::cutRows(tagged, pdfFolder, company);
}

bool WriteUntaggedInvoicesPdf(const std::vector<InvoiceEmailRow>& queue, std::string_view pdfFolder,
                              const std::string& target) {
  using namespace InvoiceEmailRunInternal;
  std::vector<std::string> tradePages, billingPages;
  for (const InvoiceEmailRow& row : queue) {
    if (row.Tag == 0) (row.Kind == "P" ? billingPages : tradePages).push_back(TRIM(row.PageRange));
  }
  if (tradePages.empty() && billingPages.empty()) {
    MESSAGE("There are no invoices that have |not been tagged for emailing.", "No Untagged Invoices", Icon::Asterisk);
    return false;
  }
  // Removed up front so that a failure further down does not leave an earlier result looking like
  // the new one.
  removeFile(target);
  PdfEditDocument document;
  document.Init();
  bool lastHeld = true;
  if (!tradePages.empty())
    lastHeld = joinUntaggedPages(document, joined(tradePages, ","), InvoiceRunPdfFile(pdfFolder, true));
  if (!billingPages.empty())
    lastHeld = joinUntaggedPages(document, joined(billingPages, ","), InvoiceRunPdfFile(pdfFolder, false));
  if (!lastHeld) return false;
  PdfEditDocument::WriteRequest request;
  request.fileName = target;
  if (document.WriteFile(request) != 0) {
    TellWriteFailure("The PDF file " + LocalFileName(target) + " could not be written.", "Print Untagged Invoices");
    return false;
  }
  return true;
}

std::vector<std::string> InvoiceHandOffLines(const std::vector<InvoiceMessage>& messages,
                                             std::vector<InvoiceEmailRow>& queue, const UserMailSettings& user,
                                             std::string_view company, std::string_view subject,
                                             std::string_view text, std::string_view pdfFolder) {
  using namespace InvoiceEmailRunInternal;
  std::vector<HandOffRecipient> recipients;
  for (const InvoiceMessage& message : messages) {
    std::vector<std::string> body;
    if (!TRIM(text).empty()) body = bodyLines(CLIP(text), message.invoiceIds.size() > 1);
    if (!TRIM(user.signature).empty()) {
      // An empty line sets the signature off from what comes before it, and is there even when the
      // message has no text.
      body.emplace_back();
      for (const std::string& line : TextLines(CLIP(user.signature))) body.push_back(line);
    }
    std::vector<std::string> vouchers;
    for (ULONG id : message.invoiceIds) {
      InvoiceEmailRow* row = rowOfInvoice(queue, id);
      if (row == nullptr) continue;
      // Called for its effect: a row without a file name gets its PDF cut and named here, before
      // the name is read below.
      HasInvoicePdf(*row, pdfFolder, company);
      vouchers.push_back(CLIP(row->InvoicePdfFile));
    }
    // Each address becomes a recipient with the full body and all vouchers, so messages to two
    // addresses and to one give three recipients.
    for (const std::string& entry : MailAddressList(message.emailTo)) {
      HandOffRecipient recipient = HandOffRecipientOf(entry);
      recipient.body = body;
      recipient.vouchers = vouchers;
      recipients.push_back(std::move(recipient));
    }
  }
  return HandOffLines(company, subject, recipients);
}

}  // namespace kv
