// USERDEFTEST: whether the record in the buffer satisfies a saved format's
// user-defined limits of one group: "ARCustUD" tests the customer in the
// ARCUST buffer, "JCHeaderUD" the job in the JCHEADER buffer, "CMMasterUD"
// the contact in the CMMASTER buffer, against the
// format's rows of that list (LIMLIST, which must be open).
//
// Each row limits one user-defined field by its number (1 to 15, the row's
// numeric value) to the row's text; the record passes when, for every
// field the rows name, its value is one of the texts given for it (letter
// case and trailing blanks not counted). Only the group's own record is
// ever read: no other buffer, the user's record and its mail settings
// least of all, is known to the test, so a row naming anything but a
// user-defined field by number holds for no record.
#pragma once

#include <string_view>

#include "platform/runtime/Types.h"

namespace kv {

bool USERDEFTEST(std::string_view group, std::string_view source, ULONG formatId);

// Whether the format has rows of the group at all.
bool HasUserDefinedLimits(std::string_view group, std::string_view source, ULONG formatId);

}  // namespace kv
