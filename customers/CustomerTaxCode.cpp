/*
 * Gives a new customer the company's default tax and recognizes a customer who is taxed without a
 * code, working on buffers the caller has filled.
 */
#include "customers/CustomerTaxCode.h"

#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Strings.h"

namespace kv {

void PrimeNewCustomerTax() {
  // The default rate goes in first, so it stands when the code is blank or cannot be fetched; a
  // code found replaces it.
  ARC.TaxRate = SYS.DefaultTaxRate;
  if (TRIM(SYS.DefaultTaxCode.view()).empty()) return;
  // The caller's tax code buffer is left as it was.
  ARTCODERecord kept = ART;
  OpenedFor codes(ACCESS::ARTCODE, OpenedFor::Failure::Kept);
  CLEAR(ARTCODE);
  ART.TAXCODE = SYS.DefaultTaxCode;
  if (codes.opened() && ACCESS::ARTCODE.TryFetch(ART.KEYTAXCODE) == Level::Benign) {
    ARC.TaxCode = ART.TAXCODE;
    ARC.TaxRate = ART.TOTALRATE;
  }
  ART = kept;
}

bool TaxedWithoutCode(const ARCUSTRecord& customer) {
  return customer.TAXEXEMPT != 1 && customer.TaxRate > 0 && TRIM(customer.TaxCode.view()).empty();
}

}  // namespace kv
