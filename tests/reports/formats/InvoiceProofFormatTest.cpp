// The invoice proof listing formats on the demo company: a new format's
// defaults, the copy of "Monthly" with its customer list, Load Defaults,
// and the lock that another user cannot pass while its owner exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FormatsFixture.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "reports/formats/FormatKinds.h"

namespace kv {
namespace InvoiceProofFormatTestInternal {

using InvoiceProofFormats = FormatsCompanyTest;

// A new format takes every customer and job, both invoice types, entry
// order, portrait; OK makes the user its owner and dates it today.
TEST_F(InvoiceProofFormats, ANewFormatTakesItsDefaultsAndItsOwner) {
  Run r = run("BrowseARProofLimits", 0, R"S(
window "Invoice Proof Listing"
expect rows ?BROWSE:1 2
press ?Insert
window "Adding an Invoice Proof Listing  (New)"
expect value ARL:PRINTORDER "E"
expect value ARL:ORIENTATION "P"
expect value ARL:InvoiceKindsOnly "B"
expect value ARL:SELECTEDCUSTOMERS "0"
expect value ARL:SELECTEDJOBS "0"
type ?ARL:ReportTitle "Weekly"
press ?OK
expect rows ?BROWSE:1 3
press ?Close
expect closed 1
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::string added = formatRecord(formatId(InvoiceProofKind, "Weekly"));
  EXPECT_NE(added.find("\tJD\tInvoice Proof Listing\tWeekly\t" + todayText() + "\t0\t"), std::string::npos) << added;
}

// "Copy of Monthly": the user's, unlocked, dated today, with rows of its
// own for the same customers; Monthly keeps its rows.
TEST_F(InvoiceProofFormats, DuplicatingMonthlyCopiesItsCustomerList) {
  ULONG original = formatId(InvoiceProofKind, "Monthly");
  lockFormat(original, "ADM");
  Run r = run("BrowseARProofLimits", 0, R"S(
select ?BROWSE:1 1
expect row ?BROWSE:1 1 "Monthly"
press ?Duplicate
expect rows ?BROWSE:1 3
expect row ?BROWSE:1 1 "Copy of Monthly"
press ?Close
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ULONG copy = formatId(InvoiceProofKind, "Copy of Monthly");
  EXPECT_NE(copy, original);
  std::string copied = formatRecord(copy);
  EXPECT_NE(copied.find("\tJD\tInvoice Proof Listing\tCopy of Monthly\t" + todayText() + "\t2\t"), std::string::npos)
      << copied;
  std::string copyRows = dump("LIMLIST", "LL:LimitID=" + std::to_string(copy));
  std::string originalRows = dump("LIMLIST", "LL:LimitID=" + std::to_string(original));
  EXPECT_EQ(lineCount(copyRows), 1 + 2) << copyRows;
  EXPECT_EQ(lineCount(originalRows), 1 + 2) << originalRows;
}

// Load Defaults keeps the title and number, empties the selections and the
// orientation; Cancel brings the customer list back, OK lets it go.
TEST_F(InvoiceProofFormats, LoadDefaultsDropsTheListOnlyWhenSaved) {
  ULONG id = formatId(InvoiceProofKind, "Monthly");
  const std::string open = R"S(
select ?BROWSE:1 1
press ?Change
window "Changing an Invoice Proof Listing  (Monthly)"
press ?LoadDefaults
expect message "Are you sure you want to replace the displayed"
answer 1
expect value ARL:SELECTEDCUSTOMERS "0"
expect value ARL:ORIENTATION ""
expect value ARL:InvoiceKindsOnly "B"
expect value ARL:ReportTitle "Monthly"
)S";
  Run cancelled = run("BrowseARProofLimits", 0, open + "press ?Cancel\npress ?Close\n");
  ASSERT_EQ(cancelled.result.status, 0) << cancelled.result.failure;
  EXPECT_EQ(lineCount(dump("LIMLIST", "LL:LimitID=" + std::to_string(id))), 1 + 2);
  Run saved = run("BrowseARProofLimits", 0, open + "press ?OK\npress ?Close\n");
  ASSERT_EQ(saved.result.status, 0) << saved.result.failure;
  EXPECT_EQ(lineCount(dump("LIMLIST", "LL:LimitID=" + std::to_string(id))), 1);
}

// A format locked by an owner who exists is not deleted by another user.
TEST_F(InvoiceProofFormats, ALockedFormatOfAnExistingOwnerIsNotDeletedByAnother) {
  ULONG id = formatId(InvoiceProofKind, "Proof - Trade Invoices");
  lockFormat(id, "ADM");
  std::string before = dump("ARLIMITS");
  Run refused = run("BrowseARProofLimits", 0, R"S(
select ?BROWSE:1 2
press ?Delete
expect message "This report is locked and can only be modified or deleted by user ADM."
answer 1
expect rows ?BROWSE:1 2
)S");
  EXPECT_EQ(refused.result.status, 0) << refused.result.failure;
  EXPECT_EQ(dump("ARLIMITS"), before);
}

}  // namespace InvoiceProofFormatTestInternal
}  // namespace kv
