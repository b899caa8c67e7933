// Filters translated to SQL must select exactly the rows that evaluating
// them in C++ selects. Each case runs both ways over the same rows, in an
// in-memory SQLite table whose text columns carry the NOCASE collation (as
// case-insensitive keys do), so a comparison that forgets BINARY shows.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>
#include <string>
#include <vector>

#include "platform/expression/SqlFilter.h"
#include "platform/runtime/Cp1252.h"
#include "platform/runtime/DateTime.h"

namespace kv {
namespace {

struct Row {
  LONG Id = 0;
  STRING<20> Name;
  DECIMAL<9, 2> Amount;
  BYTE Voided = 0;
  DATE Due;
  STRING<10> Job;
  REAL Rate = 0;
};

Decimal money(long long cents) { return Decimal::fromScaled(cents, 2); }

// Code page 1252 texts: \xE9 é, \xC9 É, \x8A Š, \xF1 ñ, \xFA ú.
std::vector<Row> sampleRows() {
  auto row = [](LONG id, const char* name, long long cents, BYTE voided, DATE due, const char* job) {
    Row r;
    r.Id = id;
    r.Name = name;
    r.Amount = money(cents);
    r.Voided = voided;
    r.Due = due;
    r.Job = job;
    r.Rate = id / 4.0;
    return r;
  };
  // Near pairs make a wrong comparison change the result: Boston and boston differ only in case,
  // caf\xE9 and CAF\xC9 also in a letter outside ASCII. Row 9 has equal Name and Job, row 13 equal
  // ones only if case is ignored.
  return {
      row(1, "Boston", 1250, 0, DATE(1, 1, 2020), "A1"),
      row(2, "boston", -325, 1, DATE(), "b2"),
      row(3, "Acme Roofing", 0, 0, DATE(6, 15, 2019), "B2"),
      row(4, "caf\xE9", 10000, 0, DATE(12, 31, 2021), "a1"),
      row(5, "CAF\xC9", 700, 1, DATE(3, 1, 2020), ""),
      row(6, "\x8Aime", 1200, 0, DATE(2, 29, 2020), "A1"),
      row(7, "", 1, 0, DATE(), "Mason"),
      row(8, "  lead", 2000, 0, DATE(1, 2, 2020), "Boston"),
      row(9, "Mason", -50, 0, DATE(1, 1, 2020), "Mason"),
      row(10, "\xF1" "and\xFA", 1234, 1, DATE(7, 4, 2020), "C3"),
      row(11, "Roof", 99999, 0, DATE(2, 1, 2020), "c3"),
      row(12, "cafe", 700, 0, DATE(3, 1, 2020), "B2"),
      row(13, "mason", 300, 0, DATE(3, 2, 2020), "MASON"),
  };
}

class SqlFilterTest : public ::testing::Test {
protected:
  void SetUp() override {
    // TODAY() must give one known day, since cases compare due dates with it; rows 5 and 12 fall
    // due on exactly this day.
    clock::fixToday(DATE(3, 1, 2020));
    rows_ = sampleRows();
    // The references point into buffer_, not into rows_, so an expression sees whichever row was
    // last copied there.
    const NamedField fields[] = {
        {"Id", fieldRef(buffer_.Id)},         {"Name", fieldRef(buffer_.Name)}, {"Amount", fieldRef(buffer_.Amount)},
        {"Voided", fieldRef(buffer_.Voided)}, {"Due", fieldRef(buffer_.Due)},   {"Job", fieldRef(buffer_.Job)},
        {"Rate", fieldRef(buffer_.Rate)},
    };
    bindings_.bindFields("T", fields);
    bindings_.bindVariable("LOC:HideVoids", hideVoids_);
    bindings_.bindVariable("LOC:Search", search_);
    ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
    execute("CREATE TABLE t (Id INTEGER NOT NULL, Name TEXT COLLATE NOCASE NOT NULL, Amount INTEGER NOT NULL,"
            " Voided INTEGER NOT NULL, Due INTEGER NOT NULL, Job TEXT COLLATE NOCASE NOT NULL, Rate REAL NOT NULL)");
    for (const Row& row : rows_) insert(row);
  }

