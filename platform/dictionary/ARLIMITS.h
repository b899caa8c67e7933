// ARLIMITS (prefix ARL): saved report formats, one record per format; the
// same file holds the alternate return addresses (logos) that a customer's
// invoices may print. Only the fields this library reads so far are
// declared; the report subsystems add the rest.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ARLIMITSRecord {
  ULONG LimitID;               // the format's number, handed between procedures as text
  STRING<30> REPORT;           // the kind of format: a report's name, or AlternateLogoKind
  STRING<40> ReportTitle;      // the format's (or the alternate address's) name
  USHORT HISTORICALFP;         // the fiscal period "as of" which a report runs

  static const Key KEYLIMITID;  // primary, numbered one above the highest
  static const Key KEYREPORT;   // by kind, then title
};

// The kind of the records that hold an alternate return address (a logo)
// for a customer's invoices.
inline constexpr const char* AlternateLogoKind = "Alternate Logo";

KV_DECLARE_FILE(ARLIMITS, ARL, ARLIMITSRecord)

}  // namespace kv
