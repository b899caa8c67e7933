// The suspended-sale list on a copy of the demo company: the suspended
// sales of every register and nothing else, Select and Cancel with their
// answers, and the register list's view-only use without Select.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/runtime/DateTime.h"
#include "tests/siblings/MiscWindowsSupport.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace RecallSaleTestInternal {

class RecallSaleTest : public MiscWindowsTest {
protected:
  void SetUp() override {
    MiscWindowsTest::SetUp();
    // The sales of the list are these alone, not the demo's.
    OPEN(CSHEADB);
    EMPTY(CSHEADB);
    addSale(7001, 1, "Suspended at the counter", "12.50", 1);
    addSale(7002, 2, "Suspended at will-call", "40.00", 1);
    addSale(7003, 1, "Finished sale", "8.00", 0);
    CLOSE(CSHEADB);
  }

  static void addSale(ULONG id, ULONG registerId, const char* billTo, const char* total, BYTE suspended) {
    CLEAR(CSHEADB);
    CSHB.RECORDID = id;
    CSHB.BATCHID = registerId;
    CSHB.InvoiceNo = std::to_string(id);
    CSHB.BillToLine1 = billTo;
    CSHB.TOTAL = testsupport::money(total);
    CSHB.Suspended = suspended;
    CSHB.Date = DATE(3, 14, 2026);
    add(CSHEADB);
  }
};

TEST_F(RecallSaleTest, SelectTakesAHighlightedSuspendedSaleOfAnyRegister) {
  Run r = run("RecallSale", 0, R"(window "Select a Suspended Sale to Recall"
expect rows ?BROWSE:1 2
expect row ?BROWSE:1 1 "Suspended at the counter"
expect row ?BROWSE:1 2 "Suspended at will-call"
select ?BROWSE:1 2
press ?Select
expect closed 1
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;

  r = run("RecallSale", 0, R"(window "Select a Suspended Sale to Recall"
press ?Cancel
expect closed 2
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

TEST_F(RecallSaleTest, TheRegisterListsViewOnlyListHasNoSelect) {
  Run r = run("RecallSale", 0, R"(global REPORTFILTER "ViewOnly"
window "Suspended Cash Register Sales"
expect hidden ?Select
expect rows ?BROWSE:1 2
press ?Cancel
expect closed 2
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

}  // namespace RecallSaleTestInternal
}  // namespace kv::testing
