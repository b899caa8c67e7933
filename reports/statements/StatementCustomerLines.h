// The name and address lines a statement prints for its customer and for
// the company that sends it.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kv {

// A name stored "last;first" as "first last"; any other name unchanged.
std::string StatementDisplayName(std::string_view storedName);

// "City, ST  ZIP"; empty when city, state and ZIP are all blank.
std::string StatementCityLine(std::string_view city, std::string_view state, std::string_view zip);

// The customer's mailing block of the work rows: both addresses and the
// city line; one address, then the city line or, without one, the phone;
// with neither address, the city line alone.
std::array<std::string, 3> StatementMailingBlock(std::string_view address, std::string_view address2,
                                                 std::string_view cityLine, std::string_view phone);

// The company's letterhead lines: the addresses, the city line and the
// phone, empty lines closed up.
std::array<std::string, 4> StatementLetterhead(std::string_view address, std::string_view address2,
                                               std::string_view cityLine, std::string_view phone);

}  // namespace kv
