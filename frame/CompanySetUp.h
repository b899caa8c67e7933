// The company's set-up: its record in SYSTEMS and its settings file
// (SetUpIniFile, Ini.h).
#pragma once

#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Ini.h"

namespace kv {

// What a read of the set-up record found: the record, none (an empty file),
// or nothing because the file could not be read.
enum class SetUpRecord { Read, Missing, Unreadable };

// The company set-up: the first record of SYSTEMS into its buffer (cleared
// when there is none, or when it cannot be read). False only when the file
// could not be read, the error state then telling why; a company without a
// set-up record reads as cleared.
bool ReadCompanySetUp();
// The same for a procedure that may find SYSTEMS closed: the file is opened
// for the read and closed again when it was not open. False also when it
// cannot be opened.
bool ReadCompanySetUpOpening();

// The set-up record as it is stored, for a procedure that tells a missing
// record from an unreadable file: a change of the record (the read makes it
// the record PUT(SYSTEMS) writes), often inside a transaction, which refuses
// unless it is Read, or values that stay as they were without a record. SYS
// changes only when the record is Read; otherwise the error state says why
// (RecordNotAvailable when the file holds none).
[[nodiscard]] SetUpRecord ReadCompanySetUpRecord();
// The set-up record into `company` (cleared when it is not Read), SYS left
// as it was: for a form whose buffer holds what it shows or edits.
[[nodiscard]] SetUpRecord ReadCompanySetUpInto(SYSTEMSRecord& company);

}  // namespace kv
