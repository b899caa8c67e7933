// The demo company's job status formats: ADM's "Month End" of every active
// job as of the end of March, and "Draw Job 102400", the contractor draw
// job with its change orders, listed by number, in landscape with
// readability bars; each numbered after the formats already on file.

#include "demo/Demo.h"
#include "demo/reports/DemoFormatRecords.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/runtime/DateTime.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace DemoJobStatusFormatsInternal {

void primeJobStatusFormat(ULONG id, const char* title) {
  PrimeDemoFormat(id, JobStatusKind, title);
  JobStatusFormat format(ARL);
  format.AsOfDate() = DATE(3, 31, 2026);
  format.TimeAndMaterialBillings() = 1;
  format.ProgressBillings() = 1;
  format.TimeAndMaterialReceipts() = 1;
  format.ProgressBillingReceipts() = 1;
  format.ChangeOrders() = 1;
  format.NewPageForEachJob() = 1;
  ARL.ORIENTATION = "P";
  ARL.BarColor = DefaultBarColor;
}

bool makeJobStatusFormats(DemoContext& demo) {
  OPEN(ARLIMITS);
  if (ERRORCODE() != 0) return DemoFileFailed(ARLIMITS, demo);
  const ULONG first = HighestDemoFormatNumber() + 1;
  primeJobStatusFormat(first, "Month End");
  if (!AddDemoRecord(ARLIMITS, demo)) return DemoFileFailed(ARLIMITS, demo);
  primeJobStatusFormat(first + 1, "Draw Job 102400");
  ARL.SELECTEDJOBS = 2;
  ARL.ORIENTATION = "L";
  ARL.COLORBARS = 1;
  if (!AddDemoRecord(ARLIMITS, demo)) return DemoFileFailed(ARLIMITS, demo);
  CLOSE(ARLIMITS);
  OPEN(LIMLIST);
  if (ERRORCODE() != 0) return DemoFileFailed(LIMLIST, demo);
  const ULONG row = HighestDemoListRow() + 1;
  CLEAR(LIMLIST);
  LL.RecordID = row;
  LL.Source = ARLimitsSource;
  LL.LimitID = first + 1;
  LL.ListName = "JobID";
  LL.TextValue = "102400";
  if (!AddDemoRecord(LIMLIST, demo)) return DemoFileFailed(LIMLIST, demo);
  CLOSE(LIMLIST);
  demo.out << "  job status formats: 2, numbered " << first << " and " << first + 1 << "\n";
  return true;
}

const DemoStep jobStatusFormatStep{434, "job status formats", makeJobStatusFormats};

}  // namespace DemoJobStatusFormatsInternal

}  // namespace kv
