/*
 * Runs a FieldRef over record fields of many types and checks its two ways in and two ways out.
 * setFromDisplay takes text as a user types it and answers false when it does not fit; set takes a
 * Value, converts it and throws when a number is out of range. display gives the text for the user
 * and get the Value for code. The fixture holds one zeroed record with a FieldRef on each member,
 * and the tables pick a ref by pointer to member, so one loop serves fields of different types. A
 * refusal is proved by comparing the record's bytes before and after.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "platform/runtime/Field.h"
#include "tests/support/Money.h"

namespace kv {
namespace {

using testsupport::money;

// The sizes set the limits the cases probe: DECIMAL<7, 2> has seven digits, two of them after the
// point, so it ends at 99999.99; STRING<5> holds five characters padded with blanks, while
// CSTRING<5> holds four and a zero byte.
struct Record {
  BYTE count;
  SHORT offset;
  USHORT pages;
  LONG id;
  ULONG total;
  REAL rate;
  DECIMAL<7, 2> amount;
  STRING<5> name;
  CSTRING<5> code;
  DATE date;
  TIME time;
  RESERVED<3> reserved;
};

// The members must stay public: a test body is a class derived from this one, and C++ does not let
// it form &FieldTest::count on a protected member.
class FieldTest : public ::testing::Test {
public:
  // Zeroes padding between members too, since bytes() compares the whole struct. The refs are
  // built before this body runs and lie outside the record, so the memset leaves them intact.
  FieldTest() { std::memset(static_cast<void*>(&record), 0, sizeof record); }

  // The record's bytes, to show that a refused value changed nothing.
  std::array<unsigned char, sizeof(Record)> bytes() const {
    std::array<unsigned char, sizeof(Record)> out;
    std::memcpy(out.data(), static_cast<const void*>(&record), sizeof record);
    return out;
  }

  // Declared ahead of the refs because members are initialised in order of declaration and the
  // refs are made from this one.
  Record record;
  FieldRef count = fieldRef(record.count);
  FieldRef offset = fieldRef(record.offset);
  FieldRef pages = fieldRef(record.pages);
  FieldRef id = fieldRef(record.id);
  FieldRef total = fieldRef(record.total);
  FieldRef rate = fieldRef(record.rate);
  FieldRef amount = fieldRef(record.amount);
  FieldRef name = fieldRef(record.name);
  FieldRef code = fieldRef(record.code);
  FieldRef date = fieldRef(record.date);
  FieldRef time = fieldRef(record.time);
  FieldRef reserved = fieldRef(record.reserved);
};

// One table row: the ref is named by pointer to member, so the static-looking table can be applied
// to the fixture of the running test.
struct TextCase {
  const char* field;
  FieldRef FieldTest::*ref;
  const char* text;
  const char* shown;
};

// What display shows may differ from what was typed, as the field's own form wins: 12345.678 is
// rounded to 12345.68, " 5 " becomes 5.00, 14:05 gains its seconds and hex digits turn lower case.
// Empty text is a valid date or time and shows as empty again.
TEST_F(FieldTest, DisplayTextReadsBackToTheSameValue) {
  const TextCase cases[] = {
      {"count", &FieldTest::count, "255", "255"},
      {"offset", &FieldTest::offset, "-32768", "-32768"},
      {"pages", &FieldTest::pages, "65535", "65535"},
      {"id", &FieldTest::id, "-2147483648", "-2147483648"},
      {"total", &FieldTest::total, "4294967295", "4294967295"},
      {"rate", &FieldTest::rate, "0.1", "0.1"},
      {"rate", &FieldTest::rate, "-1234.5", "-1234.5"},
      {"amount", &FieldTest::amount, "1234.50", "1234.50"},
      {"amount", &FieldTest::amount, "-0.75", "-0.75"},
      {"amount", &FieldTest::amount, "99999.99", "99999.99"},
      {"amount", &FieldTest::amount, "12345.678", "12345.68"},
      {"amount", &FieldTest::amount, " 5 ", "5.00"},
      {"name", &FieldTest::name, "ab", "ab"},
      {"name", &FieldTest::name, "abc   ", "abc"},
      {"code", &FieldTest::code, "abcd", "abcd"},
      {"date", &FieldTest::date, "2026-12-16", "2026-12-16"},
      {"date", &FieldTest::date, "", ""},
      {"time", &FieldTest::time, "14:05:30", "14:05:30"},
      {"time", &FieldTest::time, "14:05", "14:05:00"},
      {"time", &FieldTest::time, "", ""},
      {"reserved", &FieldTest::reserved, "00ab7f", "00ab7f"},
      {"reserved", &FieldTest::reserved, "00AB7F", "00ab7f"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " <- \"" + c.text + "\"");
    const FieldRef& ref = this->*c.ref;
    ASSERT_TRUE(ref.setFromDisplay(c.text));
    EXPECT_EQ(ref.display(), c.shown);
  }
}

// Starts with non-zero values in three fields, so that a refusal which cleared one of them would
// show in the bytes. The expected text stays empty because nothing is displayed here. Rounding
// comes before the range check: 99999.995 would become 100000.00, eight digits in a field of
// seven.
TEST_F(FieldTest, TextThatDoesNotFitIsRefusedAndChangesNothing) {
  ASSERT_TRUE(amount.setFromDisplay("12.34"));
  ASSERT_TRUE(name.setFromDisplay("keep"));
  ASSERT_TRUE(date.setFromDisplay("2026-01-31"));
  const TextCase cases[] = {
      {"count", &FieldTest::count, "256", ""},
      {"count", &FieldTest::count, "-1", ""},
      {"offset", &FieldTest::offset, "32768", ""},
      {"id", &FieldTest::id, "12.5", ""},
      {"id", &FieldTest::id, "abc", ""},
      {"id", &FieldTest::id, "", ""},
      {"total", &FieldTest::total, "-1", ""},
      {"rate", &FieldTest::rate, "abc", ""},
      {"amount", &FieldTest::amount, "123456.00", ""},
      {"amount", &FieldTest::amount, "99999.995", ""},
      {"amount", &FieldTest::amount, "1,000", ""},
      {"amount", &FieldTest::amount, "", ""},
      {"name", &FieldTest::name, "abcdef", ""},
      {"code", &FieldTest::code, "abcde", ""},
      {"date", &FieldTest::date, "2026-02-30", ""},
      {"date", &FieldTest::date, "16/12/2026", ""},
      {"time", &FieldTest::time, "25:00", ""},
      {"reserved", &FieldTest::reserved, "00ab7", ""},
      {"reserved", &FieldTest::reserved, "zz0000", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " <- \"" + c.text + "\"");
    // Taken afresh for each row, so a failure is reported against the row that caused it.
    auto before = bytes();
    EXPECT_FALSE((this->*c.ref).setFromDisplay(c.text));
    EXPECT_EQ(bytes(), before);
  }
}

struct SetCase {
  const char* field;
  FieldRef FieldTest::*ref;
  Value value;
  const char* shown;
};

TEST_F(FieldTest, AssignmentConvertsAsTheRuntimeDoes) {
  const SetCase cases[] = {
      {"count", &FieldTest::count, Value(12.9), "12"},
      {"id", &FieldTest::id, Value("42abc"), "42"},
      {"id", &FieldTest::id, Value(money("-7.99")), "-7"},
      {"total", &FieldTest::total, Value(4294967295LL), "4294967295"},
      {"amount", &FieldTest::amount, Value("1234.505"), "1234.51"},
      {"amount", &FieldTest::amount, Value(money("-0.755")), "-0.76"},
      {"amount", &FieldTest::amount, Value(0.1 + 0.2), "0.30"},
      {"rate", &FieldTest::rate, Value(money("0.1")), "0.1"},
      {"name", &FieldTest::name, Value("abcdefg"), "abcde"},
      {"name", &FieldTest::name, Value(money("12.50")), "12.5"},
      {"code", &FieldTest::code, Value("abcdefg"), "abcd"},
      {"reserved", &FieldTest::reserved, Value(std::string_view("\x01\xff", 2)), "01ff00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.value.toString());
    (this->*c.ref).set(c.value);
    EXPECT_EQ((this->*c.ref).display(), c.shown);
  }
}

// Numbers are not cut as text is: one past either end throws, as 256 or -1 does for a BYTE.
// EXPECT_THROW also accepts a type derived from DecimalOverflow.
TEST_F(FieldTest, AssignmentOutOfRangeThrowsAndChangesNothing) {
  amount.set(Value(money("12.34")));
  const SetCase cases[] = {
      {"count", &FieldTest::count, Value(256), ""},
      {"count", &FieldTest::count, Value(-1), ""},
      {"offset", &FieldTest::offset, Value(40000), ""},
      {"pages", &FieldTest::pages, Value(-1), ""},
      {"id", &FieldTest::id, Value(2147483648LL), ""},
      {"total", &FieldTest::total, Value(-1), ""},
      {"amount", &FieldTest::amount, Value(100000), ""},
      {"amount", &FieldTest::amount, Value("99999.995"), ""},
      {"amount", &FieldTest::amount, Value(money("9999999999999999999999999999999")), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.value.toString());
    auto before = bytes();
    EXPECT_THROW((this->*c.ref).set(c.value), DecimalOverflow);
    EXPECT_EQ(bytes(), before);
  }
}

// Values written through a ref are read from the struct and the other way round, so a ref that
// worked on a copy would fail here.
TEST_F(FieldTest, ReachesTheMemberItself) {
  amount.set(Value("1234.5"));
  EXPECT_EQ(record.amount.value(), money("1234.50"));
  record.amount = money("-0.25");
  EXPECT_EQ(amount.get().toDecimal(), money("-0.25"));

  name.set(Value("ab"));
  // The member keeps its full five bytes, "ab" and three blanks; only get() takes the blanks off.
  EXPECT_EQ(record.name.view(), "ab   ");
  EXPECT_EQ(name.get().toString(), "ab");  // trailing blanks off
  EXPECT_TRUE(name.get().isText());

  record.date = DATE(12, 16, 2026);
  EXPECT_EQ(date.get().toInt64(), record.date.serial());
  EXPECT_EQ(date.display(), "2026-12-16");

  record.rate = 2.5;
  EXPECT_EQ(rate.get().kind(), Value::Kind::Real);
  // The largest ULONG does not fit a signed 32-bit number, so reading it through one would give -1
  // here.
  record.total = 4294967295u;
  EXPECT_EQ(total.get().toInt64(), 4294967295LL);
}

// The third argument, 5, is the bound on the read. A reader that only looked for a zero byte would
// run on into "fgh" and past the array.
TEST(Field, AZeroEndedTextWithoutItsZeroStopsAtTheFieldsEnd) {
  char damaged[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};  // a 5-byte field with no zero byte, then more text
  FieldRef code{FieldType::CString, damaged, 5};
  EXPECT_EQ(code.get().toString(), "abcde");
  EXPECT_EQ(code.display(), "abcde");
}

}  // namespace
}  // namespace kv
