/*
 * Keeps the state the import's dialogs share and holds one source's equivalency rows in memory, so
 * an external number can be checked without reading the file again. A load replaces the whole list
 * and an addition appends to it. Both build their keys with the same cut that the check applies,
 * so all three agree on when two numbers are equal.
 */
#include "invoices/import/ImportDialogs.h"

#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/PRTIMX.h"
#include "platform/runtime/Strings.h"

namespace kv {

BYTE ImportProceed = 1;
BYTE NewJobConfirmed = 0;
std::string ImportCustomerName;

std::vector<ImportError>& ImportErrorList() {
  static std::vector<ImportError> errors;
  return errors;
}

namespace ImportDialogsInternal {

// The cut comes before the trim, so a blank left at the cut is dropped too: a 35-character number
// whose 30th character is a blank gives a 29-character key.
std::string externalKey(const std::string& external) { return CLIP(external.substr(0, 30)); }

}  // namespace ImportDialogsInternal

std::vector<EquivalencyEntry>& ImportEquivalencyList() {
  static std::vector<EquivalencyEntry> entries;
  return entries;
}

bool LoadImportEquivalencyList(ULONG limitID) {
  std::vector<EquivalencyEntry>& entries = ImportEquivalencyList();
  // Emptied before the open, so a file that cannot be opened never leaves another source's rows in
  // the list.
  entries.clear();
  // A company that never kept equivalency rows has none to load.
  if (ACCESS::PRTIMX.Open() != Level::Benign) return ERRORCODE() == ErrorCode::FileNotFound;
  CLEAR(PRTIMX);
  PRTX.PRLIMITID = limitID;
  ScanResult scan = ScanMatching(PRTX.KEYPRLIMITID, 1, [&] {
    entries.push_back({ImportDialogsInternal::externalKey(CLIP(PRTX.ImportCode.view())),
                       CLIP(PRTX.TYPE.view()).substr(0, 5)});
  });
  ACCESS::PRTIMX.Close();
  if (!scan.failed()) return true;
  // A scan that fails midway has already added rows; they are dropped so that a partial list is
  // not taken for a full one.
  entries.clear();
  return false;
}

bool ImportEquivalencyListHas(const std::string& external) {
  const std::string key = ImportDialogsInternal::externalKey(CLIP(external));
  for (const EquivalencyEntry& entry : ImportEquivalencyList()) {
    if (entry.CQEXTERNAL == key) return true;
  }
  return false;
}

void AddToImportEquivalencyList(const std::string& external, const std::string& customer) {
  // Changes the memory copy only and does not look for a duplicate. The check stops at the first
  // match, so a repeated number does not alter its answer.
  ImportEquivalencyList().push_back({ImportDialogsInternal::externalKey(CLIP(external)), CLIP(customer).substr(0, 5)});
}

}  // namespace kv
