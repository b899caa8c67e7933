// Translating a filter into an SQL WHERE clause, so that the database
// selects the rows instead of C++ testing each one.
//
// The translation is exact or it is refused: the rows the WHERE clause
// selects are the rows for which Expression::test() is true. Whatever it
// cannot promise that for (division, functions on dates, text compared with
// numbers in a column, REAL columns ...) makes ToSql give nullopt, and the
// caller filters in C++.
//
// Texts compare as the runtime compares them: trailing blanks ignored (rtrim
// on both sides), letter case observed, and always with the BINARY collation,
// whatever collation the column has. Values never enter the SQL text: every
// one becomes a '?' parameter.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/expression/Expression.h"

namespace kv {

// A column of the table being queried, as the data layer stores it.
struct SqlColumn {
  enum class Type { Text, Number };
  std::string sql;  // how the query names it, e.g. "\"ARI1\".\"Amount\""
  Type type = Type::Text;
  // Number: the column holds the value times 10^scale as an INTEGER (a
  // DECIMAL(15,2) has scale 2; whole numbers, dates and times scale 0).
  int scale = 0;
  // Number: the most decimal digits the stored integer can have (15 for a
  // DECIMAL(15,2), 10 for a LONG). Keeps the SQL arithmetic within 64 bits.
  int digits = 18;
  // Text: the column never holds trailing blanks, so it is compared without
  // rtrim() and its index stays usable.
  bool storedClipped = true;
};

// What a bound name stands for in the query: a column, or a constant that is
// taken at the time of translation (a procedure's local).
using SqlOperand = std::variant<SqlColumn, Value>;
// Given a name in upper case ("ARI1:AMOUNT"), its operand; nullopt when the
// name cannot take part in SQL (a REAL column, a field of another table, a
// decimal stored as text). Columns must not hold NULL.
using SqlResolver = std::function<std::optional<SqlOperand>(std::string_view upperName)>;

struct SqlFilter {
  std::string where;
  // In the order of the '?' in `where`: texts in code page 1252, as in
  // memory (convert them as field values are converted), and whole numbers
  // (a Decimal of scale 0 within 64 bits: bind them as integers).
  std::vector<Value> parameters;
};

// How the database the filter runs on spells the few things engines spell
// differently; the defaults are SQLite's.
struct SqlSpelling {
  // Texts compared byte for byte, whatever the column's collation.
  std::string binaryCollation = "COLLATE BINARY";
  // The place of a text within another, from 1 (0 when not found).
  std::string findFunction = "instr";
  // Whether a comparison is a number (0 or 1) that arithmetic may take;
  // otherwise a comparison used as a number is turned into one.
  bool comparisonsAreNumbers = true;
};

std::optional<SqlFilter> ToSql(const Expression& expression, const SqlResolver& resolver,
                               const SqlSpelling& spelling = {});

}  // namespace kv
