// The demo company's job status formats: ADM's "Month End" of every active
// job as of the end of March, and "Draw Job 102400", the contractor draw
// job with its change orders, listed by number, in landscape with
// readability bars; each numbered after the formats already on file.
#include <algorithm>

#include "demo/Demo.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/runtime/DateTime.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace DemoJobStatusFormatsInternal {

bool failed(File& file, DemoContext& demo) {
  demo.out << file.name() << ": " << ErrorDescription() << '\n';
  CLOSE(file);
  return false;
}

void primeJobStatusFormat(ULONG id, const char* title) {
  CLEAR(ARLIMITS);
  JobStatusFormat format(ARL);
  format.Id() = id;
  format.Kind() = JobStatusKind;
  format.Title() = title;
  format.Owner() = "ADM";
  format.ModifyDate() = DATE(3, 2, 2026);
  format.SavedByForms() = 1;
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
  if (ERRORCODE() != 0) return failed(ARLIMITS, demo);
  ULONG first = 1;
  SET(ARL.KEYLIMITID);
  for (NEXT(ARLIMITS); ERRORCODE() == 0; NEXT(ARLIMITS)) first = std::max(first, ARL.LimitID + 1);
  primeJobStatusFormat(first, "Month End");
  if (!AddDemoRecord(ARLIMITS, demo)) return failed(ARLIMITS, demo);
  primeJobStatusFormat(first + 1, "Draw Job 102400");
  ARL.SELECTEDJOBS = 2;
  ARL.ORIENTATION = "L";
  ARL.COLORBARS = 1;
  if (!AddDemoRecord(ARLIMITS, demo)) return failed(ARLIMITS, demo);
  CLOSE(ARLIMITS);
  OPEN(LIMLIST);
  if (ERRORCODE() != 0) return failed(LIMLIST, demo);
  ULONG row = 0;
  SET(LL.KEYRECORDID);
  for (NEXT(LIMLIST); ERRORCODE() == 0; NEXT(LIMLIST)) row = std::max(row, LL.RecordID);
  CLEAR(LIMLIST);
  LL.RecordID = row + 1;
  LL.Source = ARLimitsSource;
  LL.LimitID = first + 1;
  LL.ListName = "JobID";
  LL.TextValue = "102400";
  if (!AddDemoRecord(LIMLIST, demo)) return failed(LIMLIST, demo);
  CLOSE(LIMLIST);
  demo.out << "  job status formats: 2, numbered " << first << " and " << first + 1 << "\n";
  return true;
}

const DemoStep jobStatusFormatStep{434, "job status formats", makeJobStatusFormats};

}  // namespace DemoJobStatusFormatsInternal

}  // namespace kv
