// The checks that stop a draw's posting before anything is written, each
// on a demo draw job changed to meet it: the question answered so that the
// posting stops, or the refusal acknowledged. Afterwards the job keeps its
// application number, its lines their figures, and no draw invoice is
// added.
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "DrawWindowsFixture.h"
#include "platform/dictionary/ARINVB.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

// Runs one shared test over a table of cases, each of which changes a job so that one check stops
// its posting. A case's setup makes the change, the test notes the job's application number, lines
// and count of unposted invoices, and a script presses the posting button, plays the case's steps
// and cancels the form. The same figures are then read again and must be equal. The steps have to
// end with the draw form showing, because the shared end of the script expects that window.
struct PostingCheck {
  const char* name;
  const char* job;
  std::function<void()> setup;  // runs with the test's company as the data folder
  std::string steps;            // from the posting button until the draw form shows again
};
// The test framework finds this overload by the argument's type and uses it to describe a case by
// name; without it a failure would show the struct's raw bytes.
void PrintTo(const PostingCheck& c, std::ostream* out) { *out << c.name; }

// An unposted invoice of a job in a batch.
void addUnposted(const char* job, const char* batch, BYTE type, BYTE draw) {
  OPEN(ARINVB);
  CLEAR(ARINVB);
  // The number is fixed, so a test can add one such invoice at most. The type tells the cases
  // apart: 3 is found as a retention billing, 2 as a draw invoice.
  ARIB.InvoiceID = 9100;
  ARIB.CustomerID = 26;
  ARIB.JobID = job;
  ARIB.BatchNo = batch;
  ARIB.TYPE = type;
  ARIB.AIADRAW = draw;
  ARIB.AMOUNT = money("100.00");
  ADD(ARINVB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARINVB);
}

// The two using declarations make the base's helpers public, because the setup lambdas in the
// table below stand outside the class and could not call protected members.
class DrawPostingChecks : public DrawWindowsTest, public ::testing::WithParamInterface<PostingCheck> {
public:
  using DrawWindowsTest::changeJob;
  using DrawWindowsTest::changeLine;

protected:
  // Counts the job's rows in ARINVB, whatever their type or batch, so an invoice added to a batch
  // other than the expected one would be noticed too.
  static std::size_t unpostedOf(const std::string& job) {
    std::size_t count = 0;
    OPEN(ARINVB);
    SET(ARINVB);
    for (NEXT(ARINVB); ERRORCODE() == 0; NEXT(ARINVB)) count += CLIP(ARIB.JobID.view()) == job ? 1 : 0;
    CLOSE(ARINVB);
    return count;
  }
};

TEST_P(DrawPostingChecks, StopThePostingAndChangeNothing) {
  const PostingCheck& c = GetParam();
  // The setup comes before the figures are noted: its own changes, such as an added unposted
  // invoice or a line raised to 100,000.00, belong to the state that has to stay as it is.
  c.setup();
  const std::vector<JCPHASERecord> before = lines(c.job);
  const std::string appNo = CLIP(job(c.job).AppNo.view());
  const std::size_t unposted = unpostedOf(c.job);
  // The case's steps stand between the posting button and the second look at the draw form.
  // Cancelling the form there means that whatever differs afterwards was written by the posting
  // attempt.
  testsupport::RecordedRun r = run("UpdateAIA", 2, "fetch JCHEADER KEYJOBID \"" + std::string(c.job) + R"S("
window "Contractor Draw Request"
press ?PROGRESSBILLING
)S" + c.steps + R"S(window "Contractor Draw Request"
press ?CANCEL
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << "\n" << r.trace();
  EXPECT_EQ(CLIP(job(c.job).AppNo.view()), appNo);
  EXPECT_EQ(unpostedOf(c.job), unposted);
  const std::vector<JCPHASERecord> after = lines(c.job);
  // Stops here if a line was added or lost, since the loop pairs the two lists by position and
  // would otherwise read past the shorter one.
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(Decimal(after[i].PRIORBILLED), Decimal(before[i].PRIORBILLED)) << i;
    EXPECT_EQ(Decimal(after[i].CURRENTBILLED), Decimal(before[i].CURRENTBILLED)) << i;
    EXPECT_EQ(Decimal(after[i].CURRENTRETAINAGE), Decimal(before[i].CURRENTRETAINAGE)) << i;
  }
}

// The road to the invoice window.
const std::string ToTheInvoiceWindow =
    "expect message \"Do you wish to create this Accounts Receivable billing?\"\n"
    "answer 1\n"
    "window \"Create an A/R Invoice from a Draw Request\"\n";

