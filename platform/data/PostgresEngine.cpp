/*
 * Runs the data layer's SQL on a PostgreSQL server through libpq. A connection's prepare()
 * translates the text with PostgresSql and hands out a PostgresStatement, which keeps the bound
 * values until its first step(), encodes them, runs through the connection's run() and then serves
 * rows from the one result it holds. A company's writes take turns by an advisory lock:
 * beginWriting() takes it for a transaction, run() and execute() for a write outside one. The
 * server's failure codes are turned into the runtime's errors. Claims on new numbers use session
 * locks and rows in kv_claims.
 */
#include "platform/data/PostgresEngine.h"

#include <endian.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include "platform/data/File.h"
#include "platform/data/FileErrors.h"
#include "platform/data/StoredForms.h"
#include "platform/runtime/Cp1252.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace PostgresEngineInternal {

// The server's type numbers (pg_type.oid) of the values this engine reads
// and binds.
enum : Oid {
  // Built-in types have the same number in every database, so PQftype's answer can be compared
  // with these without asking the catalogue.
  BoolType = 16,
  ByteaType = 17,
  CharType = 18,
  NameType = 19,
  Int8Type = 20,
  Int2Type = 21,
  Int4Type = 23,
  TextType = 25,
  OidType = 26,
  Float4Type = 700,
  Float8Type = 701,
  UnknownType = 705,
  BpcharType = 1042,
  VarcharType = 1043,
  NumericType = 1700,
};

// Frees a result on whichever way a function is left. A Result built and dropped in one expression
// runs a statement whose outcome is not looked at.
struct ResultDeleter {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// A null result, which libpq gives when it has no memory or could not send, counts as a failure. A
// query that found no rows is a success.
bool succeeded(const PGresult* result) {
  ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// The server's code of a failure ("23505") and its message; a failure of
// the connection itself has no code.
void failureOf(const PGresult* result, PGconn* conn, std::string& state, std::string& message) {
  // Both fields are null when the failure did not come from a statement on the server, such as a
  // lost connection; the state is then empty and the message comes from the result's or the
  // connection's own text.
  const char* code = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  state = code ? code : "";
  if (primary && *primary) {
    message = primary;
  } else {
    message = result && *PQresultErrorMessage(result) ? PQresultErrorMessage(result) : PQerrorMessage(conn);
  }
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  if (message.empty()) message = "the server did not answer";
}

// Sorts the server's codes into the errors the data layer knows: 23505, a broken unique key,
// becomes DuplicateKey, and a lock wait that ran out (55P03) or a deadlock (40P01) becomes
// FileLocked. A code not listed, the empty one included, becomes DriverError.
int runtimeCode(const std::string& state) {
  if (state == "23505") return ErrorCode::DuplicateKey;
  if (state == "55P03" || state == "40P01" || state == "40001" || state == "55006") return ErrorCode::FileLocked;
  if (state == "42P01" || state == "3D000" || state == "3F000") return ErrorCode::FileNotFound;
  if (state == "42501" || state == "25006" || state == "28000" || state == "28P01") return ErrorCode::AccessDenied;
  if (state == "XX002") return ErrorCode::KeysMustBeRebuilt;
  return ErrorCode::DriverError;
}

// Only a DriverError carries the server's code and words; the other errors are told by their
// number alone. A failure without a code is given "0".
int setServerError(const std::string& state, const std::string& message, const File* file) {
  int code = runtimeCode(state);
  if (code == ErrorCode::DriverError) {
    SetDriverError(state.empty() ? "0" : state, message, file);
  } else {
    SetError(code, file);
  }
  return code;
}

int setErrorOf(const PGresult* result, PGconn* conn, const File* file) {
  std::string state, message;
  failureOf(result, conn, state, message);
  return setServerError(state, message, file);
}

// Copies the bytes out first, since a value inside a result need not be aligned for its type, then
// turns network byte order into the machine's. The swap works on the unsigned type; the bytes FF
// FE read as a std::int16_t give -2.
template <class T>
T bigEndian(const char* at) {
  T v;
  std::memcpy(&v, at, sizeof v);
  if constexpr (sizeof(T) == 8) {
    return static_cast<T>(be64toh(static_cast<std::uint64_t>(v)));
  } else if constexpr (sizeof(T) == 4) {
    return static_cast<T>(be32toh(static_cast<std::uint32_t>(v)));
  } else {
    return static_cast<T>(be16toh(static_cast<std::uint16_t>(v)));
  }
}

// The eight bytes are swapped as a whole number first and only then taken as a double, by memcpy,
// which keeps the bits as they are.
double doubleAt(const char* at) {
  std::uint64_t bits = bigEndian<std::uint64_t>(at);
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

float floatAt(const char* at) {
  std::uint32_t bits = bigEndian<std::uint32_t>(at);
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// A NUMERIC in the server's binary form: its digits in base 10000, the
// weight of the first, its sign.
struct Numeric {
  bool special = false;  // NaN or an infinity
  bool negative = false;
  int weight = 0;
  int scale = 0;
  std::vector<int> digits;

  // Four 16-bit numbers come first: count, weight, sign and scale; the digits follow. The weight
  // is the power of 10000 that the first digit stands for: 12345.67 arrives with weight 1, scale 2
  // and the digits 1, 2345 and 6700. A value too short for its header is treated like NaN.
  explicit Numeric(const char* at, int length) {
    if (length < 8) {
      special = true;
      return;
    }
    int count = bigEndian<std::uint16_t>(at);
    weight = bigEndian<std::int16_t>(at + 2);
    std::uint16_t sign = bigEndian<std::uint16_t>(at + 4);
    scale = bigEndian<std::uint16_t>(at + 6);
    special = sign != 0x0000 && sign != 0x4000;
    negative = sign == 0x4000;
    // Stops at the end of the value even when the count promises more, so no byte beyond the cell
    // is read.
    for (int i = 0; i < count && 8 + 2 * i + 1 < length; ++i) digits.push_back(bigEndian<std::uint16_t>(at + 8 + 2 * i));
  }

  // The whole number it holds, when it is one within 64 bits.
  std::optional<std::int64_t> whole() const {
    if (special) return std::nullopt;
    // Gathered in 128 bits and checked after each group: a value that passed is below 2^63, so
    // multiplying it by 10000 cannot overflow before the next check.
    __int128 value = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
      int place = weight - static_cast<int>(i);
      if (place < 0) {
        // Groups after the decimal point must be zero: 12.50 has the digits 12 and 5000 with
        // weight 0, and the 5000 makes it no whole number.
        if (digits[i] != 0) return std::nullopt;
        continue;
      }
      value = value * 10000 + digits[i];
      if (value > static_cast<__int128>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    }
    // The server leaves off trailing zero groups. 30000 comes as the single digit 3 with weight 1,
    // and this loop supplies the missing factor of 10000.
    for (int place = weight - static_cast<int>(digits.size()); place >= 0; --place) {
      value *= 10000;
      if (value > static_cast<__int128>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    }
    return static_cast<std::int64_t>(negative ? -value : value);
  }

  // Adds up each digit times its power of 10000; what exceeds a double's precision is rounded
  // away.
  double real() const {
    if (special) return std::numeric_limits<double>::quiet_NaN();
    double value = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) value += digits[i] * std::pow(10000.0, weight - static_cast<int>(i));
    return negative ? -value : value;
  }

  // Writes as many decimals as the scale says. For 12345.67 the first group gives 1 without
  // padding, the next 2345 padded to four places, and the fraction 6700 is cut to 67.
  std::string text() const {
    if (special) return "NaN";
    std::string out = negative ? "-" : "";
    std::string whole;
    // Starting no lower than place 0 gives 0.5, whose weight is -1, its leading 0. A group that
    // was not sent counts as 0.
    for (int place = std::max(weight, 0); place >= 0; --place) {
      int at = weight - place;
      int digit = at >= 0 && at < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(at)] : 0;
      char group[8];
      std::snprintf(group, sizeof group, whole.empty() ? "%d" : "%04d", digit);
      whole += group;
    }
    out += whole.empty() ? "0" : whole;
    if (scale > 0) {
      std::string fraction;
      // Begins with the first group after the point, which may lie before the first digit sent:
      // 0.00001234 has weight -2, so index -1 yields 0000 and index 0 then 1234.
      for (int i = weight + 1; static_cast<int>(fraction.size()) < scale; ++i) {
        int digit = i >= 0 && i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)] : 0;
        char group[8];
        std::snprintf(group, sizeof group, "%04d", digit);
        fraction += group;
      }
      out += "." + fraction.substr(0, static_cast<std::size_t>(scale));
    }
    return out;
  }
};

// The leading whole number of a text, as SQLite reads a number out of one.
std::int64_t leadingWhole(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  std::int64_t value = 0;
  // from_chars knows no plus sign, so one is stepped over. Reading stops at the first character
  // that is no digit: "12 pcs" gives 12. A text without a leading number, or with one beyond 64
  // bits, gives 0.
  auto parsed = std::from_chars(text.data() + at + (at < text.size() && text[at] == '+'), text.data() + text.size(), value);
  if (parsed.ec != std::errc()) return 0;
  return value;
}

// "3.5 kg" gives 3.5; a text that starts with no number, or with one out of range, gives 0.
// from_chars takes the point as decimal sign whatever the program's locale.
double leadingReal(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  double value = 0;
  auto parsed = std::from_chars(text.data() + at, text.data() + text.size(), value);
  if (parsed.ec != std::errc()) return 0;
  return value;
}

// A zero byte stands in a record's text as U+E000 on the server, whose text
// cannot hold one; no character of code page 1252 is U+E000.
constexpr std::string_view ZeroStandIn = "\xEE\x80\x80";

bool asciiWithoutZero(const unsigned char* text, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text + i, 8);
    // Looks at eight bytes at once. The first mask finds bytes from 0x80 up; the second finds a
    // zero byte, where subtracting 1 borrows and sets a top bit that ~word shows was clear before.
    if ((word & 0x8080808080808080ULL) || ((word - 0x0101010101010101ULL) & ~word & 0x8080808080808080ULL)) return false;
  }
  for (; i < n; ++i) {
    if ((text[i] & 0x80) || text[i] == 0) return false;
  }
  return true;
}

