// A report mailed from the previewer goes by SMTP when the signed-on user
// has a mail server set up (through the installed sender), with the user as
// sender, and the trace names the message but never the login's password.
#include <string>
#include <vector>

#include "platform/dictionary/USERFILE.h"
#include "platform/kits/MailSettings.h"
#include "platform/reportengine/ReportMailer.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"
#include "tests/invoices/entry/InvoiceFormFixture.h"
#include "tests/support/MailServerFixture.h"
#include "tests/support/RecordedRun.h"

namespace kv::testing {
namespace {

// Sends one report mail from inside a recorded run and checks which way it went: to a local SMTP
// server or into the outbox folder. The procedure that mails takes no arguments, so these
// variables carry the attachment's path in and the result out. Each test stores the user's mail
// settings, sets UserID and the path, and installs the sender, all before the run starts.
std::string reportPdf;
bool mailedOk = false;
std::string mailError;

void mailTheReport() {
  MailMessage message;
  message.to = {{"ann@x.com", "Ann Lee"}};
  message.subject = "Aging report";
  message.text = "The report is attached.";
  message.attachment = reportPdf;
  mailedOk = SendMail(message, mailError);
}

// Registers the procedure while the program's static objects are built; RunRecorded finds it by
// this name, so the two texts must agree.
const ProcedureRegistration mailRegistration{"MailTheReportOfTheTest", ProcedureKind::Exported, &mailTheReport};

class ReportMailBySmtpTest : public InvoiceFormTest {
protected:
  void TearDown() override {
    // The sender and both globals outlive a test, so they are put back here, or later tests in the
    // same process would mail with this one's set-up.
    SetMailSender({});
    INIPATH = savedIni;
    UserID = savedUser;
    InvoiceFormTest::TearDown();
  }

  void setUpUser(const std::string& serverType, int port) {
    open(USERFILE);
    CLEAR(USERFILE);
    USR.USERID = "ADM";
    // GET looks the record up by the key's current value, so USERID must be filled in after CLEAR
    // and before this call.
    GET(USERFILE, USR.KEYUSERID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    USR.FirstName = "Dana";
    USR.LastName = "Whitfield";
    USR.EMAILSERVERTYPE = serverType;
    USR.EMAILSERVER = "127.0.0.1";
    USR.EMAILPORT = static_cast<USHORT>(port);
    USR.EMAILLOGIN = "dana";
    USR.EMAILPASSWORD = SealMailPassword("Pa55word").value();
    USR.EMAILTLS = 1;
    USR.EMAILADDRESS = "dana@firm.com";
    PUT(USERFILE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    close(USERFILE);
    // The record buffer keeps its contents after the close; what was stored must not contain the
    // password as typed.
    EXPECT_EQ(TRIM(USR.EMAILPASSWORD.view()).find("Pa55word"), std::string::npos);
  }

  // Read when the fixture is constructed, before a test body changes the globals.
  std::string savedIni = INIPATH.str();
  std::string savedUser = UserID.str();
};

TEST_F(ReportMailBySmtpTest, UserWithAServerMailsBySmtpAndTheTraceKeepsThePasswordOut) {
  testsupport::MailServer server(root / "mail", "starttls", "dana", "Pa55word");
  ASSERT_TRUE(server.running());
  setUpUser("SMTP", server.port());
  INIPATH = (root / "ini").string();
  // The set-up file's path is built from INIPATH, which therefore has to point into the test's
  // folder first.
  ASSERT_TRUE(PUTINI("Blenmar Korvane", "MailCABundle", server.caFile().string(), CLIP(INIPATH.view()) + "\\QXSetup.ini"));
  UserID = "ADM";
  reportPdf = (root / "Aging.pdf").string();
  // The unnamed stream closes at the end of the statement, so the file is complete on disk before
  // it is mailed.
  std::ofstream(reportPdf) << "%PDF-1.4\n%%EOF\n";
  InstallSmtpReportMailer();

  testsupport::RecordedRun run = testsupport::RunRecorded("MailTheReportOfTheTest", 0, "");
  EXPECT_TRUE(mailedOk) << mailError;
  std::vector<nlohmann::json> got = server.messages();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]["from"], "Dana Whitfield <dana@firm.com>");
  EXPECT_EQ(got[0]["to"], "Ann Lee <ann@x.com>");
  // The recipient sees the bare file name, while the trace record below keeps the full path.
  EXPECT_EQ(got[0]["parts"][1]["filename"], "Aging.pdf");
  std::vector<std::string> mails = run.of("mail");
  ASSERT_EQ(mails.size(), 1u);
  nlohmann::json record = nlohmann::json::parse(mails[0]);
  EXPECT_EQ(record["to"], nlohmann::json({"ann@x.com"}));
  EXPECT_EQ(record["subject"], "Aging report");
  EXPECT_EQ(record["attachments"], nlohmann::json({reportPdf}));
  EXPECT_EQ(record["result"], "sent");
  // Searches the raw record, so the password would be found in whichever field it turned up.
  EXPECT_EQ(mails[0].find("Pa55word"), std::string::npos);
}

TEST_F(ReportMailBySmtpTest, UserOfTheOutsideProgramKeepsTheOutbox) {
  setUpUser("None", 25);
  UserID = "ADM";
  std::filesystem::path outbox = root / "outbox";
  setenv("KORVANE_MAIL_OUTBOX", outbox.c_str(), 1);
  reportPdf.clear();
  InstallSmtpReportMailer();
  testsupport::RecordedRun run = testsupport::RunRecorded("MailTheReportOfTheTest", 0, "");
  // Removed before the checks, so that a failing one cannot leave the variable set for later
  // tests.
  unsetenv("KORVANE_MAIL_OUTBOX");
  EXPECT_TRUE(mailedOk) << mailError;
  // The outbox way writes no "mail" record; the single file in the folder is the proof that the
  // message was handed over.
  EXPECT_TRUE(run.of("mail").empty());
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(outbox)) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1u);
}

}  // namespace
}  // namespace kv::testing
