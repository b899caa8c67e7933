// A value of any of the runtime's kinds, as expressions, filters, pictures
// and generic field access hand it around: text, an exact number, or a REAL.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "platform/runtime/Decimal.h"

namespace kv {

class Value {
public:
  enum class Kind { Text, Number, Real };

  Value() : data_(std::string()) {}
  Value(std::string text) : data_(std::move(text)) {}            // NOLINT(implicit)
  Value(std::string_view text) : data_(std::string(text)) {}      // NOLINT(implicit)
  Value(const char* text) : data_(std::string(text)) {}           // NOLINT(implicit)
  Value(const Decimal& number) : data_(number) {}                 // NOLINT(implicit)
  Value(int number) : data_(Decimal(number)) {}                   // NOLINT(implicit)
  Value(long number) : data_(Decimal(number)) {}                  // NOLINT(implicit)
  Value(long long number) : data_(Decimal(number)) {}             // NOLINT(implicit)
  Value(unsigned number) : data_(Decimal(number)) {}              // NOLINT(implicit)
  Value(double real) : data_(real) {}                             // NOLINT(implicit)

  Kind kind() const { return static_cast<Kind>(data_.index()); }
  bool isText() const { return kind() == Kind::Text; }
  bool isNumeric() const { return kind() != Kind::Text; }

  // Text as it stands; a number as plain text without trailing zero places
  // ("12.5", "-3", "0"); a REAL with up to 15 significant digits.
  std::string toString() const;
  // A number as it is; text read for its leading number ("12abc" 12, "" 0),
  // as the runtime converts; a REAL rounded to 15 places.
  Decimal toDecimal() const;
  double toDouble() const;
  long long toInt64() const;
  // True for a non-zero number or a text that is not all blanks.
  bool isTrue() const;

  // The runtime's comparison: two texts compare as blank-padded text; when
  // either side is a number both are compared as numbers. Returns -1, 0, 1.
  static int compare(const Value& a, const Value& b);
  friend bool operator==(const Value& a, const Value& b) { return compare(a, b) == 0; }

private:
  std::variant<std::string, Decimal, double> data_;
};

}  // namespace kv