// Code page 1252 text as the server keeps it.
void serverText(const unsigned char* text, std::size_t n, std::string& out) {
  out.clear();
  std::string_view rest(reinterpret_cast<const char*>(text), n);
  // Each stretch between zero bytes is converted by itself, so A, 0, B becomes A, EE 80 80, B.
  // recordText() turns this back.
  for (std::size_t zero; (zero = rest.find('\0')) != std::string_view::npos;) {
    out += toUtf8(rest.substr(0, zero));
    out += ZeroStandIn;
    rest.remove_prefix(zero + 1);
  }
  out += toUtf8(rest);
}

// The server's UTF-8 text as code page 1252, cut to `size` bytes.
std::size_t recordText(std::string_view text, unsigned char* out, std::size_t size) {
  if (IsAscii(reinterpret_cast<const unsigned char*>(text.data()), text.size())) {
    std::size_t copied = std::min(text.size(), size);
    if (copied) std::memcpy(out, text.data(), copied);
    return copied;
  }
  std::string converted;
  for (std::size_t stand; (stand = text.find(ZeroStandIn)) != std::string_view::npos;) {
    converted += fromUtf8(text.substr(0, stand));
    converted += '\0';
    text.remove_prefix(stand + ZeroStandIn.size());
  }
  converted += fromUtf8(text);
  // The cut is made after the conversion: code page 1252 has one byte to a character, so no
  // character is split, as could happen in UTF-8. The count returned tells the caller where its
  // padding begins.
  std::size_t copied = std::min(converted.size(), size);
  if (copied) std::memcpy(out, converted.data(), copied);
  return copied;
}

// The pieces of SQL that the server spells in its own way. The type names must agree with what
// columnTypes() reports of a column: capitals, with COLLATE "C" added for text under that
// collation.
class PostgresDialect final : public SqlDialect {
public:
  const char* integerType() const override { return "BIGINT"; }
  const char* realType() const override { return "DOUBLE PRECISION"; }
  // The "C" collation orders text by its bytes, so the order of a text key does not depend on the
  // locale the database was made with.
  const char* textType() const override { return "TEXT COLLATE \"C\""; }
  const char* blobType() const override { return "BYTEA"; }
  // lower() folds as its argument's collation says: under "C" it folds the
  // ASCII letters alone, as SQLite's NOCASE does, whatever the database's
  // locale (which would fold accented letters too). The value a key is
  // compared with is folded the same way as the column.
  std::string noCase(const std::string& expression) const override { return "lower((" + expression + ") COLLATE \"C\")"; }
  std::string noCaseValue(const std::string& value) const override { return noCase(value); }
  std::string equalWithoutCase(const std::string& a, const std::string& b) const override {
    return noCase(a) + " = " + noCase(b);
  }
  std::string binaryCollation() const override { return "COLLATE \"C\""; }
  // A plain = gives null rather than true when a side is null; this form also holds between two
  // nulls.
  std::string same(const std::string& a, const std::string& b) const override {
    return a + " IS NOT DISTINCT FROM " + b;
  }
  // One parameter takes a list of whatever length, as the array text bindList() writes, so the
  // statement's text does not change with the number of values. An empty list, "{}", matches no
  // row.
  std::string inList(const std::string& expression, const std::string& param) const override {
    return expression + " = ANY(CAST(" + param + " AS BIGINT[]))";
  }
  // A duplicate adds no row and returns none instead of failing, since on this server a failed
  // statement spoils the whole transaction. The rowid is what the statement's execute() takes as
  // the added position; after a conflict both the changes and the position are 0.
  std::string insertEnding() const override { return " ON CONFLICT DO NOTHING RETURNING rowid"; }
  std::string findFunction() const override { return "strpos"; }
  // The server's comparisons give booleans, which it does not add up as SQLite does its 0 and 1.
  bool comparisonsAreNumbers() const override { return false; }
};

const PostgresDialect dialect;

bool isWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

// Whether a statement writes rows (and so takes the company's write lock
// when it runs outside a transaction).
bool writesRows(std::string_view sql) {
  // The first word alone decides, past blanks and opening parentheses: "(insert into" counts as a
  // write, a text that opens with WITH as a read.
  std::size_t at = sql.find_first_not_of(" \t\r\n(");
  if (at == std::string_view::npos) return false;
  std::string word = UPPER(std::string(sql.substr(at, sql.find_first_of(" \t\r\n(", at) - at)));
  return word == "INSERT" || word == "UPDATE" || word == "DELETE" || word == "TRUNCATE";
}

// Mixes in each byte by an xor and a multiplication, so the order of the bytes counts; passing one
// call's answer as `hash` carries on from it. Lock numbers are made from this, and stations
// exclude each other only while they compute the same ones: a changed constant would part stations
// that run different builds.
std::uint64_t hashOf(std::string_view text, std::uint64_t hash = 1469598103934665603ULL) {
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  return hash;
}

// Doubling a quote keeps it inside the literal: it's becomes 'it''s'.
std::string literal(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

// A statement run once through the connection, of text parameters and
// text results, for the connection's own queries of the schema.
Result query(PGconn* conn, const char* sql, std::initializer_list<std::string> parameters) {
  // The pointers lead into the caller's strings, which last until the call is over. Results come
  // in text form, which is why callers compare a boolean with "t".
  std::vector<const char*> values;
  for (const std::string& p : parameters) values.push_back(p.c_str());
  return Result(PQexecParams(conn, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0));
}

class PostgresStatement;

}  // namespace PostgresEngineInternal

// Copies the statement piece by piece and changes parameters, quoted names and LIKE on the way.
// SELECT "Name" FROM "T" WHERE "Id" = ?1 becomes SELECT "name" FROM "t" WHERE "id" = $1. `count`
// answers the highest parameter number, by which the statement sizes its list of values.
std::string PostgresSql(std::string_view sql, int& count) {
  using namespace PostgresEngineInternal;
  std::string out;
  out.reserve(sql.size() + 16);
  int highest = 0;
  std::string lastWord;  // the word before, in capitals
  for (std::size_t i = 0; i < sql.size();) {
    char c = sql[i];
    // Text in single quotes passes untouched, so a ? or a LIKE inside it stays. Two quotes in a
    // row are one quote of the text and do not end it.
    if (c == '\'') {
      std::size_t end = i + 1;
      while (end < sql.size()) {
        if (sql[end] == '\'' && (end + 1 >= sql.size() || sql[end + 1] != '\'')) break;
        end += sql[end] == '\'' ? 2 : 1;
      }
      out.append(sql.substr(i, end + 1 - i));
      i = end + 1;
      continue;
    }
    if (c == '"') {
      std::size_t end = i + 1;
      while (end < sql.size()) {
        if (sql[end] == '"' && (end + 1 >= sql.size() || sql[end + 1] != '"')) break;
        end += sql[end] == '"' ? 2 : 1;
      }
      // A collation's name is the server's own ("C").
      std::string name(sql.substr(i, end + 1 - i));
      // Names go in small letters, the form in which the catalogue queries below look for them. A
      // collation's name must keep its case, or the server would not find "C".
      out += lastWord == "COLLATE" ? name : LOWER(name);
      lastWord.clear();
      i = end + 1;
      continue;
    }
    if (c == '?') {
      std::size_t end = i + 1;
      while (end < sql.size() && std::isdigit(static_cast<unsigned char>(sql[end]))) ++end;
      // A bare ? gets one above the highest number so far, as in SQLite: after ?4 it becomes $5. A
      // number used twice names the same parameter in both places.
      int number = end > i + 1 ? std::atoi(std::string(sql.substr(i + 1, end - i - 1)).c_str()) : highest + 1;
      highest = std::max(highest, number);
      out += '$' + std::to_string(number);
      i = end;
      continue;
    }
    // A letter that follows a word character does not start a word, so the tail of _like is not
    // taken for the keyword.
    if (std::isalpha(static_cast<unsigned char>(c)) && (i == 0 || !isWordCharacter(sql[i - 1]))) {
      std::size_t end = i;
      while (end < sql.size() && isWordCharacter(sql[end])) ++end;
      std::string_view word = sql.substr(i, end - i);
      lastWord = UPPER(std::string(word));
      // SQLite's LIKE does not heed the case of ASCII letters; the server's does, and its ILIKE
      // does not.
      out += lastWord == "LIKE" ? std::string("ILIKE") : std::string(word);
      i = end;
      continue;
    }
    // Blanks leave the last word standing, so COLLATE is still known when its quoted name comes
    // after a space; a comma or a parenthesis ends it.
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') lastWord.clear();
    out += c;
    ++i;
  }
  count = highest;
  return out;
}

