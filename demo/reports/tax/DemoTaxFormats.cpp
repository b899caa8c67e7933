// The demo company's sales and use tax formats: ADM's quarterly summary
// with invoice detail (cash register sales included), the combined sales
// and use tax report, the streamlined report by state (cash register sales
// included) and the sales register (landscape, with readability bars), each
// numbered after the formats already on file.
#include <algorithm>

#include "demo/Demo.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/DateTime.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace DemoTaxFormatsInternal {

bool failed(DemoContext& demo) {
  demo.out << ARLIMITS.name() << ": " << ErrorDescription() << '\n';
  CLOSE(ARLIMITS);
  return false;
}

void primeTaxFormat(ULONG id, const char* title, const char* type) {
  CLEAR(ARLIMITS);
  TaxFormat format(ARL);
  format.Id() = id;
  format.Kind() = TaxReportKind;
  format.Title() = title;
  format.Owner() = "ADM";
  format.ModifyDate() = DATE(3, 2, 2026);
  format.SavedByForms() = 1;
  format.ReportType() = type;
  format.TradeInvoices() = 1;
  format.TimeAndMaterialBillings() = 1;
  format.ProgressBillings() = 1;
  ARL.ORIENTATION = "P";
  ARL.BarColor = DefaultBarColor;
}

bool makeTaxFormats(DemoContext& demo) {
  OPEN(ARLIMITS);
  if (ERRORCODE() != 0) return failed(demo);
  ULONG top = 0;
  SET(ARL.KEYLIMITID);
  for (NEXT(ARLIMITS); ERRORCODE() == 0; NEXT(ARLIMITS)) top = std::max(top, ARL.LimitID);
  primeTaxFormat(top + 1, "Quarterly Sales Tax", "I");
  TaxFormat(ARL).CashRegisterSales() = 1;
  if (!AddDemoRecord(ARLIMITS, demo)) return failed(demo);
  primeTaxFormat(top + 2, "Sales and Use Tax", "C");
  if (!AddDemoRecord(ARLIMITS, demo)) return failed(demo);
  primeTaxFormat(top + 3, "Sales Tax by State", "S");
  TaxFormat(ARL).CashRegisterSales() = 1;
  if (!AddDemoRecord(ARLIMITS, demo)) return failed(demo);
  primeTaxFormat(top + 4, "Sales Register", "R");
  ARL.ORIENTATION = "L";
  ARL.COLORBARS = 1;
  if (!AddDemoRecord(ARLIMITS, demo)) return failed(demo);
  CLOSE(ARLIMITS);
  demo.out << "  tax formats: 4, numbered " << top + 1 << " to " << top + 4 << "\n";
  return true;
}

const DemoStep taxFormatStep{432, "sales and use tax formats", makeTaxFormats};

}  // namespace DemoTaxFormatsInternal

}  // namespace kv