// The cases follow the order in which the posting asks. The first three stop before the question
// about creating a billing, the next four after it, and the last three inside the invoice window,
// which has to be cancelled to get back to the form. Answer 2 says no to a question; answer 1
// acknowledges a refusal. In the first case the lines' prior work is 47,000.00 against the
// 40,000.00 set as billed. In the last, batch 24 is chosen while the other invoice waits in batch
// 21, so the check reaches across batches.
INSTANTIATE_TEST_SUITE_P(
    Refusals, DrawPostingChecks,
    ::testing::Values(
        PostingCheck{"BilledToDateMismatch", "102400",
                     [] { DrawPostingChecks::changeJob("102400", [] { JCH.Billed = money("40000.00"); }); },
                     "expect message \"The Prior Work Completed value of $47,000.00\"\n"
                     "answer 2\n"},
        PostingCheck{"OverBilling", "102400",
                     [] { DrawPostingChecks::changeLine("102400", "03", [] { JCP.CURRENTBILLED = money("100000.00"); }); },
                     "expect message \"greater than the total contract amount\"\n"
                     "answer 2\n"},
        // 47,000.00 before, 19,000.00 of work and 74,000.00 of material
        // stored this period: 140,000.00 of the 135,000.00 scheduled.
        PostingCheck{"OverBillingByStoredMaterial", "102400",
                     [] {
                       // Only the stored material is raised, from 2,500.00 to 70,000.00. Before
                       // the change the draw stands at 72,500.00 of 135,000.00, so a check that
                       // counted work alone would let this case through.
                       DrawPostingChecks::changeLine("102400", "03",
                                                     [] { JCP.CURRENTSTOREDMATERIAL = money("70000.00"); });
                     },
                     "expect message \"greater than the total contract amount\"\n"
                     "answer 2\n"},
        PostingCheck{"MissingInvoiceNumber", "102400",
                     [] {
                       // Both fields are changed together: this numbering type needs a number from
                       // the user, and the job is left without one.
                       DrawPostingChecks::changeJob("102400", [] {
                         JCH.AIAINVOICENOTYPE = 1;
                         JCH.AIAInvoiceNo = "";
                       });
                     },
                     "expect message \"Do you wish to create this Accounts Receivable billing?\"\n"
                     "answer 1\n"
                     "expect message \"Please supply an invoice number.\"\n"
                     "answer 1\n"},
        PostingCheck{"ClosedJob", "102400", [] { DrawPostingChecks::changeJob("102400", [] { JCH.Closed = 1; }); },
                     "expect message \"Do you wish to create this Accounts Receivable billing?\"\n"
                     "answer 1\n"
                     "expect message \"A new billing cannot be generated for this|closed job.\"\n"
                     "answer 1\n"},
        PostingCheck{"ReleaseAndWorkAtOnceAnsweredNo", "102400",
                     [] { DrawPostingChecks::changeLine("102400", "CO-02", [] { JCP.CURRENTRETAINAGE = money("-200"); }); },
                     "expect message \"Do you wish to create this Accounts Receivable billing?\"\n"
                     "answer 1\n"
                     "expect message \"attempting to release|retention and generate a new billing at the same time.\"\n"
                     "answer 2\n"},
        PostingCheck{"AnUnpostedRetentionBillingOfTheJob", "102600",
                     [] {
                       // Negative current retainage releases what was held back, here 5,000.00 and
                       // 3,000.00. That makes this draw a retention billing, the kind that the
                       // unposted invoice added next stands in the way of.
                       DrawPostingChecks::changeLine("102600", "01", [] { JCP.CURRENTRETAINAGE = money("-5000"); });
                       DrawPostingChecks::changeLine("102600", "02", [] { JCP.CURRENTRETAINAGE = money("-3000"); });
                       // The batch given here has to match the number at the end of the expected
                       // message.
                       addUnposted("102600", "21", 3, 1);
                     },
                     "expect message \"Do you wish to create this Accounts Receivable billing?\"\n"
                     "answer 1\n"
                     "expect message \"found an unposted Retention Payment Invoice for this job|in AR Invoice Batch "
                     "number 21.\"\n"
                     "answer 1\n"},
        PostingCheck{"NoBatchChosen", "102400", [] {},
                     ToTheInvoiceWindow +
                         "type ?MOD:BATCHID \"0\"\n"
                     "press ?OKBUTTON\n"
                     "expect message \"Please select an AR Invoice Batch.\"\n"
                     "answer 1\n"
                     "window \"Create an A/R Invoice from a Draw Request\"\n"
                     "press ?CANCELBUTTON\n"},
        // The demo's batch 23 repeats monthly: its posting would refuse the
        // billing, so the billing is refused now.
        PostingCheck{"ARepeatingBatch", "102400", [] {},
                     ToTheInvoiceWindow +
                         "type ?MOD:BATCHID \"23\"\n"
                     "press ?OKBUTTON\n"
                     "expect message \"Batch 23 is a repeating batch.\"\n"
                     "answer 1\n"
                     "window \"Create an A/R Invoice from a Draw Request\"\n"
                     "press ?CANCELBUTTON\n"},
        PostingCheck{"AnUnpostedDrawInvoiceOfTheJob", "102400", [] { addUnposted("102400", "21", 2, 1); },
                     ToTheInvoiceWindow +
                         "type ?MOD:BATCHID \"24\"\n"
                     "press ?OKBUTTON\n"
                     "expect message \"already exists for this job in Invoice Batch no. 21.\"\n"
                     "answer 1\n"
                     "window \"Create an A/R Invoice from a Draw Request\"\n"
                     "press ?CANCELBUTTON\n"}),
    [](const ::testing::TestParamInfo<PostingCheck>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::testing