namespace PostgresEngineInternal {

// A value bound to a parameter, kept as the data layer gave it until the
// statement runs, and sent to the server in the form of the parameter's
// type there.
struct Param {
  StoredType kind = StoredType::Null;
  std::int64_t integer = 0;
  double real = 0;
  // Leads into the caller's memory unless the value was copied; that memory must then last until
  // the statement has run.
  const char* data = nullptr;  // text or blob
  std::size_t size = 0;
  std::string owned;  // a copy the data points into
};

// A statement of one server connection. A kept one is prepared on the
// server at its first run, under a name of its own, and the types of its
// parameters are asked then: a whole number goes to a BIGINT parameter as
// eight bytes, text and blobs as they are, anything else as text for the
// server to read. A run reads all its rows at once: the data layer reads a
// file in pages (Connection::rowsPerPage), not in one statement.
class PostgresStatement final : public Statement {
public:
  // params_ gets its full size here and keeps it: a Param that was moved could leave `data`
  // pointing at the old place of a short `owned` text.
  PostgresStatement(PostgresConnection& connection, std::string sql, int count, bool kept, bool writes,
                    std::string table, std::weak_ptr<bool> alive)
      : c_(connection), sql_(std::move(sql)), count_(count), kept_(kept), writes_(writes), table_(std::move(table)),
        alive_(std::move(alive)), params_(static_cast<std::size_t>(count)) {
    // Counts through the whole program, so that two kept statements of one connection do not get
    // the same name: kv1, kv2 and so on.
    static std::uint64_t made = 0;
    if (kept_) name_ = "kv" + std::to_string(++made);
  }
  // A statement may outlive its connection. The expired mark then keeps it from touching c_, which
  // no longer refers to anything. One that was not prepared has no name to give back.
  ~PostgresStatement() override {
    if (prepared_ && !alive_.expired()) c_.forget(name_);
  }

  void bindInteger(int param, std::int64_t value) override {
    if (Param* p = at(param)) {
      p->kind = StoredType::Integer;
      p->integer = value;
    }
  }
  void bindReal(int param, double value) override {
    if (Param* p = at(param)) {
      p->kind = StoredType::Real;
      p->real = value;
    }
  }
  void bindText(int param, std::string_view text, bool copied) override { bindBytes(param, StoredType::Text, text, copied); }
  void bindBlob(int param, const void* bytes, std::size_t size, bool copied) override {
    bindBytes(param, StoredType::Blob, std::string_view(static_cast<const char*>(bytes), size), copied);
  }
  void bindNull(int param) override {
    if (Param* p = at(param)) p->kind = StoredType::Null;
  }
  void bindField(int param, const FieldDecl& field, const unsigned char* record, std::string& scratch) override {
    bind(param, field, record, scratch, false);
  }
  // The scratch text goes when this returns, so the value is copied into the parameter.
  void bindFieldCopy(int param, const FieldDecl& field, const unsigned char* record) override {
    std::string scratch;
    bind(param, field, record, scratch, true);
  }
  // The values as an array of the server's text form, "{1,2,3}".
  void bindList(int param, std::span<const std::int64_t> values) override {
    std::string list = "{";
    // Room for the longest 64-bit number, 20 characters with its sign.
    char number[24];
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i) list += ',';
      auto end = std::to_chars(number, number + sizeof number, values[i]).ptr;
      list.append(number, end);
    }
    list += '}';
    // The list is a local, hence the copy.
    bindText(param, list, true);
  }

  // The first step runs the statement and stands on its first row; later ones move through the
  // rows already held. With two rows the answers are Row, Row, Done, and Done from then on. Values
  // bound after the first step count only after a reset(). A failed run leaves no result, so the
  // next step runs the statement again.
  Step step() override {
    if (!result_) {
      if (!execute()) return Step::Failed;
      row_ = 0;
    } else if (row_ < rows_) {
      ++row_;
    }
    return row_ < rows_ ? Step::Row : Step::Done;
  }
  // Dropping the result makes the next step run the statement anew, and row_ must be back at 0 for
  // execute(). The bound values stay.
  void reset() override {
    result_.reset();
    rows_ = row_ = 0;
  }
  void clearBindings() override {
    for (Param& p : params_) {
      p.kind = StoredType::Null;
      p.owned.clear();
    }
  }
  bool busy() const override { return result_ != nullptr; }
  int tellError(const File* file) override { return setServerError(state_, message_, file); }

  // Columns count from 0, unlike parameters.
  StoredType columnType(int column) override {
    Cell cell = cellAt(column);
    if (cell.null) return StoredType::Null;
    switch (cell.type) {
      case BoolType:
      case Int8Type:
      case Int4Type:
      case Int2Type:
      case OidType: return StoredType::Integer;
      case Float4Type:
      case Float8Type: return StoredType::Real;
      case ByteaType: return StoredType::Blob;
      // The server gives the sum of a BIGINT column as NUMERIC; such a value counts as whole when
      // it has no fraction and fits 64 bits.
      case NumericType: return Numeric(cell.data, cell.length).whole() ? StoredType::Integer : StoredType::Real;
      default: return StoredType::Text;
    }
  }
  std::int64_t columnInteger(int column) override { return integerOf(cellAt(column)); }
  double columnReal(int column) override { return realOf(cellAt(column)); }
  std::string columnText(int column) override { return textOf(cellAt(column)); }
  StoredValue columnValue(int column) override {
    StoredValue value;
    value.type = columnType(column);
    switch (value.type) {
      case StoredType::Integer: value.integer = columnInteger(column); break;
      case StoredType::Real: value.real = columnReal(column); break;
      case StoredType::Text:
      case StoredType::Blob: {
        Cell cell = cellAt(column);
        value.bytes.assign(cell.data, static_cast<std::size_t>(cell.length));
        break;
      }
      case StoredType::Null: break;
    }
    return value;
  }
  bool readField(int column, const FieldDecl& field, unsigned char* record) override {
    return read(cellAt(column), field, record);
  }
  // Takes the fields from consecutive columns beginning at `first`. It stops at the first value
  // that does not fit, when the fields before it are already written to the record.
  bool readRecord(int first, std::span<const FieldDecl> fields, unsigned char* record,
                  const FieldDecl** badField) override {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (!read(cellAt(first + static_cast<int>(i)), fields[i], record)) {
        if (badField) *badField = &fields[i];
        return false;
      }
    }
    return true;
  }
  bool storedAsEncoded(int column, const FieldDecl& field) override;

  std::int64_t changes() override { return changes_; }
  std::int64_t addedPosition() override { return added_; }

