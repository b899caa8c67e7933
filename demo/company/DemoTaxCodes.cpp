// The demo company's sales-tax set-up: the states of its customers with
// their names and sales-tax rates, the local tax items of San Antonio, a
// sales-tax code for every tax code its customers carry (at the state's
// rate; Bexar County's adds the city's items), and the ZIP codes of its
// customers' addresses leading to their codes, so that the tax-code look-ups
// and the invoice's tax find what the demo customers hold.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "demo/Demo.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARTITEM.h"
#include "platform/dictionary/ARZIPTAX.h"
#include "platform/dictionary/PRSTATE.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace DemoTaxCodesInternal {

struct DemoState {
  const char* name;
  double rate;  // sales-tax rate in percent (the demo's own figures)
};

const std::map<std::string, DemoState> demoStates{
    {"AK", {"Alaska", 0.0}},        {"AL", {"Alabama", 4.0}},      {"AZ", {"Arizona", 5.6}},
    {"CA", {"California", 7.25}},   {"CO", {"Colorado", 2.9}},     {"FL", {"Florida", 6.0}},
    {"GA", {"Georgia", 4.0}},       {"IA", {"Iowa", 6.0}},         {"KY", {"Kentucky", 6.0}},
    {"MS", {"Mississippi", 7.0}},   {"MT", {"Montana", 0.0}},      {"NC", {"North Carolina", 4.75}},
    {"NE", {"Nebraska", 5.5}},      {"NH", {"New Hampshire", 0.0}}, {"NJ", {"New Jersey", 6.625}},
    {"NV", {"Nevada", 6.85}},       {"OH", {"Ohio", 5.75}},        {"OK", {"Oklahoma", 4.5}},
    {"OR", {"Oregon", 0.0}},        {"PA", {"Pennsylvania", 6.0}}, {"SC", {"South Carolina", 6.0}},
    {"TN", {"Tennessee", 7.0}},     {"TX", {"Texas", 6.25}},       {"VA", {"Virginia", 5.3}},
    {"VT", {"Vermont", 6.0}},       {"WA", {"Washington", 6.5}},   {"WI", {"Wisconsin", 5.0}},
};

struct DemoLocalTax {
  const char* id;
  const char* description;
  double rate;
};

const std::vector<DemoLocalTax> demoLocalTaxes{
    {"SACITY", "City of San Antonio", 1.0},
    {"SATRANS", "San Antonio Transit", 0.75},
};

// Codes made of more than their state's tax: the local items and the total
// rate the code stores.
struct DemoCodeParts {
  std::vector<std::string> locals;
  double totalRate;
};

const std::map<std::string, DemoCodeParts> demoCodeParts{
    {"TX-BEXA", {{"SACITY", "SATRANS"}, 8.0}},
};

bool makeStates(DemoContext& demo) {
  if (!RefreshDemoFile(PRSTATE, demo)) return false;
  bool added = true;
  for (const auto& [id, state] : demoStates) {
    CLEAR(PRSTATE);
    PRS.STATEID = id;
    PRS.STATENAME = state.name;
    PRS.SALESTAXRATE = state.rate;
    if (!(added = AddDemoRecord(PRSTATE, demo))) break;
  }
  CLOSE(PRSTATE);
  if (!added || !RefreshDemoFile(ARTITEM, demo)) return false;
  for (const DemoLocalTax& item : demoLocalTaxes) {
    CLEAR(ARTITEM);
    ARTI.LOCALID = item.id;
    ARTI.DESCRIPTION = item.description;
    ARTI.RATE = item.rate;
    if (!(added = AddDemoRecord(ARTITEM, demo))) break;
  }
  CLOSE(ARTITEM);
  if (added) demo.out << "  states: " << demoStates.size() << ", local tax items: " << demoLocalTaxes.size() << '\n';
  return added;
}

// The code's local items and stored total rate, or the state's rate alone.
void fillCodeRates(const std::string& code, const std::string& state) {
  auto parts = demoCodeParts.find(code);
  if (parts != demoCodeParts.end()) {
    STRING<8>* locals[] = {&ART.LOCAL1, &ART.LOCAL2, &ART.LOCAL3, &ART.LOCAL4};
    for (std::size_t i = 0; i < parts->second.locals.size(); ++i) *locals[i] = parts->second.locals[i];
    ART.TOTALRATE = parts->second.totalRate;
    return;
  }
  auto known = demoStates.find(state);
  ART.TOTALRATE = known == demoStates.end() ? 0.0 : known->second.rate;
}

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
    ART.STATEID = state;
    fillCodeRates(code, state);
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

// The states and local items before the codes made of them.
const DemoStep stateStep{205, "states and local tax items", makeStates};
// After the customers, whose codes it reads.
const DemoStep taxCodeStep{206, "tax codes", makeTaxCodes};

}  // namespace DemoTaxCodesInternal

}  // namespace kv
