// A decimal too wide for a 64-bit column is stored as text. The text keeps
// every place of its field, and what another program stored there in any
// form the decimal parse takes is read as that value, rounded to the field.
#include <string>

#include "platform/dictionary/ARDETB.h"
#include "tests/platform/data/DataFixture.h"

namespace kv::testing {
namespace {

class WideDecimalStorage : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(ARDETB);
  }

  void addLine(const Decimal& price) {
    CLEAR(ARDETB);
    ARDB.DETAILID = 1;
    ARDB.UNITPRICE = price;
    ADD(ARDETB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  std::string storedPrice() { return firstValue("SELECT UNITPRICE FROM \"" + ARDETB.table() + "\""); }

  static Decimal readPrice() {
    CLEAR(ARDETB);
    ARDB.DETAILID = 1;
    GET(ARDETB, ARDB.KEYDETAILID);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    return ARDB.UNITPRICE;
  }
};

struct Written {
  const char* value;
  const char* stored;
};

// Mantissas inside 64 bits and beyond them, both signs, below one and with
// the point at either end of the digits.
TEST_F(WideDecimalStorage, KeepsEveryPlaceOfTheFieldAndReadsBackTheValue) {
  const Written cases[] = {
      {"0", "0.000000000000000"},
      {"12.5", "12.500000000000000"},
      {"-0.000000000000001", "-0.000000000000001"},
      {"-7", "-7.000000000000000"},
      {"0.123456789012345", "0.123456789012345"},
      {"9999.999999999999999", "9999.999999999999999"},
      {"1234567890123456.123456789012345", "1234567890123456.123456789012345"},
      {"-9999999999999999.999999999999999", "-9999999999999999.999999999999999"},
  };
  for (const Written& c : cases) {
    SCOPED_TRACE(c.value);
    otherProgram("DELETE FROM \"" + ARDETB.table() + "\"");
    Decimal value = *Decimal::parse(c.value);
    addLine(value);
    EXPECT_EQ(storedPrice(), c.stored);
    Decimal read = readPrice();
    EXPECT_TRUE(read == value) << read.toString();
  }
}

struct StoredElsewhere {
  const char* literal;  // SQL the other program stores
  const char* read;     // the value the field reads, or nullptr when the read refuses it
};

TEST_F(WideDecimalStorage, ReadsTextAnotherProgramStoredAsItsValueRoundedToTheField) {
  const StoredElsewhere cases[] = {
      {"'7'", "7"},
      {"'-.5'", "-0.5"},
      {"'5.'", "5"},
      {"'+2.25'", "2.25"},
      {"' 3 '", "3"},
      {"'007.10'", "7.1"},
      {"'0.1234567890123456'", "0.123456789012346"},
      {"'-0.0000000000000004'", "0"},
      {"'1234567890123456.5'", "1234567890123456.5"},
      {"'1234567890.1234567891'", "1234567890.1234567891"},
      {"'-9999999999999999.9999999999999994'", "-9999999999999999.999999999999999"},
      {"'1e2'", nullptr},
      {"'-'", nullptr},
      {"'.'", nullptr},
      {"'1.2.3'", nullptr},
      {"'12345678901234567'", nullptr},
  };
  for (const StoredElsewhere& c : cases) {
    SCOPED_TRACE(c.literal);
    otherProgram("DELETE FROM \"" + ARDETB.table() + "\"");
    addLine(Decimal());
    otherProgram("UPDATE \"" + ARDETB.table() + "\" SET UNITPRICE = " + c.literal);
    CLEAR(ARDETB);
    ARDB.DETAILID = 1;
    GET(ARDETB, ARDB.KEYDETAILID);
    if (!c.read) {
      EXPECT_NE(ERRORCODE(), 0);
      continue;
    }
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    Decimal read = ARDB.UNITPRICE;
    EXPECT_TRUE(read == *Decimal::parse(c.read)) << read.toString();
  }
}

}  // namespace
}  // namespace kv::testing