private:
  struct Cell {
    Oid type = 0;
    const char* data = nullptr;
    int length = 0;
    bool null = true;
  };

  // Parameters count from 1, as in the SQL. For a number outside the list this gives null, and the
  // bind does nothing.
  Param* at(int param) {
    if (param < 1 || param > count_) return nullptr;
    return &params_[static_cast<std::size_t>(param) - 1];
  }

  // `owned` is filled before `data` is taken from it, since assigning may move its buffer. Bytes
  // that are not copied must stay in place, as encode() may send them from where they lie.
  void bindBytes(int param, StoredType kind, std::string_view bytes, bool copied) {
    Param* p = at(param);
    if (!p) return;
    p->kind = kind;
    if (copied) {
      p->owned.assign(bytes);
      p->data = p->owned.data();
    } else {
      p->data = bytes.data();
    }
    p->size = bytes.size();
  }

  // ASCII text is bound straight from the record and leaves `scratch` alone. Converted text lies
  // in `scratch`, so without a copy the caller needs a separate one for each parameter and must
  // keep it until the run.
  void bindText(int param, const unsigned char* text, std::size_t n, std::string& scratch, bool copied) {
    if (asciiWithoutZero(text, n)) {
      bindBytes(param, StoredType::Text, std::string_view(reinterpret_cast<const char*>(text), n), copied);
      return;
    }
    serverText(text, n, scratch);
    bindBytes(param, StoredType::Text, scratch, copied);
  }

  void bind(int param, const FieldDecl& field, const unsigned char* record, std::string& scratch, bool copied) {
    const unsigned char* at = record + field.offset;
    switch (field.type) {
      case FieldType::Byte: bindInteger(param, LoadWhole<BYTE>(at)); break;
      case FieldType::Short: bindInteger(param, LoadWhole<SHORT>(at)); break;
      case FieldType::UShort: bindInteger(param, LoadWhole<USHORT>(at)); break;
      case FieldType::Long:
      case FieldType::Date:
      case FieldType::Time: bindInteger(param, LoadWhole<LONG>(at)); break;
      case FieldType::ULong: bindInteger(param, LoadWhole<ULONG>(at)); break;
      case FieldType::Real: {
        double v;
        std::memcpy(&v, at, sizeof v);
        bindReal(param, v);
        break;
      }
      case FieldType::Decimal: {
        Decimal::Mantissa m;
        std::memcpy(&m, at, sizeof m);
        // Up to 18 digits the scaled number itself is stored: 12.50 with two places goes as 1250.
        // A longer one goes as decimal text.
        if (field.digits <= MaxIntegerColumnDigits) {
          bindInteger(param, static_cast<std::int64_t>(m));
        } else {
          DecimalText(m, field.places, scratch);
          bindBytes(param, StoredType::Text, scratch, copied);
        }
        break;
      }
      case FieldType::String: bindText(param, at, ClippedLength(at, field.size), scratch, copied); break;
      case FieldType::CString:
        bindText(param, at, strnlen(reinterpret_cast<const char*>(at), field.size), scratch, copied);
        break;
      case FieldType::Bytes:
        // An area of zeros is stored as null, and read() fills the field with zeros for a null, so
        // it comes back the same.
        if (AllZero(at, field.size)) {
          bindNull(param);
        } else {
          bindBytes(param, StoredType::Blob, std::string_view(reinterpret_cast<const char*>(at), field.size), copied);
        }
        break;
    }
  }

  bool execute();
  void encode(std::size_t i);

  // Without a current row, or for a column out of range, the cell is null, which the readers below
  // turn into 0 or an empty text. The bytes belong to result_ and go with it.
  Cell cellAt(int column) const {
    Cell cell;
    if (!result_ || row_ >= rows_ || column < 0 || column >= columns_) return cell;
    cell.type = types_[static_cast<std::size_t>(column)];
    cell.null = PQgetisnull(result_.get(), row_, column) != 0;
    if (cell.null) return cell;
    cell.data = PQgetvalue(result_.get(), row_, column);
    cell.length = PQgetlength(result_.get(), row_, column);
    return cell;
  }

  // A binary number is read only when its length is that of its type, otherwise it counts as 0. A
  // real number loses its fraction, 2.9 giving 2; text gives its leading whole number.
  static std::int64_t integerOf(const Cell& cell) {
    if (cell.null) return 0;
    switch (cell.type) {
      case Int8Type: return cell.length == 8 ? bigEndian<std::int64_t>(cell.data) : 0;
      case Int4Type: return cell.length == 4 ? bigEndian<std::int32_t>(cell.data) : 0;
      case Int2Type: return cell.length == 2 ? bigEndian<std::int16_t>(cell.data) : 0;
      case OidType: return cell.length == 4 ? bigEndian<std::uint32_t>(cell.data) : 0;
      case BoolType: return cell.length == 1 && cell.data[0] != 0;
      case Float8Type: return cell.length == 8 ? static_cast<std::int64_t>(doubleAt(cell.data)) : 0;
      case Float4Type: return cell.length == 4 ? static_cast<std::int64_t>(floatAt(cell.data)) : 0;
      case NumericType: {
        Numeric n(cell.data, cell.length);
        std::optional<std::int64_t> whole = n.whole();
        return whole ? *whole : static_cast<std::int64_t>(n.real());
      }
      default: return leadingWhole(std::string_view(cell.data, static_cast<std::size_t>(cell.length)));
    }
  }

  static double realOf(const Cell& cell) {
    if (cell.null) return 0;
    switch (cell.type) {
      case Float8Type: return cell.length == 8 ? doubleAt(cell.data) : 0;
      case Float4Type: return cell.length == 4 ? floatAt(cell.data) : 0;
      case NumericType: return Numeric(cell.data, cell.length).real();
      case Int8Type:
      case Int4Type:
      case Int2Type:
      case OidType:
      case BoolType: return static_cast<double>(integerOf(cell));
      default: return leadingReal(std::string_view(cell.data, static_cast<std::size_t>(cell.length)));
    }
  }

  static std::string textOf(const Cell& cell) {
    if (cell.null) return {};
    switch (cell.type) {
      case Int8Type:
      case Int4Type:
      case Int2Type:
      case OidType:
      case BoolType: return std::to_string(integerOf(cell));
      case Float8Type:
      case Float4Type: {
        char text[32];
        // Fifteen significant digits hide the rounding of binary fractions: 0.1 + 0.2, held as
        // 0.30000000000000004, is written 0.3.
        std::snprintf(text, sizeof text, "%.15g", realOf(cell));
        return text;
      }
      case NumericType: return Numeric(cell.data, cell.length).text();
      default: return std::string(cell.data, static_cast<std::size_t>(cell.length));
    }
  }

  static bool isTextType(Oid type) {
    return type == TextType || type == VarcharType || type == BpcharType || type == NameType || type == UnknownType ||
           type == CharType;
  }

  // Reads a value into its field as the SQLite codec reads one: a number by
  // value (its range checked), text converted and cut to the field.
  static bool read(const Cell& cell, const FieldDecl& field, unsigned char* record) {
    unsigned char* at = record + field.offset;
    switch (field.type) {
      case FieldType::Byte: return StoreWhole<BYTE>(integerOf(cell), at);
      case FieldType::Short: return StoreWhole<SHORT>(integerOf(cell), at);
      case FieldType::UShort: return StoreWhole<USHORT>(integerOf(cell), at);
      case FieldType::Long:
      case FieldType::Date:
      case FieldType::Time: return StoreWhole<LONG>(integerOf(cell), at);
      case FieldType::ULong: return StoreWhole<ULONG>(integerOf(cell), at);
      case FieldType::Real: {
        double v = realOf(cell);
        std::memcpy(at, &v, sizeof v);
        return true;
      }
      case FieldType::Decimal: {
        Decimal::Mantissa m = 0;
        if (field.digits <= MaxIntegerColumnDigits) {
          m = integerOf(cell);
        } else if (!cell.null) {
          std::string text = textOf(cell);
          if (!DecimalOfText(text.c_str(), field, m)) return false;
        }
        // A number can fit the column and still have more digits than the field. It is checked
        // before the record is written, so a refused value leaves the field as it was.
        if (!FitsDigits(m, field.digits)) return false;
        std::memcpy(at, &m, sizeof m);
        return true;
      }
      case FieldType::String:
      case FieldType::CString: {
        bool terminated = field.type == FieldType::CString;
        // A CSTRING keeps one byte for its ending zero: one of 10 bytes takes 9 characters.
        std::size_t size = field.size - (terminated ? 1 : 0);
        std::size_t n = 0;
        if (!cell.null && (isTextType(cell.type) || cell.type == ByteaType)) {
          n = recordText(std::string_view(cell.data, static_cast<std::size_t>(cell.length)), at, size);
        } else if (!cell.null) {
          n = recordText(textOf(cell), at, size);
        }
        // Covers whatever the field held before. "Ann" in a STRING of 10 is followed by seven
        // blanks; in a CSTRING at least one zero follows, as n stays below the field's size.
        std::memset(at + n, terminated ? 0 : ' ', field.size - n);
        return true;
      }
      case FieldType::Bytes: {
        std::size_t n = 0;
        if (!cell.null) {
          n = std::min<std::size_t>(static_cast<std::size_t>(cell.length), field.size);
          if (n) std::memcpy(at, cell.data, n);
        }
        std::memset(at + n, 0, field.size - n);
        return true;
      }
    }
    return false;
  }

  PostgresConnection& c_;
  std::string sql_;
  int count_;
  bool kept_;
  bool writes_;
  std::string table_;  // the table of the file it was prepared for; "" for none
  // Expires when the connection lets go of its mark in its destructor.
  std::weak_ptr<bool> alive_;
  std::string name_;
  bool prepared_ = false;
  // Filled when the statement is prepared, and empty for one run without preparing; encode() then
  // takes the type as 0, not known.
  std::vector<unsigned> paramTypes_;
  std::vector<Param> params_;
  // The parameters as sent: each one's bytes, length and form.
  std::vector<const char*> wire_;
  std::vector<int> lengths_;
  std::vector<int> formats_;
  // Holds the bytes of values that had to be converted. For text and blobs sent as they are, wire_
  // points at the bound data instead.
  std::vector<std::string> encoded_;
  // Set from a successful run until reset(); step() and busy() go by it.
  Result result_;
  std::vector<Oid> types_;
  int rows_ = 0;
  int row_ = 0;
  int columns_ = 0;
  std::int64_t changes_ = 0;
  std::int64_t added_ = 0;
  std::string state_;
  std::string message_;
};

// Stricter than read(): the column must be of the kind bind() writes the field as, and the value
// must fit without being cut. Null and RESERVED bytes answer false, though read() takes both.
bool PostgresStatement::storedAsEncoded(int column, const FieldDecl& field) {
  Cell cell = cellAt(column);
  if (cell.null) return false;
  bool whole = cell.type == Int8Type || cell.type == Int4Type || cell.type == Int2Type;
  switch (field.type) {
    case FieldType::Byte: return whole && WholeFits<BYTE>(integerOf(cell));
    case FieldType::Short: return whole && WholeFits<SHORT>(integerOf(cell));
    case FieldType::UShort: return whole && WholeFits<USHORT>(integerOf(cell));
    case FieldType::Long:
    case FieldType::Date:
    case FieldType::Time: return whole && WholeFits<LONG>(integerOf(cell));
    case FieldType::ULong: return whole && WholeFits<ULONG>(integerOf(cell));
    case FieldType::Real: return cell.type == Float8Type;
    case FieldType::Decimal:
      if (field.digits > MaxIntegerColumnDigits) {
        return isTextType(cell.type) &&
               DecimalTextAsWritten(reinterpret_cast<const unsigned char*>(cell.data),
                                    static_cast<std::size_t>(cell.length), field);
      }
      return whole && FitsDigits(integerOf(cell), field.digits);
    case FieldType::String:
    case FieldType::CString: {
      if (!isTextType(cell.type)) return false;
      auto* text = reinterpret_cast<const unsigned char*>(cell.data);
      auto n = static_cast<std::size_t>(cell.length);
      bool terminated = field.type == FieldType::CString;
      if (n > field.size - (terminated ? 1 : 0)) return false;
      // A STRING is filled up with blanks in the record, so a blank at the end of the stored text
      // could not be told from the filling.
      if (!terminated && n > 0 && text[n - 1] == ' ') return false;
      return PlainText(text, n, false);
    }
    case FieldType::Bytes: return false;
  }
  return false;
}

