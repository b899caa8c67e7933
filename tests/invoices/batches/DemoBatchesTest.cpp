// The demo's invoice batches as another user sees them in the batch list:
// every batch listed, the repeating one marked, the secure one's invoices
// kept from change, the hidden one's from sight.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "BatchScriptTest.h"

namespace kv {
namespace DemoBatchesTestInternal {

// The demo as it is made, without the batch tests' trimming.
class DemoBatchesTest : public DemoCompanyTest {
protected:
  static std::vector<std::string> column(const std::string& dumped, const std::string& name) {
    return DumpColumn(dumped, name);
  }
};

// The batch list shows every batch the demo holds, in list position, each
// with its repeat mark and description; the demo's other batches (its
// print batches among them) follow KL's and the monthly one.
TEST_F(DemoBatchesTest, BatchesOfSeveralUsersSecureHiddenAndMonthly) {
  std::string batches = dump("ARBATCH");
  std::vector<std::string> ids = column(batches, "BatchID");
  auto firstFive = [&](const char* name) {
    std::vector<std::string> values = column(batches, name);
    values.resize(std::min<std::size_t>(values.size(), 5));
    return values;
  };
  EXPECT_EQ(firstFive("BatchID"), (std::vector<std::string>{"1", "20", "21", "22", "23"}));
  EXPECT_EQ(firstFive("UserID"), (std::vector<std::string>{"ADM", "KL", "KL", "KL", "ADM"}));
  EXPECT_EQ(firstFive("SECURE"), (std::vector<std::string>{"0", "0", "1", "2", "0"}));
  // The monthly batch is the only one that repeats.
  std::vector<std::string> repeating = column(batches, "REPEATING");
  EXPECT_EQ(std::count(repeating.begin(), repeating.end(), "1"), 1);
  EXPECT_EQ(repeating.at(4), "1");
  EXPECT_EQ(column(batches, "FREQUENCYTYPE").at(4), "1");
  EXPECT_EQ(column(batches, "FREQUENCY2").at(4), "1");
  // One prints on the company's own forms.
  std::vector<std::string> formats = column(batches, "InvoiceFormat");
  auto quillet = std::find(formats.begin(), formats.end(), "Quillet");
  ASSERT_NE(quillet, formats.end());
  EXPECT_EQ(ids.at(static_cast<std::size_t>(quillet - formats.begin())), "25");

  // Three print on business forms.
  const std::vector<std::pair<std::string, std::string>> businessForms{
      {"36", "13006"}, {"37", "9050"}, {"38", "Blank Page"}, {"50", "9040"}, {"51", "13405"}};
  for (const auto& [id, format] : businessForms) {
    auto at = std::find(ids.begin(), ids.end(), id);
    ASSERT_NE(at, ids.end()) << "batch " << id;
    EXPECT_EQ(formats.at(static_cast<std::size_t>(at - ids.begin())), format) << "batch " << id;
  }

  // The list's rows in list position, as the records give them.
  std::vector<std::string> positions = column(batches, "SortID"), descriptions = column(batches, "Description");
  std::vector<std::size_t> order(ids.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return std::stoul(positions[a]) < std::stoul(positions[b]); });
  std::string listed = "expect rows ?BATCHLIST " + std::to_string(ids.size()) + "\n";
  for (std::size_t row = 0; row < order.size(); ++row) {
    std::size_t i = order[row];
    listed += "expect row ?BATCHLIST " + std::to_string(row + 1) + " \"" + ids[i] + "\t" +
              (repeating[i] == "1" ? "R" : "") + "\t" + descriptions[i] + "\"\n";
  }
  Run r = run("BrowseARBatch", 0, listed + R"S(
select ?BATCHLIST 3
expect field ?INVOICEGROUP "Invoices in Highlighted Batch can only be modified by user KL"
expect visible ?INVOICELIST
select ?BATCHLIST 4
expect field ?INVOICEGROUP "Invoices in Highlighted Batch can only be viewed by user KL"
expect hidden ?INVOICELIST
select ?BATCHLIST 2
expect field ?INVOICEGROUP "Invoices in Highlighted Batch"
close
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

}  // namespace DemoBatchesTestInternal
}  // namespace kv