  void TearDown() override {
    sqlite3_close(db_);
    // The fixed date is global state and would otherwise reach tests that run later in the
    // process.
    clock::reset();
  }

  void execute(const std::string& sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  }

  // Texts are stored without trailing blanks, in UTF-8; decimals as
  // integers of cents.
  void insert(const Row& row) {
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db_, "INSERT INTO t VALUES (?, ?, ?, ?, ?, ?, ?)", -1, &statement, nullptr), SQLITE_OK);
    std::string name = toUtf8(row.Name.clip());
    std::string job = toUtf8(row.Job.clip());
    sqlite3_bind_int64(statement, 1, row.Id);
    sqlite3_bind_text(statement, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    // 12.50 is bound as 1250, matching the two decimals that resolve() declares for Amount.
    sqlite3_bind_int64(statement, 3, static_cast<sqlite3_int64>(row.Amount.scaled()));
    sqlite3_bind_int64(statement, 4, row.Voided);
    sqlite3_bind_int64(statement, 5, row.Due.serial());
    sqlite3_bind_text(statement, 6, job.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(statement, 7, row.Rate);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_DONE);
    sqlite3_finalize(statement);
  }

  // Tells the translation what a name is in the table. Names arrive in upper case, so T:Id is
  // looked up as T:ID. The numbers are decimal places and digits: Amount has 9 digits, 2 of them
  // after the point. They must agree with Row and with what insert() stores.
  static std::optional<SqlOperand> resolve(std::string_view name) {
    using Type = SqlColumn::Type;
    if (name == "T:ID") return SqlColumn{"Id", Type::Number, 0, 10};
    if (name == "T:NAME") return SqlColumn{"Name", Type::Text};
    if (name == "T:AMOUNT") return SqlColumn{"Amount", Type::Number, 2, 9};
    if (name == "T:VOIDED") return SqlColumn{"Voided", Type::Number, 0, 3};
    if (name == "T:DUE") return SqlColumn{"Due", Type::Number, 0, 7};
    if (name == "T:JOB") return SqlColumn{"Job", Type::Text};
    return std::nullopt;  // T:Rate is a REAL: never in SQL
  }

  // Locals become values at the moment the resolver is asked, so a translated filter keeps the old
  // value when a local changes later. The returned function captures this and must not outlive the
  // fixture.
  SqlResolver resolver() {
    return [this](std::string_view name) -> std::optional<SqlOperand> {
      if (name == "LOC:HIDEVOIDS") return Value(static_cast<int>(hideVoids_));
      if (name == "LOC:SEARCH") return Value(search_.str());
      return resolve(name);
    };
  }

  // Gives the reference answer by copying each row into the bound buffer and testing the filter on
  // it. buffer_ is left holding the last row.
  std::set<LONG> selectedInCpp(const Expression& filter) {
    std::set<LONG> ids;
    for (const Row& row : rows_) {
      buffer_ = row;
      if (filter.test(bindings_)) ids.insert(row.Id);
    }
    return ids;
  }

