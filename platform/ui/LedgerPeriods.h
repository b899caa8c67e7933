// The ledger's fiscal periods (GLFISCAL, which the ledger's library keeps)
// as a session and the posting engine see them: the period a date falls in,
// which becomes the session's CurrentFiscalPeriod at sign-on, and whether
// documents may be posted into a period. The file is opened here when it is
// not open, and closed again.
#pragma once

#include <optional>
#include <string>

#include "platform/runtime/Types.h"

namespace kv {

struct LedgerPeriod {
  USHORT number = 0;
  std::string description;  // "March 2026"
  LONG first = 0;           // its first and last day
  LONG last = 0;
  std::string status;       // "L" locked, "C" closed, anything else open
};

// The period whose first and last day hold `date`; nothing when no period
// does, or the company keeps no periods.
std::optional<LedgerPeriod> LedgerPeriodOfDate(LONG date);

// The label a posted document keeps of the period numbered `period`
// (FPPostedLabel), as the reports' "Fiscal Period" columns show it: the
// month and year of its first day, "03/26"; "" when the ledger has no such
// period.
std::string LedgerPeriodLabel(USHORT period);

// Why nothing may be posted into the period numbered `period` (the
// session's CurrentFiscalPeriod): none held the date the session signed on
// with, the ledger has no such period, or it is locked or closed. Nothing
// when documents may be posted into it.
std::optional<std::string> PostingPeriodRefusal(USHORT period);

}  // namespace kv
