// What the invoice e-mail window does with the run's queue, apart from the
// window: the messages a Send makes, each invoice's own PDF cut out of the
// run's PDF and the hand-off file of the outside mail program. The sender
// check (MailSender.h) and the log of a sent message (SentMailLog.h) are
// those of every mail window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "customers/SentMailLog.h"
#include "platform/kits/MailSender.h"
#include "platform/runtime/Types.h"

namespace kv {

struct InvoiceEmailRow;
struct UserMailSettings;

// A row may be tagged when it has recipients and its address is not
// invalid; only tagged rows with a valid address are mailed.
bool MayBeTagged(const InvoiceEmailRow& row);
bool IsMailed(const InvoiceEmailRow& row);

// One message of a Send: its recipients and the invoices it attaches.
struct InvoiceMessage {
  std::string emailTo;
  std::vector<ULONG> invoiceIds;
};
// The messages of the mailed rows in queue order; with `combine`, rows of
// exactly the same recipients share one message.
std::vector<InvoiceMessage> InvoiceMessagesOf(const std::vector<InvoiceEmailRow>& queue, bool combine);

// The name of an invoice's own PDF in the PDF folder: "Invoice " (a
// billing: "Billing ") and the invoice, its ID, " from " and the company.
// The invoice (a number as typed, or a date with slashes) and the company
// name may hold anything; what a file name cannot hold becomes "-", so the
// name always stays inside the folder.
std::string InvoicePdfFileName(const InvoiceEmailRow& row, std::string_view pdfFolder, std::string_view company);
// Cuts the row's pages out of the run's PDF of its kind (InvoiceRunPdf.h)
// into the row's own file, and names it in the row. True when the file was
// written.
bool CutInvoicePdf(InvoiceEmailRow& row, std::string_view pdfFolder, std::string_view company);
// Cuts the own PDF of every tagged row, each run PDF read once.
void CutTaggedInvoicePdfs(std::vector<InvoiceEmailRow>& queue, std::string_view pdfFolder, std::string_view company);
// The row's own file is there (cut now when the row has none yet).
bool HasInvoicePdf(InvoiceEmailRow& row, std::string_view pdfFolder, std::string_view company);
// One PDF of the pages of the untagged rows, trade pages first; what went
// wrong is told as it happens. True when the file was written.
bool WriteUntaggedInvoicesPdf(const std::vector<InvoiceEmailRow>& queue, std::string_view pdfFolder,
                              const std::string& target);

// The lines of the hand-off file for the messages: one Recipient for each
// address of each message, the text ("Invoices " for "Invoice " when the
// message attaches more than one), the signature and a Voucher for each
// invoice's PDF.
std::vector<std::string> InvoiceHandOffLines(const std::vector<InvoiceMessage>& messages,
                                             std::vector<InvoiceEmailRow>& queue, const UserMailSettings& user,
                                             std::string_view company, std::string_view subject,
                                             std::string_view text, std::string_view pdfFolder);

}  // namespace kv
