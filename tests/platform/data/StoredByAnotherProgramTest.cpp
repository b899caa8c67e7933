// Records that another program wrote into the shared database in forms this
// system would not write (text beyond the code page or its field, trailing
// blanks, numbers as text) are saved like any other, keep what the save did
// not change, and still tell a real change by another program.
#include <string>

#include "platform/dictionary/ARCUST.h"
#include "tests/platform/data/DataFixture.h"

namespace kv::testing {
namespace {

// A column's stored type and value, as another program would read them.
struct StoredColumn {
  std::string type;
  std::string text;
  friend bool operator==(const StoredColumn&, const StoredColumn&) = default;
};

std::ostream& operator<<(std::ostream& out, const StoredColumn& c) { return out << c.type << " '" << c.text << "'"; }

class StoredByAnotherProgram : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(ARCUST);
    CLEAR(ARCUST);
    ARC.CustomerID = 1;
    ARC.CustomerName = "Harbor Electric";
    ARC.Contact = "Ann Lee";
    ADD(ARCUST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  StoredColumn stored(const std::string& column) {
    return {storedType("ARCUST", column), firstValue("SELECT " + column + " FROM ARCUST WHERE rowid = 1")};
  }

  static void readCustomer() {
    CLEAR(ARCUST);
    ARC.CustomerID = 1;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR() << FILEERROR();
  }
};

struct Unusual {
  const char* name;
  const char* column;
  const char* value;      // SQL literal the other program stores
  StoredColumn expected;  // what stays stored after a save of another field
  bool anyEngine = true;  // false: a form the server's text cannot hold
};

void PrintTo(const Unusual& c, std::ostream* out) { *out << c.name; }

class UnusualStoredValue : public StoredByAnotherProgram, public ::testing::WithParamInterface<Unusual> {};

// The record is saved, and the value the save did not touch stays exactly as
// the other program left it, though the record could not hold it.
TEST_P(UnusualStoredValue, IsNoChangeByAnotherStationAndIsKept) {
  const Unusual& c = GetParam();
  if (!c.anyEngine) KV_SQLITE_ONLY("the server's text is valid UTF-8 whatever another program stores");
  if (!otherProgramStores(std::string("UPDATE ARCUST SET ") + c.column + " = " + c.value))
    GTEST_SKIP() << "the server's column holds no value of this form";
  readCustomer();
  ARC.Phone = "555-0100";
  PUT(ARCUST);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(stored("Phone"), (StoredColumn{"text", "555-0100"}));
  EXPECT_EQ(stored(c.column), c.expected);
  // Saved again from what the first save left, it still saves.
  ARC.Phone = "555-0101";
  PUT(ARCUST);
  EXPECT_EQ(ERRORCODE(), 0) << ERROR();
}

INSTANTIATE_TEST_SUITE_P(
    Forms, UnusualStoredValue,
    ::testing::Values(Unusual{"TrailingBlank", "Contact", "'Ann Lee '", {"text", "Ann Lee "}},
                      Unusual{"OutsideTheCodePage", "City", "'Łódź'", {"text", "Łódź"}},
                      Unusual{"Emoji", "City", "'Austin 🏗'", {"text", "Austin 🏗"}},
                      Unusual{"InvalidUtf8", "City", "CAST(x'41FF42' AS TEXT)", {"text", "A\xFF" "B"}, false},
                      Unusual{"LongerThanItsField", "State", "'Texas'", {"text", "Texas"}},
                      Unusual{"NumberAsText", "CreditLimit", "'12.5'", {"real", "12.5"}},
                      Unusual{"TextInANumber", "DueDays", "'30 days'", {"text", "30 days"}},
                      Unusual{"NullText", "Contact", "NULL", {"null", ""}}),
    [](const ::testing::TestParamInfo<Unusual>& info) { return std::string(info.param.name); });

struct RealChange {
  const char* name;
  const char* before;  // what the other program leaves before the record is read
  const char* change;  // what it changes after
};

void PrintTo(const RealChange& c, std::ostream* out) { *out << c.name; }

class RealChangeByAnotherProgram : public StoredByAnotherProgram, public ::testing::WithParamInterface<RealChange> {};

// A change the record would show is still a change by another station,
// whether or not the stored value was one this system writes.
TEST_P(RealChangeByAnotherProgram, IsTold) {
  const RealChange& c = GetParam();
  if (*c.before && !otherProgramStores(c.before)) GTEST_SKIP() << "the server's column holds no value of this form";
  readCustomer();
  otherProgram(c.change);
  ARC.Phone = "555-0100";
  PUT(ARCUST);
  EXPECT_EQ(ERRORCODE(), ErrorCode::RecordChanged);
  EXPECT_NE(stored("Phone").text, "555-0100");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RealChangeByAnotherProgram,
    ::testing::Values(
        RealChange{"PlainText", "", "UPDATE ARCUST SET Contact = 'Bob Ray'"},
        RealChange{"TextWithATrailingBlank", "UPDATE ARCUST SET Contact = 'Ann Lee '",
                   "UPDATE ARCUST SET Contact = 'Bob Ray '"},
        RealChange{"NumberAsText", "UPDATE ARCUST SET CreditLimit = '12.5'", "UPDATE ARCUST SET CreditLimit = 50000"},
        RealChange{"Deleted", "", "DELETE FROM ARCUST"}),
    [](const ::testing::TestParamInfo<RealChange>& info) { return std::string(info.param.name); });

// The field the save changed takes the new value, though the other program
// had left a form of it this system would not write.
TEST_F(StoredByAnotherProgram, AChangedFieldIsStoredAsThisSystemWritesIt) {
  // The server's columns hold no number as text.
  if (!otherProgramStores("UPDATE ARCUST SET Contact = 'Ann Lee ', CreditLimit = '12.5'"))
    otherProgram("UPDATE ARCUST SET Contact = 'Ann Lee '");
  readCustomer();
  ARC.Contact = "Mary Ann Lee";
  ARC.CreditLimit = *Decimal::parse("2500");
  PUT(ARCUST);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(stored("Contact"), (StoredColumn{"text", "Mary Ann Lee"}));
  EXPECT_EQ(stored("CreditLimit"), (StoredColumn{"integer", "250000"}));
}

}  // namespace
}  // namespace kv::testing
