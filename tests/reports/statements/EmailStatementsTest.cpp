// The statement e-mail window: each customer's own pages cut out of the
// run's PDF and mailed by SMTP (plain to a server on this machine, and with
// STARTTLS), logged with their attachments; a user-designed form's PDF cut
// only when it holds one page a customer; a row whose PDF could not be cut
// held back and counted; waiting messages dropped before their files on
// Quit; the user's own hand-off file and the outside mail program; the
// address form; the statements not mailed as one PDF. (Dropping waiting
// messages on Quit is the mail kit's, tested with it.)
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/dictionary/EMAILLOG.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/kits/MailSender.h"
#include "platform/kits/MailSettings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/DocumentOpener.h"
#include "reports/statements/StatementEmailQueue.h"
#include "reports/statements/StatementMailRun.h"
#include "reports/statements/StatementMailWindows.h"
#include "tests/invoices/entry/InvoiceFormFixture.h"
#include "tests/support/PdfTestSupport.h"
#include "tests/support/MailServerFixture.h"
#include "tests/support/RecordedRun.h"
#include "tests/support/ReportDumps.h"
#include "tests/support/TestEnvironment.h"

namespace kv::testing {
namespace {

std::vector<StatementEmailRow> givenQueue;
std::vector<StatementEmailRow> resultQueue;
std::string givenRunPdf;

void runOnGivenQueue() {
  StatementEmailQ = givenQueue;
  PDFFILENAME = givenRunPdf;
  EmailStatements();
  resultQueue = StatementEmailQ;
}

const ProcedureRegistration givenQueueRegistration{"EmailStatementsOfGivenQueue", ProcedureKind::Exported,
                                                   &runOnGivenQueue};

const char* const LongPassword = "Pa55word-well-beyond-twenty-characters";

// Customers 101, 102 and 103 with one, one and three pages; 101 has a
// contact that takes statements.
std::vector<StatementEmailRow> runQueue(bool userDesigned) {
  StatementEmailQ.clear();
  auto pages = [&](int from, int to) { return StatementPages{from, to}; };
  auto range = [&](int n) { return userDesigned ? std::to_string(n) + " - " + std::to_string(n) : std::string(); };
  AddStatementRecipients(101, "Alder Works", {"Ann Alder", "ap@alder.com", false}, {{"Lee <&> Ortiz", "lee@alder.com", true}},
                         pages(1, 1), range(1));
  AddStatementRecipients(102, "Birch Co", {"Bo Birch", "billing@birch.com", false}, {}, pages(2, 2), range(2));
  AddStatementRecipients(103, "Cedar Ltd", {"Cy Cedar", "office@cedar.com", false}, {},
                         userDesigned ? pages(3, 3) : pages(3, 5), range(3));
  std::vector<StatementEmailRow> queue = StatementEmailQ;
  StatementEmailQ.clear();
  return queue;
}

class EmailStatementsTest : public InvoiceFormTest {
protected:
  void SetUp() override {
    InvoiceFormTest::SetUp();
    if (HasFatalFailure()) return;
    pdfFolder = root / "pdf";
    std::filesystem::create_directories(pdfFolder);
    std::filesystem::create_directories(root / "ini");
    PDFPATH = pdfFolder.string();
    INIPATH = (root / "ini").string();
    CompanyName = "Lee & Roe";
    UserID = "ADM";
    GNAME = "Korvane";
    SetDocumentOpenerDefault(DocumentOpenerKind::Record);
    givenRunPdf = CLIP(PDFPATH.view()) + "\\Customer Statement.pdf";
    writeRunPdf({"Account 101", "Account 102", "Account 103 page 1", "Account 103 page 2", "Account 103 page 3"});
    givenQueue = runQueue(false);
  }

  void TearDown() override {
    PDFPATH = savedPdf;
    INIPATH = savedIni;
    UserID = savedUser;
    CompanyName = savedCompany;
    GNAME = savedName;
    InvoiceFormTest::TearDown();
  }

  void writeRunPdf(const std::vector<std::string>& pages) {
    pdftest::writePdf(scratch, MapPath(givenRunPdf).string(), pages);
  }

