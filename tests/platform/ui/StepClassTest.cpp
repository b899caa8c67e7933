/*
 * Checks that a step object turns a value into a percentage between two limits and back again, for
 * numbers and for text. The parameterised cases cover the measuring direction and the last test
 * covers the inverse. Both share the global step objects, whose limits persist, so each test sets
 * its own limits first.
 */
#include <gtest/gtest.h>

#include "platform/ui/STEPCLASS.h"

namespace kv {
namespace {

struct StepCase {
  const char* name;
  STEPCLASS* step;
  Value low, high;
  Value value;
  int percent;
};

// GoogleTest finds this overload through the namespace of StepCase, so a failing case is reported
// by its name.
void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

StepLongClass longStep;
StepRealClass realStep;
StepStringClass stringStep;

class StepPercentile : public ::testing::TestWithParam<StepCase> {};

// How far a value lies goes by its value, not by how many rows precede it.
TEST_P(StepPercentile, MeasuresByValue) {
  const StepCase& c = GetParam();
  c.step->SetLimits(c.low, c.high);
  EXPECT_EQ(c.step->GetPercentile(c.value), c.percent);
}

// Text is measured by letter position: M is 12 of the 25 steps from A to Z, hence 48. With the
// shared B, N is 13 of 25, hence 52. Equal limits give 0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StepPercentile,
    ::testing::Values(StepCase{"LongMiddle", &longStep, 100, 300, 200, 50},
                      StepCase{"LongBelowRange", &longStep, 100, 300, 5, 0},
                      StepCase{"LongAboveRange", &longStep, 100, 300, 9999, 100},
                      StepCase{"LongNoSpread", &longStep, 7, 7, 7, 0},
                      StepCase{"RealQuarter", &realStep, 0.0, 2.0, 0.5, 25},
                      StepCase{"TextMiddleOfAlphabet", &stringStep, "A", "Z", "M", 48},
                      StepCase{"TextIgnoresCase", &stringStep, "a", "z", "m", 48},
                      StepCase{"TextFirstRow", &stringStep, "Abbott", "Zeller", "Abbott", 0},
                      StepCase{"TextLastRow", &stringStep, "Abbott", "Zeller", "Zeller", 100},
                      StepCase{"TextSecondLetterCounts", &stringStep, "BA", "BZ", "BN", 52}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// The value at a point is the inverse of the measure: it lies at that point.
TEST(StepValue, LiesWhereItWasAskedFor) {
  // 30 percent of the spread of 1000 gives 1300, while 150 percent stops at the upper limit.
  longStep.SetLimits(1000, 2000);
  EXPECT_EQ(longStep.GetValue(30).toInt64(), 1300);
  EXPECT_EQ(longStep.GetValue(150).toInt64(), 2000);
  stringStep.SetLimits("A", "Z");
  EXPECT_EQ(stringStep.GetValue(0).toString(), "A");
  EXPECT_EQ(stringStep.GetValue(100).toString(), "Z");
  for (int percent : {10, 35, 50, 80}) {
    EXPECT_NEAR(stringStep.GetPercentile(stringStep.GetValue(percent)), percent, 1) << percent;
  }
}

}  // namespace
}  // namespace kv
