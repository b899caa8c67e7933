// Fields named as window controls name them: a second control on a field
// carries a number after the field's name and shows that same field.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/dictionary/ARINVB.h"
#include "platform/ui/FieldNames.h"
#include "tests/support/TestEnvironment.h"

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

// Scripts may set every global the system knows by name; the script notes
// list each one, so that a script's author finds what a name holds.
TEST(FieldNames, TheScriptNotesListEveryGlobalAScriptMaySet) {
  std::ifstream notes(testsupport::sourceDir() / "docs" / "scripts.md");
  ASSERT_TRUE(notes) << "docs/scripts.md";
  std::stringstream text;
  text << notes.rdbuf();
  std::string listed = text.str().substr(text.str().find("## Globals a script may set"));
  listed = listed.substr(0, listed.find("\n## ", 1));
  for (std::string_view name : GlobalNames()) {
    EXPECT_NE(listed.find("`" + std::string(name) + "`"), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace kv
