// A contact format's limits on the contacts' user-defined fields.
#include <string>

#include "platform/dictionary/CMMASTER.h"
#include "platform/dictionary/LIMLIST.h"
#include "siblings/USERDEFTEST.h"
#include "tests/platform/data/DataFixture.h"

namespace kv::testing {
namespace {

// Stores limit rows in LIMLIST, then asks USERDEFTEST whether the contact in the CMMASTER record
// buffer satisfies them. The contacts are never added to a file, so each case has to fill the
// buffer before its call.
class ContactLimitsTest : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(LIMLIST);
  }

  void limit(ULONG format, ULONG field, const char* value) {
    CLEAR(LIMLIST);
    // The counter grows before use, so the rows of one test get RecordID 1, 2, 3 and never share
    // one.
    LL.RecordID = ++rows;
    LL.Source = ARLimitsSource;
    LL.LimitID = format;
    LL.ListName = "CMMasterUD";
    LL.NumericValue = field;
    LL.TextValue = value;
    ADD(LIMLIST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  ULONG rows = 0;
};

TEST_F(ContactLimitsTest, AContactPassesWhenEachLimitedFieldHoldsOneOfItsValues) {
  limit(7, 3, "Gold");
  limit(7, 3, "Silver");
  limit(7, 5, "Austin");
  struct Case {
    const char* ud3;
    const char* ud5;
    bool passes;
  };
  // Values of one field are alternatives, but every limited field has to match: "Gold" in field 3
  // still fails with field 5 blank.
  const Case cases[] = {{"gold", "AUSTIN", true}, {"Silver ", "Austin", true}, {"Bronze", "Austin", false},
                        {"Gold", "", false}};
  for (const Case& c : cases) {
    CLEAR(CMMASTER);
    CMM.UD3 = c.ud3;
    CMM.UD5 = c.ud5;
    EXPECT_EQ(USERDEFTEST("CMMasterUD", ARLimitsSource, 7), c.passes) << c.ud3 << " " << c.ud5;
  }
  // A format without contact limits holds every contact.
  EXPECT_TRUE(USERDEFTEST("CMMasterUD", ARLimitsSource, 8));
  EXPECT_FALSE(HasUserDefinedLimits("CMMasterUD", ARLimitsSource, 8));
}

}  // namespace
}  // namespace kv::testing
