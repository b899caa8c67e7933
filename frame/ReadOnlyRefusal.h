// The refusal of a change by a user who may only read a module.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Types.h"

namespace kv {

namespace ModuleText {
inline constexpr std::string_view AccountsReceivable = "in the Accounts Receivable module.";
inline constexpr std::string_view SalesOrder = "in the Sales Order module.";
inline constexpr std::string_view ContactManager = "in the Contact Manager module.";
}  // namespace ModuleText

// When `readOnly` (ARREADONLY, ORREADONLY) is set, tells the user "User <ID>
// has read only privileges|<module text>" titled "Insufficient Access" and
// answers true: the caller changes nothing. False when the user may change.
bool ReadOnlyRefusal(BYTE readOnly, std::string_view moduleText);

// The refusal's text: "User <ID> has read only privileges|<module text>".
std::string ReadOnlyRefusalText(std::string_view moduleText);

}  // namespace kv
