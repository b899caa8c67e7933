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
// phone (or the printed statement's contact line), empty lines closed up.
std::array<std::string, 4> StatementLetterhead(std::string_view address, std::string_view address2,
                                               std::string_view cityLine, std::string_view phone);

// The phone line the printed statement shows under an address: phone and
// fax ("Ph: 555-0101  Fx: 555-0102"), one of them ("Phone: ", "Fax: "), or
// nothing, as the company's letterhead switches ask and the numbers exist.
std::string StatementContactLine(std::string_view phone, std::string_view fax, bool wantPhone, bool wantFax);

// The printed statement's four customer lines: the addresses and the city
// line closed up over blanks, the contact line always the fourth.
std::array<std::string, 4> StatementPrintedCustomerLines(std::string_view address, std::string_view address2,
                                                         std::string_view cityLine, std::string_view contact);

// The city line of the printed statement: "City, ST  ZIP", or "ST  ZIP"
// without a city; empty when all three are blank.
std::string StatementPrintedCityLine(std::string_view city, std::string_view state, std::string_view zip);

}  // namespace kv
