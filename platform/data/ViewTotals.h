// What a view's totals are made of (VIEWMANAGER::Totals): the sums asked
// over the rows it passes, and the answer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Decimal.h"

namespace kv {

class File;

// One sum over a view's rows: of a DECIMAL field of the primary
// ("ARI1:Amount"), or of an SQL expression over the primary's columns
// (p."Field") whose value is a whole number of units of `places` places:
// the SQL form of a rule, defined beside the rule.
struct ViewSum {
  std::string field;
  std::string sql;
  int places = 0;

  static ViewSum OfField(std::string field) { return {std::move(field), {}, 0}; }
  static ViewSum OfSql(std::string sql, int places) { return {{}, std::move(sql), places}; }
};

// How many rows a view passes and the sums asked over them.
struct ViewTotals {
  std::size_t count = 0;
  std::vector<Decimal> sums;  // in the order asked
};

// The column of the field at `member` (a member of the file's buffer), as
// an SQL form of a rule names it: `alias` ("p.") and the quoted column.
// The file's table, quoted. Both throw std::logic_error for a member that
// is no field of the file.
std::string SqlColumnOf(const File& file, const void* member, std::string_view alias);
std::string SqlTableOf(const File& file);

}  // namespace kv
