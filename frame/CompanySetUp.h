// The company's set-up: its record in SYSTEMS and its settings file
// (SetUpIniFile, Ini.h).
#pragma once

#include "platform/runtime/Ini.h"

namespace kv {

// The company set-up: the first record of SYSTEMS into its buffer (cleared
// when there is none, or when it cannot be read). False only when the file
// could not be read; a company without a set-up record reads as cleared.
bool ReadCompanySetUp();
// The same for a procedure that may find SYSTEMS closed: the file is opened
// for the read and closed again when it was not open. False also when it
// cannot be opened.
bool ReadCompanySetUpOpening();

}  // namespace kv
