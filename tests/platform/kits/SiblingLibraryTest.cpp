/*
 * Checks how a SiblingLibrary guards its INIT and KILL, and what it writes to the SiblingCallLog
 * it is given. A string of letters is played as calls on one library, then the log and the
 * managers still in force are compared with the case. Several libraries can share one log, which
 * keeps their calls in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/ErrorClass.h"
#include "platform/kits/SiblingLibrary.h"
#include "platform/ui/INICLASS.h"

namespace kv {
namespace {

struct GuardCase {
  const char* name;
  std::string calls;                // I = INIT with the first managers, i = INIT with others, K = KILL
  // Calls that do nothing are logged too, with acted false, so this list has one entry for each
  // letter of calls.
  std::vector<bool> acted;          // per call
  // When false, both managers must be null at the end.
  bool keepsFirstManagers;          // the managers in force at the end are the first INIT's
};

class SiblingGuardTest : public ::testing::TestWithParam<GuardCase> {};

TEST_P(SiblingGuardTest, OnlyTheFirstInitAndTheFirstKillAct) {
  SiblingCallLog log;
  SiblingLibrary sibling{"ZUNMISC", log};
  // Two separate pairs let the pointer comparison at the end tell whose managers were kept.
  ERRORCLASS firstErrors, otherErrors;
  INICLASS firstSettings, otherSettings;

  for (char c : GetParam().calls) {
    if (c == 'I') sibling.INIT(&firstErrors, &firstSettings);
    if (c == 'i') sibling.INIT(&otherErrors, &otherSettings);
    if (c == 'K') sibling.KILL();
  }

  std::vector<bool> acted;
  for (const SiblingCall& call : log.calls()) acted.push_back(call.acted);
  EXPECT_EQ(acted, GetParam().acted);
  EXPECT_EQ(sibling.errors(), GetParam().keepsFirstManagers ? &firstErrors : nullptr);
  EXPECT_EQ(sibling.settings(), GetParam().keepsFirstManagers ? &firstSettings : nullptr);
}

// In IKi the first INIT and the KILL act, but the INIT after them does not, so the managers stay
// null. In KI the early KILL does not use up the INIT that follows.
INSTANTIATE_TEST_SUITE_P(
    Calls, SiblingGuardTest,
    ::testing::Values(GuardCase{"InitOnce", "I", {true}, true},
                      GuardCase{"SecondInitKeepsTheFirstManagers", "Ii", {true, false}, true},
                      GuardCase{"KillForgetsTheManagers", "IK", {true, true}, false},
                      GuardCase{"KillDoesNotRearmInit", "IKi", {true, true, false}, false},
                      GuardCase{"SecondKillDoesNothing", "IKK", {true, true, false}, false},
                      GuardCase{"InitAfterAnEarlyKillActs", "KI", {true, true}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SiblingCallLogTest, RecordsWhatEachInitReceivedNullsIncluded) {
  SiblingCallLog log;
  SiblingLibrary data{"ZUNDATA", log};
  SiblingLibrary misc{"ZUNMISC", log};
  INICLASS settings;

  data.INIT(nullptr, &settings);
  misc.INIT(nullptr, nullptr);
  data.KILL();

  std::vector<SiblingCall> calls = log.calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].library, "ZUNDATA");
  EXPECT_EQ(calls[0].errors, nullptr);
  EXPECT_EQ(calls[0].settings, &settings);
  EXPECT_EQ(calls[1].library, "ZUNMISC");
  EXPECT_EQ(calls[1].settings, nullptr);
  // The KILL of the first library comes third, after the INIT of the second, since the log follows
  // the order of calls and not the library.
  EXPECT_EQ(calls[2].entry, SiblingCall::Entry::Kill);
}

}  // namespace
}  // namespace kv
