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

void SearchContact();

}  // namespace kv
