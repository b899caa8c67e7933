// The invoice e-mail window: three invoices of one customer cut out of the
// run's PDF and mailed by SMTP (combined or one message each, every Send
// from its first message), logged with one attachment row per file; the
// outside mail program's hand-off file; the sender check; the per-invoice
// PDF names.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <chrono>
#include <vector>

#include "invoices/printing/InvoiceEmailRun.h"
#include "invoices/printing/InvoiceEmailWindows.h"
#include "invoices/printing/InvoiceRunPdf.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/dictionary/EMAILLOG.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/kits/MailSettings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/DocumentOpener.h"
#include "tests/invoices/entry/InvoiceFormFixture.h"
#include "tests/support/PdfTestSupport.h"
#include "tests/support/MailServerFixture.h"
#include "tests/support/RecordedRun.h"

namespace kv::testing {
namespace {

// The window runs as a registered procedure that takes no arguments, so a test passes its rows in
// through givenQueue and reads them back from resultQueue. Change givenQueue before the run
// starts; later changes do not reach the window.
std::vector<InvoiceEmailRow> givenQueue;
std::vector<InvoiceEmailRow> resultQueue;

// Puts the rows into the print run of the thread it is called on, lets the window work on them
// until it closes, then copies them out. The copy back is what shows a test the tags and PDF names
// the window left in the rows.
void runOnGivenQueue() {
  ThisThreadPrintRun().InvoiceEmailQueue = givenQueue;
  EmailInvoices();
  resultQueue = ThisThreadPrintRun().InvoiceEmailQueue;
}

// The tests start the procedure by this string, so it must match the name they give to RunRecorded
// and RunWatched.
const ProcedureRegistration givenQueueRegistration{"EmailInvoicesOfGivenQueue", ProcedureKind::Exported,
                                                   &runOnGivenQueue};

// Builds a row that is ready to send: "Valid" matters, because a tagged row with another status
// such as "Missing" gets no message. All rows share one customer and one address, so combining
// them yields a single message. Pages are text, counted from 1 and inclusive: "4" and "5" mean two
// pages.
InvoiceEmailRow queuedInvoice(ULONG id, const char* invoice, const char* first, const char* last) {
  InvoiceEmailRow row;
  row.CustomerID = 9;
  row.CustomerName = "Ninth Customer";
  row.Invoice = invoice;
  row.EmailTo = "ann@x.com";
  row.ShortAddressList = "ann@x.com";
  row.FullAddressList = "Ann Lee <ann@x.com>";
  row.Status = "Valid";
  row.FirstPage = first;
  row.LastPage = last;
  row.PageRange = std::string(first) + "-" + last;
  row.Kind = "T";
  row.InvoiceID = id;
  return row;
}

// Gives each test a five-page run PDF and three queued invoices that divide it into pages 1-2, 3
// and 4-5. The differing lengths let a test tell from an attachment's page count whether the right
// pages were cut.
class EmailInvoicesTest : public InvoiceFormTest {
protected:
  void SetUp() override {
    InvoiceFormTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the setup would carry on over a half-built fixture.
    if (HasFatalFailure()) return;
    pdfFolder = root / "pdf";
    std::filesystem::create_directories(pdfFolder);
    PDFPATH = pdfFolder.string();
    INIPATH = (root / "ini").string();
    std::filesystem::create_directories(root / "ini");
    // The ampersand is deliberate test data: it must stay as it is in subjects and file names, but
    // become &amp; in the hand-off file.
    CompanyName = "Lee & Roe";
    UserID = "ADM";
    // With this opener a document or program is only noted as an "open" record in the trace, which
    // the tests then read, and nothing is started on the machine.
    SetDocumentOpenerDefault(DocumentOpenerKind::Record);
    // The run's PDF as the print run names it: "Invoice ADM.pdf".
    pdftest::writePdf(scratch, (pdfFolder / InvoiceRunPdfName(true)).string(), {"p1", "p2", "p3", "p4", "p5"});
    // Rebuilt for each test, since some tests drop the last row or change pages and addresses.
    givenQueue = {queuedInvoice(11, "1001", "1", "2"), queuedInvoice(12, "1002", "3", "3"),
                  queuedInvoice(13, "1003", "4", "5")};
  }