  // ASSERT needs a function returning void, so a condition that SQLite cannot prepare is recorded
  // as a failure here and yields an empty set.
  std::set<LONG> selectedInSql(const SqlFilter& filter) {
    std::set<LONG> ids;
    sqlite3_stmt* statement = nullptr;
    std::string sql = "SELECT Id FROM t WHERE " + filter.where;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(db_) << " in " << sql;
      return ids;
    }
    // SQLite treats an unbound placeholder as NULL, so a missing parameter could quietly select
    // too few rows instead of raising an error.
    EXPECT_EQ(sqlite3_bind_parameter_count(statement), static_cast<int>(filter.parameters.size())) << sql;
    for (std::size_t i = 0; i < filter.parameters.size(); ++i) {
      const Value& parameter = filter.parameters[i];
      int at = static_cast<int>(i + 1);
      if (parameter.isText()) {
        std::string text = toUtf8(parameter.toString());
        // The string ends with this block, so SQLite has to take its own copy.
        sqlite3_bind_text(statement, at, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      } else {
        // Amounts lie in the table as whole cents, so a number must arrive already scaled to an
        // integer. Any decimals left on it would not survive the integer binding below.
        EXPECT_EQ(parameter.toDecimal().scale(), 0) << sql;
        sqlite3_bind_int64(statement, at, parameter.toInt64());
      }
    }
    while (sqlite3_step(statement) == SQLITE_ROW) ids.insert(static_cast<LONG>(sqlite3_column_int64(statement, 0)));
    sqlite3_finalize(statement);
    return ids;
  }

