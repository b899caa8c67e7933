// The statement workbook's sheets: one customer's statement of the work
// files laid out like the printed statement - letterhead, "STATEMENT", the
// date and account, the mailing block, the invoice and receipt sections
// with their totals, the past-due stamp, the aging block and the
// finance-charge note.
#pragma once

#include <string>
#include <vector>

#include "platform/dictionary/ARSPCUST.h"
#include "platform/dictionary/ARSPINV.h"
#include "platform/kits/Workbook.h"
#include "platform/runtime/Types.h"

namespace kv {

// What every sheet of one workbook shares: the run's letterhead, its
// statement date and the past-due stamp of its format.
struct StatementSheetRun {
  std::string companyName;
  std::string companyLines[4];
  LONG statementDate = 0;
  bool stampOn = false;
  USHORT stampCount = 0;  // days past due the stamp needs more than
};

// One work line of the customer with the name of its job (blank when the
// job is not on file).
struct StatementSheetLine {
  ARSPINVRecord line{};
  std::string jobName;
};

// A new sheet after the others, named by the first 30 characters of the
// customer's name: characters a sheet name cannot hold become "_", and a
// name already taken gains " (2)", " (3)" ...
WorkbookSheet& AddStatementSheet(Workbook& book, const ARSPCUSTRecord& customer);

// Lays the statement of `customer` and its `lines` (in the order written)
// on `sheet`.
void LayStatementSheet(WorkbookSheet& sheet, const ARSPCUSTRecord& customer, const std::vector<StatementSheetLine>& lines,
                       const StatementSheetRun& run);

}  // namespace kv
