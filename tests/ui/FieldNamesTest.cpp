// Fields named as window controls name them: a second control on a field
// carries a number after the field's name and shows that same field.
#include <gtest/gtest.h>

#include "platform/dictionary/ARINVB.h"
#include "platform/ui/FieldNames.h"

namespace kv {
namespace {

TEST(FieldNames, ASecondControlOnAFieldReachesTheSameField) {
  CLEAR(ARINVB);
  std::optional<FieldRef> second = FindRecordField("ARIB:RETENTION:2");
  ASSERT_TRUE(second.has_value());
  second->set(Value(*Decimal::parse("12.50")));
  EXPECT_EQ(Decimal(ARIB.RETENTION), *Decimal::parse("12.50"));
  EXPECT_TRUE(FindRecordField("arib:retention:12").has_value());
}

TEST(FieldNames, ASuffixThatIsNoNumberNamesNoField) {
  for (const char* name : {"ARIB:RETENTION:", "ARIB:RETENTION:2a", "ARIB:RETENTION:PROMPT", "ARIB:NOSUCH:2"}) {
    EXPECT_FALSE(FindRecordField(name).has_value()) << name;
  }
}

}  // namespace
}  // namespace kv