  void setUpUser(const std::string& serverType, int port, bool startTls, const std::string& login) {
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
    USR.EMAILLOGIN = login;
    USR.EMAILPASSWORD = SealMailPassword(LongPassword).value();
    USR.EMAILTLS = startTls ? 1 : 0;
    USR.EMAILSSL = 0;
    USR.EMAILADDRESS = "dana@firm.com";
    PUT(USERFILE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    close(USERFILE);
  }

  void setStatementForm(const char* form) {
    ensure(SYSTEMS);
    open(SYSTEMS);
    CLEAR(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    SYS.StatementFormat = form;
    PUT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    close(SYSTEMS);
  }

  // The company's first mail makes the sent-mail log: none is no rows.
  static int rowsOf(File& file, const char* imageType = nullptr) {
    OPEN(file);
    if (ERRORCODE() == ErrorCode::FileNotFound) return 0;
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    int rows = 0;
    SET(file);
    for (NEXT(file); ERRORCODE() == 0; NEXT(file)) {
      if (imageType == nullptr || TRIM(IMG.Type.view()) == imageType) ++rows;
    }
    close(file);
    return rows;
  }

  std::filesystem::path attachmentOf(const nlohmann::json& message, const std::string& name) {
    std::string hex = message["parts"][1]["bytes"];
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    std::filesystem::path file = root / (name + ".pdf");
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

  std::string setUpIni() const { return CLIP(INIPATH.view()) + "\\QXSetup.ini"; }

  static std::string everythingShown(const testsupport::RecordedRun& run) {
    std::string all;
    for (const TraceRecord& record : run.shown) all += record.toJson() + "\n";
    return all;
  }

  pdftest::ScratchFolder scratch;
  std::filesystem::path pdfFolder;
  std::string savedPdf = PDFPATH.str();
  std::string savedIni = INIPATH.str();
  std::string savedUser = UserID.str();
  std::string savedCompany = CompanyName.str();
  std::string savedName = GNAME.str();
};

struct ServerCase {
  const char* mode;
  bool startTls;
};
void PrintTo(const ServerCase& c, std::ostream* os) { *os << c.mode; }

class EmailStatementsBySmtpTest : public EmailStatementsTest, public ::testing::WithParamInterface<ServerCase> {};

// Four messages: the first customer's page to it and to its contact, then
// one message each; the whole password logs in and shows nowhere.
TEST_P(EmailStatementsBySmtpTest, EachRecipientGetsItsCustomersOwnPagesAndEveryMessageIsLogged) {
  testsupport::MailServer server(root / "mail", GetParam().mode, "dana", LongPassword);
  ASSERT_TRUE(server.running());
  setUpUser("SMTP", server.port(), GetParam().startTls, "dana");
  ASSERT_TRUE(PUTINI("Blenmar Korvane", "MailCABundle", server.caFile().string(), setUpIni()));
  int logRows = rowsOf(EMAILLOG), imageRows = rowsOf(IMAGES, "EmailLog");
  testsupport::RecordedRun run = testsupport::RunRecorded("EmailStatementsOfGivenQueue", 0, R"S(
window "Email Statements to Customers"
expect field ?EMAILFROM "Dana Whitfield <dana@firm.com>"
expect field ?EMAILSUBJECT "Customer Statement from Lee & Roe"
expect row ?LIST1 1 "~Checkoff.ico	101 Alder Works	Ann Alder	ap@alder.com	Valid"
expect row ?LIST1 2 "~Checkon.ico	101 Alder Works	Lee <&> Ortiz	lee@alder.com	Valid"
press ?TAGALL
expect row ?LIST1 4 "~Checkon.ico"
press ?EMAILSEND
expect message "Email(s) Sent Successfully|4 sent, 0 failed."
answer 1
press ?CLOSE
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  std::vector<nlohmann::json> got = server.messages();
  ASSERT_EQ(got.size(), 4u);
  std::vector<std::string> to;
  std::vector<int> pages;
  for (std::size_t n = 0; n < got.size(); ++n) {
    to.push_back(got[n]["envelope"]["to"][0]);
    ASSERT_EQ(got[n]["parts"].size(), 2u) << n;
    EXPECT_EQ(got[n]["subject"], "Customer Statement from Lee & Roe");
    pages.push_back(pdftest::pageCount(attachmentOf(got[n], "got" + std::to_string(n)).string()));
  }
  EXPECT_EQ(to, (std::vector<std::string>{"ap@alder.com", "lee@alder.com", "billing@birch.com", "office@cedar.com"}));
  EXPECT_EQ(pages, (std::vector<int>{1, 1, 1, 3}));
  EXPECT_EQ(got[0]["parts"][1]["filename"], "Customer Statement 101.pdf");
  EXPECT_EQ(pdftest::pageTexts(attachmentOf(got[2], "birch").string())[0].find("Account 102") != std::string::npos, true);
  EXPECT_EQ(got[3]["envelope"]["tls"], GetParam().startTls);
  ASSERT_FALSE(server.authTries().empty());
  EXPECT_EQ(server.authTries()[0]["ok"], true);
  EXPECT_EQ(rowsOf(EMAILLOG), logRows + 4);
  EXPECT_EQ(rowsOf(IMAGES, "EmailLog"), imageRows + 4);
  EXPECT_EQ(GETINI("Email", "LastAddress", "", setUpIni()), "office@cedar.com");
  EXPECT_EQ(everythingShown(run).find("Pa55word"), std::string::npos);
  // Closing takes the run's PDF and the customers' own with it.
  EXPECT_FALSE(std::filesystem::exists(MapPath(givenRunPdf)));
  for (const StatementEmailRow& row : resultQueue) EXPECT_FALSE(std::filesystem::exists(MapPath(row.EQPDFFILENAME)));
}

INSTANTIATE_TEST_SUITE_P(Servers, EmailStatementsBySmtpTest,
                         ::testing::Values(ServerCase{"plainauth", false}, ServerCase{"starttls", true}),
                         [](const ::testing::TestParamInfo<ServerCase>& info) {
                           return std::string(info.param.startTls ? "StartTls" : "PlainOnThisMachine");
                         });

// A user-designed form prints one page a customer: the second customer's
// attachment is the second page, its own.
TEST_F(EmailStatementsTest, UserDesignedFormsPagesGoOneToEachCustomer) {
  testsupport::MailServer server(root / "mail", "plain");
  ASSERT_TRUE(server.running());
  setUpUser("SMTP", server.port(), false, "");
  setStatementForm("Quillet");
  writeRunPdf({"Account 101", "Account 102", "Account 103"});
  givenQueue = runQueue(true);
  testsupport::RecordedRun run = testsupport::RunRecorded("EmailStatementsOfGivenQueue", 0, R"S(
press ?TAGALL
press ?EMAILSEND
expect message "4 sent, 0 failed."
answer 1
press ?CLOSE
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  std::vector<nlohmann::json> got = server.messages();
  ASSERT_EQ(got.size(), 4u);
  std::filesystem::path second = attachmentOf(got[2], "second");
  EXPECT_EQ(pdftest::pageCount(second.string()), 1);
  std::vector<std::string> texts = pdftest::pageTexts(second.string());
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("Account 102"), std::string::npos) << texts[0];
}

// More pages than customers, or fewer: any page could be another
// customer's, so nothing is cut, sent or viewed.
TEST_F(EmailStatementsTest, UserDesignedFormsPdfWithPagesOtherThanCustomersIsNotCut) {
  setUpUser("SMTP", 1, false, "");
  setStatementForm("Quillet");
  for (std::vector<std::string> pages : {std::vector<std::string>{"a", "b", "c", "d"}, std::vector<std::string>{"a", "b"}}) {
    writeRunPdf(pages);
    givenQueue = runQueue(true);
    testsupport::RecordedRun run = testsupport::RunRecorded("EmailStatementsOfGivenQueue", 0, R"S(
press ?TAGALL
press ?EMAILSEND
expect message "Korvane has detected that one or more of the customers listed has a |statement that spans"
answer 1
select ?LIST1 3
press ?VIEW
expect message "Korvane has detected"
answer 1
press ?CLOSE
)S");
    ASSERT_EQ(run.result.status, 0) << run.result.failure;
    EXPECT_TRUE(run.of("open").empty());
    EXPECT_TRUE(run.of("mail").empty());
    for (const StatementEmailRow& row : resultQueue) EXPECT_EQ(row.EQPDFFILENAME, "") << pages.size();
  }
}

// A customer whose pages are not in the run's PDF: its row is named and not
// sent, and the end of the send counts it.
TEST_F(EmailStatementsTest, RowWhosePdfCannotBeCutIsHeldBackAndCounted) {
  testsupport::MailServer server(root / "mail", "plain");
  ASSERT_TRUE(server.running());
  setUpUser("SMTP", server.port(), false, "");
  givenQueue[2].EQPAGEFROM = "8";
  givenQueue[2].EQPAGETO = "9";
  testsupport::RecordedRun run = testsupport::RunRecorded("EmailStatementsOfGivenQueue", 0, R"S(
press ?TAGALL
press ?EMAILSEND
expect message "The PDF of the statement of customer 102 could not be made,|so the email to billing@birch.com was not sent."
answer 1
expect message "Not every email was sent: 3 sent, 1 failed."
answer 1
press ?CLOSE
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  std::vector<nlohmann::json> got = server.messages();
  ASSERT_EQ(got.size(), 3u);
  for (const nlohmann::json& m : got) EXPECT_NE(m["envelope"]["to"][0], "billing@birch.com");
}

// Mail method "None": the user's own hand-off file, every value escaped,
// and the configured program started with the copy as its one argument.
TEST_F(EmailStatementsTest, OutsideProgramGetsTheUsersEscapedHandOffFile) {
  setUpUser("None", 25, false, "");
  std::filesystem::path stub = root / "EmailClient";
  std::filesystem::path arguments = root / "arguments.txt";
  std::ofstream(stub) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << arguments.string() << ".part'\nmv '"
                      << arguments.string() << ".part' '" << arguments.string() << "'\n";
  std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
  ASSERT_TRUE(PUTINI("Blenmar Korvane", "MailProgram", stub.string(), setUpIni()));
  int logRows = rowsOf(EMAILLOG);
  SetDocumentOpenerDefault(DocumentOpenerKind::System);
  testsupport::RecordedRun run = testsupport::RunRecorded("EmailStatementsOfGivenQueue", 0, R"S(
press ?TAGALL
press ?EMAILSEND
press ?CLOSE
)S");
  SetDocumentOpenerDefault(DocumentOpenerKind::Record);
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  std::ifstream golden(goldenDumpFolder() / "statement-handoff.txt", std::ios::binary);
  std::stringstream expected;
  expected << golden.rdbuf();
  std::string text = expected.str();
  for (std::size_t at = text.find("{PDF}"); at != std::string::npos; at = text.find("{PDF}"))
    text.replace(at, 5, CLIP(PDFPATH.view()));
  std::string handOff = UserHandOffFile(DATAPATH.view(), "ADM");
  std::ifstream in(MapPath(handOff), std::ios::binary);
  std::stringstream written;
  written << in.rdbuf();
  EXPECT_EQ(written.str(), text);
  // Each statement's PDF is named as the mail program finds it.
  EXPECT_EQ(written.str().find('\\'), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(MapPath(CLIP(DATAPATH.view()) + "\\import.txt")));
  for (int wait = 0; wait < 100 && !std::filesystem::exists(arguments); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::ifstream log(arguments);
  std::string count, first;
  std::getline(log, count);
  std::getline(log, first);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(std::filesystem::path(first), MapProfilePath("\\Blenmar\\EmailClient.txt"));
  EXPECT_EQ(rowsOf(EMAILLOG), logRows);
  // The outside program may still be reading the customers' files.
  for (const StatementEmailRow& row : resultQueue) EXPECT_TRUE(std::filesystem::exists(MapPath(row.EQPDFFILENAME)));
}

// The address form: a tag without an address and an address that is none
// are refused and the form stays; a good address makes the row valid; Cancel
// keeps the row as it was.
TEST_F(EmailStatementsTest, AddressFormChecksBeforeItWritesTheRowBack) {
  givenQueue[2].EQAddress = "";
  givenQueue[2].EQPROBLEM = "Missing";
  givenQueue[3].EQAddress = "office at cedar";
  givenQueue[3].EQPROBLEM = "Invalid";
  testsupport::RecordedRun run = testsupport::RunRecorded("EmailStatementsOfGivenQueue", 0, R"S(
press ?TAGALL
expect message "Some items were not tagged because there |is no valid email address listed."
answer 1
select ?LIST1 3
press ?TAG
expect message "You cannot select to email unless a valid email address is listed."
answer 1
press ?CHANGE
window "Change Email Address"
check ?EQOK
press ?OK
expect message "Email cannot be sent without a valid email address."
answer 1
type ?EQADDRESS "ar at birch"
press ?OK
expect message "Please enter a valid email address."
answer 1
type ?EQADDRESS "ar@birch.com"
type ?EQCONTACT "Bea Birch"
press ?OK
window "Email Statements to Customers"
expect row ?LIST1 3 "~Checkon.ico	102 Birch Co	Bea Birch	ar@birch.com	Valid"
select ?LIST1 4
press ?CHANGE
type ?EQADDRESS "office@cedar.com"
press ?CANCEL
press ?CLOSE
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  ASSERT_EQ(resultQueue.size(), 4u);
  EXPECT_EQ(resultQueue[2].EQAddress, "ar@birch.com");
  EXPECT_EQ(resultQueue[2].EQPROBLEM, "Valid");
  EXPECT_EQ(resultQueue[2].EQOK, 1);
  EXPECT_EQ(resultQueue[2].EQOK_FLAG, 2);
  EXPECT_EQ(resultQueue[3].EQAddress, "office at cedar");
  EXPECT_EQ(resultQueue[3].EQPROBLEM, "Invalid");
  EXPECT_EQ(resultQueue[3].EQOK, 0);
}

// The untagged customer and its untagged contact give its page once; with
// every row tagged there is nothing to print.
TEST_F(EmailStatementsTest, UntaggedStatementsPrintOnceEachAsOnePdf) {
  testsupport::RecordedRun run = testsupport::RunRecorded("EmailStatementsOfGivenQueue", 0, R"S(
press ?UNTAGALL
select ?LIST1 3
press ?TAG
press ?PRINT
press ?TAGALL
press ?PRINT
expect message "There are no statements that have |not been tagged for emailing."
answer 1
press ?CLOSE
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  std::vector<std::string> opened = run.of("open");
  ASSERT_EQ(opened.size(), 1u);
  nlohmann::json record = nlohmann::json::parse(opened[0]);
  EXPECT_NE(std::string(record["file"]).find("Printable Customer Statements.pdf"), std::string::npos);
  EXPECT_EQ(UntaggedStatementPages(runQueue(false)), "1,2,3-5");
}

// A server that refuses the login: each message's failure is told with the
// server's words, never with the password, and the end counts them all.
TEST_F(EmailStatementsTest, RefusedLoginFailsEveryMessageAndTheEndCountsThem) {
  testsupport::MailServer server(root / "mail", "starttls", "dana", "another-password");
  ASSERT_TRUE(server.running());
  setUpUser("SMTP", server.port(), true, "dana");
  ASSERT_TRUE(PUTINI("Blenmar Korvane", "MailCABundle", server.caFile().string(), setUpIni()));
  testsupport::RecordedRun run = testsupport::RunRecorded("EmailStatementsOfGivenQueue", 0, R"S(
press ?TAGALL
press ?EMAILSEND
expect message "Email(s) Failed to Send"
answer 1
expect message "Email(s) Failed to Send"
answer 1
expect message "Email(s) Failed to Send"
answer 1
expect message "Email(s) Failed to Send"
answer 1
expect message "Not every email was sent: 0 sent, 4 failed."
answer 1
press ?CLOSE
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  EXPECT_EQ(server.count(), 0u);
  EXPECT_EQ(everythingShown(run).find("Pa55word"), std::string::npos);
  EXPECT_EQ(rowsOf(EMAILLOG), 0);
}

// View cuts the highlighted customer's pages alone and opens its file.
TEST_F(EmailStatementsTest, ViewCutsTheHighlightedCustomerOnly) {
  testsupport::RecordedRun run = testsupport::RunRecorded("EmailStatementsOfGivenQueue", 0, R"S(
select ?LIST1 4
press ?VIEW
press ?CLOSE
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  std::vector<std::string> opened = run.of("open");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find("Customer Statement 103.pdf"), std::string::npos) << opened[0];
  std::vector<std::string> files;
  for (const StatementEmailRow& row : resultQueue) files.push_back(row.EQPDFFILENAME);
  EXPECT_EQ(files, (std::vector<std::string>{"", "", "", CLIP(PDFPATH.view()) + "\\Customer Statement 103.pdf"}));
}

// Odd rows take the list colour of the opening; a larger window keeps the
// progress bar's size, its place across and its distance from the bottom,
// and the message text's size, while the list grows.
TEST_F(EmailStatementsTest, OddRowsAreShadedAndTheProgressBarKeepsToTheBottomWhenResized) {
  GLO.LISTBOXGREENBAR = 0xE0FFE0;
  testsupport::WatchedRun run = testsupport::RunWatched("EmailStatementsOfGivenQueue", 0, R"S(
resize 560 420
press ?CLOSE
)S");
  GLO.LISTBOXGREENBAR = 0;
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  EXPECT_EQ(run.rowBackgrounds("?LIST1"), (std::vector<long>{0xE0FFE0, -1, 0xE0FFE0, -1}));
  ASSERT_GE(run.seen.size(), 2u);
  const WindowView& before = run.seen.front();
  const WindowView& after = run.seen.back();
  const ControlView* barBefore = before.find("?PERCENTCOMPLETE");
  const ControlView* barAfter = after.find("?PERCENTCOMPLETE");
  ASSERT_TRUE(barBefore && barAfter);
  EXPECT_EQ(barAfter->x, barBefore->x);
  EXPECT_EQ(barAfter->y, barBefore->y + 100);
  EXPECT_EQ(barAfter->width, barBefore->width);
  EXPECT_EQ(after.find("?EMAILMESSAGETEXT")->width, before.find("?EMAILMESSAGETEXT")->width);
  EXPECT_GT(after.find("?LIST1")->height, before.find("?LIST1")->height);
}

TEST(StatementMailRun, OneCustomersRunIsCopiedWholeAndRowsOfACustomerShareItsFile) {
  pdftest::ScratchFolder scratch;
  std::string run = scratch / "Customer Statement.pdf";
  pdftest::writePdf(scratch, run, {"one", "two"});
  StatementEmailQ.clear();
  AddStatementRecipients(7, "Seven", {"", "a@seven.com", true}, {{"B", "b@seven.com", true}}, {1, 1});
  std::vector<StatementEmailRow> queue = StatementEmailQ;
  StatementEmailQ.clear();
  ASSERT_EQ(CutStatementPdfs(queue, run, 0, true), StatementCut::Done);
  EXPECT_EQ(queue[0].EQPDFFILENAME, scratch / "Customer Statement 7.pdf");
  EXPECT_EQ(queue[1].EQPDFFILENAME, queue[0].EQPDFFILENAME);
  EXPECT_EQ(pdftest::pageCount(queue[0].EQPDFFILENAME), 2);
}

TEST(StatementMailRun, CustomersAreCountedWhereTheCustomerChanges) {
  std::vector<StatementEmailRow> queue(5);
  const ULONG ids[] = {4, 4, 9, 4, 2};
  for (std::size_t i = 0; i < queue.size(); ++i) queue[i].EQCUSTID = ids[i];
  EXPECT_EQ(StatementCustomerCount(queue), 4u);
  EXPECT_EQ(StatementCustomerCount({}), 0u);
  EXPECT_EQ(StatementAttachmentName("C:\\PDF\\Customer Statement.pdf", 1042), "C:\\PDF\\Customer Statement 1042.pdf");
}

}  // namespace
}  // namespace kv::testing
