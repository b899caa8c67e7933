/*
 * Chooses the printing procedure for an order or quote by the company's layout name and calls it
 * by name. Layout "Quillet" goes through PrintOnDesignedForm, which checks the form file, takes
 * the print guard, fills the print copy and then starts the printer. Parameters travel in globals,
 * so they must be set before each CallProcedure.
 */
#include "orders/entry/OrderPrintCalls.h"

#include <filesystem>

#include "frame/PrintRunGuard.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

std::string PrintedTimes(BYTE count) {
  if (count == 1) return "once";
  if (count == 2) return "twice";
  return std::to_string(count) + " times";
}

bool ReprintConfirmed(BYTE count, const std::string& text, std::string_view title, int defaultButton) {
  if (count == 0) return true;
  // MESSAGE answers with the number of the button pressed, and 1 is Yes.
  return MESSAGE(text, title, Icon::Question, "&Yes|&No", defaultButton) == 1;
}

void PrintOnDesignedForm(const std::string& designedFile, std::string_view fill, std::string_view document,
                         std::string_view printer) {
  const std::string path = CLIP(designedFile);
  std::error_code error;
  // The error_code overload does not throw, so a path that cannot be examined is told as missing.
  if (path.empty() || !std::filesystem::is_regular_file(MapPath(path), error)) {
    MESSAGE("Quillet filename: " + path + " does not exist.", "", Icon::Asterisk);
    return;
  }
  // The copy filled here is the one the form prints: no other print of this
  // user may fill it in between.
  PrintRunGuard guard(UserID.str(), fill == "CREATEQUOTEPRINT" ? QuotePrintRun : OrderPrintRun);
  // The guard lives until the function returns, so it covers both the filling and the printing.
  if (!guard.held()) return;
  // On the options road (no document ID) REPORTFILTER holds the options row.
  if (Decimal(DECIMALVARIABLE).toInt64() != 0) REPORTFILTER = document;
  CallProcedure(fill);
  // The folder keeps its trailing backslash: "F:\Forms\Order.qz" splits into "F:\Forms\" and
  // "Order.qz". A path without a backslash is all name, with an empty folder.
  const std::size_t slash = path.rfind('\\');
  FRB_REPORTSEARCHPATH = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  FRB_REPORTFILENAME = slash == std::string::npos ? path : path.substr(slash + 1);
  FRB_REPORTEDITACTION = 0;
  CallProcedure(printer);
}

void PrintOrderOnLayout(std::string_view format, const std::string& designedFile) {
  if (format == "Quillet") PrintOnDesignedForm(designedFile, "CREATEORPRINT", "", "PrintSalesOrderQZ");
  else CallProcedure(format == "Pellard" ? "PrintOrderPellard" : "PrintOrder");
}

void PrintOrderDocument(std::string_view format, const std::string& designedFile, std::string_view document,
                        std::string_view designedPrinter, std::string_view standardPrinter) {
  if (format == "Quillet") PrintOnDesignedForm(designedFile, "CREATEORPRINT", document, designedPrinter);
  else CallProcedure(standardPrinter);
}

void PrintQuoteOnLayout(std::string_view format, const std::string& designedFile) {
  if (format == "Quillet") PrintOnDesignedForm(designedFile, "CREATEQUOTEPRINT", "", "PrintPriceQuoteQZ");
  else CallProcedure("PrintQuote");
}

}  // namespace kv