// The parameter's value in the form its type on the server takes; a kept
// statement knows the types, a statement run once sends text the server
// reads as it infers.
void PostgresStatement::encode(std::size_t i) {
  const Param& p = params_[i];
  Oid type = i < paramTypes_.size() ? paramTypes_[i] : 0;
  std::string& out = encoded_[i];
  // A null pointer is how libpq is told of a null value, and format 0 is text.
  wire_[i] = nullptr;
  lengths_[i] = 0;
  formats_[i] = 0;
  // The bytes are kept in encoded_, which has its full size before encoding starts: growing it
  // later could move the strings away from under wire_.
  auto binary = [&](const void* bytes, std::size_t size) {
    out.assign(static_cast<const char*>(bytes), size);
    wire_[i] = out.data();
    lengths_[i] = static_cast<int>(size);
    formats_[i] = 1;
  };
  // In text form libpq reads up to the ending zero and ignores the length, which therefore stays
  // 0.
  auto text = [&](std::string_view value) {
    out.assign(value);
    wire_[i] = out.c_str();
  };
  auto binaryReal = [&](double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits = htobe64(bits);
    binary(&bits, sizeof bits);
  };
  switch (p.kind) {
    case StoredType::Null: return;
    case StoredType::Integer:
      // The binary form is used where the number fits the parameter's type. One too large for a
      // four-byte parameter goes as text, so that the server refuses it instead of its being cut
      // short here.
      if (type == Int8Type) {
        std::uint64_t v = htobe64(static_cast<std::uint64_t>(p.integer));
        binary(&v, sizeof v);
      } else if (type == Int4Type && WholeFits<std::int32_t>(p.integer)) {
        std::uint32_t v = htobe32(static_cast<std::uint32_t>(static_cast<std::int32_t>(p.integer)));
        binary(&v, sizeof v);
      } else if (type == Float8Type) {
        binaryReal(static_cast<double>(p.integer));
      } else {
        char number[24];
        auto end = std::to_chars(number, number + sizeof number, p.integer).ptr;
        text(std::string_view(number, static_cast<std::size_t>(end - number)));
      }
      return;
    case StoredType::Real:
      if (type == Float8Type) {
        binaryReal(p.real);
      } else {
        char number[32];
        // to_chars writes the shortest text that reads back as the same double, so nothing is lost
        // on this way either.
        auto end = std::to_chars(number, number + sizeof number, p.real).ptr;
        text(std::string_view(number, static_cast<std::size_t>(end - number)));
      }
      return;
    case StoredType::Text:
      if (type != 0 && (isTextType(type) || type == ByteaType)) {
        // The bytes as they are, without a copy.
        wire_[i] = p.data ? p.data : "";
        // The length goes along with the bytes, so the bound text needs no ending zero.
        lengths_[i] = static_cast<int>(p.size);
        formats_[i] = 1;
      } else {
        text(std::string_view(p.data ? p.data : "", p.size));
      }
      return;
    case StoredType::Blob:
      // Bytes go in binary form even when the type is not known, since as text they would end at
      // their first zero.
      if (type == ByteaType || type == 0) {
        // An empty value may come without an address. It still has to point somewhere, or it would
        // be sent as null.
        wire_[i] = p.data ? p.data : "";
        lengths_[i] = static_cast<int>(p.size);
        formats_[i] = 1;
      } else {
        text(std::string_view(p.data ? p.data : "", p.size));
      }
      return;
  }
}

// Prepares a kept statement at its first run, encodes the values, runs it and keeps the whole
// result. On failure the server's code and words stay in state_ and message_ for tellError(), and
// result_ remains empty.
bool PostgresStatement::execute() {
  changes_ = 0;
  added_ = 0;
  if (kept_ && !prepared_) {
    if (!c_.prepareNamed(name_, sql_, paramTypes_, state_, message_)) return false;
    prepared_ = true;
  }
  std::size_t n = params_.size();
  wire_.resize(n);
  lengths_.resize(n);
  formats_.resize(n);
  encoded_.resize(n);
  for (std::size_t i = 0; i < n; ++i) encode(i);
  Result result(c_.run(sql_, kept_ ? name_ : std::string(), count_, wire_.data(), lengths_.data(), formats_.data(),
                       writes_));
  if (!succeeded(result.get())) {
    failureOf(result.get(), c_.handle(), state_, message_);
    // After a failed statement the server refuses the rest of the transaction and undoes it at
    // COMMIT; the message is kept so that commitWrites() can say why.
    if (PQtransactionStatus(c_.handle()) == PQTRANS_INERROR) c_.noteFailedInTransaction(message_);
    return false;
  }
  rows_ = PQntuples(result.get());
  columns_ = PQnfields(result.get());
  types_.resize(static_cast<std::size_t>(columns_));
  for (int column = 0; column < columns_; ++column) types_[static_cast<std::size_t>(column)] = PQftype(result.get(), column);
  // From here on cellAt() can read. It needs the counts, the types and the result in place, and
  // row_ at 0, as construction and reset() leave it; the added position below is read that way.
  result_ = std::move(result);
  if (writes_) {
    const char* tuples = PQcmdTuples(result_.get());
    // The count comes as text, and empty for a command that has none.
    changes_ = tuples && *tuples ? std::atoll(tuples) : 0;
    c_.addWritten(changes_);
    if (changes_ > 0 && !table_.empty()) c_.noteTableWritten(table_, changes_);
    // An insert gives back the position of the row it added.
    if (rows_ > 0 && columns_ > 0) added_ = integerOf(cellAt(0));
  }
  return true;
}

}  // namespace PostgresEngineInternal

const SqlDialect& PostgresDialect() { return PostgresEngineInternal::dialect; }

PostgresConnection::PostgresConnection(std::string folder) : Connection(std::move(folder)) {}

// The mark goes before the connection is closed, so that a statement destroyed later does not call
// forget() on an object that is gone.
PostgresConnection::~PostgresConnection() {
  alive_.reset();
  if (conn_) PQfinish(conn_);
}

const SqlDialect& PostgresConnection::dialect() const { return PostgresEngineInternal::dialect; }

// Answers null, with the error set, when connect() fails; the unfinished object then closes
// whatever it had opened.
std::unique_ptr<Connection> PostgresConnection::open(const std::string& folder, const ServerSettings& server,
                                                     bool create, const File* file) {
  auto connection = std::make_unique<PostgresConnection>(folder);
  if (!connection->connect(server, create, file)) return nullptr;
  return connection;
}

