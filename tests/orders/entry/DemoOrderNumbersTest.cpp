// The demo company's order desk as a clerk finds it: every next number the
// company offers lies past the rows the demo made (orders and quotes after
// the company's "SO-" and "Q-", jobs by the company's step; it makes no
// purchase orders), and the demo's documents of customer 1 carry its
// bill-to block.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tests/orders/entry/OrderDeskRun.h"

namespace kv {
namespace {

// The number after `prefix`, 0 when the text is none.
unsigned long numberAfter(const std::string& prefix, const std::string& text) {
  if (text.rfind(prefix, 0) != 0 || text.size() == prefix.size()) return 0;
  for (std::size_t i = prefix.size(); i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
  }
  return std::stoul(text.substr(prefix.size()));
}

class DemoOrderNumbers : public OrderDeskTest {
protected:
  unsigned long highest(const std::string& label, const std::string& field, const std::string& prefix) const {
    unsigned long high = 0;
    for (testsupport::DumpRow& row : rows(label)) high = std::max(high, numberAfter(prefix, row[field]));
    return high;
  }
};

TEST_F(DemoOrderNumbers, EveryNextNumberLiesPastTheDemosOwnRows) {
  testsupport::DumpRow company = rows("SYSTEMS").front();
  EXPECT_EQ(company["OrderNumberPrefix"], "SO-");
  EXPECT_EQ(company["QuoteNumberPrefix"], "Q-");
  EXPECT_GT(std::stoul(company["NextOrderNumber"]), highest("ORHEADER", "OrderNumber", "SO-"));
  EXPECT_GT(std::stoul(company["NextQuoteNumber"]), highest("ORQHEAD", "QuoteNumber", "Q-"));
  EXPECT_GT(std::stoul(company["NextJobID"]), highest("JCHEADER", "JobID", ""));
  EXPECT_GT(highest("ORHEADER", "OrderNumber", "SO-"), 1000u) << "the demo has orders to be past";
}

TEST_F(DemoOrderNumbers, CustomerOnesOrderAndQuoteShowItsBillTo) {
  EXPECT_EQ(field("ORHEADER", "ORH:OrderNumber = 'SO-1001'", "CustName"), "Abbott Mechanical Contractors");
  EXPECT_FALSE(field("ORHEADER", "ORH:OrderNumber = 'SO-1001'", "CustAdd1").empty());
  EXPECT_EQ(field("ORQHEAD", "ORQH:QuoteNumber = 'Q-501'", "CustName"), "Abbott Mechanical Contractors");
}

}  // namespace
}  // namespace kv
