// The company's set-up: its record in SYSTEMS and its settings file
// (SetUpIniFile, Ini.h).
#pragma once

#include <string_view>

#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Ini.h"

namespace kv {

// The company set-up: the first record of SYSTEMS into its buffer (cleared
// when there is none, or when it cannot be read). False only when the file
// could not be read, the error state then telling why; a company without a
// set-up record reads as cleared.
bool ReadCompanySetUp();
// The same for a procedure that may find SYSTEMS closed: the file is opened
// for the read and closed again when it was not open. False also when it
// cannot be opened.
bool ReadCompanySetUpOpening();

// The set-up record as it is stored, telling a missing record from an
// unreadable file: ReadCompanySetUpRecord (SYSTEMS.h), which the money rules
// below this layer read with too.
//
// The set-up record into `company` (cleared when it is not Read), SYS left
// as it was: for a form whose buffer holds what it shows or edits.
[[nodiscard]] SetUpRecord ReadCompanySetUpInto(SYSTEMSRecord& company);

// Tells that the set-up record could not be read, the error state saying
// why: "<error> Reading Systems|<consequence>" under `caption`, recorded in
// the trace, and the run ends in failure.
void TellSetUpUnread(std::string_view consequence, std::string_view caption);
// The same for the company's GST rate, which a tax by code needs: the tax
// was not computed and stays as it was.
void TellCompanyTaxRateUnread();

}  // namespace kv
