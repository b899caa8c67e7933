// A deleted contact takes its activities, its history, with it: the demo's
// Arrowhead Architects (contact 12) and its two activities.
#include <gtest/gtest.h>

#include <string>

#include "tests/contacts/DemoCompanyTest.h"
#include "tests/support/InProcessDump.h"
#include "tests/support/KorvaneProgram.h"

namespace kv::testsupport {
namespace {

class ContactDeleteTest : public DemoCompanyTest {
protected:
  std::size_t rows(const std::string& label, const std::string& where) {
    return ParseDump(DumpInProcess({label, "--data", folder, "--where", where}).out).size();
  }
};

TEST_F(ContactDeleteTest, ADeletedContactTakesItsActivities) {
  ASSERT_EQ(rows("CMACT", "CMA:CMMID = 12"), 2u);
  Run r = RunRecorded("UpdateCMMaster", 3, R"S(
fetch CMMASTER KEYRECORDID "12"
press ?OK
expect message "Press OK to confirm deletion"
answer 1
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(rows("CMMASTER", "CMM:RecordID = 12"), 0u);
  EXPECT_EQ(rows("CMACT", "CMA:CMMID = 12"), 0u);
  EXPECT_EQ(rows("CMACT", "CMA:CMMID = 13"), 1u) << "another contact's activity stays";
}

}  // namespace
}  // namespace kv::testsupport
