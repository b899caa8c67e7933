// The count and total of a key's matching records come from one query: the
// same as reading the records would give, the key's values bound (a batch
// number that reads as SQL matches nothing), a value another program stored
// as a real summed as a whole read takes it, and a file that is not open or
// a member that is no DECIMAL field refused with the error set.
#include <functional>
#include <string>

#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/data/TallyMatching.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/runtime/Strings.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/support/RecordBuilders.h"

namespace kv::testing {
namespace {

class TallyMatchingTest : public DataTest {
protected:
  void addInvoice(ULONG id, const std::string& batch, const char* amount) {
    testsupport::addBatchInvoice({.id = id, .batch = batch, .amount = amount});
  }

  static std::optional<MatchingTally> tallyOf(const std::string& batch) {
    CLEAR(ARINVB);
    ARIB.BatchNo = batch;
    return TallyMatching(ARIB.KEYBATCHNO, 1, &ARIB.AMOUNT);
  }
};

TEST_F(TallyMatchingTest, CountsAndTotalsTheMatchingRecordsOnly) {
  openNew(ARINVB);
  addInvoice(1, "12", "100.25");
  addInvoice(2, "12", "-30.10");
  addInvoice(3, "12", "0.85");
  addInvoice(4, "120", "999.99");
  addInvoice(5, "1", "5.00");
  struct Case {
    std::string batch;
    std::size_t count;
    const char* total;
  };
  const Case cases[] = {
      {"12", 3, "71.00"}, {"120", 1, "999.99"}, {"7", 0, "0"}, {"12' OR '1'='1", 0, "0"}, {"1", 1, "5.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.batch);
    std::optional<MatchingTally> tally = tallyOf(c.batch);
    ASSERT_TRUE(tally) << ERROR();
    EXPECT_EQ(tally->count, c.count);
    EXPECT_EQ(tally->total, *Decimal::parse(c.total));
    EXPECT_EQ(CLIP(ARIB.BatchNo.view()), c.batch.substr(0, 10)) << "the buffer is left as it was";
  }
}

TEST_F(TallyMatchingTest, AnAmountAnotherProgramStoredAsARealIsTotalledAsAWholeReadTakesIt) {
  openNew(ARINVB);
  addInvoice(1, "4", "10.00");
  addInvoice(2, "4", "20.00");
  CLOSE(ARINVB);
  otherProgram("UPDATE ARINVB SET AMOUNT = 2.75 WHERE InvoiceID = 2");
  OPEN(ARINVB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  Decimal read;
  CLEAR(ARINVB);
  ARIB.BatchNo = "4";
  ASSERT_FALSE(ScanMatching(ARIB.KEYBATCHNO, 1, [&] { read = read + Decimal(ARIB.AMOUNT); }).failed());
  std::optional<MatchingTally> tally = tallyOf("4");
  ASSERT_TRUE(tally) << ERROR();
  EXPECT_EQ(tally->count, 2u);
  EXPECT_EQ(tally->total, read);
}

// A tally asked again without a change is not counted again, so after each
// change, made here, rolled back, or committed by another program while
// the file is open, it must still be the batch's.
TEST_F(TallyMatchingTest, ATallyAskedAgainFollowsEveryChangeOfTheFile) {
  openNew(ARINVB);
  addInvoice(1, "8", "10.00");
  addInvoice(2, "8", "20.00");
  struct Step {
    const char* what;
    std::function<void()> change;
    std::size_t count;
    const char* total;
  };
  const Step steps[] = {
      {"nothing changed", [] {}, 2, "30.00"},
      {"an invoice added", [this] { addInvoice(3, "8", "5.00"); }, 3, "35.00"},
      {"an amount changed",
       [] {
         CLEAR(ARINVB);
         ARIB.InvoiceID = 3;
         GET(ARINVB, ARIB.KEYINVOICEID);
         ASSERT_EQ(ERRORCODE(), 0) << ERROR();
         ARIB.AMOUNT = Decimal(7);
         PUT(ARINVB);
         ASSERT_EQ(ERRORCODE(), 0) << ERROR();
       },
       3, "37.00"},
      {"a change rolled back",
       [this] {
         LOGOUT(5, ARINVB);
         addInvoice(4, "8", "100.00");
         ROLLBACK();
       },
       3, "37.00"},
      {"another program's commit", [this] { otherProgram("DELETE FROM ARINVB WHERE InvoiceID = 1"); }, 2, "27.00"},
      {"another program's insert",
       [this] { otherProgram("INSERT INTO ARINVB (InvoiceID, BatchNo, AMOUNT) VALUES (9, '8', 100)"); }, 3, "28.00"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    for (int asked = 0; asked < 2; ++asked) {
      std::optional<MatchingTally> tally = tallyOf("8");
      ASSERT_TRUE(tally) << ERROR();
      EXPECT_EQ(tally->count, step.count);
      EXPECT_EQ(tally->total, *Decimal::parse(step.total));
    }
  }
}

TEST_F(TallyMatchingTest, AFileNotOpenOrAFieldNotSummableIsRefused) {
  EXPECT_FALSE(tallyOf("1"));
  EXPECT_EQ(ERRORCODE(), ErrorCode::FileNotOpen);
  openNew(ARINVB);
  CLEAR(ARINVB);
  EXPECT_FALSE(TallyMatching(ARIB.KEYBATCHNO, 1, &ARIB.InvoiceID));
  EXPECT_NE(ERRORCODE(), 0);
}

}  // namespace
}  // namespace kv::testing
