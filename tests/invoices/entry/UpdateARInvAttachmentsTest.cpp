// The notes and attachments of a trade invoice, on the demo company's
// invoice 3 (number 998, customer 4): files attached by a drop or the file
// dialog, deleted and opened; notes tagged; what a read-only user may not
// do; the caption of an attachment and the send-to target of the notes.
#include <fstream>

#include "invoices/entry/UpdateARInv.h"
#include "tests/invoices/entry/InvoiceFormFixture.h"

namespace kv::testing {
namespace {

class InvoiceAttachments : public InvoiceFormTest {
protected:
  std::string file(const std::string& name) {
    std::filesystem::path path = root / "files" / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "contents of " << name << '\n';
    return path.string();
  }

  void captionMode(const std::string& mode) {
    std::ofstream(root / "settings" / "QXSetup.ini") << "[Blenmar Korvane]\nAttachmentCaption=" << mode << '\n';
  }

  // Invoice 3 opened on its Attachments tab, then the steps.
  FormRun onAttachments(const std::string& steps) {
    return run(2, "fetch ARBATCH KEYBATCHID \"1\"\nfetch ARINVB KEYINVOICEID \"3\"\nselect ?SHEET1 5\n" + steps);
  }

  // The attachments of invoice 3, the one these tests work on (the demo
  // attaches a ticket to another).
  std::vector<DumpRow> attachments() { return dump("IMAGES", "IMG:Type='ARInvB' AND IMG:NUMERICID=3"); }
};

TEST(InvoiceAttachmentRules, TheCaptionIsTheFileOrTheInvoiceAndItsCustomer) {
  struct Case {
    const char* mode;
    const char* path;
    const char* number;
    const char* caption;
  };
  const Case cases[] = {
      {"F", "C:\\Scans\\note.tif", "1001", "note.tif"},
      {"F", "/home/clerk/scans/Site photo.JPG", "1001", "Site photo.JPG"},
      {"T", "C:\\Scans\\note.tif", "1001", "Invoice #1001 to Customer (17) Harbor Supply"},
      {"", "C:\\Scans\\note.tif", "  ", "Invoice to Customer (17) Harbor Supply"},
      {"T", "C:\\Scans\\note.tif", "1001-LONG-NUMBER",
       "Invoice #1001-LONG-NUMBER to Customer (17) Harbor "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InvoiceAttachmentCaption(c.path, c.mode, c.number, 17, "Harbor Supply   "), c.caption)
        << c.mode << " " << c.path;
  }
}

TEST(InvoiceAttachmentRules, TheNotesAreSentUnderTheInvoiceAndItsCustomer) {
  SendToTarget target = InvoiceNotesSendTo("1001   ", 17, "Harbor Supply", "/home/clerk/.local/share");
  EXPECT_EQ(target.title, "Notes for Invoice 1001 from Customer (17) Harbor Supply");
  EXPECT_EQ(target.folder, "/home/clerk/.local/share\\Blenmar\\AR Invoice Notes");
  EXPECT_FALSE(target.totals);
}

// A dropped file is asked about; one chosen in the dialog is not. Each
// becomes the invoice's attachment, typed by its extension, captioned by
// the installation's caption mode, its copy stored.
TEST_F(InvoiceAttachments, DroppedAndChosenFilesAreAttachedToTheInvoice) {
  struct Case {
    const char* mode;
    const char* pdfCaption;
    const char* workbookCaption;
  };
  for (const Case& c : {Case{"F", "Permit.pdf", "Takeoff.xlsx"},
                        Case{"T", "Invoice #998 to Customer (4) ", "Invoice #998 to Customer (4) "}}) {
    sql("DELETE FROM Images WHERE Type = 'ARInvB'");
    captionMode(c.mode);
    FormRun r = onAttachments("drop ?IMAGELIST \"" + file("Permit.pdf") +
                              "\"\nexpect message \"Would you like to attach this file|to this invoice?\"\n"
                              "answer \"Yes\"\npress ?INSERTIMAGE\nfile \"" + file("Takeoff.xlsx") +
                              "\"\nexpect rows ?IMAGELIST 2\npress ?OK\nexpect closed 1\n");
    ASSERT_EQ(r.status, 0) << r.err << r.trace;
    std::vector<DumpRow> images = attachments();
    ASSERT_EQ(images.size(), 2u) << c.mode;
    EXPECT_EQ(images[0]["IMAGETYPE"], "PDF");
    EXPECT_EQ(images[1]["IMAGETYPE"], "XL");
    EXPECT_EQ(images[0]["CAPTION"].rfind(c.pdfCaption, 0), 0u) << images[0]["CAPTION"];
    EXPECT_EQ(images[1]["CAPTION"].rfind(c.workbookCaption, 0), 0u) << images[1]["CAPTION"];
    for (DumpRow& image : images) {
      EXPECT_EQ(image["NUMERICID"], "3");
      EXPECT_TRUE(std::filesystem::exists(data / "Attachments" / image["RECORDID"])) << image["RECORDID"];
    }
    EXPECT_EQ(field("ARINVB", "ARIB:InvoiceID=3", "ATTACHMENTS"), "1");
  }
}

TEST_F(InvoiceAttachments, ADroppedFileTheUserDeclinesIsNotAttached) {
  FormRun r = onAttachments("drop ?IMAGELIST \"" + file("Permit.pdf") +
                            "\"\nanswer \"No\"\nexpect rows ?IMAGELIST 0\npress ?CANCEL\nexpect closed 2\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_TRUE(attachments().empty());
}

// Deleting asks first; Yes removes the record and its stored copy.
TEST_F(InvoiceAttachments, DeletingAnAttachmentRemovesItsRecordAndCopy) {
  struct Case {
    const char* answer;
    std::size_t left;
  };
  for (const Case& c : {Case{"No", 1u}, Case{"Yes", 0u}}) {
    sql("DELETE FROM Images WHERE Type = 'ARInvB'");
    FormRun r = onAttachments("drop ?IMAGELIST \"" + file("Permit.pdf") + "\"\nanswer \"Yes\"\n");
    ASSERT_EQ(r.status, 0) << r.err << r.trace;
    std::string stored = (data / "Attachments" / attachments().at(0)["RECORDID"]).string();
    r = onAttachments(std::string("select ?IMAGELIST 1\npress ?DELETEIMAGE\n"
                                  "expect message \"Are you sure you want to delete the highlighted attachment?\"\n"
                                  "answer \"") + c.answer + "\"\npress ?CANCEL\nexpect closed 2\n");
    ASSERT_EQ(r.status, 0) << r.err << r.trace;
    EXPECT_EQ(attachments().size(), c.left) << c.answer;
    EXPECT_EQ(std::filesystem::exists(stored), c.left == 1) << c.answer;
  }
}

// A document opens through the desktop's opener, also by a click on its
// picture; a program is asked about first.
TEST_F(InvoiceAttachments, AnAttachmentOpensThroughTheDesktop) {
  struct Case {
    const char* file;
    const char* button;
    const char* steps;
    bool opened;
  };
  const Case cases[] = {
      {"Permit.pdf", "?OPENIMAGE", "", true},
      {"Permit.pdf", "?IMAGEREGION", "", true},
      {"install.sh", "?OPENIMAGE", "expect message \"The attachment install.sh is not a document.\"\nanswer \"No\"\n",
       false},
  };
  for (const Case& c : cases) {
    sql("DELETE FROM Images WHERE Type = 'ARInvB'");
    FormRun r = onAttachments("drop ?IMAGELIST \"" + file(c.file) + "\"\nanswer \"Yes\"\nselect ?IMAGELIST 1\npress " +
                              c.button + "\n" + c.steps + "press ?CANCEL\nexpect closed 2\n");
    ASSERT_EQ(r.status, 0) << c.button << r.err << r.trace;
    EXPECT_EQ(r.trace.find("\"kind\":\"open\"") != std::string::npos, c.opened) << c.file << " " << c.button;
  }
}

TEST_F(InvoiceAttachments, AReadOnlyUserChangesNoNoteOrAttachment) {
  sql("INSERT INTO Notes (RECORDID, Filename, EntityID, HEADING, NOTE) VALUES (901, 'ARInvB', '3', 'Gate', 'Code 4411')");
  std::string notes = dumpText("NOTES");
  for (const char* step : {"select ?SHEET1 5\npress ?INSERTIMAGE", "select ?SHEET1 5\npress ?DELETEIMAGE",
                           "select ?SHEET1 5\npress ?CHANGE:2", "select ?SHEET1 6\npress ?INSERT:3",
                           "select ?SHEET1 6\nselect ?LIST:2 1\npress ?CHANGE:3",
                           "select ?SHEET1 6\nselect ?LIST:2 1\npress ?DELETE:3"}) {
    FormRun r = run(2, std::string("global ARREADONLY \"1\"\nfetch ARBATCH KEYBATCHID \"1\"\n"
                                   "fetch ARINVB KEYINVOICEID \"3\"\n") + step +
                           "\nexpect message \"has read only privileges\"\nanswer 1\npress ?CANCEL\nexpect closed 2\n");
    EXPECT_EQ(r.status, 0) << step << '\n' << r.err << r.trace;
  }
  EXPECT_EQ(dumpText("NOTES"), notes);
  EXPECT_TRUE(attachments().empty());
}

// Tagging a note twice leaves it untagged; tag all tags exactly the
// invoice's notes, untag all none.
TEST_F(InvoiceAttachments, NotesAreTaggedOneByOneOrAllAtOnce) {
  sql("INSERT INTO Notes (RECORDID, Filename, EntityID, HEADING, NOTE) VALUES "
      "(901, 'ARInvB', '3', 'Gate', 'Code 4411'), (902, 'ARInvB', '3', 'Dock', 'Back door'), "
      "(903, 'ARInvB', '1', 'Other', 'Not this invoice')");
  FormRun r = run(2, R"(fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "3"
select ?SHEET1 6
expect rows ?LIST:2 2
select ?LIST:2 2
press ?TAGNOTE
expect row ?LIST:2 2 "~Checkon.ico"
expect row ?LIST:2 1 "~Checkoff.ico"
press ?TAGNOTE
expect row ?LIST:2 2 "~Checkoff.ico"
press ?TAGALLNOTES
expect row ?LIST:2 1 "~Checkon.ico"
expect row ?LIST:2 2 "~Checkon.ico"
press ?UNTAGALLNOTES
expect row ?LIST:2 1 "~Checkoff.ico"
expect row ?LIST:2 2 "~Checkoff.ico"
press ?CANCEL
expect closed 2
)");
  EXPECT_EQ(r.status, 0) << r.err << r.trace;
}

// A click on a note's tag column turns its tag over; a click on its heading
// only highlights the row.
TEST_F(InvoiceAttachments, AClickOnTheTagColumnTagsANote) {
  sql("INSERT INTO Notes (RECORDID, Filename, EntityID, HEADING, NOTE) VALUES "
      "(901, 'ARInvB', '3', 'Gate', 'Code 4411'), (902, 'ARInvB', '3', 'Dock', 'Back door')");
  FormRun r = run(2, R"(fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "3"
select ?SHEET1 6
select ?LIST:2 1 column 1
expect row ?LIST:2 1 "~Checkon.ico"
select ?LIST:2 2 column 3
expect row ?LIST:2 2 "~Checkoff.ico"
select ?LIST:2 1 column 1
expect row ?LIST:2 1 "~Checkoff.ico"
press ?CANCEL
expect closed 2
)");
  EXPECT_EQ(r.status, 0) << r.err << r.trace;
}

}  // namespace
}  // namespace kv::testing
