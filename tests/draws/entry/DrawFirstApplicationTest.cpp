// A job's first application is dated the day it is prepared: its
// application date, period to and the billing date of its invoice are
// today, not a date the job was set up with.
#include <string>

#include "DrawRoadFixture.h"
#include "platform/dictionary/ARINVB.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using DrawFirstApplicationTest = DrawRoadTest;

// Drives the whole road from the draw form to the finished invoice in one script, then reads the
// stored invoice and job back to see that the dates shown on the screens were also kept. The same
// day is met as 03/15/26 on the draw form, as 03/15/2026 in the invoice window and as a DATE in
// the records. These are literals, so the run must take 15 March 2026 as today.
TEST_F(DrawFirstApplicationTest, IsDatedTodayAndSoIsItsInvoice) {
  changeLine("102500", "01", [] {
    // 3,800.00 of work with a tenth of it, 380.0000, held back. The closing message names the full
    // 3,800.00, not the 3,420.00 left after retainage.
    JCP.CURRENTBILLED = testsupport::money("3800.00");
    JCP.CURRENTRETAINAGE = testsupport::money("380.0000");
  });
  korvane("BrowseAIA", drawForm("102500", "Maple Court Townhomes",
                                "expect field ?MOD:APPNO \"1\"\n"
                                "expect field ?LOC:PREVIEWAPPLICATIONDATE \"03/15/26\"\n"
                                "expect field ?JCH:AIAEndDate:2 \"03/15/26\"\n"
                                "select ?CURRENTTAB 3\n"
                                "expect field ?MOD:APPLICATIONDATE \"03/15/26\"\n"
                                "expect field ?JCH:AIAEndDate \"03/15/26\"\n"
                                "press ?PROGRESSBILLING\n"
                                "expect message \"Do you wish to create this Accounts Receivable billing?\"\n"
                                "answer 1\n"
                                "window \"Create an A/R Invoice from a Draw Request\"\n"
                                "expect field ?BILLINGDATE \"03/15/2026\"\n"
                                "type ?MOD:BATCHID \"60\"\n"
                                "press ?OKBUTTON\n"
                                "expect message \"A billing for $3,800.00 has been created in\"\nanswer 1\n"
                                "expect message \"completed successfully\"\nanswer 1\n"));
  const ULONG id = onlyDrawInvoice("102500");
  const ARINVBRecord invoice = fetched(ARINVB, ARIB, ARINVBRecord::KEYINVOICEID, [&] { ARIB.InvoiceID = id; });
  EXPECT_EQ(DATE(invoice.INVOICEDATE), DATE(3, 15, 2026));
  // The description carries the date as text, so a wrong date could show here even where
  // INVOICEDATE is right.
  EXPECT_EQ(CLIP(invoice.Description.view()), "Work completed thru 03/15/2026");
  EXPECT_EQ(DATE(job("102500").LastAppDate), DATE(3, 15, 2026));
}

}  // namespace
}  // namespace kv::testing
