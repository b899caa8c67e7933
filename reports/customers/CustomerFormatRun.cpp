/*
 * Restates the format as parameter lines before the listing prints, so the footer has them from
 * the first page on. The format is copied before other files are read and put back into the
 * ARLIMITS buffer at the end.
 */
#include "reports/customers/CustomerFormatRun.h"

#include <algorithm>
#include <utility>

#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/dictionary/USERFILE.h"
#include "reports/customers/CustomerListSelection.h"

namespace kv {

CustomerFormatRun::CustomerFormatRun(std::string procedure, std::string module, int number)
    : SavedFormatReport(std::move(procedure), std::move(module), number, "Customer List.pdf") {
  TurnsLandscapeFormats = false;
  AddFile(RELATE::ARCUST);
  AddFile(RELATE::LIMLIST);
  AddFile(RELATE::USERDEF);
  AddFile(RELATE::USERFILE);
}

// The export repeats the first nine parameter lines, blank ones too.
void CustomerFormatRun::TakeFormat() {
  ARLIMITSRecord kept = format();
  FormatListRows lists = ReadFormatListRows(kept.LimitID);
  std::vector<std::string> lines = CustomerListParameterLines(kept, lists, SwitchLines(kept));
  // Pads with blank lines up to ExportedParameterLines; a longer set keeps its length, as the
  // larger size wins.
  lines.resize(std::max(lines.size(), ExportedParameterLines));
  setParameterLines(lines);
  PrintCustomers(kept, lists);
  ARL = kept;
}

long long CustomerFormatRun::RecordsAsked() { return RECORDS(ARCUST); }

}  // namespace kv
