// The trade layouts of the forms "13006PF" and "13006" print unit prices
// and quantities with the decimals the invoice's lines use: two for prices
// in whole cents, none for whole quantities, more when a line needs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/Procedures.h"
#include "tests/invoices/layouts/StandardLayoutFixture.h"

namespace kv::testing::standardlayouts {
namespace TradeLinePicturesTestInternal {

// The texts of one page, without the blanks a right-aligned picture leads
// with.
std::set<std::string> textsOfPage(const std::vector<std::string>& pages, int page) {
  std::set<std::string> texts;
  for (const pages::TextItem& item : textOf(pages)) {
    if (item.page == page) texts.insert(item.text.substr(std::min(item.text.find_first_not_of(' '), item.text.size())));
  }
  return texts;
}

class TradeLinePictures : public StandardLayoutTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TradeLinePictures, ShowTheDecimalsEachInvoiceNeeds) {
  // Invoice 1: 2 x 50.00 and 1 x 20.00. Invoice 2 adds 1.5 x 12.5 and
  // 2 x 3.125.
  addTradeInvoice(1, 1, "1001", DATE(7, 1, 2025), 0);
  addTradeInvoice(2, 2, "1002", DATE(7, 1, 2025), 0);
  addLine(2901, 2, {"1.5", "12.5", "18.75", 0});
  addLine(2902, 2, {"2", "3.125", "6.25", 0});
  ASSERT_TRUE(CallProcedure(GetParam()));
  ASSERT_EQ(user.keptPages.size(), 2u);

  std::set<std::string> plain = textsOfPage(user.keptPages, 1);
  for (const char* shown : {"50.00", "20.00", "2", "1"}) EXPECT_TRUE(plain.count(shown)) << shown << "\n" << page(0);
  for (const char* hidden : {"50.0000", "20.0000", "2.00", "1.00"}) EXPECT_FALSE(plain.count(hidden)) << hidden;

  std::set<std::string> fine = textsOfPage(user.keptPages, 2);
  for (const char* shown : {"50.000", "20.000", "12.500", "3.125", "2.0", "1.0", "1.5"}) {
    EXPECT_TRUE(fine.count(shown)) << shown << "\n" << page(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, TradeLinePictures, ::testing::Values("ART13006Formatted", "ART13006"));

}  // namespace TradeLinePicturesTestInternal
}  // namespace kv::testing::standardlayouts