namespace PostgresEngineInternal {

bool holds(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// The error of a connection that could not be made: 2 for a database that
// does not exist, 90 with the server's own words for any other (a server
// that is down, a login it refused).
void setConnectError(PGconn* conn, const File* file) {
  std::string message = conn ? PQerrorMessage(conn) : "out of memory";
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  // libpq gives no code for a connection that failed, so its words have to do. Both parts are
  // needed: a login the server does not know also "does not exist", but is called a role.
  if (holds(message, "does not exist") && holds(message, "database \"")) {
    SetError(ErrorCode::FileNotFound, file);
  } else {
    SetDriverError("08001", message.empty() ? "the server could not be reached" : message, file);
  }
}

// The connection string goes in as the first dbname, which libpq takes apart because the last
// argument is 1. A keyword after it wins over the same one in the string: so the settings here, a
// given database and the opened password prevail. The encoding must be UTF8, which serverText()
// and recordText() work with.
PGconn* connectTo(const ServerSettings& server, const char* database) {
  std::optional<std::string> password = OpenedPassword(server);
  std::vector<const char*> keywords{"dbname",    "application_name", "connect_timeout", "client_encoding",
                                    "keepalives", "keepalives_idle",  "keepalives_interval", "keepalives_count"};
  std::vector<const char*> values{server.connection.c_str(), "korvane", "10", "UTF8", "1", "30", "10", "3"};
  if (database) {
    keywords.push_back("dbname");
    values.push_back(database);
  }
  if (password) {
    keywords.push_back("password");
    values.push_back(password->c_str());
  }
  keywords.push_back(nullptr);
  values.push_back(nullptr);
  return PQconnectdbParams(keywords.data(), values.data(), 1);
}

// Makes the database the connection string names, connecting to the
// server's own database "postgres" to do so.
bool createDatabase(const ServerSettings& server, const File* file) {
  PQconninfoOption* options = PQconninfoParse(server.connection.c_str(), nullptr);
  std::string name;
  // The list is null when libpq cannot read the string; the name then stays empty and is told as a
  // missing file.
  for (PQconninfoOption* o = options; o && o->keyword; ++o) {
    if (std::strcmp(o->keyword, "dbname") == 0 && o->val) name = o->val;
  }
  PQconninfoFree(options);
  if (name.empty()) {
    SetError(ErrorCode::FileNotFound, file);
    return false;
  }
  PGconn* conn = connectTo(server, "postgres");
  bool made = PQstatus(conn) == CONNECTION_OK;
  if (made) {
    // template0 can be copied with an encoding of one's choice, which the server does not allow of
    // template1 when the two differ. The name is quoted so that its letter case stays as in the
    // connection string.
    Result result(PQexec(conn, ("CREATE DATABASE " + QuoteIdentifier(name) + " TEMPLATE template0 ENCODING 'UTF8'").c_str()));
    made = succeeded(result.get());
    if (!made) setErrorOf(result.get(), conn, file);
  } else {
    setConnectError(conn, file);
  }
  PQfinish(conn);
  return made;
}

void ignoreNotice(void*, const char*) {}

}  // namespace PostgresEngineInternal

bool PostgresConnection::connect(const ServerSettings& server, bool create, const File* file) {
  using namespace PostgresEngineInternal;
  conn_ = connectTo(server, nullptr);
  if (PQstatus(conn_) != CONNECTION_OK) {
    std::string message = PQerrorMessage(conn_);
    bool missing = holds(message, "does not exist") && holds(message, "database \"");
    // A database is made only when asked for and only when it is the database that is missing; a
    // refused login or a server that is down is told at once.
    if (!(create && missing)) {
      setConnectError(conn_, file);
      return false;
    }
    PQfinish(conn_);
    if (!createDatabase(server, file)) {
      // conn_ was closed just above. Emptying it keeps the destructor from closing it a second
      // time.
      conn_ = nullptr;
      return false;
    }
    conn_ = connectTo(server, nullptr);
    if (PQstatus(conn_) != CONNECTION_OK) {
      setConnectError(conn_, file);
      return false;
    }
  }
  // The server's notices ("relation already exists, skipping") are no news
  // for the user.
  PQsetNoticeProcessor(conn_, &ignoreNotice, nullptr);
  // prepare() hands this mark to each statement, which holds it weakly.
  alive_ = std::make_shared<bool>(true);
  return readCompany(create, file);
}

bool PostgresConnection::readCompany(bool create, const File* file) {
  using namespace PostgresEngineInternal;
  // Two rounds: the first may find no schema and make it, the second then reads its name back from
  // the server, as the catalogue has it.
  for (int attempt = 0; attempt < 2; ++attempt) {
    Result result(PQexec(conn_, "SELECT coalesce(current_schema(), ''), current_setting('server_encoding'), "
                                "current_setting('search_path')"));
    if (!succeeded(result.get()) || PQntuples(result.get()) != 1) {
      setErrorOf(result.get(), conn_, file);
      return false;
    }
    std::string encoding = PQgetvalue(result.get(), 0, 1);
    // Checked before a schema is made, so a database with another encoding is refused without
    // being changed.
    if (encoding != "UTF8") {
      SetDriverError("0", "the database keeps its text as " + encoding + "; a company's database keeps it as UTF8",
                     file);
      return false;
    }
    schema_ = PQgetvalue(result.get(), 0, 0);
    if (!schema_.empty()) break;
    // The search_path names a schema that is not there yet.
    std::string path = PQgetvalue(result.get(), 0, 2);
    // The first entry of the search path is the one made, since new tables go there once it
    // exists. The entry "$user" is the server's own default and not a name to create.
    std::string first = TRIM(path.substr(0, path.find(',')));
    if (!create || first.empty() || first == "\"$user\"") {
      SetError(ErrorCode::FileNotFound, file);
      return false;
    }
    // The server folds an unquoted name to small letters, so Sales is made as "sales"; a quoted
    // one is taken as it stands.
    if (first.front() != '"') first = QuoteIdentifier(LOWER(first));
    Result made(PQexec(conn_, ("CREATE SCHEMA IF NOT EXISTS " + first).c_str()));
    if (!succeeded(made.get())) {
      setErrorOf(made.get(), conn_, file);
      return false;
    }
  }
  return true;
}

std::string PostgresWriteLockStatement(std::string_view schema) {
  // The lock of a company's writes: the project's class of lock, then the
  // company's schema.
  constexpr std::int32_t writesOfACompany = 0x4B560001;
  // Takes the low 32 bits of the hash, as this form of the lock has two four-byte numbers. Two
  // schemas that happened to share them would only wait for each other. The lock ends with the
  // transaction, so nothing here releases it, and the server keeps such pairs apart from the
  // single eight-byte numbers of claimKey().
  auto company = static_cast<std::int32_t>(static_cast<std::uint32_t>(PostgresEngineInternal::hashOf(schema)));
  return "SELECT pg_advisory_xact_lock(" + std::to_string(writesOfACompany) + ", " + std::to_string(company) + ")";
}

std::string PostgresConnection::writeLock() const { return PostgresWriteLockStatement(schema_); }

// A limit of 0 would mean no limit to the server, so a wait of 0 is sent as '1ms' and still ends.
std::string PostgresConnection::lockTimeout() const { return "'" + std::to_string(std::max(lockWaitInForce_, 1)) + "ms'"; }

// Only queues the name, since a statement may be destroyed while the server would refuse a
// command, as in a failed transaction.
void PostgresConnection::forget(const std::string& name) { forgotten_.push_back(name); }

void PostgresConnection::flushForgotten() {
  using namespace PostgresEngineInternal;
  // Waiting for 64 names frees them in one exchange instead of one for each statement.
  if (forgotten_.size() < 64) return;
  PGTransactionStatusType status = PQtransactionStatus(conn_);
  // In a failed transaction DEALLOCATE would be refused, so the names stay queued for a later run.
  if (status != PQTRANS_IDLE && status != PQTRANS_INTRANS) return;
  std::string text;
  for (const std::string& name : forgotten_) text += "DEALLOCATE " + name + ";";
  forgotten_.clear();
  Result(PQexec(conn_, text.c_str()));
}

// Outside a transaction of beginWriting() no commit follows that could tell the message, so it is
// not kept.
void PostgresConnection::noteFailedInTransaction(const std::string& message) {
  if (transactionOpen_) failedInTransaction_ = message;
}

bool PostgresConnection::prepareNamed(const std::string& name, const std::string& sql, std::vector<unsigned>& types,
                                      std::string& state, std::string& message) {
  using namespace PostgresEngineInternal;
  // No types are given, so the server infers them. Describing the statement then tells what it
  // chose, and encode() picks the binary forms by that.
  Result made(PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr));
  Result described(succeeded(made.get()) ? PQdescribePrepared(conn_, name.c_str()) : nullptr);
  if (!succeeded(made.get()) || !succeeded(described.get())) {
    // `described` is null when the preparing itself failed, so the error is taken from the step
    // that went wrong.
    failureOf(described ? described.get() : made.get(), conn_, state, message);
    if (PQtransactionStatus(conn_) == PQTRANS_INERROR) noteFailedInTransaction(message);
    return false;
  }
  types.resize(static_cast<std::size_t>(PQnparams(described.get())));
  for (std::size_t i = 0; i < types.size(); ++i) types[i] = PQparamtype(described.get(), static_cast<int>(i));
  return true;
}

// Picks the way a statement is sent: a write outside a transaction goes through runLocked(), which
// adds the company's lock; inside one beginWriting() has taken it already. An empty name means a
// statement that was not prepared. The last argument asks for binary results, the form the cell
// readers decode. The caller owns the result.
PGresult* PostgresConnection::run(const std::string& sql, const std::string& name, int count, const char* const* values,
                                  const int* lengths, const int* formats, bool writes) {
  // Has to come before runLocked() enters pipeline mode, where PQexec is not allowed.
  flushForgotten();
  if (writes && !transactionOpen_) return runLocked(sql, name, count, values, lengths, formats);
  if (name.empty()) return PQexecParams(conn_, sql.c_str(), count, nullptr, values, lengths, formats, 1);
  return PQexecPrepared(conn_, name.c_str(), count, values, lengths, formats, 1);
}

