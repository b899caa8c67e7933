// The processor's token of a stored card (ARCCARD) at rest: sealed as the
// company's processor key is, in ARCC:SealedToken, with ARCC:AccountToken
// left blank. Rows of older versions keep their token in AccountToken and
// are read as they are.
#pragma once

#include <string>
#include <string_view>

namespace kv {

struct ARCCARDRecord;

// The token in clear; "" when there is none or its seal is not ours.
std::string CardTokenOf(const ARCCARDRecord& card);
// Seals `token` into the row; false when the key of the seal cannot be made.
bool StoreCardToken(ARCCARDRecord& card, std::string_view token);

}  // namespace kv
