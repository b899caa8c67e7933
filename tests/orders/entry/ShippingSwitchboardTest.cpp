// The shipping switchboard opens each carrier's page over HTTPS and stays
// open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/customers/ShipToFixture.h"

namespace kv {
namespace ShippingSwitchboardTestInternal {
namespace {

// Presses four carrier regions in one scripted run, then checks the recorded "open" entries by
// position, so the script's press order and the checks must change together.
class ShippingPages : public DemoCompanyTest {};

TEST_F(ShippingPages, EachLogoOpensItsCarriersPage) {
  Run r = run("ShippingSwitchboard", 0, R"(window "Shipping Websites"
press ?UPSRegion
press ?USPSRegion
press ?DHLRegion
press ?FedExRegion
press ?Close
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  const std::vector<std::string> opened = r.of("open");
  // Stops the test on a wrong count, since the checks below index up to opened[3].
  ASSERT_EQ(opened.size(), 4u);
  EXPECT_EQ(opened[0],
            R"({"kind":"open","file":"https://www.ups.com/myups/login?returnto=https%3A%2F%2Fwww.ups.com%2Fuis%2Fcreate%3Floc%3Den_US&reasonCode=-1&appid=UIS"})");
  EXPECT_EQ(opened[1], R"({"kind":"open","file":"https://cns.usps.com/cns/landing.do"})");
  EXPECT_EQ(opened[2], R"({"kind":"open","file":"https://www.dhl.com/home/home.asp"})");
  // Matches only the start of the address: the pattern has no closing quote, so whatever follows
  // "//Ship" goes unchecked, unlike the three whole-record comparisons above.
  EXPECT_NE(opened[3].find(R"("file":"https://www.fedex.com/us/pckgenvlp/ship/index.html?link=1&lid=//Ship)"),
            std::string::npos);
}

}  // namespace
}  // namespace ShippingSwitchboardTestInternal
}  // namespace kv
