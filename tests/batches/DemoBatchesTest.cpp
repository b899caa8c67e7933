// The demo's invoice batches as another user sees them in the batch list:
// every batch listed, the repeating one marked, the secure one's invoices
// kept from change, the hidden one's from sight.
#include <gtest/gtest.h>

#include <string>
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

TEST_F(DemoBatchesTest, BatchesOfSeveralUsersSecureHiddenAndMonthly) {
  std::string batches = dump("ARBATCH");
  EXPECT_EQ(column(batches, "BatchID"),
            (std::vector<std::string>{"1", "20", "21", "22", "23", "24", "25", "36", "37", "38"}));
  EXPECT_EQ(column(batches, "UserID"),
            (std::vector<std::string>{"ADM", "KL", "KL", "KL", "ADM", "ADM", "ADM", "ADM", "ADM", "ADM"}));
  EXPECT_EQ(column(batches, "SECURE"),
            (std::vector<std::string>{"0", "0", "1", "2", "0", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(column(batches, "REPEATING"),
            (std::vector<std::string>{"0", "0", "0", "0", "1", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(column(batches, "FREQUENCYTYPE").at(4), "1");
  EXPECT_EQ(column(batches, "FREQUENCY2").at(4), "1");
  // Batch 25 prints on the company's own forms, the last three on
  // business forms.
  std::vector<std::string> formats = column(batches, "InvoiceFormat");
  ASSERT_EQ(formats.size(), 10u);
  EXPECT_EQ(std::vector<std::string>(formats.end() - 4, formats.end()),
            (std::vector<std::string>{"Quillet", "13006", "9050", "Blank Page"}));
  // Every batch is listed, whatever their number.
  Run r = run("BrowseARBatch", 0, "expect rows ?BROWSE:4 " + std::to_string(column(batches, "BatchID").size()) +
                                      R"S(
expect row ?BROWSE:4 7 "25		Quillet forms"
expect row ?BROWSE:4 6 "24		Orders, time and merges"
expect row ?BROWSE:4 5 "23	R	Monthly maintenance"
expect row ?BROWSE:4 4 "22		Year-end adjustments"
select ?BROWSE:4 3
expect field ?INVOICEGROUP "Invoices in Highlighted Batch can only be modified by user KL"
expect visible ?BROWSE:1
select ?BROWSE:4 4
expect field ?INVOICEGROUP "Invoices in Highlighted Batch can only be viewed by user KL"
expect hidden ?BROWSE:1
select ?BROWSE:4 2
expect field ?INVOICEGROUP "Invoices in Highlighted Batch"
close
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

}  // namespace DemoBatchesTestInternal
}  // namespace kv