  // Puts back the globals that SetUp overwrote, from the copies the fixture took when it was
  // constructed, so that later tests do not inherit this folder, user or company.
  void TearDown() override {
    PDFPATH = savedPdf;
    INIPATH = savedIni;
    UserID = savedUser;
    CompanyName = savedCompany;
    InvoiceFormTest::TearDown();
  }

  // Turns the existing user ADM into a sender; the row must already be in the data, as it is
  // fetched and updated, not added. "SMTP" makes the window mail through the given port, while
  // "None" leads it to the outside mail program. A failed assertion here ends only this helper,
  // not the calling test.
  void setUpUser(const std::string& serverType, int port) {
    open(USERFILE);
    CLEAR(USERFILE);
    USR.USERID = "ADM";
    GET(USERFILE, USR.KEYUSERID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    USR.FirstName = "Dana";
    USR.LastName = "Whitfield";
    USR.EMAILSERVERTYPE = serverType;
    USR.EMAILSERVER = "127.0.0.1";
    USR.EMAILPORT = static_cast<USHORT>(port);
    USR.EMAILLOGIN = "dana";
    // The record holds the password in sealed form; its plain text has to equal the one the test
    // mail server is started with.
    USR.EMAILPASSWORD = SealMailPassword("Pa55word").value();
    // This pair of settings goes with the "starttls" mode in which the tests start their mail
    // server.
    USR.EMAILTLS = 1;
    USR.EMAILSSL = 0;
    USR.EMAILADDRESS = "dana@firm.com";
    PUT(USERFILE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    close(USERFILE);
  }

  // Counts by reading in file order until NEXT sets an error code, which is how the end of the
  // file shows. An empty file gives 0.
  static int rowsOf(File& file) {
    open(file);
    int rows = 0;
    SET(file);
    for (NEXT(file); ERRORCODE() == 0; NEXT(file)) ++rows;
    close(file);
    return rows;
  }

  // Counts only the attachment rows of logged mails, because IMAGES also holds rows of other
  // types.
  static int emailLogImages() {
    open(IMAGES);
    int rows = 0;
    SET(IMAGES);
    for (NEXT(IMAGES); ERRORCODE() == 0; NEXT(IMAGES)) rows += TRIM(IMG.Type.view()) == "EmailLog" ? 1 : 0;
    close(IMAGES);
    return rows;
  }

  // Each EMAILLOG row in the order written, with the names of the files its
  // "EmailLog" IMAGES rows hold, in their order.
  static std::vector<std::vector<std::string>> loggedAttachments() {
    // Joins the two files by hand: an image row's NUMERICID is the RecordID of the log row it
    // belongs to. The images are collected first, so that one pass over EMAILLOG can pick up each
    // row's names.
    std::map<ULONG, std::vector<std::string>> files;
    open(IMAGES);
    SET(IMAGES);
    for (NEXT(IMAGES); ERRORCODE() == 0; NEXT(IMAGES)) {
      if (TRIM(IMG.Type.view()) != "EmailLog") continue;
      std::string name = CLIP(IMG.FILENAME.view());
      // Either slash may separate the folders. If there is none, find_last_of gives npos, and
      // adding 1 wraps to 0, so the whole name is kept.
      files[IMG.NUMERICID].push_back(name.substr(name.find_last_of("\\/") + 1));
    }
    close(IMAGES);
    std::vector<std::vector<std::string>> logged;
    open(EMAILLOG);
    SET(EMAILLOG);
    // Indexing the map creates an empty list for a mail without attachments, so such a log row
    // still shows up in the result instead of vanishing.
    for (NEXT(EMAILLOG); ERRORCODE() == 0; NEXT(EMAILLOG)) logged.push_back(files[EML.RecordID]);
    close(EMAILLOG);
    return logged;
  }

  // The mail server reports an attachment as hex text, two digits a byte: "2550" becomes the bytes
  // 0x25 0x50, "%P". The bytes are written to one file that each call overwrites, and the pages
  // are counted from there.
  int attachmentPages(const nlohmann::json& part) {
    std::string hex = part["bytes"];
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    std::filesystem::path file = root / "attachment.pdf";
    std::ofstream(file, std::ios::binary) << bytes;
    return pdftest::pageCount(file.string());
  }

  pdftest::ScratchFolder scratch;
  std::filesystem::path pdfFolder;
  // These initialisers run when the fixture is constructed, before SetUp changes the globals, so
  // they hold the values to restore.
  std::string savedPdf = PDFPATH.str();
  std::string savedIni = INIPATH.str();
  std::string savedUser = UserID.str();
  std::string savedCompany = CompanyName.str();
};

TEST_F(EmailInvoicesTest, CombinedThenSeparateSendsMailEveryInvoiceWithItsOwnPagesAndLogThem) {
  testsupport::MailServer server(root / "mail", "starttls", "dana", "Pa55word");
  ASSERT_TRUE(server.running());
  setUpUser("SMTP", server.port());
  // Names the test server's own CA file in the ini file, for the encrypted connection. It has to
  // be written before the window runs.
  ASSERT_TRUE(PUTINI("Blenmar Korvane", "MailCABundle", server.caFile().string(), CLIP(INIPATH.view()) + "\\QXSetup.ini"));
  testsupport::RecordedRun run = testsupport::RunRecorded("EmailInvoicesOfGivenQueue", 0, R"S(
window "Email Invoices to Customers"
expect field ?EMAILFROM "Dana Whitfield <dana@firm.com>"
expect field ?EMAILSUBJECT "Invoice from Lee & Roe"
expect row ?LIST1 1 "~Checkoff.ico	9 Ninth Customer	1001	ann@x.com	Valid"
press ?TAGALL
expect row ?LIST1 3 "~Checkon.ico"
check ?LOC:COMBINE
press ?EMAILSEND
expect message "Email(s) Sent Successfully"
answer 1
uncheck ?LOC:COMBINE
press ?EMAILSEND
expect message "Email(s) Sent Successfully"
answer 1
press ?EMAILSEND
expect message "Email(s) Sent Successfully"
answer 1
press ?CLOSE
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  std::vector<nlohmann::json> got = server.messages();
  // One combined message, then two separate sends of three messages each: 1 + 3 + 3 = 7. The
  // second separate send shows that a send starts again from its first message.
  ASSERT_EQ(got.size(), 7u);
  EXPECT_EQ(got[0]["subject"], "Invoice from Lee & Roe");
  // Part 0 is the message text, and the three PDFs follow in queue order with 2, 1 and 2 pages.
  ASSERT_EQ(got[0]["parts"].size(), 4u);
  EXPECT_EQ(attachmentPages(got[0]["parts"][1]), 2);
  EXPECT_EQ(attachmentPages(got[0]["parts"][2]), 1);
  EXPECT_EQ(attachmentPages(got[0]["parts"][3]), 2);
  EXPECT_EQ(got[0]["parts"][1]["filename"], "Invoice 1001(11) from Lee & Roe.pdf");
  for (std::size_t n = 1; n < 7; ++n) EXPECT_EQ(got[n]["parts"].size(), 2u) << n;
  EXPECT_EQ(rowsOf(EMAILLOG), 7);
  // The combined message contributes three files, and the six separate messages one each.
  EXPECT_EQ(emailLogImages(), 3 + 6);
  // Send by send: the combined message is one log row holding the three
  // files; each separate message is a row of its own with its one file.
  const std::string first = "Invoice 1001(11) from Lee & Roe.pdf";
  const std::string second = "Invoice 1002(12) from Lee & Roe.pdf";
  const std::string third = "Invoice 1003(13) from Lee & Roe.pdf";
  EXPECT_EQ(loggedAttachments(), (std::vector<std::vector<std::string>>{
                                     {first, second, third}, {first}, {second}, {third}, {first}, {second}, {third}}));
  EXPECT_EQ(GETINI("Email", "LastAddress", "", CLIP(INIPATH.view()) + "\\QXSetup.ini"), "ann@x.com");
  EXPECT_EQ(run.of("mail").size(), 7u);
  // Once mailed, the cut PDFs are gone. The rows hold workstation-style names, so MapPath is
  // needed to look for them on this machine.
  for (const InvoiceEmailRow& row : resultQueue) EXPECT_FALSE(std::filesystem::exists(MapPath(row.InvoicePdfFile))) << row.InvoicePdfFile;
}

// A click on the tag column tags or untags the row as "Tag / Untag" does; a
// click elsewhere on a row only highlights it, and the space bar tags too.
TEST_F(EmailInvoicesTest, AClickOnTheTagColumnTagsTheRowAndAClickElsewhereDoesNot) {
  testsupport::RecordedRun run = testsupport::RunRecorded("EmailInvoicesOfGivenQueue", 0, R"S(
window "Email Invoices to Customers"
select ?LIST1 2 column 1
expect row ?LIST1 2 "~Checkon.ico"
select ?LIST1 3 column 3
expect row ?LIST1 3 "~Checkoff.ico"
select ?LIST1 2 column 1
expect row ?LIST1 2 "~Checkoff.ico"
select ?LIST1 1 column 1
press ?CLOSE
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  ASSERT_EQ(resultQueue.size(), 3u);
  // Row 1 was clicked once on the tag column and stays tagged; row 2 was clicked there twice,
  // which cancels out; row 3 was clicked only in column 3.
  EXPECT_EQ(resultQueue[0].Tag, 1);
  EXPECT_EQ(resultQueue[1].Tag, 0);
  EXPECT_EQ(resultQueue[2].Tag, 0);
}

// The outside mail program, started for real: a stub that writes down how
// many arguments it got and the first of them finds one, the user's copy of
// the hand-off file.
TEST_F(EmailInvoicesTest, TheOutsideProgramIsStartedWithTheHandOffCopyAsItsOneArgument) {
  setUpUser("None", 25);
  std::filesystem::path stub = root / "EmailClient";
  std::filesystem::path arguments = root / "arguments.txt";
  // The stub writes to a ".part" file and renames it at the end. The test polls for the final
  // name, so it cannot read a half-written file.
  std::ofstream(stub) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << arguments.string() << ".part'\nmv '"
                      << arguments.string() << ".part' '" << arguments.string() << "'\n";
  std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
  ASSERT_TRUE(PUTINI("Blenmar Korvane", "MailProgram", stub.string(), CLIP(INIPATH.view()) + "\\QXSetup.ini"));
  givenQueue.pop_back();
  // Here the program must really start, so the recording opener is switched off for the run. It is
  // switched back before the first assertion, so that a failure cannot leave it off.
  SetDocumentOpenerDefault(DocumentOpenerKind::System);
  testsupport::RecordedRun run = testsupport::RunRecorded("EmailInvoicesOfGivenQueue", 0, R"S(
press ?TAGALL
check ?LOC:COMBINE
press ?EMAILSEND
press ?CLOSE
)S");
  SetDocumentOpenerDefault(DocumentOpenerKind::Record);
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  // The program is not waited for: give it a few seconds to write.
  for (int wait = 0; wait < 100 && !std::filesystem::exists(arguments); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // If the file has not appeared after 100 waits of 50 ms, about five seconds, both strings stay
  // empty and the checks below fail.
  std::ifstream in(arguments);
  std::string count, first;
  std::getline(in, count);
  std::getline(in, first);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(std::filesystem::path(first), MapProfilePath("\\Blenmar\\EmailClient.txt"));
  EXPECT_TRUE(run.of("open").empty());
}

// The invoices' list shades its odd rows with the list colour of the
// opening, in every column.
TEST_F(EmailInvoicesTest, OddRowsTakeTheListColourOfTheOpening) {
  GLO.LISTBOXGREENBAR = 0xE0FFE0;
  testsupport::WatchedRun run = testsupport::RunWatched("EmailInvoicesOfGivenQueue", 0, "press ?CLOSE\n");
  // Reset before the assertions, which may leave the test early, so that the colour does not carry
  // over to other tests.
  GLO.LISTBOXGREENBAR = 0;
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  // Rows 1 and 3 carry the colour; -1 stands for row 2, which has no colour of its own.
  EXPECT_EQ(run.rowBackgrounds("?LIST1"), (std::vector<long>{0xE0FFE0, -1, 0xE0FFE0}));
}

TEST_F(EmailInvoicesTest, MessageWhosePdfCannotBeCutIsHeldBackAndNoSuccessIsSaid) {
  testsupport::MailServer server(root / "mail", "starttls", "dana", "Pa55word");
  ASSERT_TRUE(server.running());
  setUpUser("SMTP", server.port());
  ASSERT_TRUE(PUTINI("Blenmar Korvane", "MailCABundle", server.caFile().string(), CLIP(INIPATH.view()) + "\\QXSetup.ini"));
  // Pages 8 to 9 lie beyond the five-page PDF, so the second invoice cannot be cut while its
  // neighbours can.
  givenQueue[1].FirstPage = "8";
  givenQueue[1].LastPage = "9";
  testsupport::RecordedRun run = testsupport::RunRecorded("EmailInvoicesOfGivenQueue", 0, R"S(
press ?TAGALL
press ?EMAILSEND
expect message "The PDF of invoice 1002 could not be made"
answer 1
expect message "Not every email was sent"
answer 1
press ?CLOSE
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  // The failure holds back only its own message: invoices 1001 and 1003 still go out.
  EXPECT_EQ(server.count(), 2u);
  for (const std::string& m : run.of("message")) EXPECT_EQ(m.find("Sent Successfully"), std::string::npos) << m;
}

TEST_F(EmailInvoicesTest, OutsideProgramGetsTheEscapedHandOffFileAndNothingIsLogged) {
  setUpUser("None", 25);
  // Nothing needs to exist at this path, because the recording opener only notes the program and
  // the file it would be given.
  ASSERT_TRUE(PUTINI("Blenmar Korvane", "MailProgram", "/opt/mail/EmailClient", CLIP(INIPATH.view()) + "\\QXSetup.ini"));
  givenQueue.pop_back();
  for (InvoiceEmailRow& row : givenQueue) row.EmailTo = "Ann Lee <ann@x.com>";
  testsupport::RecordedRun run = testsupport::RunRecorded("EmailInvoicesOfGivenQueue", 0, R"S(
press ?TAGALL
check ?LOC:COMBINE
type ?EMAILMESSAGETEXT "See attached invoice <Voucher>"
press ?EMAILSEND
press ?CLOSE
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  std::string pdf = CLIP(PDFPATH.view());
  // The comparison is byte for byte, including CRLF line ends. The typed "invoice" comes out as
  // "invoices" with two files attached, and the typed <Voucher> is escaped, so it cannot be taken
  // for one of the real Voucher elements after the body.
  std::string expected = "<Main>\r\n  <Company>Lee &amp; Roe</Company>\r\n  <Subject>Invoice from Lee &amp; Roe</Subject>\r\n"
                         "  <Recipient>\r\n    <First>Ann</First>\r\n    <Last>Lee</Last>\r\n    <Email>ann@x.com</Email>\r\n"
                         "    <Body>\r\nSee attached invoices &lt;Voucher&gt;\r\n\r\n"
                         "Please find the attached document. Thank you for your business.\r\n    </Body>\r\n"
                         "    <Voucher>" + pdf + "/Invoice 1001(11) from Lee &amp; Roe.pdf</Voucher>\r\n"
                         "    <Voucher>" + pdf + "/Invoice 1002(12) from Lee &amp; Roe.pdf</Voucher>\r\n"
                         "  </Recipient>\r\n</Main>\r\n";
  std::ifstream in(MapPath(CLIP(DATAPATH.view()) + "\\import.txt"), std::ios::binary);
  std::stringstream written;
  written << in.rdbuf();
  EXPECT_EQ(written.str(), expected);
  std::vector<std::string> opened = run.of("open");
  ASSERT_EQ(opened.size(), 1u);
  nlohmann::json record = nlohmann::json::parse(opened[0]);
  EXPECT_EQ(record["program"], "/opt/mail/EmailClient");
  EXPECT_EQ(std::filesystem::path(std::string(record["file"])), MapProfilePath("\\Blenmar\\EmailClient.txt"));
  EXPECT_EQ(rowsOf(EMAILLOG), 0);
  // Unlike after an SMTP send, the PDFs must remain, since the hand-off file only names them and
  // the outside program has yet to read them.
  for (const InvoiceEmailRow& row : resultQueue) EXPECT_TRUE(std::filesystem::exists(MapPath(row.InvoicePdfFile))) << row.InvoicePdfFile;
}

// The files behind "View" and "Print Untagged" are named as the workstations
// name them; the desktop is handed the file on this machine (closing the
// window deletes them again), and no "File not found" is shown.
TEST_F(EmailInvoicesTest, ViewAndPrintUntaggedOpenFilesThatExist) {
  // No row is tagged, so "Print Untagged" covers all three invoices in one file. With the file
  // behind "View", that makes two opens.
  testsupport::RecordedRun run = testsupport::RunRecorded("EmailInvoicesOfGivenQueue", 0, R"S(
window "Email Invoices to Customers"
select ?LIST1 2
press ?PREVIEW
press ?PRINTUNTAGGED
press ?CLOSE
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(run.of("message").empty()) << run.of("message").front();
  std::vector<std::string> opened = run.of("open");
  ASSERT_EQ(opened.size(), 2u);
  for (const std::string& line : opened) {
    std::filesystem::path file = std::string(nlohmann::json::parse(line)["file"]);
    EXPECT_EQ(file.parent_path(), pdfFolder) << file;
  }
}

// An empty caption means the sender is accepted. The comma case has a caption of its own, although
// its address is well formed.
TEST(InvoiceEmailSender, OnlyAnAddressWithADottedDomainAndNoCommaMaySend) {
  struct Case {
    const char* from;
    const char* caption;
  };
  for (const Case& c : std::vector<Case>{{"Dana <dana@firm.com>", ""},
                                         {"dana@firm.com", ""},
                                         {"billing@firm", "Invalid FROM Address"},
                                         {"Dana <billing@firm>", "Invalid FROM Address"},
                                         {"Dana <email address here>", "Invalid FROM Address"},
                                         {"Whitfield, Dana <dana@firm.com>", "Invalid Field Contents"}}) {
    EXPECT_EQ(SenderProblemOf(c.from).caption, c.caption) << c.from;
  }
}

TEST(InvoiceEmailPdfName, WhatAFileNameCannotHoldStaysOutOfTheFolder) {
  InvoiceEmailRow row;
  row.Invoice = "12/31/26";
  row.InvoiceID = 7;
  row.Kind = "T";
  // Slashes, backslashes and colons each become a hyphen: "12/31/26" turns into "12-31-26" and
  // "A/B: ..\C" into "A-B- ..-C". The dots may stay, because without a separator they cannot lead
  // out of the folder.
  EXPECT_EQ(InvoicePdfFileName(row, "C:\\PDF", "A/B: ..\\C"), "C:\\PDF\\Invoice 12-31-26(7) from A-B- ..-C.pdf");
  // Kind "P" starts the name with "Billing" where "T" gives "Invoice".
  row.Kind = "P";
  row.Invoice = "../x";
  EXPECT_EQ(InvoicePdfFileName(row, "C:\\PDF", "Co"), "C:\\PDF\\Billing ..-x(7) from Co.pdf");
}

TEST(InvoiceEmailMessages, CombiningJoinsExactlyTheSameRecipientsOnly) {
  std::vector<InvoiceEmailRow> queue(4);
  // The second address differs only in case and must stay a message of its own. The first and
  // third are equal though not adjacent, so joining must not depend on neighbouring rows.
  const char* to[] = {"a@x.com", "A@x.com", "a@x.com", "a@x.com"};
  for (std::size_t i = 0; i < queue.size(); ++i) {
    queue[i].Tag = 1;
    queue[i].Status = "Valid";
    queue[i].EmailTo = to[i];
    queue[i].InvoiceID = static_cast<ULONG>(i + 1);
  }
  // Row 4 is tagged and has a matching address, but its status keeps it out of both the combined
  // and the separate messages.
  queue[3].Status = "Missing";
  std::vector<InvoiceMessage> combined = InvoiceMessagesOf(queue, true);
  ASSERT_EQ(combined.size(), 2u);
  EXPECT_EQ(combined[0].invoiceIds, (std::vector<ULONG>{1, 3}));
  EXPECT_EQ(combined[1].invoiceIds, (std::vector<ULONG>{2}));
  // Without combining, each of the three valid rows gets its own message, even where addresses are
  // equal.
  EXPECT_EQ(InvoiceMessagesOf(queue, false).size(), 3u);
}

}  // namespace
}  // namespace kv::testing
