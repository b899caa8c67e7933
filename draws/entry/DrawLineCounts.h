// A job's draw lines counted by the database, so that a long draw is read
// line by line only when a line needs it: how many lines each SQL form of
// a line rule takes (receivables/DrawLineSql.h), in one query.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Value.h"

namespace kv {

// The number of the job's lines each rule takes, in the order given;
// nothing when the database could not count them (the error state says
// why): the caller then reads the lines.
std::optional<std::vector<Decimal>> CountDrawLines(std::string_view jobID, const std::vector<std::string>& rules);

// The number of the job's lines that pass an SQL condition with its
// parameters; nothing when they could not be counted.
std::optional<std::size_t> CountDrawLinesWhere(std::string_view jobID, const std::string& condition,
                                               std::vector<Value> parameters);

}  // namespace kv
