// The Attachments and Notes tabs both receipt forms share: a file dropped
// on a receipt that is saved stays with it and marks it; a new receipt that
// is cancelled takes its attachments, their stored copies and its notes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ReceiptBatchFixture.h"
#include "receipts/entry/ReceiptAttachmentTabs.h"

namespace kv {
namespace {

// Mode F takes the file name and keeps its inner dot; mode T names the customer, with trailing
// blanks cut. The last case would be 27 characters of lead text plus 60 of name, 87 in all, and is
// cut to 50.
TEST(ReceiptAttachmentCaption, FollowsTheCaptionMode) {
  EXPECT_EQ(ReceiptAttachmentCaption("/scans/scan.v2.pdf", "F", 25, "Northern Lights"), "scan.v2.pdf");
  EXPECT_EQ(ReceiptAttachmentCaption("/scans/scan.v2.pdf", "T", 25, "Northern Lights  "),
            "Receipt from Customer (25) Northern Lights");
  EXPECT_EQ(ReceiptAttachmentCaption("/scans/scan.pdf", "T", 25, std::string(60, 'N')).size(), 50u);
}

struct FormCase {
  const char* name;
  const char* procedure;
  const char* batch;
  const char* fill;  // what makes the receipt one that saves
};

// Runs each test once for each receipt form, so both must treat attachments and notes alike.
class ReceiptAttachments : public ReceiptBatchTest, public ::testing::WithParamInterface<FormCase> {
protected:
  // Writes the file to be dropped. The stream is a temporary and closes at the end of its
  // statement, so the text is on disk before the path is returned.
  std::string scan() {
    std::filesystem::path in = std::filesystem::path(folder) / "scans";
    std::filesystem::create_directories(in);
    std::ofstream(in / "deposit.pdf") << "deposit slip\n";
    return (in / "deposit.pdf").string();
  }

  // Fetches the batch record first, then fills in the receipt, then runs the steps, which can
  // therefore count on a receipt that is ready to save.
  Run form(const std::string& steps) {
    CloseIdleConnections();
    return run(GetParam().procedure, 1, std::string("fetch ARBATCHR KEYBATCHID \"") + GetParam().batch + "\"\n" +
                                            GetParam().fill + steps);
  }

  // Leaves the form open on its third tab with one attachment and one note, so the caller decides
  // their fate with ?OK or ?CANCEL.
  std::string attachSteps() {
    return "select ?SHEET1 2\ndrop ?IMAGELIST \"" + scan() +
           "\"\nexpect message \"Would you like to attach this file|to this receipt?\"\nanswer \"Yes\"\n"
           "expect rows ?IMAGELIST 1\nexpect row ?IMAGELIST 1 \"deposit.pdf\"\n"
           "select ?SHEET1 3\npress ?INSERT:3\nwindow \"Adding a Note\"\ntype ?NOTE:HEADING \"Deposit\"\n"
           "press ?OK\nexpect rows ?NOTELIST 1\n";
  }

  // The receipts of batch 30 other than the fixture's, with their attachments flag.
  std::vector<std::string> newReceipts(const char* column) {
    std::string rows = dump("ARRCPTB");
    // Both columns come from the same dump, so an index stands for the same receipt in each. The
    // fixture's receipts end at 70003, so 70004 is the first number taken as new.
    std::vector<std::string> numbers = DumpColumn(rows, "ReceiptNumber"), values = DumpColumn(rows, column);
    std::vector<std::string> found;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      if (std::stoul(numbers[i]) > 70003) found.push_back(values[i]);
    }
    return found;
  }

  std::size_t rowsOf(const char* label, const char* column, const std::string& owner) {
    std::vector<std::string> owners = DumpColumn(dump(label), column);
    return static_cast<std::size_t>(std::count(owners.begin(), owners.end(), owner));
  }
};

// The note and the attachment must both carry the number the saved receipt was given, so that
// number is read back and not assumed.
TEST_P(ReceiptAttachments, ASavedReceiptKeepsItsAttachmentAndNoteAndIsMarked) {
  Run r = form(attachSteps() + "press ?OK\nexpect closed 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<std::string> numbers = newReceipts("ReceiptNumber");
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(newReceipts("ATTACHMENTS"), std::vector<std::string>{"1"});
  EXPECT_EQ(rowsOf("IMAGES", "NUMERICID", numbers[0]), 1u);
  EXPECT_EQ(rowsOf("NOTES", "EntityID", numbers[0]), 1u);
}

TEST_P(ReceiptAttachments, ACancelledNewReceiptTakesItsAttachmentsNotesAndStoredCopies) {
  Run r = form(attachSteps() + "press ?CANCEL\nexpect closed 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(newReceipts("ReceiptNumber").empty());
  // With no receipt left to read a number from, the checks use 70004, the one following the
  // fixture's last.
  EXPECT_EQ(rowsOf("IMAGES", "NUMERICID", "70004"), 0u);
  EXPECT_EQ(rowsOf("NOTES", "EntityID", "70004"), 0u);
  // A stored copy is named by the RECORDID of its attachment, so a file whose name is missing from
  // this column was left behind. If the folder does not exist, there are no copies to check.
  std::vector<std::string> kept = DumpColumn(dump("IMAGES"), "RECORDID");
  std::filesystem::path stored = std::filesystem::path(folder) / "Attachments";
  if (!std::filesystem::exists(stored)) return;
  for (const auto& entry : std::filesystem::directory_iterator(stored)) {
    std::string copy = entry.path().filename();
    EXPECT_NE(std::count(kept.begin(), kept.end(), copy), 0) << copy << " has no attachment left";
  }
}

// The name of each case becomes part of the test name, so it must be letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Forms, ReceiptAttachments,
    ::testing::Values(FormCase{"InvoiceReceipt", "UpdateARRecpt", "30",
                               "type ?ENTEREDCUSTOMER \"1\"\ntype ?ARRB:AMOUNT \"0.00\"\n"},
                      FormCase{"MiscellaneousReceipt", "UpdateARMiscRecpt", "30",
                               "select ?RECEIPTSOURCE 2\ntype ?ARRB:MiscSource \"Counter sale\"\n"
                               "type ?ARRB:AMOUNT \"20.00\"\ntype ?ARRB:CREDITACCOUNT \"4900-00\"\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
