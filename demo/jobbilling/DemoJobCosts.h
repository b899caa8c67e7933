// A posted job cost of the demo company, as automatic job billing reads it:
// a job-cost line of GLTRANS with its cost code, type and source.
#pragma once

#include "demo/Demo.h"
#include "platform/runtime/Types.h"

namespace kv {

struct DemoJobCost {
  ULONG id;
  const char* code;
  char type;
  const char* journal;      // "A/P", "P/R", "E/C", "GJ"
  const char* description;
  const char* amount;       // a debit
  const char* quantity;
  ULONG employee;
};

// Adds the cost of the job, posted on the date, to GLTRANS (open): false,
// having said why, when it cannot.
bool AddDemoJobCost(const char* job, LONG date, const DemoJobCost& cost, DemoContext& demo);

}  // namespace kv
