// The Attachments and Notes tabs both receipt forms share: a file dropped
// on a receipt that is saved stays with it and marks it; a new receipt that
// is cancelled takes its attachments, their stored copies and its notes;
// several files dropped at once; the notes sent to a file, and on the
// invoice receipt form tagged and printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ReceiptBatchFixture.h"
#include "receipts/entry/ReceiptAttachmentTabs.h"

namespace kv {
namespace {

TEST(ReceiptAttachmentCaption, FollowsTheCaptionMode) {
  EXPECT_EQ(ReceiptAttachmentCaption("/scans/scan.v2.pdf", "F", 25, "Northern Lights"), "scan.v2.pdf");
  EXPECT_EQ(ReceiptAttachmentCaption("/scans/scan.v2.pdf", "T", 25, "Northern Lights  "),
            "Receipt from Customer (25) Northern Lights");
  EXPECT_EQ(ReceiptAttachmentCaption("/scans/scan.pdf", "T", 25, std::string(60, 'N')).size(), 50u);
}

TEST(ReceiptNotesSendTo, NamesTheReceiptFormTheCustomerAndTheFolder) {
  struct Case {
    ReceiptFormKind form;
    const char* title;
  };
  for (const Case& c : {Case{ReceiptFormKind::Invoice, "Notes for Receipt DEP-7 from Customer (25) Northern Lights"},
                        Case{ReceiptFormKind::Miscellaneous,
                             "Notes for Miscellaneous Receipt from Customer Northern Lights"}}) {
    SendToTarget target = ReceiptNotesSendTo(c.form, "DEP-7    ", 25, "Northern Lights   ", "/home/clerk/.local  ");
    EXPECT_EQ(target.title, c.title);
    EXPECT_EQ(target.folder, "/home/clerk/.local\\Blenmar\\AR Receipt Notes");
    EXPECT_FALSE(target.totals);
  }
}

struct FormCase {
  const char* name;
  const char* procedure;
  const char* batch;
  const char* fill;  // what makes the receipt one that saves
  const char* saved;  // a receipt of the batch this form changes
  const char* afterSave;  // the steps that end the form once a new receipt is saved
};

class ReceiptAttachments : public ReceiptBatchTest, public ::testing::WithParamInterface<FormCase> {
protected:
  std::string scan() {
    std::filesystem::path in = std::filesystem::path(folder) / "scans";
    std::filesystem::create_directories(in);
    std::ofstream(in / "deposit.pdf") << "deposit slip\n";
    return (in / "deposit.pdf").string();
  }

  // The form's saved receipt, with a note and an attachment, changed; the
  // context (globals) first, then the steps.
  Run changeForm(const std::string& context, const std::string& steps) {
    CloseIdleConnections();
    return run(GetParam().procedure, 2,
               context + "fetch ARBATCHR KEYBATCHID \"" + GetParam().batch + "\"\nfetch ARRCPTB KEYRECEIPTNUMBER \"" +
                   GetParam().saved + "\"\n" + steps);
  }

  Run form(const std::string& steps) {
    CloseIdleConnections();
    return run(GetParam().procedure, 1, std::string("fetch ARBATCHR KEYBATCHID \"") + GetParam().batch + "\"\n" +
                                            GetParam().fill + steps);
  }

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
    std::vector<std::string> numbers = DumpColumn(rows, "ReceiptNumber"), values = DumpColumn(rows, column);
    std::vector<std::string> found;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      if (std::stoul(numbers[i]) > 70003) found.push_back(values[i]);
    }
    return found;
  }

  // Every stored copy left belongs to an attachment on file.
  void expectNoStrayCopies() {
    std::vector<std::string> kept = DumpColumn(dump("IMAGES"), "RECORDID");
    std::filesystem::path stored = std::filesystem::path(folder) / "Attachments";
    if (!std::filesystem::exists(stored)) return;
    for (const auto& entry : std::filesystem::directory_iterator(stored)) {
      std::string copy = entry.path().filename();
      EXPECT_NE(std::count(kept.begin(), kept.end(), copy), 0) << copy << " has no attachment left";
    }
  }

  std::size_t rowsOf(const char* label, const char* column, const std::string& owner) {
    std::vector<std::string> owners = DumpColumn(dump(label), column);
    return static_cast<std::size_t>(std::count(owners.begin(), owners.end(), owner));
  }
};

