// PRINTARCUSTSERVER: runs the report of the customer-list format in the
// ARLIMITS buffer (REPORTFILTER holds its ID): the listing its layout
// names, or for mailing labels the label sheet it names. A layout or sheet
// it does not know runs nothing and says nothing.
#include <string>

#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace PRINTARCUSTSERVERInternal {

struct Route {
  const char* layout;
  const char* sheet;  // "" for any
  const char* procedure;
};

constexpr Route Routes[] = {
    {"N", "", "PrintARCustName"},    {"A", "", "PrintARCustAddress"}, {"D", "", "PrintARCustDetail"},
    {"P", "", "PrintARCustPhone"},   {"M", "5160", "ARAvery5160"},    {"M", "5161", "ARAvery5161"},
    {"M", "5162", "ARAvery5162"},    {"M", "5366", "ARAvery5366"},    {"M", "5385", "ARAvery5385"},
};

// The procedure of the format's layout and sheet; "" none.
std::string procedureFor(const std::string& layout, const std::string& sheet) {
  for (const Route& route : Routes) {
    if (layout != route.layout) continue;
    if (*route.sheet == '\0' || sheet == route.sheet) return route.procedure;
  }
  return "";
}

}  // namespace PRINTARCUSTSERVERInternal

void PRINTARCUSTSERVER() {
  using namespace PRINTARCUSTSERVERInternal;
  std::string procedure = procedureFor(ARL.REPORTFORMAT.str(), CLIP(ARL.LABELFORMAT.view()));
  if (!procedure.empty()) CallProcedure(procedure);
}

KV_EXPORTED_PROCEDURE(PRINTARCUSTSERVER);

}  // namespace kv
