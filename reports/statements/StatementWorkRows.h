// The statement work files (ARSPCUST, ARSPINV) belong to the company, and
// every row carries the user whose run made it. Opening the statement list
// clears the user's own rows only: another user's run may be using its own
// rows at that moment.
#pragma once

#include <string_view>

namespace kv {

// The labels of the statement work files.
inline constexpr std::string_view StatementWorkFiles[] = {"ARSPCUST", "ARSPINV"};

// Deletes the rows of the user in the work file of that label, in one
// transaction. A library without that file, or a company without it yet,
// has nothing to clear. False when rows were there but could not be
// deleted; the user is told which file and why.
bool RemoveUserWorkRows(std::string_view label, std::string_view user);

}  // namespace kv
