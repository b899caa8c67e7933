// GLFISCAL (prefix GLF): the fiscal periods of the general ledger. The
// ledger's own library owns the file; this library reads a period's number,
// description, first and last day and status.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct GLFISCALRecord {
  USHORT FiscalPeriod;         // the period's number; periods compare as plain numbers
  STRING<15> Description;      // "March 2026"
  DATE StartDate;              // the period's first day
  DATE EndDate;                // its last day
  STRING<1> Status;            // "L" locked, "C" closed, anything else open

  static const Key KEYFISCALPERIODDOWN;  // one record per period, latest first
};

KV_DECLARE_FILE(GLFISCAL, GLF, GLFISCALRecord)

}  // namespace kv
