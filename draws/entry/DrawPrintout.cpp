/*
 * Holds one set of draw printout figures per thread and builds two texts for the forms: address
 * blocks and the invoice number. The address code works on its arguments alone, while the invoice
 * number is read from and written to the JCH buffer.
 */
#include "draws/entry/DrawPrintout.h"

#include <cstdlib>

#include "frame/CompanySetUp.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace DrawPrintoutInternal {

constexpr std::size_t AddressLineWidth = 35;

// "Austin", "TX", "78701" gives "Austin, TX  78701". With state and zip blank the comma left at
// the end is dropped, giving "Austin"; with a zip alone, LEFT removes the leading spaces.
std::string cityLine(std::string_view city, std::string_view state, std::string_view zip) {
  std::string line = CLIP(city).empty() ? CLIP(state) : CLIP(city) + ", " + CLIP(state);
  line += "  " + CLIP(zip);
  line = CLIP(line);
  if (!line.empty() && line.back() == ',') line.pop_back();
  return CLIP(LEFT(line));
}

std::string cut(const std::string& line) { return line.substr(0, std::min(line.size(), AddressLineWidth)); }

}  // namespace DrawPrintoutInternal

DrawPrintout& ThisThreadDrawPrintout() {
  thread_local DrawPrintout printout;
  return printout;
}

DrawAddressBlock MakeDrawAddressBlock(std::string_view address, std::string_view address2, std::string_view city,
                                      std::string_view state, std::string_view zip) {
  using namespace DrawPrintoutInternal;
  std::string first = CLIP(address), second = CLIP(address2), last = cityLine(city, state, zip);
  DrawAddressBlock block;
  // With one address line filled, the city line moves up to second place, so no gap prints inside
  // the block.
  if (!first.empty() && !second.empty()) block = {first, second, last};
  else if (!first.empty() || !second.empty()) block = {first.empty() ? second : first, last, ""};
  else block = {last, "", ""};
  return {cut(block.one), cut(block.two), cut(block.three)};
}

void ApplyDrawInvoiceNumber() {
  switch (JCH.AIAINVOICENOTYPE) {
    case 0: {
      std::string prefix = CLIP(JCH.AIAInvoiceNoPrefix.view());
      if (prefix.empty()) prefix = "Draw-";
      long number = std::atol(CLIP(JCH.AppNo.view()).c_str());
      // With a blank prefix, application 7 gives "Draw-007".
      JCH.AIAInvoiceNo = prefix + FORMAT(Value(number), "n03");
      break;
    }
    case 2:
      ReadCompanySetUp();
      // The number is read, not used up: NextInvoiceNo is not advanced here.
      JCH.AIAInvoiceNo = std::to_string(SYS.NextInvoiceNo);
      break;
    // Type 1, like any value not listed, leaves AIAInvoiceNo untouched.
    default:
      break;
  }
}

}  // namespace kv
