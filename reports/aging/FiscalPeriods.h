// The fiscal periods of the general ledger (GLFISCAL, read only) as the
// aging and as-of format forms show and choose them. The file is open.
#pragma once

#include <optional>
#include <string>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Types.h"

namespace kv {

struct FiscalPeriod {
  ULONG number = 0;
  std::string description;  // 15 characters at most
  DATE first;
  DATE last;
  std::string status;       // "L" locked, "C" closed
};

// The period of that number; nothing when there is none.
std::optional<FiscalPeriod> ReadFiscalPeriod(ULONG number);

// The period's description, "" when there is no such period.
std::string PeriodDescription(ULONG number);

// The description followed by " (LOCKED)" or " (CLOSED)" by its status,
// 30 characters at most; "" when there is no such period.
std::string PeriodDescriptionWithStatus(ULONG number);

// The ledger's pick list of periods, opened on the number given; true when
// the user picked one, whose number then replaces it.
bool PickFiscalPeriod(ULONG& number);

}  // namespace kv
