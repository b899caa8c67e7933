#include "orders/entry/OrderPrintCalls.h"

#include <filesystem>

#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace OrderPrintCallsInternal {

// The user-designed form: its print files filled for the order or quote
// (`fill`), then the report builder on the form's folder and name. A
// missing file is told.
void printDesignedForm(const std::string& file, std::string_view fill, std::string_view printer) {
  const std::string path = CLIP(file);
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(MapPath(path), error)) {
    MESSAGE("Quillet filename: " + path + " does not exist.", "", Icon::Asterisk);
    return;
  }
  CallProcedure(fill);
  const std::size_t slash = path.rfind('\\');
  FRB_REPORTSEARCHPATH = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  FRB_REPORTFILENAME = slash == std::string::npos ? path : path.substr(slash + 1);
  FRB_REPORTEDITACTION = 0;
  CallProcedure(printer);
}

}  // namespace OrderPrintCallsInternal

std::string PrintedTimes(BYTE count) {
  if (count == 1) return "once";
  if (count == 2) return "twice";
  return std::to_string(count) + " times";
}

bool ReprintConfirmed(BYTE count, const std::string& text, std::string_view title, int defaultButton) {
  if (count == 0) return true;
  return MESSAGE(text, title, Icon::Question, "&Yes|&No", defaultButton) == 1;
}

void PrintOrderOnLayout(std::string_view format, const std::string& designedFile) {
  if (format == "Quillet") OrderPrintCallsInternal::printDesignedForm(designedFile, "CREATEORPRINT", "PrintSalesOrderQZ");
  else CallProcedure(format == "Pellard" ? "PrintOrderPellard" : "PrintOrder");
}

void PrintOrderDocument(std::string_view format, const std::string& designedFile, std::string_view designedPrinter,
                        std::string_view standardPrinter) {
  if (format == "Quillet") OrderPrintCallsInternal::printDesignedForm(designedFile, "CREATEORPRINT", designedPrinter);
  else CallProcedure(standardPrinter);
}

void PrintQuoteOnLayout(std::string_view format, const std::string& designedFile) {
  if (format == "Quillet") OrderPrintCallsInternal::printDesignedForm(designedFile, "CREATEQUOTEPRINT", "PrintPriceQuoteQZ");
  else CallProcedure("PrintQuote");
}

}  // namespace kv
