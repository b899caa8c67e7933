// Which layout prints an invoice format, and running it.
#pragma once

#include <string>
#include <string_view>

namespace kv {

struct PrintRun;

struct InvoiceFormat {
  std::string code;          // "13006", "Blank Page", "Quillet" ...
  std::string invoiceForm;   // the user-designed forms of "Quillet"
  std::string billingForm;
};

// The layout procedure of a format for trade invoices or progress
// billings; empty when the format names none (case counts, trailing blanks
// do not). `customerLayout` is the installation's layout pair of "Custom".
std::string InvoiceLayoutName(std::string_view format, bool trade, std::string_view customerLayout);

// Whether the format's layout asks first between the pre-printed form and a
// preview for e-mail.
bool AsksForPrintType(std::string_view format);

// Runs the format's layout for the pass; false (having said "Invalid
// Invoice Format") when the format names no layout.
bool RunInvoiceLayout(const InvoiceFormat& format, bool trade, PrintRun& run);

// The e-mail subject with its first "[COMPANY]", in any letter case,
// replaced by the company's name.
std::string InvoiceEmailSubjectOf(std::string_view subject, std::string_view company);

}  // namespace kv
