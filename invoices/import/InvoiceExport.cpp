/*
 * Gathers the batch's invoices in one scan, then goes through them writing an H record and the D
 * records of each, so the line scans do not run inside the invoice scan. The record builders fix
 * the order of the fields and the Export functions their form. Once the data files are open, a
 * failure noticed here travels as ExportFailed to one catch, which removes the work file and
 * clears the counts.
 */
#include "invoices/import/InvoiceExport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "invoices/import/ImportParsing.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/InvoiceType.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Strings.h"
#include "receivables/ImportedInvoiceAmounts.h"

namespace kv {

namespace InvoiceExportInternal {

std::string twoPlaces(int value) {
  return value < 10 ? " " + std::to_string(value) : std::to_string(value);
}

// Fields are told apart by place alone: one added, dropped or moved here shifts all that follow it
// for the reader.
std::string headerRecord(const ARINVBRecord& inv) {
  return "H," + std::to_string(inv.CustomerID) + "," + ExportText(CLIP(inv.InvoiceNo.view())) + "," +
         ExportDate(inv.INVOICEDATE) + "," + ExportDate(inv.DUEDATE) + "," +
         (IsProgressBillingOrAfter(inv.TYPE) ? "P" : "T") + "," + ExportText(CLIP(inv.Description.view())) + "," +
         ExportText(CLIP(inv.JobID.view())) + "," + ExportNumber(ImportedInvoiceTaxes(inv)) + "," +
         ExportNumber(inv.DISCOUNT) + "," + ExportDate(inv.DISCOUNTEXPIRES) + "," + ExportNumber(inv.RETENTION) + "," +
         ExportText(CLIP(inv.WorkOrder.view())) + "," + ExportNumber(inv.AMOUNT);
}

std::string detailRecord(const ARDETBRecord& line) {
  // The same test decides the text and the flag field before it, so they agree: any flag but 1
  // gives "0" and an empty pair of quotes.
  std::string text = line.TEXTFLAG == 1 ? LineBreaksForExport(CLIP(line.TEXT.view())) : "";
  return "D," + ExportText(CLIP(line.ItemID.view())) + "," + ExportText(CLIP(line.Description.view())) + "," +
         ExportNumber(line.QUANTITY) + "," + ExportNumber(line.UNITPRICE) + "," + ExportNumber(line.AMOUNT) + "," +
         ExportText(CLIP(line.IncomeAccount.view())) + "," + ExportText(line.RELIEVEINVENTORY == 1 ? "1" : "0") +
         "," + ExportText(CLIP(line.LocationID.view())) + "," + ExportText(CLIP(line.BinID.view())) + "," +
         ExportText(line.TEXTFLAG == 1 ? "1" : "0") + "," + ExportText(text);
}

struct ExportFailed {
  std::string what;
};

}  // namespace InvoiceExportInternal

std::string ExportNumber(const Decimal& value) {
  std::string text = value.normalized().toString();
  // Zeros are cut only behind a decimal point, so "100" keeps its own. "12.50" becomes "12.5";
  // "3.00" is cut to "3." and then to "3".
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text == "-0" ? "0" : text;
}

std::string ExportDate(LONG date) {
  using namespace InvoiceExportInternal;
  if (date <= 0) return "";
  return twoPlaces(MONTH(date)) + "/" + twoPlaces(DAY(date)) + "/" + std::to_string(YEAR(date));
}

std::string ExportText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

InvoiceExportResult WriteInvoiceExport(USHORT batchID, const std::string& path) {
  using namespace InvoiceExportInternal;
  InvoiceExportResult result;
  OpenedFor files({&ACCESS::ARINVB, &ACCESS::ARDETB});
  if (!files.opened()) {
    RestoreError(files.failure());
    result.failure = ERROR() + " Opening " + ERRORFILE();
    return result;
  }
  // A file of this run's own beside the target, renamed onto it once whole.
  std::filesystem::path target(path);
  // The process number keeps two processes from sharing a work file, and staying in the target's
  // directory lets the rename replace the target without a copy.
  std::filesystem::path work = target;
  work += ".part" + std::to_string(::getpid());
  try {
    std::ofstream out(work, std::ios::binary | std::ios::trunc);
    if (!out) throw ExportFailed{"The file " + work.string() + " could not be created."};
    std::vector<ARINVBRecord> invoices;
    ScanResult scan = ScanFile(ARINVB, [&] {
      std::string batch = CLIP(ARIB.BatchNo.view());
      // stoul throws when it finds no digit and stops at the first character it cannot use, so
      // without this test "12A" would count as batch 12.
      if (batch.empty() || batch.find_first_not_of("0123456789 ") != std::string::npos) return;
      if (std::stoul(batch) != batchID) return;
      invoices.push_back(ARIB);
    });
    if (scan.failed()) throw ExportFailed{ERROR() + " Getting ARInvB"};
    for (const ARINVBRecord& inv : invoices) {
      if (inv.PREPAID == 1) {
        ++result.skipped;
        continue;
      }
      out << headerRecord(inv) << "\r\n";
      CLEAR(ARDETB);
      ARDB.INVOICEID = inv.InvoiceID;
      ScanResult lines = ScanMatching(ARDB.KEYINVOICEID, 1, [&] { out << detailRecord(ARDB) << "\r\n"; });
      if (lines.failed()) throw ExportFailed{ERROR() + " Getting ARDetB"};
      ++result.invoices;
    }
    // Closing flushes what is still buffered, so a full disk may show only here; the test has to
    // come after it and before the rename.
    out.close();
    if (!out) throw ExportFailed{"The file " + work.string() + " could not be written."};
    std::error_code error;
    std::filesystem::rename(work, target, error);
    if (error) throw ExportFailed{error.message() + " Copying File " + path};
    result.written = true;
  } catch (const ExportFailed& failed) {
    // The stream was local to the try block and is closed by now. With an error code the removal
    // cannot throw over the failure being reported.
    std::error_code ignored;
    std::filesystem::remove(work, ignored);
    result = InvoiceExportResult{};
    result.failure = failed.what;
  }
  return result;
}

}  // namespace kv
