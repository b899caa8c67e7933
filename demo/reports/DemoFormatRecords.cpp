/*
 * Fills the shared part of a saved format in the ARLIMITS buffer and finds the highest numbers in
 * use by reading the files through. The scans read into the same record buffers, so take a number
 * before priming a record.
 */
#include "demo/reports/DemoFormatRecords.h"

#include <algorithm>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/runtime/DateTime.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

void PrimeDemoFormat(ULONG id, const char* kind, const char* title) {
  CLEAR(ARLIMITS);
  FormatRecord format(ARL);
  format.Id() = id;
  format.Kind() = kind;
  format.Title() = title;
  format.Owner() = "ADM";
  format.ModifyDate() = DATE(3, 2, 2026);
  format.SavedByForms() = 1;
}

ULONG HighestDemoFormatNumber() {
  ULONG top = 0;
  SET(ARL.KEYLIMITID);
  // Any error ends the loop, the end of the file being the usual one; an empty file leaves `top`
  // at 0, so the caller's first number is 1.
  for (NEXT(ARLIMITS); ERRORCODE() == 0; NEXT(ARLIMITS)) top = std::max(top, ULONG(ARL.LimitID));
  return top;
}

ULONG HighestDemoListRow() {
  ULONG top = 0;
  SET(LL.KEYRECORDID);
  for (NEXT(LIMLIST); ERRORCODE() == 0; NEXT(LIMLIST)) top = std::max(top, ULONG(LL.RecordID));
  return top;
}

}  // namespace kv
