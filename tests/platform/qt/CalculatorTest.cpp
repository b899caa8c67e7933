#include <gtest/gtest.h>

#include "platform/qt/Calculator.h"

namespace kv::desktop {
namespace {

struct Sum {
  const char* start;
  const char* keys;
  const char* display;
};

std::string run(const Sum& sum) {
  Calculator calculator(sum.start);
  for (const char* key = sum.keys; *key; ++key) calculator.press(*key);
  return calculator.display();
}

TEST(Calculator, WorksAsAPocketCalculatorInExactDecimals) {
  const Sum sums[] = {
      {"", "12+3*2=", "30"},
      {"", "0.1+0.2=", "0.3"},           // exact, where binary fractions are not
      {"", "10/4=", "2.5"},
      {"1,234.50", "+0.5=", "1235"},     // starts from the control's value as shown
      {"(5.00)", "*2=", "-10"},          // a negative shown in parentheses
      {"", "7=3=", "3"},                 // a digit after "=" starts anew
      {"", "12B5=", "15"},               // rub out
      {"", "5N+2=", "-3"},               // change of sign
      {"", "1..5=", "1.5"},              // a second point is ignored
      {"", "9/0=", "Error"},
      {"", "9/0=C4=", "4"},              // clear after an error
  };
  for (const Sum& sum : sums) EXPECT_EQ(run(sum), sum.display) << sum.start << " " << sum.keys;
}

TEST(Calculator, AnErrorHasNoResult) {
  Calculator calculator;
  for (char key : std::string("1/0=")) calculator.press(key);
  EXPECT_EQ(calculator.result(), std::nullopt);
  Calculator fine("42");
  EXPECT_EQ(fine.result(), "42");
}

}  // namespace
}  // namespace kv::desktop
