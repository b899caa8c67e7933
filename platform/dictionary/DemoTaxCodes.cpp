// The demo company's sales-tax codes: one for every tax code its customers
// carry, at the state's rate, and the ZIP codes of its customers' addresses
// leading to their codes, so that the tax-code look-ups of the forms find
// what the demo customers hold.
#include <map>
#include <set>
#include <string>

#include "platform/data/Demo.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARZIPTAX.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace {

// State sales-tax rates in percent (the demo's own figures).
const std::map<std::string, double> stateRates{
    {"AK", 0.0},  {"AL", 4.0},  {"AZ", 5.6},  {"CA", 7.25}, {"CO", 2.9},  {"FL", 6.0}, {"GA", 4.0},
    {"IA", 6.0},  {"KY", 6.0},  {"MS", 7.0},  {"MT", 0.0},  {"NC", 4.75}, {"NE", 5.5}, {"NH", 0.0},
    {"NJ", 6.625}, {"NV", 6.85}, {"OH", 5.75}, {"OK", 4.5}, {"OR", 0.0},  {"PA", 6.0}, {"SC", 6.0},
    {"TN", 7.0},  {"TX", 6.25}, {"VA", 5.3},  {"VT", 6.0},  {"WA", 6.5},  {"WI", 5.0},
};

struct CustomerTax {
  std::map<std::string, std::string> codes;  // code -> state
  std::map<std::string, std::string> zips;   // ten-character ZIP -> code
};

CustomerTax readCustomers() {
  CustomerTax found;
  OPEN(ARCUST);
  SET(ARCUST);
  for (NEXT(ARCUST); ERRORCODE() == ErrorCode::NoError; NEXT(ARCUST)) {
    std::string code = CLIP(ARC.TaxCode.view());
    if (code.empty()) continue;
    found.codes.emplace(code, CLIP(ARC.State.view()));
    std::string zip = CLIP(ARC.Zip.view());
    if (zip.size() >= 5) found.zips.emplace(zip.size() == 10 ? zip : zip.substr(0, 5) + "-0000", code);
  }
  CLOSE(ARCUST);
  return found;
}

bool makeTaxCodes(DemoContext& demo) {
  CustomerTax taxes = readCustomers();
  if (!RefreshDemoFile(ARTCODE, demo)) return false;
  bool added = true;
  for (const auto& [code, state] : taxes.codes) {
    CLEAR(ARTCODE);
    ART.TAXCODE = code;
    ART.DESCRIPTION = state + " sales tax, " + code.substr(code.find('-') + 1);
    auto rate = stateRates.find(state);
    ART.TOTALRATE = rate == stateRates.end() ? 0.0 : rate->second;
    ART.STATEID = state;
    if (!(added = AddDemoRecord(ARTCODE, demo))) break;
  }
  CLOSE(ARTCODE);
  if (!added || !RefreshDemoFile(ARZIPTAX, demo)) return false;
  ULONG number = 0;
  for (const auto& [zip, code] : taxes.zips) {
    CLEAR(ARZIPTAX);
    ARZ.RECORDID = ++number;
    ARZ.ZIPCODE = zip;
    ARZ.TAXCODE = code;
    if (!(added = AddDemoRecord(ARZIPTAX, demo))) break;
  }
  CLOSE(ARZIPTAX);
  if (added) demo.out << "  tax codes: " << taxes.codes.size() << ", ZIP codes: " << taxes.zips.size() << '\n';
  return added;
}

// After the customers, whose codes it reads.
const DemoStep taxCodeStep{206, "tax codes", makeTaxCodes};

}  // namespace

}  // namespace kv
