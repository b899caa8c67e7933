// PRINTCONTACTLISTSERVER: runs the report of the contact listing format in
// the ARLIMITS buffer (REPORTFILTER holds its ID): the contact listing, or
// for labels the label sheet the format names. A sheet it does not know
// runs nothing and says nothing.
#include <string>

#include "frame/ReportFrame.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace PRINTCONTACTLISTSERVERInternal {

constexpr const char* Sheets[] = {"5160", "5161", "5162", "5366", "5385"};

// The label procedure of a sheet; "" for a sheet without one.
std::string labelProcedureFor(const std::string& sheet) {
  for (const char* known : Sheets) {
    if (sheet == known) return std::string("CMAvery") + known + "Alpha";
  }
  return "";
}

}  // namespace PRINTCONTACTLISTSERVERInternal

void PRINTCONTACTLISTSERVER() {
  using namespace PRINTCONTACTLISTSERVERInternal;
  ContactListFormat format(ARL);
  EMAILME = 0;
  if (format.Layout().str() != "L") {
    PDFFILENAME = CLIP(PDFPATH.view()) + "\\Contact Listing.pdf";
    CallProcedure("PrintContactListing");
    return;
  }
  PDFFILENAME = CLIP(PDFPATH.view()) + "\\Contact Labels.pdf";
  ReportPdfRequest = 0;
  std::string procedure = labelProcedureFor(CLIP(format.LabelSheet().view()));
  if (!procedure.empty()) CallProcedure(procedure);
}

KV_EXPORTED_PROCEDURE(PRINTCONTACTLISTSERVER);

}  // namespace kv
