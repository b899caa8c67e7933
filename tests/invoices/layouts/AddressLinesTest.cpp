// Every standard layout prints the fifth and sixth lines of the sold-to
// address below the first four, and the trade layouts with a ship-to
// block its fifth and sixth lines too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Procedures.h"
#include "tests/invoices/layouts/StandardLayoutFixture.h"

namespace kv::testing::standardlayouts {
namespace AddressLinesTestInternal {

struct Case {
  const char* layout;
  bool trade;
  bool shipTo;  // prints a ship-to block
};

const Case Cases[] = {
    {"ARP13006C", false, false},        {"ART13006C", true, true},  {"ARP13006Formatted", false, false},
    {"ART13006Formatted", true, true}, {"ARP13006", false, false},  {"ART13006", true, true},
    {"ARP9050", false, false},          {"ART9050", true, false},   {"ARP66L", false, false},
    {"ART66L", true, true},             {"ARP9040", false, false},  {"ART9040", true, true},
    {"ARP13405", false, false},         {"ART13405", true, true},
};

class AddressLines : public StandardLayoutTest, public ::testing::WithParamInterface<Case> {
protected:
  // The first place of a text on the first page, by its text with leading
  // blanks off.
  std::optional<std::pair<int, int>> shown(const std::string& text) const {
    for (const pages::TextItem& item : textOf(user.keptPages)) {
      std::string trimmed = item.text.substr(std::min(item.text.find_first_not_of(' '), item.text.size()));
      if (item.page == 1 && trimmed == text) return std::pair{item.x, item.y};
    }
    return std::nullopt;
  }
};

TEST_P(AddressLines, PrintTheFifthAndSixthLineBelowTheFourth) {
  const Case& c = GetParam();
  if (c.trade) {
    addTradeInvoice(1, 1, "1001", DATE(7, 1, 2025), 0);
  } else {
    addJob();
    addBilling(1, 2, "B-501");
  }
  updateInvoice(1, [] {
    ARIP.AddressLine2 = "Attn: Accounts Payable";
    ARIP.AddressLine3 = "400 Mill Street";
    ARIP.AddressLine4 = "Building 7";
    ARIP.ADDRESSLINE5 = "Dayton, OH 45414";
    ARIP.ADDRESSLINE6 = "United States";
    ARIP.ShipTo1 = "Harbour Mill Site";
    ARIP.ShipTo2 = "Gate 3";
    ARIP.ShipTo3 = "12 Dock Road";
    ARIP.ShipTo4 = "Pier 9";
    ARIP.SHIPTO5 = "Lakeside, OH 44102";
    ARIP.SHIPTO6 = "Deliver weekdays only";
  });
  if (HasFatalFailure()) return;
  reopenFiles();
  ASSERT_TRUE(CallProcedure(c.layout));

  std::vector<std::vector<const char*>> blocks = {
      {"Building 7", "Dayton, OH 45414", "United States"}};
  if (c.shipTo) blocks.push_back({"Pier 9", "Lakeside, OH 44102", "Deliver weekdays only"});
  for (const std::vector<const char*>& block : blocks) {
    std::optional<std::pair<int, int>> fourth = shown(block[0]);
    ASSERT_TRUE(fourth) << block[0] << "\n" << page(0);
    int above = fourth->second;
    for (std::size_t i = 1; i < block.size(); ++i) {
      std::optional<std::pair<int, int>> line = shown(block[i]);
      ASSERT_TRUE(line) << block[i] << "\n" << page(0);
      EXPECT_NEAR(line->first, fourth->first, 10) << block[i];  // the same column
      EXPECT_GT(line->second, above) << block[i];
      above = line->second;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, AddressLines, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.layout); });

}  // namespace AddressLinesTestInternal
}  // namespace kv::testing::standardlayouts
