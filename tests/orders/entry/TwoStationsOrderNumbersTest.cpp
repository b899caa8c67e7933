// Two stations add sales orders at once, each a process of its own working
// the order form: every order saved takes an order number of its own, none
// handed out to both stations. Both forms are proposed the same next number
// as they open; the station that saves second is told its number changed,
// which is the race's to decide, so the notice is taken whenever it comes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/orders/entry/OrderDeskRun.h"
#include "tests/support/StationsAtOnce.h"

namespace kv {
namespace {

constexpr int OrdersEach = 3;

class StationDriver : public ScriptedDriver {
public:
  explicit StationDriver(Script script) : ScriptedDriver(std::move(script), ReadNamedValue) {}

  int message(const MessageRequest& request) override {
    if (request.caption == "Sales Order Number Change") return Button::OK;
    return ScriptedDriver::message(request);
  }
};

class TwoStationsOrderNumbers : public OrderDeskTest {
protected:
  // Three orders of customer 26 with a delivery line each, each saved in
  // a run of the form of its own.
  static std::string addOrdersAtStation() {
    UserID = "ADM";
    for (int n = 1; n <= OrdersEach; ++n) {
      Script script = ParseScript(R"(type ?ENTEREDCUSTOMER "26"
type ?ORH:Description "Order at a station"
press ?Add
window "Adding Sales Order Detail"
type ?ORD:Description "Delivery"
type ?ORD:QUANTITY "1"
type ?ORD:UNITPRICE "10"
press ?OK
window "Adding Sales Order Detail"
press ?Cancel
press ?OK
press ?Cancel
)");
      StationDriver driver(script);
      UiSession session(driver);
      const ProcedureInfo* info = ProcedureRegistry::instance().find("UpdateOrder");
      const ProcedureRunResult result = RunProcedureOnThread(*info, 1, session, &script, &driver);
      if (result.status != 0) return "failed " + result.failure;
    }
    return "saved";
  }
};

TEST_F(TwoStationsOrderNumbers, OrdersAddedAtOnceEachTakeANumberOfTheirOwn) {
  const std::size_t before = rows("ORHEADER").size();
  CloseIdleConnections();
  std::vector<testsupport::StationEnd> ends = testsupport::RunStationsAtOnce(2, [] { return addOrdersAtStation(); });
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[0].outcome, "saved");
  EXPECT_EQ(ends[1].outcome, "saved");
  std::vector<testsupport::DumpRow> orders = rows("ORHEADER");
  std::set<std::string> numbers;
  std::string listed;
  for (testsupport::DumpRow& order : orders) {
    numbers.insert(order["OrderNumber"]);
    listed += order["ORDERID"] + ":" + order["OrderNumber"] + " ";
  }
  EXPECT_EQ(orders.size(), before + 2 * OrdersEach) << listed;
  EXPECT_EQ(numbers.size(), orders.size()) << listed;
}

}  // namespace
}  // namespace kv
