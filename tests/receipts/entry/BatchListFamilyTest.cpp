// What the batch lists share (invoices/batches/BatchListWindow.h), run on
// each member on the demo company and its receipt batch 30: the keys and
// pop-ups of the two lists, the show-tags button, the batch count and F10.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ReceiptBatchFixture.h"

namespace kv {
namespace BatchListFamilyTestInternal {

// A member of the family: its procedure, its window's title and the uses
// of the controls whose names differ.
struct ListMember {
  const char* name;
  const char* procedure;
  const char* title;
  const char* batchList;
  const char* entryList;
  const char* batchRow;  // a batch row that holds entries
};

void PrintTo(const ListMember& member, std::ostream* out) { *out << member.name; }

class BatchListFamily : public ReceiptBatchTest, public ::testing::WithParamInterface<ListMember> {
protected:
  Run list(const std::string& steps) {
    const ListMember& m = GetParam();
    CloseIdleConnections();
    return run(m.procedure, 0,
               std::string("global GLO:RECORDCOUNTS \"1\"\nwindow \"") + m.title + "\"\nselect " + m.batchList + " " +
                   m.batchRow + "\n" + steps);
  }
};

// Space on the batch list presses Tag; Show Tags then lists the tagged
// batch alone, then the others, then all again.
TEST_P(BatchListFamily, SpaceTagsTheBatchAndShowTagsTurnsOverWhatIsListed) {
  const ListMember& m = GetParam();
  const std::string batches = m.batchList;
  Run all = list("expect field ?DASSHOWTAG \"Show All\"\npress ?CLOSE\n");
  ASSERT_EQ(all.result.status, 0) << all.result.failure;
  Run r = list("focus " + batches + "\nkey Space\npress ?DASSHOWTAG\nexpect field ?DASSHOWTAG \"Showing Tagged\"\n" +
               "expect rows " + batches + " 1\nexpect field ?LOC:BATCHCOUNTDISPLAY \"1 Record\"\n" +
               "press ?DASSHOWTAG\nexpect field ?DASSHOWTAG \"Showing UnTagged\"\npress ?DASSHOWTAG\n" +
               "expect field ?DASSHOWTAG \"Show All\"\npress ?CLOSE\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// The entry list's pop-up chooses entries for a copy or move (Select, then
// Deselect on the same row); the batch list's pop-up offers Paste.
TEST_P(BatchListFamily, ThePopUpsSelectEntriesAndOfferPaste) {
  const ListMember& m = GetParam();
  const std::string entries = m.entryList;
  Run r = list("select " + entries + " 1\nrightclick " + entries + "\npopup \"Select\"\nexpect colors " + entries +
               " 1 \"text=6908265\"\nrightclick " + entries + "\npopup \"Deselect\"\nexpect colors " + entries +
               " 1 \"text=default\"\nrightclick " + m.batchList + "\npopup \"Paste\"\npress ?CLOSE\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// F10 presses Close, which ends the list as completed; a script that ends
// without it leaves the list cancelled.
TEST_P(BatchListFamily, F10ClosesTheList) {
  Run r = list("key F10\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_NE(r.trace().find("\"kind\":\"close\",\"module\""), std::string::npos) << r.trace();
  EXPECT_NE(r.trace().find("\"response\":1}"), std::string::npos) << r.trace();
}

INSTANTIATE_TEST_SUITE_P(Members, BatchListFamily,
                         ::testing::Values(ListMember{"InvoiceBatches", "BrowseARBatch", "Accounts Receivable Invoices",
                                                  "?BATCHLIST", "?INVOICELIST", "1"},
                                           ListMember{"ReceiptBatches", "BrowseARRecpt", "Receipts Entry", "?BROWSE:4",
                                                  "?BROWSE:1", "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace BatchListFamilyTestInternal
}  // namespace kv
