// The values that a template's merge fields stand for, read from the record
// buffer of the recipient's source file. Letters and e-mail messages name
// the same fields; each kind of template replaces them by its own rules.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Types.h"

namespace kv {

struct MergeValue {
  std::string token;  // the caption between the braces: "Company Name"
  std::string value;  // clipped; a date not set is blank
};

// The fields of the source ("Contacts", "Employees", "Vendors",
// "Customers"), with the user-defined fields as "USD:U1" ... "USD:U15";
// another source word has none.
std::vector<MergeValue> MergeValuesOf(std::string_view sourceWord);

// A date of the files as merge fields write it (month/day/two-digit year);
// blank for no date.
std::string MergeDateText(LONG date);

}  // namespace kv
