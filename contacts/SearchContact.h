// SearchContact: "Search for Contact", the contacts whose company or
// contact person contains the text the user types.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Types.h"

namespace kv {

// The chosen contact's CMM:RecordID; the caller sets it to 0 before the
// call, and 0 after it means nothing was chosen.
extern LONG FoundContactID;

struct ContactSearchRow {
  std::string company;
  std::string contact;
  LONG recordId = 0;
};

// The rows whose company or contact contains `typed` (trailing blanks
// dropped, any letter case); a blank text keeps every row.
std::vector<ContactSearchRow> MatchingContacts(const std::vector<ContactSearchRow>& all, std::string_view typed);

// MatchingContacts of every contact (CMM:RecordID not 0), in the order of
// the company key (KEYCOMPANY), with the database choosing them: only the
// contacts whose company or contact can hold the text are read, and of them
// only those two fields and the number (the CMMASTER buffer is left with
// the last one read so, which cannot be written back). CMMASTER must be
// open; an empty list with the error state set when the query fails.
std::vector<ContactSearchRow> FindContacts(std::string_view typed);

void SearchContact();

}  // namespace kv
