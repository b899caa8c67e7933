// The receipt proof listing formats on the demo company: a new format's
// defaults, the copy of a format with its customer list, the lock that
// holds for everyone but the owner (also once the owner is gone), and
// Print, which lists the tagged batches under the highlighted format.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "FormatsFixture.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "reports/formats/FormatKinds.h"

namespace kv {
namespace ReceiptProofFormatTestInternal {

using ReceiptProofFormats = FormatsCompanyTest;

// A new format starts with every customer, job and receipt, entry order,
// portrait; OK makes the user its owner and dates it today.
TEST_F(ReceiptProofFormats, ANewFormatTakesItsDefaultsAndItsOwner) {
  Run r = run("BrowseARReceiptProofLimits", 0, R"S(
window "Receipt Proof Listing"
expect rows ?BROWSE:1 2
press ?Insert
window "Adding a Receipt Proof Listing  (New)"
expect value ARL:PRINTORDER "E"
expect value ARL:ORIENTATION "P"
expect value ARL:InvoiceKindsOnly "B"
expect value ARL:SELECTEDCUSTOMERS "0"
expect value ARL:SELECTEDJOBS "0"
expect value ARL:SELECTEDREF "0"
type ?ARL:ReportTitle "Night deposits"
press ?OK
expect rows ?BROWSE:1 3
press ?Close
expect closed 1
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::string added = formatRecord(formatId(ReceiptProofKind, "Night deposits"));
  EXPECT_NE(added.find("\tJD\tReceipt Proof Listing\tNight deposits\t" + todayText() + "\t0\t"), std::string::npos)
      << added;
}

// The copy of a format with a customer list: "Copy of " and the title,
// the user's, unlocked, dated today, with rows of its own for the same
// customers; the original keeps its rows.
TEST_F(ReceiptProofFormats, DuplicatingAFormatWithACustomerListCopiesItsRows) {
  ULONG original = formatId(ReceiptProofKind, "Proof - Lockbox Customers");
  lockFormat(original, "ADM");
  Run r = run("BrowseARReceiptProofLimits", 0, R"S(
select ?BROWSE:1 2
press ?Duplicate
expect rows ?BROWSE:1 3
expect row ?BROWSE:1 1 "Copy of Proof - Lockbox Customers"
press ?Close
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ULONG copy = formatId(ReceiptProofKind, "Copy of Proof - Lockbox Customers");
  EXPECT_NE(copy, original);
  std::string copied = formatRecord(copy);
  EXPECT_NE(copied.find("\tJD\tReceipt Proof Listing\tCopy of Proof - Lockbox Customers\t" + todayText() + "\t2\t"),
            std::string::npos)
      << copied;
  std::string copyRows = dump("LIMLIST", "LL:LimitID=" + std::to_string(copy));
  std::string originalRows = dump("LIMLIST", "LL:LimitID=" + std::to_string(original));
  EXPECT_EQ(lineCount(copyRows), 1 + 2) << copyRows;
  EXPECT_EQ(lineCount(originalRows), 1 + 2) << originalRows;
  for (const char* customer : {"\t5\t", "\t6\t"}) {
    EXPECT_NE(copyRows.find(std::to_string(copy) + "\tCustomerID" + customer), std::string::npos) << copyRows;
  }
}

// A locked format is the owner's alone: another user cannot delete it,
// whether its owner still exists or not.
TEST_F(ReceiptProofFormats, ALockedFormatIsNotDeletedByAnotherUserEvenWhenItsOwnerIsGone) {
  for (const char* owner : {"ADM", "GONE"}) {
    lockFormat(formatId(ReceiptProofKind, "Proof - All Receipts"), owner);
    std::string before = dump("ARLIMITS");
    Run r = run("BrowseARReceiptProofLimits", 0, std::string(R"S(
select ?BROWSE:1 1
press ?Delete
expect message "This report is locked and can only be modified or deleted by user )S") +
                                                  owner + R"S(."
answer 1
expect rows ?BROWSE:1 2
)S");
    EXPECT_EQ(r.result.status, 0) << owner << ": " << r.result.failure;
    EXPECT_EQ(dump("ARLIMITS"), before) << owner;
  }
}

// Another user may open a locked format, but OK writes nothing; the owner's
// OK saves it.
TEST_F(ReceiptProofFormats, OnlyTheOwnerChangesALockedFormat) {
  ULONG id = formatId(ReceiptProofKind, "Proof - All Receipts");
  lockFormat(id, "ADM");
  std::string before = formatRecord(id);
  const std::string open = R"S(
select ?BROWSE:1 1
press ?Change
window "Changing a Receipt Proof Listing  (Proof - All Receipts)"
)S";
  const std::string turn = "select ?ARL:ORIENTATION 2\n";
  Run refused = run("BrowseARReceiptProofLimits", 0, open + turn);
  EXPECT_NE(refused.result.failure.find("is disabled"), std::string::npos) << refused.result.failure;
  Run other = run("BrowseARReceiptProofLimits", 0, open + "press ?OK\n");
  EXPECT_EQ(other.result.status, 0) << other.result.failure;
  EXPECT_EQ(formatRecord(id), before) << "another user's OK changes nothing";
  UserID = "ADM";
  Run owner = run("BrowseARReceiptProofLimits", 0, open + turn + "press ?OK\n");
  EXPECT_EQ(owner.result.status, 0) << owner.result.failure;
  std::string changed = formatRecord(id);
  EXPECT_NE(changed.find("\t" + todayText() + "\t"), std::string::npos) << changed;
  EXPECT_NE(changed, before);
}

// Print runs the listing of the tagged batch under the highlighted format;
// an empty list has nothing to print and says how to make a format.
TEST_F(ReceiptProofFormats, PrintListsTheTaggedBatchUnderTheHighlightedFormat) {
  std::string exportFile = folder + "/proof.txt";
  Run r = run("BrowseARReceiptProofLimits", 0, R"S(
global TAGQUE "50"
select ?BROWSE:1 2
press ?Print
preview export
file ")S" + exportFile + R"S("
press ?Close
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ASSERT_EQ(r.of("preview").size(), 1u);
  std::ifstream in(exportFile);
  std::string exported((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto has = [&](const std::string& text) { return exported.find(text) != std::string::npos; };
  EXPECT_TRUE(has("Totals for Batch 50\t\tAmount Received:\t\t1,100.00"))
      << "the lockbox customers' checks of 500.00 and 600.00, not the cash from a non-customer\n" << exported;
  EXPECT_TRUE(has("Customers: 5 6"));
}

}  // namespace ReceiptProofFormatTestInternal
}  // namespace kv