TEST_P(ReceiptAttachments, ASavedReceiptKeepsItsAttachmentAndNoteAndIsMarked) {
  Run r = form(attachSteps() + "press ?OK\n" + GetParam().afterSave);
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
  EXPECT_EQ(rowsOf("IMAGES", "NUMERICID", "70004"), 0u);
  EXPECT_EQ(rowsOf("NOTES", "EntityID", "70004"), 0u);
  expectNoStrayCopies();
}

// Three files dropped at once are asked about together, captioned by their
// names and typed by their last extension; cancelling the receipt after a
// note was added leaves nothing of it.
TEST_P(ReceiptAttachments, SeveralDroppedFilesAreAttachedAndGoWithACancelledReceipt) {
  std::filesystem::path in = std::filesystem::path(folder) / "scans";
  std::filesystem::create_directories(in);
  std::string paths;
  for (const char* name : {"scan.v2.pdf", "photo.jpeg", "README"}) {
    std::ofstream(in / name) << name << '\n';
    paths += " \"" + (in / name).string() + "\"";
  }
  Run r = form("select ?SHEET1 2\ndrop ?IMAGELIST" + paths +
               "\nexpect message \"Would you like to attach these files|to this receipt?\"\nanswer \"Yes\"\n"
               "expect rows ?IMAGELIST 3\n"
               "expect row ?IMAGELIST 1 \"scan.v2.pdf\"\nexpect row ?IMAGELIST 1 \"PDF\"\n"
               "expect row ?IMAGELIST 2 \"photo.jpeg\"\nexpect row ?IMAGELIST 2 \"Bitmap\"\n"
               "expect row ?IMAGELIST 3 \"README\"\nexpect row ?IMAGELIST 3 \"Other\"\n"
               "select ?SHEET1 3\npress ?INSERT:3\nwindow \"Adding a Note\"\ntype ?NOTE:HEADING \"Scans\"\n"
               "press ?OK\nexpect rows ?NOTELIST 1\npress ?CANCEL\nexpect closed 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(rowsOf("IMAGES", "NUMERICID", "70004"), 0u);
  EXPECT_EQ(rowsOf("NOTES", "EntityID", "70004"), 0u);
  expectNoStrayCopies();
}

// Cancelling a change keeps the receipt's attachment and note.
TEST_P(ReceiptAttachments, ACancelledChangeKeepsTheAttachmentsAndNotes) {
  addNoteAndAttachment(std::stoul(GetParam().saved), "Remittance advice");
  Run r = changeForm("", "select ?SHEET1 2\nexpect rows ?IMAGELIST 1\nselect ?SHEET1 3\nexpect rows ?NOTELIST 1\n"
                         "press ?CANCEL\nexpect closed 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(rowsOf("IMAGES", "NUMERICID", GetParam().saved), 1u);
  EXPECT_EQ(rowsOf("NOTES", "EntityID", GetParam().saved), 1u);
}

// A read-only user is refused adding, changing and deleting attachments
// and notes; nothing of the receipt's changes.
TEST_P(ReceiptAttachments, AReadOnlyUserIsRefusedTheListButtons) {
  addNoteAndAttachment(std::stoul(GetParam().saved), "Remittance advice");
  const std::string notes = dump("NOTES"), images = dump("IMAGES");
  for (const char* step : {"select ?SHEET1 2\npress ?INSERTIMAGE", "select ?SHEET1 2\nselect ?IMAGELIST 1\npress ?CHANGE:2",
                           "select ?SHEET1 2\nselect ?IMAGELIST 1\npress ?DELETEIMAGE",
                           "select ?SHEET1 3\npress ?INSERT:3", "select ?SHEET1 3\nselect ?NOTELIST 1\npress ?CHANGE:3",
                           "select ?SHEET1 3\nselect ?NOTELIST 1\npress ?DELETE:3"}) {
    Run r = changeForm("global ARREADONLY \"1\"\n", std::string(step) +
                                                        "\nexpect message \"has read only privileges\"\nanswer 1\n"
                                                        "press ?CANCEL\nexpect closed 2\n");
    EXPECT_EQ(r.result.status, 0) << step << '\n' << r.result.failure;
  }
  EXPECT_EQ(dump("NOTES"), notes);
  EXPECT_EQ(dump("IMAGES"), images);
}

// Both forms send their notes through the send-to window.
TEST_P(ReceiptAttachments, TheNotesGoToTheSendToWindow) {
  Run r = form("select ?SHEET1 3\npress ?SENDTO\nwindow \"Send List Contents To\"\n"
               "press ?CANCEL\n"
               "press ?CANCEL\nexpect closed 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ReceiptAttachments,
    ::testing::Values(FormCase{"InvoiceReceipt", "UpdateARRecpt", "30",
                               "type ?ENTEREDCUSTOMER \"1\"\ntype ?ARRB:AMOUNT \"0.00\"\n", "70001",
                               "expect closed 1\n"},
                      FormCase{"MiscellaneousReceipt", "UpdateARMiscRecpt", "30",
                               "select ?RECEIPTSOURCE 2\ntype ?ARRB:MiscSource \"Counter sale\"\n"
                               "type ?ARRB:AMOUNT \"20.00\"\ntype ?ARRB:CREDITACCOUNT \"4900-00\"\n", "70003",
                               "window \"Adding a Receipt\"\npress ?CANCEL\nexpect closed 1\n"}),
    [](const auto& info) { return std::string(info.param.name); });

class ReceiptNotes : public ReceiptBatchTest {
protected:
  // Receipt 70001 changed on its Notes tab, then the steps; a report shows
  // its preview, as no printer is set up here.
  Run onNotes(const std::string& steps) {
    CloseIdleConnections();
    return run("UpdateARRecpt", 2,
               "global GLO:PRINTPREVIEW \"1\"\nfetch ARBATCHR KEYBATCHID \"30\"\nfetch ARRCPTB KEYRECEIPTNUMBER \"70001\"\nselect ?SHEET1 3\n" + steps +
                   "press ?CANCEL\nexpect closed 2\n");
  }
};

// Tagging a note twice leaves it untagged; tag all tags exactly the
// receipt's notes, untag all none; a click on the tag column turns a tag
// over, a click on another column only highlights the row.
TEST_F(ReceiptNotes, NotesOfAnInvoiceReceiptAreTaggedOneByOneOrAllAtOnce) {
  addNoteAndAttachment(70001, "Remittance advice");
  addNoteAndAttachment(70001, "Short paid");
  addNoteAndAttachment(70002, "Not this receipt");
  Run r = onNotes(R"(expect rows ?NOTELIST 2
select ?NOTELIST 2
press ?TAGNOTE
expect row ?NOTELIST 2 "~Checkon.ico"
expect row ?NOTELIST 1 "~Checkoff.ico"
press ?TAGNOTE
expect row ?NOTELIST 2 "~Checkoff.ico"
press ?TAGALLNOTES
expect row ?NOTELIST 1 "~Checkon.ico"
expect row ?NOTELIST 2 "~Checkon.ico"
press ?UNTAGALLNOTES
expect row ?NOTELIST 1 "~Checkoff.ico"
expect row ?NOTELIST 2 "~Checkoff.ico"
select ?NOTELIST 1 column 1
expect row ?NOTELIST 1 "~Checkon.ico"
select ?NOTELIST 2 column 3
expect row ?NOTELIST 2 "~Checkoff.ico"
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

// Print hands the note report this receipt: while only another receipt has
// notes, nothing prints; once this one has a note, it prints.
TEST_F(ReceiptNotes, PrintPrintsTheNotesOfThisReceiptOnly) {
  struct Case {
    ULONG noteAddedTo;
    const char* steps;
  };
  for (const Case& c :
       {Case{70002, "expect rows ?NOTELIST 0\npress ?PRINTNOTES\nexpect message \"excluded all\"\nanswer 1\n"},
        Case{70001, "expect rows ?NOTELIST 1\npress ?PRINTNOTES\npreview close\n"}}) {
    addNoteAndAttachment(c.noteAddedTo, "Remittance advice");
    Run r = onNotes(c.steps);
    EXPECT_EQ(r.result.status, 0) << c.noteAddedTo << '\n' << r.result.failure;
  }
}

}  // namespace
}  // namespace kv
