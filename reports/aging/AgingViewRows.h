// The rows the aging report hands to the on-screen aging and history view
// (AgingDetailQueue): one row per printed detail line, process-wide, kept
// after the report ends for the view to show.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

struct AgingViewRow {
  ULONG customerId = 0;
  std::string customerName;
  std::string invRcptNo;
  std::string rep;       // five characters at most
  std::string fpLabel;   // the period label followed by "."
  LONG date = 0, dueDate = 0;
  std::string job;
  Decimal discRet;
  std::string drFlag;
  Decimal current, aging1, aging2, aging3, agingLast;
  ULONG ref = 0;
  std::string table;     // "ARInv" or "ARRcpt"
  ULONG fiscalPeriod = 0;
  ULONG recordId = 0;    // the row's number, from 1 in each run
};

extern std::vector<AgingViewRow> AgingDetailQueue;

}  // namespace kv
