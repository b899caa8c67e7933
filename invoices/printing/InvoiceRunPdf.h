// The PDF of a print run's invoices of one kind, which the layouts write
// and the invoice e-mail run cuts each invoice out of.
#pragma once

#include <string>
#include <string_view>

namespace kv {

// "Invoice " (trade invoices) or "Billing " (progress billings) and the
// signed-in user's ID: users never write over each other's run, and one
// user prints one run at a time.
std::string InvoiceRunPdfName(bool trade);

// The run's PDF in the PDF folder, as the system names files.
std::string InvoiceRunPdfFile(std::string_view pdfFolder, bool trade);

}  // namespace kv
