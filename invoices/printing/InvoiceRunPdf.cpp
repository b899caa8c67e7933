/*
 * Names the PDF by invoice kind and clipped user ID; pdfFolder comes without a trailing backslash,
 * since one is added here.
 */
#include "invoices/printing/InvoiceRunPdf.h"

#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"

namespace kv {

std::string InvoiceRunPdfName(bool trade) {
  return std::string(trade ? "Invoice " : "Billing ") + CLIP(UserID.view()) + ".pdf";
}

std::string InvoiceRunPdfFile(std::string_view pdfFolder, bool trade) {
  return CLIP(pdfFolder) + "\\" + InvoiceRunPdfName(trade);
}

}  // namespace kv