// A write outside a transaction runs in one of its own with the company's
// write lock, all in one exchange with the server: the lock, the write and
// the end of the transaction go as one pipeline.
PGresult* PostgresConnection::runLocked(const std::string& sql, const std::string& name, int count,
                                        const char* const* values, const int* lengths, const int* formats) {
  using namespace PostgresEngineInternal;
  // A made-up failed result lets the caller treat this like a failed statement, with a status and
  // the connection's message.
  if (PQenterPipelineMode(conn_) != 1) return PQmakeEmptyPGresult(conn_, PGRES_FATAL_ERROR);
  std::vector<std::string> before;
  // The session keeps its limit from one write to the next, so it is sent only when the wait has
  // changed.
  if (sessionLockWait_ != lockWaitInForce_) before.push_back("SET lock_timeout = " + lockTimeout());
  before.push_back(writeLock());
  bool sent = true;
  for (const std::string& statement : before)
    sent = sent && PQsendQueryParams(conn_, statement.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
  sent = sent && (name.empty() ? PQsendQueryParams(conn_, sql.c_str(), count, nullptr, values, lengths, formats, 1)
                               : PQsendQueryPrepared(conn_, name.c_str(), count, values, lengths, formats, 1)) == 1;
  sent = sent && PQpipelineSync(conn_) == 1 && PQflush(conn_) == 0;
  // Each statement's result, then the end of its results; then the sync.
  std::vector<Result> results;
  // One result for each statement: 2 for the lock and the write, 3 when the limit is set first.
  std::size_t expected = before.size() + 1;
  if (sent) {
    while (results.size() < expected) {
      PGresult* result = PQgetResult(conn_);
      if (!result) break;
      ExecStatusType status = PQresultStatus(result);
      results.emplace_back(result);
      if (status == PGRES_PIPELINE_SYNC) break;
      // A null ends each statement's results and has to be fetched before those of the next can
      // be.
      PQclear(PQgetResult(conn_));
    }
    if (results.size() == expected) {
      // The sync's own result must be read as well, or the connection could not leave pipeline
      // mode.
      for (;;) {
        Result sync(PQgetResult(conn_));
        if (!sync || PQresultStatus(sync.get()) == PGRES_PIPELINE_SYNC) break;
      }
    }
  }
  PQexitPipelineMode(conn_);
  // After a failure the server skips what follows and marks it aborted, so the result that failed
  // by itself is the one to tell. A lock wait that ran out gives 55P03 here, which the caller sees
  // as FileLocked.
  for (Result& result : results) {
    if (!succeeded(result.get()) && PQresultStatus(result.get()) != PGRES_PIPELINE_ABORTED) return result.release();
  }
  if (results.size() != expected || !succeeded(results.back().get()))
    return PQmakeEmptyPGresult(conn_, PGRES_FATAL_ERROR);
  // Noted only on success: had the transaction failed, the server would have undone the SET with
  // it.
  sessionLockWait_ = lockWaitInForce_;
  return results.back().release();
}

bool PostgresConnection::execute(const std::string& sql, const File* file) {
  using namespace PostgresEngineInternal;
  int count = 0;
  std::string text = PostgresSql(sql, count);
  if (!transactionOpen_ && writesRows(sql)) {
    // Statements sent together in one PQexec form one transaction, so the lock holds until the
    // write is done. The result that comes back is that of the last statement, the write.
    text = "SET lock_timeout = " + lockTimeout() + "; " + writeLock() + "; " + text;
  }
  Result result(PQexec(conn_, text.c_str()));
  if (succeeded(result.get())) {
    if (!transactionOpen_ && writesRows(sql)) sessionLockWait_ = lockWaitInForce_;
    // A truncation tells no rows: counted as one written, it is a write no
    // watch saw, and scans read again what they hold.
    const char* tuples = PQcmdTuples(result.get());
    if (writesRows(sql)) addWritten(tuples && *tuples ? std::atoll(tuples) : 1);
    return true;
  }
  setErrorOf(result.get(), conn_, file);
  if (PQtransactionStatus(conn_) == PQTRANS_INERROR) noteFailedInTransaction(ErrorDescription());
  return false;
}

bool PostgresConnection::beginWriting(const File* file) {
  using namespace PostgresEngineInternal;
  // SET LOCAL ends with the transaction, so sessionLockWait_ stays true of the session. With the
  // lock taken before the first write, a company's writers wait at the start rather than halfway
  // through, holding rows that others need.
  std::string text = "BEGIN; SET LOCAL lock_timeout = " + lockTimeout() + "; " + writeLock();
  Result result(PQexec(conn_, text.c_str()));
  if (succeeded(result.get())) {
    transactionOpen_ = true;
    failedInTransaction_.clear();
    return true;
  }
  setErrorOf(result.get(), conn_, file);
  // When the lock is not had in time, BEGIN has already opened a transaction, now a failed one; it
  // must end before the connection can do anything else.
  if (PQtransactionStatus(conn_) != PQTRANS_IDLE) Result(PQexec(conn_, "ROLLBACK"));
  return false;
}

bool PostgresConnection::beginSnapshot(const File* file) {
  using namespace PostgresEngineInternal;
  // Inside a transaction, or with a snapshot already open, nothing is begun. After a call within a
  // transaction snapshotOpen_ stays false, so endSnapshot() does not commit work it did not start.
  if (transactionOpen_ || snapshotOpen_) return true;
  // Under REPEATABLE READ all reads see the data as it was at the first of them, so pages read one
  // after another agree; READ ONLY makes the server refuse writes meanwhile.
  Result result(PQexec(conn_, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
  if (!succeeded(result.get())) {
    setErrorOf(result.get(), conn_, file);
    return false;
  }
  snapshotOpen_ = true;
  return true;
}

void PostgresConnection::endSnapshot() {
  using namespace PostgresEngineInternal;
  if (!snapshotOpen_) return;
  snapshotOpen_ = false;
  Result(PQexec(conn_, "COMMIT"));
}

bool PostgresConnection::commitWrites(const File* file) {
  using namespace PostgresEngineInternal;
  Result result(PQexec(conn_, "COMMIT"));
  // The transaction is over whatever the server answered, so the state is cleared before the
  // answer is looked at.
  transactionOpen_ = false;
  transactionEnded();
  std::string failed = std::move(failedInTransaction_);
  failedInTransaction_.clear();
  if (!succeeded(result.get())) {
    setErrorOf(result.get(), conn_, file);
    return false;
  }
  // The server ends a transaction in which a statement failed by undoing it.
  if (std::strcmp(PQcmdStatus(result.get()), "ROLLBACK") == 0) {
    // In that case COMMIT itself succeeds and only its status says ROLLBACK; without this test,
    // writes that were undone would pass for saved.
    SetDriverError("25P02", "the transaction was undone: " + (failed.empty() ? std::string("a write in it failed") : failed),
                   file);
    return false;
  }
  // The commit has let go of the company's lock, so no other writer waits for it while the tables
  // are counted.
  analyzeTablesWrittenMuch();
  return true;
}

void PostgresConnection::rollBackWrites() {
  using namespace PostgresEngineInternal;
  // Asks the connection whether there is a transaction to end, as the server may have none left.
  if (PQtransactionStatus(conn_) != PQTRANS_IDLE) Result(PQexec(conn_, "ROLLBACK"));
  bool wasOpen = transactionOpen_;
  transactionOpen_ = false;
  failedInTransaction_.clear();
  if (wasOpen) transactionEnded();
}

// A statement that reads a page of a file from a place in it is planned
// anew for the values of each run. A plan kept for any values takes the
// place to leave a third of the table to read, and for a wide table finds
// sorting the whole of it cheaper than the key's index: each page then
// costs a read of the table. Planned for the place given, the server reads
// the page through the index; planning it costs far less than the page.
namespace PostgresEngineInternal {
bool readsAPage(const std::string& sql) {
  // Goes by the spelling of the ending alone, so a statement that reads a page has to end in
  // exactly this text to be planned for its values.
  static const std::string ending = " LIMIT " + std::to_string(PostgresConnection::RowsPerPage);
  return sql.ends_with(ending);
}
}  // namespace PostgresEngineInternal

// Nothing is sent yet, so a fault in the SQL shows at the first step. Without a file the table's
// name is empty and the rows written are not counted for a table.
std::unique_ptr<Statement> PostgresConnection::prepare(const std::string& sql, const File* file, Kept kept) {
  int count = 0;
  std::string text = PostgresSql(sql, count);
  bool writes = PostgresEngineInternal::writesRows(sql);
  // A statement that reads a page is left unprepared even when kept for reuse: it goes through
  // PQexecParams at each run, and encode() sends its whole numbers as text.
  bool keptPlan = kept == Kept::ForReuse && !PostgresEngineInternal::readsAPage(text);
  return std::make_unique<PostgresEngineInternal::PostgresStatement>(
      *this, std::move(text), count, keptPlan, writes, file ? file->table() : std::string(), alive_);
}

// The rows add up from one commit to the next. Writes outside a transaction count too, and are
// acted on when a transaction is next committed.
void PostgresConnection::noteTableWritten(const std::string& table, std::int64_t rows) {
  writtenSinceAnalyzed_[table] += rows;
}

// The server plans a statement from what it last counted of a table. Until
// it counts again (its autovacuum may take a minute, or be off), a table
// just filled looks as small as it was, and a page of it in key order is
// read by sorting the whole table rather than through the key's index: so
// a table that many rows were written to is counted again once they are
// committed. What this costs is a small sample of the table, far less
// than the writes that call for it; a count the login may not make is left
// to the server.
void PostgresConnection::analyzeTablesWrittenMuch() {
  for (auto it = writtenSinceAnalyzed_.begin(); it != writtenSinceAnalyzed_.end();) {
    if (it->second < RowsWrittenBeforeCounting) {
      ++it;
      continue;
    }
    // A small sample gives the table's size, which is what was wrong; the
    // server's own count later samples as it is set to.
    std::string count = "BEGIN; SET LOCAL default_statistics_target = 10; ANALYZE " +
                        QuoteIdentifier(LOWER(it->first)) + "; COMMIT";
    PostgresEngineInternal::Result(PQexec(conn_, count.c_str()));
    // The entry goes, so the table's count starts from 0 again; erase() gives the entry to go on
    // with.
    it = writtenSinceAnalyzed_.erase(it);
  }
}

std::optional<bool> PostgresConnection::tableExists(std::string_view table, const File* file) {
  using namespace PostgresEngineInternal;
  // Looks in the company's own schema alone, so a table of the same name elsewhere in the database
  // does not count. A null answer means that the question failed, which callers must not take for
  // a missing table.
  Result result = query(conn_,
                        "SELECT 1 FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                        "WHERE n.nspname = $1 AND c.relname = $2 AND c.relkind IN ('r', 'p')",
                        {schema_, LOWER(std::string(table))});
  if (!succeeded(result.get())) {
    setErrorOf(result.get(), conn_, file);
    return std::nullopt;
  }
  return PQntuples(result.get()) > 0;
}

bool PostgresConnection::columnTypes(std::string_view table, std::unordered_map<std::string, std::string>& types,
                                     const File* file) {
  using namespace PostgresEngineInternal;
  Result result = query(conn_,
                        "SELECT a.attname, format_type(a.atttypid, a.atttypmod), coalesce(co.collname, '') "
                        "FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid "
                        "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                        "LEFT JOIN pg_catalog.pg_collation co ON co.oid = a.attcollation "
                        "WHERE n.nspname = $1 AND c.relname = $2 AND a.attnum > 0 AND NOT a.attisdropped",
                        {schema_, LOWER(std::string(table))});
  if (!succeeded(result.get())) {
    setErrorOf(result.get(), conn_, file);
    return false;
  }
  // Adds to `types` without emptying it first; a table that does not exist adds nothing and still
  // answers true.
  for (int row = 0; row < PQntuples(result.get()); ++row) {
    std::string type = UPPER(std::string(PQgetvalue(result.get(), row, 1)));
    // A text column under this collation reads TEXT COLLATE "C", the same as the dialect's
    // textType().
    if (std::strcmp(PQgetvalue(result.get(), row, 2), "C") == 0) type += " COLLATE \"C\"";
    types[UPPER(std::string(PQgetvalue(result.get(), row, 0)))] = type;
  }
  return true;
}

bool PostgresConnection::storedIndex(std::string_view, std::string_view index, std::optional<std::string>& definition,
                                     const File* file) {
  using namespace PostgresEngineInternal;
  // The table is not needed, as an index's name is unique within its schema on this server.
  // `definition` stays without a value when there is no index, and is an empty text for an index
  // that has no comment.
  definition.reset();
  Result result = query(conn_,
                        "SELECT coalesce(obj_description(c.oid, 'pg_class'), '') FROM pg_catalog.pg_class c "
                        "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                        "WHERE n.nspname = $1 AND c.relname = $2 AND c.relkind = 'i'",
                        {schema_, LOWER(std::string(index))});
  if (!succeeded(result.get())) {
    setErrorOf(result.get(), conn_, file);
    return false;
  }
  if (PQntuples(result.get()) > 0) definition = PQgetvalue(result.get(), 0, 0);
  return true;
}

// The server cannot give an index's definition back as it was written, so
// the definition is kept as the index's comment.
std::vector<std::string> PostgresConnection::createIndexStatements(const std::string& create, std::string_view index) {
  std::string definition = create;
  std::size_t ifNotExists = definition.find("IF NOT EXISTS ");
  // The 14 characters are IF NOT EXISTS with its blank. Without them the kept definition is the
  // same whether or not the statement had them.
  if (ifNotExists != std::string::npos) definition.erase(ifNotExists, 14);
  // The comment can be put only on an index that exists, so the two statements must run in this
  // order. PostgresSql leaves the literal as it is, so the definition keeps its letter case.
  return {create, "COMMENT ON INDEX " + QuoteIdentifier(index) + " IS " + PostgresEngineInternal::literal(definition)};
}

std::string PostgresConnection::rebuildIndexesStatement(std::string_view table) {
  return "REINDEX TABLE " + QuoteIdentifier(table);
}

// BY DEFAULT lets an insert bring its own rowid, and the server numbers a row that brings none.
// Numbers brought along do not move the server's counter, which positionsTakenStatement() is there
// to do.
std::string PostgresConnection::createTableStatement(std::string_view table, const std::string& columns) {
  return "CREATE TABLE IF NOT EXISTS " + QuoteIdentifier(table) +
         " (rowid BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, " + columns + ")";
}

std::string PostgresConnection::positionsTakenStatement(std::string_view table, std::int64_t highest) {
  // Put in small letters here because PostgresSql does not change text in single quotes. The
  // double quotes stay inside the literal, since pg_get_serial_sequence reads it as an SQL name.
  std::string name = QuoteIdentifier(LOWER(std::string(table)));
  // With a highest of 41 the next row gets 42. For an empty table the counter is set to 1 and
  // marked as not yet used, so the first row gets 1; a setval to 0 would be refused.
  return "SELECT setval(pg_get_serial_sequence(" + PostgresEngineInternal::literal(name) + ", 'rowid'), " +
         std::to_string(std::max<std::int64_t>(highest, 1)) + ", " + (highest > 0 ? "true" : "false") + ")";
}

std::int64_t PostgresConnection::claimKey(std::string_view table, std::string_view number) const {
  using namespace PostgresEngineInternal;
  // The schema is part of the key because advisory locks are shared by the whole database. The
  // zero bytes keep the parts from running together: table order with number 12 and table order1
  // with number 2 would otherwise give the same key.
  std::uint64_t hash = hashOf(schema_);
  hash = hashOf(std::string_view("\0", 1), hash);
  hash = hashOf(LOWER(std::string(table)), hash);
  hash = hashOf(std::string_view("\0", 1), hash);
  return static_cast<std::int64_t>(hashOf(number, hash));
}

bool PostgresConnection::makeClaimsTable(const File* file) {
  // Asked of the server until it has worked once on this connection; after a failure the next
  // claim tries again.
  if (claimsTableMade_) return true;
  claimsTableMade_ = execute("CREATE TABLE IF NOT EXISTS kv_claims (file TEXT COLLATE \"C\", number TEXT COLLATE \"C\", "
                             "PRIMARY KEY (file, number))",
                             file);
  return claimsTableMade_;
}

bool PostgresConnection::takeClaim(std::string_view table, std::string_view number, const File* file) {
  using namespace PostgresEngineInternal;
  if (!makeClaimsTable(file)) return false;
  std::string key = std::to_string(claimKey(table, number));
  // A lock of the session, not of a transaction: it outlasts commits and rollbacks and goes at the
  // unlock or when the connection ends, however the program stops. The try form answers at once
  // instead of waiting for the holder.
  Result locked = query(conn_, "SELECT pg_try_advisory_lock($1::bigint)", {key});
  if (!succeeded(locked.get())) {
    setErrorOf(locked.get(), conn_, file);
    return false;
  }
  if (std::strcmp(PQgetvalue(locked.get(), 0, 0), "t") != 0) {
    SetDriverError("55P03", "The new number " + std::string(number) + " could not be claimed: another station holds it",
                   file);
    return false;
  }
  // The row is noted only once the lock is had. A row left by a station that died is already
  // there, and DO NOTHING takes it over.
  std::unique_ptr<Statement> noted =
      prepare("INSERT INTO kv_claims (file, number) VALUES (?1, ?2) ON CONFLICT DO NOTHING", file, Kept::Once);
  std::string name = LOWER(std::string(table));
  // Bound without a copy: `name` and `number` both last until the step below.
  noted->bindText(1, name, false);
  noted->bindText(2, number, false);
  if (noted->step() == Step::Failed) {
    noted->tellError(file);
    // Without its row the claim is given up again, so that no lock stays behind for a number the
    // caller was told it did not get.
    Result(query(conn_, "SELECT pg_advisory_unlock($1::bigint)", {key}));
    return false;
  }
  return true;
}

void PostgresConnection::releaseClaim(std::string_view table, std::string_view number) {
  using namespace PostgresEngineInternal;
  // The row goes before the lock, so that a station that finds the lock free does not still find
  // the row and take the claim for one left behind.
  std::unique_ptr<Statement> removed = prepare("DELETE FROM kv_claims WHERE file = ?1 AND number = ?2", nullptr, Kept::Once);
  std::string name = LOWER(std::string(table));
  removed->bindText(1, name, false);
  removed->bindText(2, number, false);
  removed->step();
  Result(query(conn_, "SELECT pg_advisory_unlock($1::bigint)", {std::to_string(claimKey(table, number))}));
}

std::optional<bool> PostgresConnection::claimHeld(std::string_view table, std::string_view number) {
  using namespace PostgresEngineInternal;
  // pg_locks shows an eight-byte key as two halves, the high one in classid and the low one in
  // objid: a key of 0x0000000500000007 is 5 and 7. objsubid 1 marks such keys, which leaves out
  // the two-number lock of the company's writes. The key is made unsigned so that the shift brings
  // in no sign bits.
  auto key = static_cast<std::uint64_t>(claimKey(table, number));
  Result result = query(conn_,
                        "SELECT 1 FROM pg_catalog.pg_locks WHERE locktype = 'advisory' AND granted AND objsubid = 1 "
                        "AND database = (SELECT oid FROM pg_catalog.pg_database WHERE datname = current_database()) "
                        "AND classid = $1::bigint::oid AND objid = $2::bigint::oid",
                        {std::to_string(key >> 32), std::to_string(key & 0xFFFFFFFFULL)});
  // No value means that the server could not be asked, as opposed to nobody holding the claim.
  if (!succeeded(result.get())) return std::nullopt;
  return PQntuples(result.get()) > 0;
}

std::optional<bool> PostgresConnection::claimLeftBehind(std::string_view table, std::string_view number) {
  using namespace PostgresEngineInternal;
  // Asked first, because reading from a table that is not there would be an error on the server,
  // and one that spoils an open transaction.
  std::optional<bool> exists = tableExists("kv_claims", nullptr);
  if (!exists) return std::nullopt;
  if (!*exists) return false;
  Result noted = query(conn_, "SELECT 1 FROM kv_claims WHERE file = $1 AND number = $2",
                       {LOWER(std::string(table)), std::string(number)});
  if (!succeeded(noted.get())) return std::nullopt;
  if (PQntuples(noted.get()) == 0) return false;
  // The row alone does not tell, since a claim in use has one too; with the row there and the lock
  // free, the holder ended without letting go.
  std::optional<bool> held = claimHeld(table, number);
  if (!held) return std::nullopt;
  return !*held;
}

// Gives the numbers of claims in use as well as those left behind; claimLeftBehind() tells them
// apart. A failed query gives an empty list, like a file without claims.
std::vector<std::string> PostgresConnection::claimsNoted(std::string_view table) {
  using namespace PostgresEngineInternal;
  std::vector<std::string> numbers;
  std::optional<bool> exists = tableExists("kv_claims", nullptr);
  if (!exists || !*exists) return numbers;
  Result noted = query(conn_, "SELECT number FROM kv_claims WHERE file = $1", {LOWER(std::string(table))});
  if (!succeeded(noted.get())) return numbers;
  for (int row = 0; row < PQntuples(noted.get()); ++row) numbers.emplace_back(PQgetvalue(noted.get(), row, 0));
  return numbers;
}

// As with a claim's file, the claim is taken for a moment before its row
// goes, so that a station that holds it keeps it.
void PostgresConnection::forgetClaimLeftBehind(std::string_view table, std::string_view number) {
  using namespace PostgresEngineInternal;
  std::string key = std::to_string(claimKey(table, number));
  Result locked = query(conn_, "SELECT pg_try_advisory_lock($1::bigint)", {key});
  // When the lock is refused, or the server cannot be asked, the row stays untouched.
  if (!succeeded(locked.get()) || std::strcmp(PQgetvalue(locked.get(), 0, 0), "t") != 0) return;
  Result(query(conn_, "DELETE FROM kv_claims WHERE file = $1 AND number = $2", {LOWER(std::string(table)), std::string(number)}));
  // Given back last, so that no station can take the claim anew between the lock's release and the
  // removal of its row.
  Result(query(conn_, "SELECT pg_advisory_unlock($1::bigint)", {key}));
}

}  // namespace kv
