// The demo company's sales and use tax formats: ADM's quarterly summary
// with invoice detail (cash register sales included), the combined sales
// and use tax report, the streamlined report by state (cash register sales
// included) and the sales register (landscape, with readability bars), each
// numbered after the formats already on file.

#include "demo/Demo.h"
#include "demo/reports/DemoFormatRecords.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace DemoTaxFormatsInternal {

void primeTaxFormat(ULONG id, const char* title, const char* type) {
  PrimeDemoFormat(id, TaxReportKind, title);
  TaxFormat format(ARL);
  format.ReportType() = type;
  format.TradeInvoices() = 1;
  format.TimeAndMaterialBillings() = 1;
  format.ProgressBillings() = 1;
  ARL.ORIENTATION = "P";
  ARL.BarColor = DefaultBarColor;
}

bool makeTaxFormats(DemoContext& demo) {
  OPEN(ARLIMITS);
  if (ERRORCODE() != 0) return DemoFileFailed(ARLIMITS, demo);
  const ULONG top = HighestDemoFormatNumber();
  primeTaxFormat(top + 1, "Quarterly Sales Tax", "I");
  TaxFormat(ARL).CashRegisterSales() = 1;
  if (!AddDemoRecord(ARLIMITS, demo)) return DemoFileFailed(ARLIMITS, demo);
  primeTaxFormat(top + 2, "Sales and Use Tax", "C");
  if (!AddDemoRecord(ARLIMITS, demo)) return DemoFileFailed(ARLIMITS, demo);
  primeTaxFormat(top + 3, "Sales Tax by State", "S");
  TaxFormat(ARL).CashRegisterSales() = 1;
  if (!AddDemoRecord(ARLIMITS, demo)) return DemoFileFailed(ARLIMITS, demo);
  primeTaxFormat(top + 4, "Sales Register", "R");
  ARL.ORIENTATION = "L";
  ARL.COLORBARS = 1;
  if (!AddDemoRecord(ARLIMITS, demo)) return DemoFileFailed(ARLIMITS, demo);
  CLOSE(ARLIMITS);
  demo.out << "  tax formats: 4, numbered " << top + 1 << " to " << top + 4 << "\n";
  return true;
}

const DemoStep taxFormatStep{432, "sales and use tax formats", makeTaxFormats};

}  // namespace DemoTaxFormatsInternal

}  // namespace kv
