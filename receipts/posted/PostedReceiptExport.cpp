/*
 * Turns receipts into the text of the export and puts it on disk in one step.
 * WritePostedReceiptExport has linesOfReceipt add the lines of each receipt to one string, built
 * in memory by PostedReceiptExportLine. The file is not touched until every receipt has been
 * tried, so one refusal stops the export while the user still gets the full list of refused
 * numbers. False with an empty `refused` means that the file failed and the user was told.
 */
#include "receipts/posted/PostedReceiptExport.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "receivables/PostedReceiptAmounts.h"

namespace kv {

namespace PostedReceiptExportInternal {

constexpr const char* caption = "Export Posted Receipt Information";
constexpr std::size_t customerWidth = 6;

// Pads with blanks on the right or cuts what is too long, so later columns never shift: "1234" at
// width 6 gets two blanks.
std::string fitted(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// Keeps the last two digits with a leading zero: 7 gives "07".
std::string twoDigits(int n) { return std::string(1, char('0' + n / 10 % 10)) + char('0' + n % 10); }

std::string shortDate(LONG date) {
  // A missing date still fills its 8 columns, with blanks.
  if (date <= 0) return std::string(8, ' ');
  return twoDigits(MONTH(date)) + "/" + twoDigits(DAY(date)) + "/" + twoDigits(YEAR(date) % 100);
}

// The lines of one receipt; false when one cannot be written.
bool linesOfReceipt(ULONG receipt, std::string& out) {
  CLEAR(ARRCPT);
  ARR.ReceiptNumber = receipt;
  GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
  // A receipt no longer on file adds no lines and is not counted as refused.
  if (ERRORCODE() != 0) return true;
  ARRCPTRecord r = ARR;
  bool fits = true;
  CLEAR(ARINVREC);
  ARIR.ReceiptNumber = receipt;
  ScanResult scan = ScanMatching(ARIR.KEYRECEIPTNUMBER, 1, [&] {
    ARINVRECRecord link = ARIR;
    CLEAR(ARINV);
    ARI.InvoiceID = link.InvoiceID;
    GET(ARINV, ARI.KEYINVOICEID);
    // When the invoice cannot be read its number stays blank, and the payment still gets its line.
    std::string invoiceNo = ERRORCODE() == 0 ? std::string(ARI.InvoiceNo.view()) : std::string();
    std::optional<std::string> line = PostedReceiptExportLine(r.CustomerID, link.AmountReceived, invoiceNo,
                                                              r.ReceiptDate, std::string(r.CheckNumber.view()));
    if (!line) fits = false;
    else out += *line + "\r\n";
  });
  if (scan.failed()) TellWriteFailure(ERROR() + " Reading ARInvRec", caption);
  return fits;
}

}  // namespace PostedReceiptExportInternal

std::optional<std::string> PostedReceiptExportLine(ULONG customer, const Decimal& amount, const std::string& invoiceNo,
                                                   LONG receiptDate, const std::string& checkNumber) {
  using namespace PostedReceiptExportInternal;
  std::string id = std::to_string(customer);
  std::optional<std::string> amountText = ExportAmountText(amount);
  // Tested before fitted, which would cut a customer number such as 1234567 to 123456, another
  // customer's number.
  if (id.size() > customerWidth || !amountText) return std::nullopt;
  std::string line = fitted(id, customerWidth) + *amountText + fitted(invoiceNo, 10) + shortDate(receiptDate) +
                     fitted(checkNumber, 6) + std::string(39, ' ') + ".";
  return line;
}

bool WritePostedReceiptExport(std::vector<ULONG> receipts, const std::string& path, std::string& refused) {
  using namespace PostedReceiptExportInternal;
  // Sorted and without duplicates, so no payment is written twice: 7, 3, 7 becomes 3, 7.
  std::sort(receipts.begin(), receipts.end());
  receipts.erase(std::unique(receipts.begin(), receipts.end()), receipts.end());
  std::string text;
  refused.clear();
  for (ULONG receipt : receipts) {
    // The loop goes on after a refusal to collect all the numbers; lines already added are dropped
    // with `text`.
    if (linesOfReceipt(receipt, text)) continue;
    refused += (refused.empty() ? "" : ", ") + std::to_string(receipt);
  }
  if (!refused.empty()) return false;
  // A private file of its own beside the target: no other user's export
  // shares it, and the target is never seen half-written.
  std::string temporary = path + ".XXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0) {
    TellWriteFailure("The export file could not be made beside " + path + " Creating File", caption);
    return false;
  }
  bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // close stands first so that it runs even after a failed write; its own failure counts too,
  // since a write error may show up only then.
  written = ::close(fd) == 0 && written;
  std::error_code error;
  // Being in the target's directory, the temporary file can take the target's place in a single
  // rename.
  if (written) std::filesystem::rename(temporary, path, error);
  if (!written || error) {
    std::filesystem::remove(temporary, error);
    TellWriteFailure("The export could not be written to " + path + " Copying File", caption);
    return false;
  }
  return true;
}

}  // namespace kv
