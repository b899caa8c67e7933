// The rows the aging report hands to the on-screen aging and history view
// (AgingDetailQueue): one row per printed detail line, process-wide, kept
// after the report ends for the view to show.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"
#include "reports/aging/AgingViewAmount.h"
#include "reports/aging/AgingViewText.h"

namespace kv {

// The texts that many rows repeat are AgingViewTexts, each kept once; the
// amounts are AgingViewAmounts, in half the room of Decimals.
struct AgingViewRow {
  ULONG customerId = 0;
  AgingViewText customerName;
  std::string invRcptNo;
  AgingViewText rep;       // five characters at most
  AgingViewText fpLabel;   // the period label followed by "."
  LONG date = 0, dueDate = 0;
  AgingViewText job;
  AgingViewAmount discRet;
  AgingViewText drFlag;
  AgingViewAmount current, aging1, aging2, aging3, agingLast;
  ULONG ref = 0;
  AgingViewText table;     // "ARInv" or "ARRcpt"
  ULONG fiscalPeriod = 0;
  ULONG recordId = 0;    // the row's number, from 1 in each run
};

extern std::vector<AgingViewRow> AgingDetailQueue;

}  // namespace kv
