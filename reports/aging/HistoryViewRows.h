// The rows the history report hands to the on-screen aging and history
// view (HistoryDetailQueue): one row per printed invoice or receipt line of
// a customer, process-wide, kept after the report ends for the view.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

struct HistoryViewRow {
  ULONG customerId = 0;
  std::string customerName;
  std::string invRcptNo;  // 30 characters at most
  std::string rep;
  LONG date = 0, dueDate = 0;
  std::string fpLabel;    // the period label followed by "."
  std::string job;
  Decimal amount, discRet;
  std::string drFlag;
  Decimal received, remaining;
  std::string checkNo;
  std::string type;       // two characters
  ULONG ref = 0;
  std::string table;      // "ARInv" or "ARRcpt"
  ULONG fiscalPeriod = 0;
  ULONG recordId = 0;     // the row's number, from 1 in each run
};

extern std::vector<HistoryViewRow> HistoryDetailQueue;

}  // namespace kv
