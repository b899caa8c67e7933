// The state of a job's draw as the draw job list shows it, tested in this
// order: a draw invoice waiting in an invoice batch ("Billing in Batch 12"),
// a line with work this period ("Draw #4 In Progress") or, before any such
// line, one whose retainage is being billed back ("Retention Billing In
// Progress"), an application number to prepare ("Awaiting Draw #4"), none
// ("Awaiting First Draw"). The files ARINVB and JCPHASE must be open.
#pragma once

#include <string>

#include "platform/dictionary/JCHEADER.h"

namespace kv {

std::string DrawStatusText(const JCHEADERRecord& job);

}  // namespace kv
