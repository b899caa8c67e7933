/*
 * Turns an invoice format code into the name of a layout procedure and runs that procedure.
 * RunInvoiceLayout settles the name first, so an unknown format is refused before the user is
 * asked anything or the run is changed. It may then ask for the print type, and last it either
 * calls the layout by name or hands the path of a user-designed form to the report builder.
 */
#include "invoices/printing/InvoiceLayoutChoice.h"

#include <filesystem>

#include "invoices/printing/PrintRoad.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace InvoiceLayoutChoiceInternal {

struct LayoutPair {
  const char* format;
  const char* progress;
  const char* trade;
  bool asks;
};

// "Custom" has no row here: its name is built from the installation's customer layout instead.
constexpr LayoutPair layouts[] = {
    {"13006", "ARP13006", "ART13006", true},
    {"13006PF", "ARP13006Formatted", "ART13006Formatted", false},
    {"13405", "ARP13405", "ART13405", true},
    {"Blank Page", "ARP66L", "ART66L", false},
    {"9040", "ARP9040", "ART9040", true},
    {"9050", "ARP9050", "ART9050", true},
    {"13006C", "ARP13006C", "ART13006C", false},
    {"Quillet", "PrintARBillQZ", "PrintARInvQZ", false},
};

constexpr const char* customerLayouts[] = {"Quelby", "Brenlock", "Darrit"};

void askPrintType(PrintRun& run) {
  int answer = MESSAGE("Print on pre-printed form or preview for email/pdf?", "Select Print Type", Icon::Question,
                       "&Form|&Preview", 1);
  // Any other answer leaves the run's flag as it was.
  if (answer == 1) run.PreviewForEmail = 0;
  if (answer == 2) run.PreviewForEmail = 1;
}

// A missing form file is told and the pass prints nothing. The report
// builder takes the form's folder and name from its own globals.
void runDesignedForm(const std::string& path, bool trade) {
  std::string clipped = CLIP(path);
  std::error_code error;
  if (!std::filesystem::is_regular_file(MapPath(clipped), error)) {
    MESSAGE("Quillet filename: " + clipped + " does not exist.", "", Icon::Asterisk);
    return;
  }
  std::size_t slash = clipped.rfind('\\');
  FRB_REPORTSEARCHPATH = slash == std::string::npos ? "" : clipped.substr(0, slash + 1);
  FRB_REPORTFILENAME = slash == std::string::npos ? clipped : clipped.substr(slash + 1);
  FRB_REPORTEDITACTION = 0;
  CallProcedure(trade ? "PrintARInvQZ" : "PrintARBillQZ");
}

}  // namespace InvoiceLayoutChoiceInternal

std::string InvoiceLayoutName(std::string_view format, bool trade, std::string_view customerLayout) {
  using namespace InvoiceLayoutChoiceInternal;
  std::string code = CLIP(format);
  for (const LayoutPair& pair : layouts)
    if (code == pair.format) return trade ? pair.trade : pair.progress;
  if (code != "Custom") return "";
  std::string customer = TRIM(customerLayout);
  // With "Quelby" a trade invoice gets ARTQuelby and a progress billing ARPQuelby.
  for (const char* name : customerLayouts)
    if (customer == name) return std::string(trade ? "ART" : "ARP") + name;
  return "";
}

bool AsksForPrintType(std::string_view format) {
  using namespace InvoiceLayoutChoiceInternal;
  std::string code = CLIP(format);
  for (const LayoutPair& pair : layouts)
    if (code == pair.format) return pair.asks;
  return false;
}

bool RunInvoiceLayout(const InvoiceFormat& format, bool trade, PrintRun& run) {
  using namespace InvoiceLayoutChoiceInternal;
  std::string layout = InvoiceLayoutName(format.code, trade, CustomerInvoiceLayout.view());
  if (layout.empty()) {
    MESSAGE("Invalid Invoice Format", "NOTE...", Icon::Exclamation);
    return false;
  }
  if (AsksForPrintType(format.code)) askPrintType(run);
  if (CLIP(format.code) == "Quillet") {
    run.Pass = trade ? 'T' : 'P';
    // The result is true even when the form file is missing, since it speaks for the format and
    // not for the print.
    runDesignedForm(trade ? format.invoiceForm : format.billingForm, trade);
    return true;
  }
  CallProcedure(layout);
  return true;
}

}  // namespace kv
