// The line a list that posts shows, and traces, once its post command ends.
#include <gtest/gtest.h>

#include <string>

#include "frame/PostingOutcomeLine.h"

namespace kv {
namespace {

TEST(PostingOutcomeLine, ARefusalReadsAsOneLineWithoutItsClosingNothingWasPosted) {
  struct Case {
    const char* why;
    const char* line;
  };
  const Case cases[] = {
      {"This user is not allowed to post |Accounts Receivable Invoices.",
       "Nothing was posted: This user is not allowed to post Accounts Receivable Invoices."},
      {"Fiscal period January 2026 is closed.|Nothing was posted.",
       "Nothing was posted: Fiscal period January 2026 is closed."},
      {"File System Error (90) Adding ARDetail", "Nothing was posted: File System Error (90) Adding ARDetail."},
      {"", "Nothing was posted."},
  };
  for (const Case& c : cases) EXPECT_EQ(NothingPostedLine(c.why), c.line) << c.why;
  EXPECT_EQ(PostedLine(0, Decimal(), "invoice", "invoices"), "Nothing was posted: the tagged batches hold no invoices.");
  EXPECT_EQ(PostedLine(2, *Decimal::parse("-1234567.5"), "receipt", "receipts"),
            "Posted 2 receipts totalling -1,234,567.50.");
}

}  // namespace
}  // namespace kv
