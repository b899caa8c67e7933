/*
 * Sets the shared starting values straight in the ARLIMITS buffer; a form that wants others must
 * assign them after the call, because these assignments are unconditional.
 */
#include "reports/aging/AgingFamilyDefaults.h"

#include "platform/dictionary/ARLIMITS.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

void PrimeAgingFamilyDefaults() {
  FormatRecord format(ARL);
  format.ReportType() = "A";
  ARL.REPORTFORMAT = "D";
  ARL.CUSTOMERTYPE = "A";
  ARL.PRINTORDER = "I";
  ARL.TRADEINVOICES = 1;
  ARL.TMBILLINGS = 1;
  ARL.PROGRESSBILLINGS = 1;
  ARL.INVOICERECEIPTS = 1;
  ARL.PROGRESSBILLINGRECEIPTS = 1;
  ARL.LABELFORMAT = "User";
  ARL.SORTDETAILBYJOB = 1;
  ARL.BarColor = DefaultBarColor;
}

}  // namespace kv
