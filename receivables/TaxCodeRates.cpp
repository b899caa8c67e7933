/*
 * Looks up a sales-tax code and follows the ids on its record to the state and local item records,
 * gathering the rates in one struct. The code record must be read first, since readState and
 * readLocals take their ids from the ART buffer it fills. A state or item that can't be read
 * leaves its flag false and its rate 0 and doesn't stop the rest.
 */
#include "receivables/TaxCodeRates.h"

#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARTITEM.h"
#include "platform/dictionary/PRSTATE.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace TaxCodeRatesInternal {

void readState(TaxCodeRates& rates) {
  OpenedFor states(ACCESS::PRSTATE);
  CLEAR(PRSTATE);
  PRS.STATEID = ART.STATEID;
  if (!states.opened() || ACCESS::PRSTATE.TryFetch(PRS.KEYSTATEID) != Level::Benign) return;
  rates.stateFound = true;
  rates.stateRate = PRS.SALESTAXRATE;
}

void readLocals(TaxCodeRates& rates) {
  OpenedFor items(ACCESS::ARTITEM);
  const std::string ids[] = {ART.LOCAL1.str(), ART.LOCAL2.str(), ART.LOCAL3.str(), ART.LOCAL4.str()};
  for (int i = 0; i < 4; ++i) {
    if (ids[i].empty()) continue;
    // Set before the lookup, so a caller can tell an item that is named but missing from a slot
    // left blank.
    rates.localNamed[i] = true;
    CLEAR(ARTITEM);
    ARTI.LOCALID = ids[i];
    if (!items.opened() || ACCESS::ARTITEM.TryFetch(ARTI.KEYLOCALID) != Level::Benign) continue;
    rates.localFound[i] = true;
    rates.localRates[i] = ARTI.RATE;
  }
}

}  // namespace TaxCodeRatesInternal

TaxCodeRates ReadTaxCodeRates(std::string_view code) {
  using namespace TaxCodeRatesInternal;
  TaxCodeRates rates;
  OpenedFor codes(ACCESS::ARTCODE);
  rates.opened = codes.opened();
  if (!rates.opened || CLIP(code).empty()) return rates;
  CLEAR(ARTCODE);
  ART.TAXCODE = std::string(code);
  if (ACCESS::ARTCODE.TryFetch(ART.KEYTAXCODE) != Level::Benign) return rates;
  rates.found = true;
  rates.stateID = UPPER(ART.STATEID.str());
  rates.companyTax = ART.CompanyTaxFlag == 1;
  rates.totalRate = ART.TOTALRATE;
  readState(rates);
  readLocals(rates);
  return rates;
}

}  // namespace kv
