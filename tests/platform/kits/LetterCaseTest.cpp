/*
 * Checks the letter-case setting kept per field, which GETCASE both stores and reads. A request is
 * three characters followed by a field name: CAP, UPR or DEF stores that setting, and 000 reads it
 * back. The settings live in LetterCase.ini in the data folder, so two tests prepare that path
 * themselves to see how a bad value and a failed write are answered.
 */
#include "tests/platform/kits/SiblingTestSupport.h"

#include "platform/runtime/Ini.h"
#include "platform/kits/ZunMisc.h"

namespace kv::testing {
namespace {

using LetterCaseTest = SiblingTest;

TEST_F(LetterCaseTest, NothingStoredReadsEmpty) { EXPECT_EQ(GETCASE("000ARS:City"), ""); }

struct StoreCase {
  const char* name;
  const char* store;     // the request that stores
  const char* answer;    // its answer
  const char* read;      // the request that reads afterwards
  const char* readBack;  // what it reads
};

class LetterCaseStoreTest : public SiblingTest, public ::testing::WithParamInterface<StoreCase> {};

// The second call is a separate request, so its answer has to come from the store and not from the
// first call's reply.
TEST_P(LetterCaseStoreTest, StoredSettingLastsForTheNextRead) {
  EXPECT_EQ(GETCASE(GetParam().store), GetParam().answer);
  EXPECT_EQ(GETCASE(GetParam().read), GetParam().readBack);
}

// An unknown setting or a missing field name answers empty, and the read afterwards shows that
// nothing was kept. Field names match in any letter case: ARS:City is found again as ars:CITY.
INSTANTIATE_TEST_SUITE_P(
    Requests, LetterCaseStoreTest,
    ::testing::Values(StoreCase{"Capitalised", "CAPARS:City", "CAP", "000ARS:City", "CAP"},
                      StoreCase{"Upper", "UPRARC:CustomerName", "UPR", "000ARC:CustomerName", "UPR"},
                      StoreCase{"Default", "DEFARC:UD7", "DEF", "000ARC:UD7", "DEF"},
                      StoreCase{"FieldNamesIgnoreLetterCase", "CAPARS:City", "CAP", "000ars:CITY", "CAP"},
                      StoreCase{"OneFieldOnly", "UPRARS:City", "UPR", "000ARS:Name", ""},
                      StoreCase{"UnknownSettingStoresNothing", "XYZARS:City", "", "000ARS:City", ""},
                      StoreCase{"NoFieldStoresNothing", "CAP", "", "000", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LetterCaseTest, ALaterChoiceReplacesTheEarlierOne) {
  GETCASE("UPRARS:City");
  GETCASE("DEFARS:City");

  EXPECT_EQ(GETCASE("000ARS:City"), "DEF");
}

TEST_F(LetterCaseTest, ASettingThatIsNoneOfTheThreeReadsEmpty) {
  // Writes past GETCASE, which would refuse this value, so the check on reading is tested by
  // itself.
  IniFile(root / "data" / "LetterCase.ini").put("Letter Case", "ARS:City", "Shouting");

  EXPECT_EQ(GETCASE("000ARS:City"), "");
}

TEST_F(LetterCaseTest, AStoreThatCannotBeWrittenAnswersEmpty) {
  // A folder where the store file should be: the setting cannot be kept.
  std::filesystem::create_directories(root / "data" / "LetterCase.ini");

  // A stored setting would answer CAP; the empty answer is how the caller learns that the write
  // failed.
  EXPECT_EQ(GETCASE("CAPARS:City"), "");
}

}  // namespace
}  // namespace kv::testing