  std::vector<Row> rows_;
  Row buffer_;
  BYTE hideVoids_ = 0;
  STRING<20> search_;
  Bindings bindings_;
  sqlite3* db_ = nullptr;
};

struct SqlCase {
  const char* filter;
  bool translated;  // whether an exact SQL form exists
};
void PrintTo(const SqlCase& c, std::ostream* os) { *os << c.filter; }


// SqlFilterTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SqlAgreesWithEvaluation : public SqlFilterTest, public ::testing::WithParamInterface<SqlCase> {};

TEST_P(SqlAgreesWithEvaluation, SameRows) {
  const SqlCase& c = GetParam();
  Expression filter = Expression::compile(c.filter, bindings_);
  // The compiled expression reads LOC:HideVoids when it is evaluated, while the SQL has the value
  // fixed at translation. The translation is therefore made again for each setting.
  for (BYTE hide : {0, 1}) {
    hideVoids_ = hide;
    std::optional<SqlFilter> sql = ToSql(filter, resolver());
    // Refusing a filter that is marked as translatable fails just as translating one that is not.
    ASSERT_EQ(sql.has_value(), c.translated) << c.filter << (sql ? " -> " + sql->where : std::string());
    if (!sql) continue;
    EXPECT_EQ(selectedInSql(*sql), selectedInCpp(filter)) << c.filter << " -> " << sql->where;
  }
}

// Digit counts decide some of these cases: T:Amount * T:Amount needs at most 18 digits and fits a
// 64-bit integer, while a third factor makes up to 27 and does not. A comparison also serves as a
// number, so (T:Amount > 0) + (T:Id > 2) = 2 asks for both to hold.
INSTANTIATE_TEST_SUITE_P(Numbers, SqlAgreesWithEvaluation, ::testing::Values(
    SqlCase{"T:Id = 3", true},
    SqlCase{"T:Amount > 10", true},
    SqlCase{"T:Amount = 12.5", true},
    SqlCase{"T:Amount = 12.505", true},
    SqlCase{"T:Amount <= 0.01", true},
    SqlCase{"T:Amount + T:Id * 2 >= 20", true},
    SqlCase{"T:Amount - T:Id NOT= 0", true},
    SqlCase{"-T:Amount < 0", true},
    SqlCase{"T:Amount * T:Amount > 100", true},
    SqlCase{"(T:Amount > 0) + (T:Id > 2) = 2", true},
    SqlCase{"T:Id = '3'", true},
    SqlCase{"T:Id = '3abc'", true},
    SqlCase{"ABS(T:Amount) > 5", true},
    SqlCase{"INT(T:Amount) = 12", true},
    SqlCase{"INT(-T:Amount) = 3", true},
    SqlCase{"T:Amount", true},
    SqlCase{"T:Amount / 2 > 5", false},
    SqlCase{"T:Amount % 2 = 1", false},
    SqlCase{"ROUND(T:Amount, 1) = 12.5", false},
    SqlCase{"T:Rate > 1", false},
    SqlCase{"T:Amount > 0.5 * 2", true},
    SqlCase{"T:Amount * 1000000000000 > 1", false},
    // Twelve amounts of 9 digits sum within 11 digits: SQL adds them exactly.
    SqlCase{"T:Amount+T:Amount+T:Amount+T:Amount+T:Amount+T:Amount+T:Amount+T:Amount+T:Amount+T:Amount+T:Amount-T:Amount"
            " > 100",
            true},
    SqlCase{"T:Amount * T:Amount * T:Amount > 1", false}));

// Refused cases are those where table and field differ. Byte order changes with the encoding: \x8A
// sorts below \xE9 in code page 1252, but in UTF-8 they become C5 A0 and C3 A9, the other way
// round. SQLite's own UPPER folds only ASCII letters. The field is padded to 20 characters and the
// stored text is not, so LEN(T:Name), T:Name & '!' and a search for 'f ' depend on blanks the
// table lacks.
INSTANTIATE_TEST_SUITE_P(Texts, SqlAgreesWithEvaluation, ::testing::Values(
    SqlCase{"T:Name = 'Boston'", true},
    SqlCase{"T:Name = 'boston'", true},
    SqlCase{"T:Name = 'Boston   '", true},
    SqlCase{"T:Name <> ''", true},
    SqlCase{"T:Name", true},
    SqlCase{"T:Name >= 'M'", true},
    SqlCase{"T:Name < 'c'", true},
    SqlCase{"T:Name < '\x8Aime'", false},
    SqlCase{"T:Name = 'caf\xE9'", true},
    SqlCase{"UPPER(T:Name) = 'CAFE'", true},
    SqlCase{"UPPER(T:Name) = 'CAF\xC9'", false},
    SqlCase{"UPPER(T:Name) NOT= ''", true},
    SqlCase{"LOWER(T:Name) < 'c'", true},
    SqlCase{"LOWER(T:Name) >= 'd'", true},
    SqlCase{"INSTRING('ROOF', CLIP(UPPER(T:Name)), 1, 1)", true},
    SqlCase{"INSTRING('oof', T:Name, 1, 1) > 0", true},
    SqlCase{"INSTRING('o', T:Name)", true},
    SqlCase{"INSTRING('oo', T:Name)", false},
    SqlCase{"INSTRING('f ', T:Name, 1, 1)", false},
    SqlCase{"INSTRING('\xC9', UPPER(T:Name), 1, 1)", false},
    SqlCase{"LEN(CLIP(T:Name)) = 6", true},
    SqlCase{"LEN(T:Name) = 20", false},
    SqlCase{"SUB(T:Name, 1, 3) = 'Bos'", true},
    SqlCase{"SUB(T:Name, 2) = 'oston'", true},
    SqlCase{"SUB(T:Name, 5, 4) = ''", true},
    SqlCase{"SUB(T:Name, -2, 2) = 'on'", false},
    SqlCase{"INLIST(T:Job, 'A1', 'B2')", true},
    SqlCase{"INLIST(UPPER(T:Job), 'A1', 'B2') = 2", true},
    SqlCase{"CLIP(T:Name) & '!' = 'Boston!'", true},
    SqlCase{"T:Name & '!' = 'Boston!'", false},
    SqlCase{"'x' & T:Name = 'xBoston'", true},
    SqlCase{"T:Job = T:Name", true},
    SqlCase{"T:Job < T:Name", false},
    SqlCase{"UPPER(T:Job) = UPPER(T:Name)", false},
    SqlCase{"T:Name = 12", false},
    SqlCase{"T:Name = LOC:Search", true},
    SqlCase{"T:Name = 'x'' OR 1=1 OR ''x'", true}));

// With LOC:HideVoids at 0 the first case selects all 13 rows; at 1 it drops the voided rows 2, 5
// and 10. TODAY() - 30 is January 31, 2020, so row 11, due on February 1, just misses. In the last
// case one part without SQL refuses the whole filter: keeping only T:Id = 3 would lose rows 5 to
// 13, whose Rate is above 1.
INSTANTIATE_TEST_SUITE_P(Conditions, SqlAgreesWithEvaluation, ::testing::Values(
    SqlCase{"(LOC:HideVoids=0 OR T:Voided=0)", true},
    SqlCase{"T:Id = 3 OR LOC:HideVoids", true},
    SqlCase{"T:Id > 3 AND NOT LOC:HideVoids", true},
    SqlCase{"NOT T:Voided AND T:Amount > 0", true},
    SqlCase{"~T:Due OR T:Due <= DATE(1,1,2020)", true},
    SqlCase{"T:Due < TODAY()", true},
    SqlCase{"T:Due NOT= 0 AND T:Due < TODAY() - 30", true},
    SqlCase{"YEAR(T:Due) = 2020", false},
    SqlCase{"T:Job AND T:Amount", true},
    SqlCase{"1 = 1", true},
    SqlCase{"0", true},
    SqlCase{"((T:Voided=1 AND T:Amount+T:Id-T:Amount NOT= 0) OR (T:Voided NOT=1 AND T:Amount-T:Id NOT= 0)"
            " OR T:Amount-(T:Id+T:Voided) NOT=0) AND (LOC:HideVoids=0 OR T:Voided=0)", true},
    SqlCase{"T:Id = 3 OR T:Rate > 1", false}));

// Both a local and a quoted literal contain an apostrophe, which would end a string early if
// pasted into the SQL. They must come back unchanged as parameters, in the order they stand in the
// filter, and match no row.
TEST_F(SqlFilterTest, ValuesTravelAsParametersNeverInTheText) {
  search_ = "x' OR 1=1 --";
  Expression filter = Expression::compile("T:Name = LOC:Search OR T:Name = " + QuoteLiteral("Bo'ston"), bindings_);
  std::optional<SqlFilter> sql = ToSql(filter, resolver());
  ASSERT_TRUE(sql);
  EXPECT_EQ(sql->where.find("1=1"), std::string::npos) << sql->where;
  EXPECT_EQ(sql->where.find("ston"), std::string::npos) << sql->where;
  ASSERT_EQ(sql->parameters.size(), 2u);
  EXPECT_EQ(sql->parameters[0].toString(), "x' OR 1=1 --");
  EXPECT_EQ(sql->parameters[1].toString(), "Bo'ston");
  EXPECT_TRUE(selectedInSql(*sql).empty());
}

// The column's default collation is NOCASE, and SQLite uses an index for a comparison only when
// their collations agree. The condition must therefore compare the bare column under BINARY;
// wrapping it in a function would also give up the index.
TEST_F(SqlFilterTest, PlainColumnComparisonsKeepTheirIndex) {
  execute("CREATE INDEX byJob ON t (Job COLLATE BINARY)");
  Expression filter = Expression::compile("T:Job = 'A1'", bindings_);
  std::optional<SqlFilter> sql = ToSql(filter, resolver());
  ASSERT_TRUE(sql);
  sqlite3_stmt* statement = nullptr;
  // The parameter can stay unbound, because this statement describes the plan without running the
  // query.
  std::string plan = "EXPLAIN QUERY PLAN SELECT Id FROM t WHERE " + sql->where;
  ASSERT_EQ(sqlite3_prepare_v2(db_, plan.c_str(), -1, &statement, nullptr), SQLITE_OK);
  std::string detail;
  while (sqlite3_step(statement) == SQLITE_ROW) detail += reinterpret_cast<const char*>(sqlite3_column_text(statement, 3));
  sqlite3_finalize(statement);
  // SQLite names the index in the plan's detail text when it uses it; a full scan of the table
  // would not mention byJob.
  EXPECT_NE(detail.find("byJob"), std::string::npos) << detail << " for " << sql->where;
}

}  // namespace
}  // namespace kv
