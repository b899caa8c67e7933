// The send window and the mail settings window against a mail server of the
// tests (STARTTLS, AUTH), started once for the program: a group merged per
// recipient, the sender check, HTML with a receipt request, a server that
// is down, the outside mail program's hand-off, and settings kept on OK.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "contacts/ContactMailSettings.h"
#include "contacts/LoadFieldLists.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/dictionary/EMAILLOG.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/kits/MailSender.h"
#include "platform/kits/SmtpMailer.h"
#include "platform/kits/ZunMisc.h"
#include "platform/kits/MailSettings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/DocumentOpener.h"
#include "tests/contacts/DemoCompanyTest.h"
#include "tests/support/MailServerFixture.h"
#include "tests/support/RecordedRun.h"

namespace kv {
namespace {

// The group the groups window would hand over: file labels and record IDs.
std::vector<std::pair<std::string, LONG>> givenGroup;

// Stands in for the groups window: it loads the shared queue from givenGroup, sets the group mode
// and only then calls the send window, which takes both from global state.
void sendToGivenGroup() {
  // Emptied first, or recipients of an earlier run would be mailed again.
  GLOGroupQue.Free();
  for (const auto& [label, id] : givenGroup) {
    // The queue's fields act as a row buffer: they are set first, then Add appends them as a new
    // row.
    GLOGroupQue.SourceFile = label;
    GLOGroupQue.RecordID = id;
    GLOGroupQue.Add();
  }
  SendMode = "G";
  CallProcedure("SendMessage");
}

const ProcedureRegistration givenGroupRegistration{"SendMessageToGivenGroup", ProcedureKind::Exported,
                                                   &sendToGivenGroup};

// The mail server is shared by the whole suite, while the company, contacts and settings are set
// up anew for each test. Because the server keeps messages from earlier tests, each test counts
// from the mark it takes in SetUp.
class SendMessageTest : public testsupport::DemoCompanyTest {
protected:
  static void SetUpTestSuite() {
    // The process ID in the folder name keeps test programs running at the same time out of each
    // other's files.
    serverFolder = std::filesystem::temp_directory_path() / ("kv-contact-mail-" + std::to_string(::getpid()));
    // The login and password given here are the ones setUpUser stores by default, and the STARTTLS
    // mode goes with the TLS flag it sets.
    server = std::make_unique<testsupport::MailServer>(serverFolder, "starttls", "dana", "Pa55word");
  }
  static void TearDownTestSuite() {
    // The server goes first, so that its folder is not removed while it is still in use.
    server.reset();
    std::filesystem::remove_all(serverFolder);
  }

  void SetUp() override {
    DemoCompanyTest::SetUp();
    // Stops here with a clear cause; otherwise each script would fail later at its send step.
    ASSERT_TRUE(server->running());
    std::filesystem::create_directories(std::filesystem::path(folder) / "ini");
    // Points the settings at a folder of the test's own, so PUTINI and the windows write there.
    // TearDown puts the saved path back.
    INIPATH = (std::filesystem::path(folder) / "ini").string();
    setUp = CLIP(INIPATH.view()) + "\\QXSetup.ini";
    // Names the test server's own CA file as the certificate bundle, for the TLS connection to it.
    ASSERT_TRUE(PUTINI("Blenmar Korvane", "MailCABundle", server->caFile().string(), setUp));
    // Opened documents are recorded instead of started, which lets the hand-off test read which
    // program and file were asked for.
    SetDocumentOpenerDefault(DocumentOpenerKind::Record);
    // The ampersand is deliberate: the hand-off test expects it escaped in the file.
    CompanyName = "Lee & Roe";
    SendMode = "";
    ContactModule::SourceFile = "Contacts";
    givenGroup.clear();
    OPEN(CMMASTER);
    // Two contacts have an address and the third has none, so a group of all three shows how a
    // missing address is treated.
    addContact(9101, "Acme Roofing", "Ann", "Acme", "ann@x.com");
    addContact(9102, "Brook Supply", "Bob", "Brook", "bob@x.com");
    addContact(9103, "Cole Paving", "Cy", "Cole", "");
    CLOSE(CMMASTER);
    // Taken last; newMessages() returns what the server received from this point on.
    seen = server->count();
  }

  // Restores the globals changed in SetUp before the base class takes its own set-up down.
  void TearDown() override {
    INIPATH = savedIni;
    CompanyName = savedCompany;
    SendMode = "";
    DemoCompanyTest::TearDown();
  }

  // CMMASTER must already be open. The buffer is cleared for each contact so that nothing carries
  // over from the previous one. A failed ADD leaves only this helper early, but the test is still
  // marked as failed.
  static void addContact(ULONG id, const char* company, const char* first, const char* last, const char* email) {
    CLEAR(CMMASTER);
    CMM.RecordID = id;
    CMM.Type = "N";
    CMM.Name = company;
    CMM.ContactFirstName = first;
    CMM.ContactLastName = last;
    CMM.Contact = std::string(first) + " " + last;
    CMM.Email = email;
    ADD(CMMASTER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // Rewrites the mail settings of an existing user: the record is read by key first, so that PUT
  // changes that record and keeps its other fields. The defaults suit the test server; tests pass
  // another type, port, password or user to depart from them.
  void setUpUser(const std::string& serverType, int port, const std::string& password = "Pa55word",
                 const char* user = "ADM") {
    OPEN(USERFILE);
    CLEAR(USERFILE);
    USR.USERID = user;
    GET(USERFILE, USR.KEYUSERID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    // Only the ADM user gets a name and address from here. Another user keeps those of the demo
    // company, which the customer list test relies on.
    if (std::string_view(user) == "ADM") {
      USR.FirstName = "Dana";
      USR.LastName = "Whitfield";
      USR.MIDDLEINITIAL = "";
    }
    USR.EMAILSERVERTYPE = serverType;
    USR.EMAILSERVER = "127.0.0.1";
    USR.EMAILPORT = static_cast<USHORT>(port);
    USR.EMAILLOGIN = "dana";
    // The password is stored sealed, the form in which OpenMailPassword reads it. A failed sealing
    // throws at value() and ends the test.
    USR.EMAILPASSWORD = SealMailPassword(password).value();
    USR.EMAILTLS = 1;
    USR.EMAILSSL = 0;
    if (std::string_view(user) == "ADM") USR.EMAILADDRESS = "dana@firm.com";
    PUT(USERFILE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(USERFILE);
  }

  // Returns a copy of the record, so a later read into the USR buffer does not change what the
  // caller holds.
  static USERFILERecord storedUser() {
    OPEN(USERFILE);
    CLEAR(USERFILE);
    USR.USERID = "ADM";
    GET(USERFILE, USR.KEYUSERID);
    USERFILERecord user = USR;
    CLOSE(USERFILE);
    return user;
  }

  // Counts by reading the file from its start until NEXT reports an error. A log that cannot be
  // opened counts as no rows.
  static int logRows() {
    OPEN(EMAILLOG);
    if (ERRORCODE() != 0) return 0;
    int rows = 0;
    SET(EMAILLOG);
    for (NEXT(EMAILLOG); ERRORCODE() == 0; NEXT(EMAILLOG)) ++rows;
    CLOSE(EMAILLOG);
    return rows;
  }

  std::vector<nlohmann::json> newMessages() const { return server->messages(seen); }

  // Counts the messages that contain the text, so a message with the text twice counts once.
  static int countOf(const std::vector<std::string>& messages, const std::string& text) {
    int count = 0;
    for (const std::string& m : messages) count += m.find(text) != std::string::npos ? 1 : 0;
    return count;
  }

  static inline std::filesystem::path serverFolder;
  static inline std::unique_ptr<testsupport::MailServer> server;
  std::string setUp;
  std::size_t seen = 0;
  // Both values are saved when the fixture is constructed, before SetUp replaces them.
  std::string savedIni = INIPATH.str();
  std::string savedCompany = CompanyName.str();
};

// The group has three contacts but the list shows two, as the one without an address is left out.
// Send is pressed a second time after the success message; that press must not mail anyone again.
TEST_F(SendMessageTest, AGroupGetsOneMergedMessageForEachAddressWithTheCopyAndALogRow) {
  setUpUser("SMTP", server->port());
  givenGroup = {{"CMMaster", 9101}, {"CMMaster", 9102}, {"CMMaster", 9103}};
  testsupport::RecordedRun run = testsupport::RunRecorded("SendMessageToGivenGroup", 0, R"S(
window "Send an Email Message"
expect field ?EMAILFROM "Dana Whitfield <dana@firm.com>"
expect hidden ?EMAILTO
expect rows ?RECIPIENTLIST 2
expect row ?RECIPIENTLIST 1 "Ann Acme <ann@x.com>	Acme Roofing"
type ?EMAILCC "boss@x.com"
type ?EMAILSUBJECT "Spring offer"
type ?LOC:MESSAGETEXT "Dear {Contact First Name},"
press ?EMAILSEND
expect message "Email(s) Sent Successfully"
answer 1
press ?EMAILSEND
press ?CLOSEBUTTON
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure << run.trace();
  // One success message together with two mails on the server shows that the second press sent
  // nothing.
  EXPECT_EQ(countOf(run.messages(), "Sent Successfully"), 1) << run.trace();
  std::vector<nlohmann::json> got = newMessages();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0]["to"], "Ann Acme <ann@x.com>");
  // The field is merged separately for each recipient, so the same typed text gives Dear Ann and
  // Dear Bob.
  EXPECT_EQ(got[0]["parts"][0]["text"], "Dear Ann,");
  EXPECT_EQ(got[1]["to"], "Bob Brook <bob@x.com>");
  EXPECT_EQ(got[1]["parts"][0]["text"], "Dear Bob,");
  for (const nlohmann::json& m : got) {
    EXPECT_EQ(m["cc"], "boss@x.com");
    EXPECT_EQ(m["subject"], "Spring offer");
    // Shows that the message really travelled over TLS and not over a plain connection.
    EXPECT_TRUE(m["envelope"]["tls"].get<bool>());
  }
  EXPECT_EQ(logRows(), 2);
  // The remembered address is that of the last recipient in the group, not the first.
  EXPECT_EQ(GETINI("Email", "LastAddress", "", setUp), "Bob Brook <bob@x.com>");
}

// The comma in the recipient's name is dropped when the field is filled. Of the three senders, the
// first fails on its comma, the second on a domain without a dot, and the third, with a plus sign
// and a long top-level domain, must pass. The preview button appears once HTML is checked.
TEST_F(SendMessageTest, TheSenderIsCheckedAndAnHtmlMessageAsksForAReceipt) {
  setUpUser("SMTP", server->port());
  testsupport::RecordedRun run = testsupport::RunRecorded("SendMessage", 0, R"S(
global REPORTFILTER "Email to Lee, Ann <ann@x.com>"
window "Send an Email Message"
expect field ?EMAILTO "Lee Ann <ann@x.com>"
expect hidden ?RECIPIENTLIST
expect hidden ?PREVIEWHTML
type ?EMAILFROM "Smith, Mary <m@x.com>"
press ?EMAILSEND
expect message "The 'From' field cannot contain a comma(,)."
answer 1
type ?EMAILFROM "billing@firm"
press ?EMAILSEND
expect message "The 'From:' value must contain a valid email address."
answer 1
type ?EMAILFROM "Ann R <ann+ar@example.museum>"
type ?EMAILSUBJECT "Receipt please"
check ?REQUESTRECEIPT
check ?TYPEHTML
expect visible ?PREVIEWHTML
type ?LOC:MESSAGETEXT "<p>“Hello”</p>"
press ?EMAILSEND
expect message "Email(s) Sent Successfully"
answer 1
press ?CLOSEBUTTON
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure << run.trace();
  std::vector<std::string> shown = run.messages();
  EXPECT_EQ(countOf(shown, "Invalid Field Contents"), 1);
  EXPECT_EQ(countOf(shown, "Invalid FROM Address"), 1);
  std::vector<nlohmann::json> got = newMessages();
  // Exactly one message: the two refused presses must not have sent anything.
  ASSERT_EQ(got.size(), 1u);
  // The envelope has the bare address, without the display name typed before it.
  EXPECT_EQ(got[0]["envelope"]["from"], "ann+ar@example.museum");
  EXPECT_NE(got[0]["receiptTo"].get<std::string>().find("<ann+ar@example.museum>"), std::string::npos);
  // An HTML message goes out as a single part, with no plain-text copy beside it.
  ASSERT_EQ(got[0]["parts"].size(), 1u);
  EXPECT_EQ(got[0]["parts"][0]["type"], "text/html");
  EXPECT_EQ(got[0]["parts"][0]["text"], "<p>“Hello”</p>");  // an HTML message keeps its quotes
  // The subject is padded with blanks: the 14 characters typed are followed by at least one, so 15
  // are compared.
  EXPECT_EQ(SentSubject.view().substr(0, 15), "Receipt please ");
}

// The activity form sends to its contact; its notes record the message only
// when it went out.
TEST_F(SendMessageTest, TheActivityNotesTheMessageOnlyWhenItWentOut) {
  // A format string with two places to fill, the message expected after Send and the notes
  // expected after the window closes. Any other percent sign in it would have to be doubled.
  const char* script = R"S(
fetch CMMASTER KEYRECORDID "9101"
type ?CMA:BODY "Called"
press ?EMAIL
window "Send an Email Message"
expect field ?EMAILTO "Ann Acme <ann@x.com>"
type ?EMAILSUBJECT "Follow-up"
type ?LOC:MESSAGETEXT "Thanks ‘{Contact First Name}’"
press ?EMAILSEND
expect message "%s"
answer 1
press ?CLOSEBUTTON
expect field ?CMA:BODY "%s"
press ?CANCEL
)S";
  // Builds the script for one outcome, so that the failing and the working run take the same steps
  // and differ only in what they expect.
  auto scriptFor = [&](const char* message, const char* notes) {
    char text[1024];
    std::snprintf(text, sizeof text, script, message, notes);
    return std::string(text);
  };
  setUpUser("SMTP", 1);  // nothing listens there
  testsupport::RecordedRun down = testsupport::RunRecorded("UpdateCMAct", 1, scriptFor("Email(s) Failed to Send", "Called"));
  ASSERT_EQ(down.result.status, 0) << down.result.failure << down.trace();
  EXPECT_EQ(countOf(down.messages(), "Sent Successfully"), 0);
  // A message that failed must leave no log row, and the notes still read Called as typed.
  EXPECT_EQ(logRows(), 0);

  setUpUser("SMTP", server->port());
  // The note is added to what was typed: the field is expected to show Called followed directly by
  // Sent Email: and the subject.
  testsupport::RecordedRun up =
      testsupport::RunRecorded("UpdateCMAct", 1, scriptFor("Email(s) Sent Successfully", "CalledSent Email: Follow-up"));
  ASSERT_EQ(up.result.status, 0) << up.result.failure << up.trace();
  std::vector<nlohmann::json> got = newMessages();
  // Only the second run reached the server; the first was given a port without a listener.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]["parts"][0]["text"], "Thanks 'Ann'");  // plain text takes straight quotes
  EXPECT_EQ(logRows(), 1);
}

// With server type None the window writes a file and starts the outside mail program with it. The
// ampersand is put into both the company and a first name, and must come out escaped in the fields
// as well as in the merged body.
TEST_F(SendMessageTest, WithoutAServerTheGroupIsHandedToTheMailProgramEscaped) {
  setUpUser("None", 25);
  ASSERT_TRUE(PUTINI("Blenmar Korvane", "MailProgram", "/opt/mail/EmailClient", setUp));
  OPEN(CMMASTER);
  // The contact is read by its key before the change, so PUT rewrites this contact with its other
  // fields intact.
  CMM.RecordID = 9101;
  GET(CMMASTER, CMMASTERRecord::KEYRECORDID);
  CMM.ContactFirstName = "Lee & Roe";
  PUT(CMMASTER);
  CLOSE(CMMASTER);
  // Contact 9103 has no address. The list shows one row for this group, yet the file is expected
  // to hold both contacts, this one with an empty Email element.
  givenGroup = {{"CMMaster", 9101}, {"CMMaster", 9103}};
  testsupport::RecordedRun run = testsupport::RunRecorded("SendMessageToGivenGroup", 0, R"S(
expect rows ?RECIPIENTLIST 1
type ?EMAILSUBJECT "News"
type ?LOC:MESSAGETEXT "Hi {Contact First Name}"
press ?EMAILSEND
press ?CLOSEBUTTON
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure << run.trace();
  // Read in binary mode, so the CR LF line ends are compared byte for byte.
  std::ifstream in(MapPath(UserHandOffFile(DATAPATH.view(), "ADM")), std::ios::binary);
  std::stringstream written;
  written << in.rdbuf();
  std::string expected = "<Main>\r\n  <Company>Lee &amp; Roe</Company>\r\n  <Subject>News</Subject>\r\n"
                         "  <Recipient>\r\n    <First>Lee &amp; Roe</First>\r\n    <Last>Acme</Last>\r\n"
                         "    <Email>ann@x.com</Email>\r\n    <Body>\r\nHi Lee &amp; Roe\r\n    </Body>\r\n  </Recipient>\r\n"
                         "  <Recipient>\r\n    <First>Cy</First>\r\n    <Last>Cole</Last>\r\n"
                         "    <Email></Email>\r\n    <Body>\r\nHi Cy\r\n    </Body>\r\n  </Recipient>\r\n</Main>\r\n";
  EXPECT_EQ(written.str(), expected);
  std::vector<std::string> opened = run.of("open");
  // The program is started once for the whole group, not once per recipient.
  ASSERT_EQ(opened.size(), 1u);
  nlohmann::json record = nlohmann::json::parse(opened[0]);
  EXPECT_EQ(record["program"], "/opt/mail/EmailClient");
  EXPECT_EQ(std::filesystem::path(std::string(record["file"])), MapProfilePath("\\Blenmar\\EmailClient.txt"));
  // A hand-off is not a sent message: no log row is written and the test server receives nothing.
  EXPECT_EQ(logRows(), 0);
  EXPECT_TRUE(newMessages().empty());
}

// Runs the settings window four times over one user record: closed without OK, changed and saved,
// refused while greyed, and saved with the maker's service. What each run leaves is the starting
// point of the next.
TEST_F(SendMessageTest, SettingsChangeOnlyOnOkAndTheMakersPasswordIsNeverStored) {
  // Starts from a password the server does not accept, so the later sign-in can succeed only with
  // the one typed in the window.
  setUpUser("User", server->port(), "an old password");
  ASSERT_TRUE(PUTINI("Blenmar Korvane", "MakerMailServer", "smtp.maker.example", setUp));
  ASSERT_TRUE(PUTINI("Blenmar Korvane", "MakerMailAccount", "mail@maker.example", setUp));

  testsupport::RecordedRun closed = testsupport::RunRecorded("SetupEmail", 0, R"S(
window "Server Information"
type ?MOD:EMAILSERVER "smtp.elsewhere.example"
close
)S");
  ASSERT_EQ(closed.result.status, 0) << closed.result.failure << closed.trace();
  // The server typed before closing must not have reached the record.
  EXPECT_EQ(CLIP(storedUser().EMAILSERVER.view()), "127.0.0.1");

  std::string port = std::to_string(server->port());
  // The password field is expected empty although a password is stored. Choosing type 3 fills in
  // the maker's server, port 465 and SSL; going back to type 2 has to bring back the user's own
  // server, port and TLS.
  testsupport::RecordedRun changed = testsupport::RunRecorded("SetupEmail", 0, R"S(
window "Server Information"
expect field ?MOD:EMAILAUTHPASSWORD ""
expect field ?LOC:ENCRYPTIONMETHOD "Use TLS"
select ?MOD:EMAILSERVERTYPE 3
expect field ?MOD:EMAILSERVER "smtp.maker.example"
expect field ?MOD:EMAILPORT "465"
expect field ?LOC:ENCRYPTIONMETHOD "Use SSL"
expect field ?MOD:EMAILAUTHUSER "mail@maker.example"
select ?MOD:EMAILSERVERTYPE 2
expect field ?MOD:EMAILSERVER "127.0.0.1"
expect field ?MOD:EMAILPORT ")S" + port + R"S("
expect field ?LOC:ENCRYPTIONMETHOD "Use TLS"
type ?MOD:EMAILAUTHPASSWORD "Pa55word"
press ?OK
expect closed 1
)S");
  ASSERT_EQ(changed.result.status, 0) << changed.result.failure << changed.trace();
  USERFILERecord user = storedUser();
  EXPECT_EQ(CLIP(user.EMAILSERVERTYPE.view()), "User");
  // The typed password must not be readable in the record, and opening the sealed value has to
  // give it back.
  EXPECT_EQ(user.EMAILPASSWORD.view().find("Pa55word"), std::string_view::npos);
  EXPECT_EQ(OpenMailPassword(CLIP(user.EMAILPASSWORD.view())).value_or(""), "Pa55word");

  testsupport::RecordedRun sent = testsupport::RunRecorded("SendMessage", 0, R"S(
global REPORTFILTER "Email to ann@x.com"
type ?EMAILSUBJECT "Signed in"
press ?EMAILSEND
expect message "Email(s) Sent Successfully"
answer 1
press ?CLOSEBUTTON
)S");
  ASSERT_EQ(sent.result.status, 0) << sent.result.failure << sent.trace();
  ASSERT_EQ(newMessages().size(), 1u);
  // The newest sign-in attempt is the one of this message; its success shows that the stored
  // password is the one used.
  EXPECT_TRUE(server->authTries().back()["ok"].get<bool>());

  // The maker's service greys its fields and keeps the user's own password.
  testsupport::RecordedRun greyed = testsupport::RunRecorded("SetupEmail", 0, R"S(
select ?MOD:EMAILSERVERTYPE 3
type ?MOD:EMAILSERVER "smtp.elsewhere.example"
)S");
  // Typing into a greyed field ends the script with an error, so here a status other than 0 is the
  // expected result.
  EXPECT_NE(greyed.result.status, 0);
  testsupport::RecordedRun maker = testsupport::RunRecorded("SetupEmail", 0, R"S(
select ?MOD:EMAILSERVERTYPE 3
press ?OK
expect closed 1
)S");
  ASSERT_EQ(maker.result.status, 0) << maker.result.failure << maker.trace();
  user = storedUser();
  EXPECT_EQ(CLIP(user.EMAILSERVERTYPE.view()), "Blenmar");
  EXPECT_EQ(CLIP(user.EMAILSERVER.view()), "smtp.maker.example");
  EXPECT_EQ(user.EMAILPORT, 465);
  EXPECT_EQ(user.EMAILSSL, 1);
  // The maker's server, port and SSL flag are saved, but the password is still the one the user
  // typed earlier.
  EXPECT_EQ(OpenMailPassword(CLIP(user.EMAILPASSWORD.view())).value_or(""), "Pa55word");
}

// A group larger than the mail kit may hold is fed as the kit sends: every
// recipient gets the message, yet the kit never holds more than fifty. The
// kit holds its first message until the window has handed over all it may,
// so that the window surely meets the limit.
TEST_F(SendMessageTest, ALargeGroupNeverHasMoreThanFiftyMessagesWaiting) {
  setUpUser("SMTP", server->port());
  OPEN(CMMASTER);
  for (int i = 1; i <= 60; ++i) {
    std::string n = std::to_string(i);
    // Numbers 9201 to 9260 stay clear of the contacts added in SetUp. Each has an address of its
    // own, so all 60 count as recipients.
    addContact(static_cast<ULONG>(9200 + i), ("Firm " + n).c_str(), ("Pat" + n).c_str(), "Doe", ("pat" + n + "@x.com").c_str());
    givenGroup.emplace_back("CMMaster", 9200 + i);
  }
  CLOSE(CMMASTER);
  // Read by the sending code while the window is still handing over messages, hence atomic, as is
  // the flag below.
  std::atomic<MailKit*> made{nullptr};
  std::atomic<bool> filled{false};
  // The replacement captures local variables of this test by reference, so the earlier maker is
  // kept and has to be put back before the test returns.
  MailKitMaker kept = ReplaceMailKitMaker([&] {
    auto kit = std::make_unique<MailKit>([&](const SmtpSettings& settings, const SmtpMessage& message) {
      // Only the first message waits, and a minute at most: a window that
      // never filled the kit fails the count below rather than hang.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
      while (!filled && std::chrono::steady_clock::now() < deadline) {
        // The kit is full once waiting() reaches its limit; the flag then releases this message
        // and those after it.
        if (made.load()->waiting() >= MailKit::MostWaiting) filled = true;
        else std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      // Also set when the minute ran out, so that the following messages do not each wait again.
      filled = true;
      return SendSmtpMessage(settings, message);
    });
    // Set before the kit is handed out, so the pointer is there by the time the first message is
    // sent and reads it.
    made = kit.get();
    return kit;
  });
  std::size_t before = server->count();
  testsupport::RecordedRun run = testsupport::RunRecorded("SendMessageToGivenGroup", 0, R"S(
expect rows ?RECIPIENTLIST 60
type ?EMAILSUBJECT "Price list"
type ?LOC:MESSAGETEXT "Hello {Contact First Name}"
press ?EMAILSEND
expect message "Email(s) Sent Successfully"
answer 1
press ?CLOSEBUTTON
)S");
  // Put back before the first ASSERT, which could otherwise leave the test with the maker still in
  // place.
  ReplaceMailKitMaker(kept);
  ASSERT_EQ(run.result.status, 0) << run.result.failure << run.trace();
  EXPECT_EQ(server->count() - before, 60u);
  std::vector<std::string> reports = run.of("mail");
  // One report for each recipient; the loop below takes the highest number still waiting at the
  // time of a report.
  ASSERT_EQ(reports.size(), 60u);
  long most = 0;
  for (const std::string& line : reports) {
    nlohmann::json report = nlohmann::json::parse(line);
    EXPECT_EQ(report["result"], "sent");
    most = std::max(most, report["waiting"].get<long>());
  }
  // Fifty handed over and held, the one reported among them: the window
  // met the limit and handed over no more.
  EXPECT_EQ(most, 49);
  EXPECT_EQ(logRows(), 60);
}

// From and Subject keep the letter case the user picked for them, for the
// next message too; an address is taken as typed until then.
TEST_F(SendMessageTest, FromAndSubjectKeepTheLetterCaseTheUserPicked) {
  // The From text must keep its mixed case when typed. The popup is then used on Subject alone,
  // after which past due turns into PAST DUE. The second run picks nothing and still gets
  // capitals, so the choice was stored beyond the first window.
  setUpUser("SMTP", server->port());
  const char* firstOpening = R"S(
global REPORTFILTER "Email to ann@x.com"
type ?EMAILFROM "Dana <Dana@Firm.com>"
expect field ?EMAILFROM "Dana <Dana@Firm.com>"
focus ?EMAILSUBJECT
key Ctrl+MouseLeft
popup "ALL CAPS"
type ?EMAILSUBJECT "past due"
expect field ?EMAILSUBJECT "PAST DUE"
press ?CLOSEBUTTON
)S";
  testsupport::RecordedRun first = testsupport::RunRecorded("SendMessage", 0, firstOpening);
  ASSERT_EQ(first.result.status, 0) << first.result.failure << first.trace();
  EXPECT_EQ(GETCASE("000EmailSubject"), "UPR");
  // The choice is kept per field: From has none stored although Subject has.
  EXPECT_EQ(GETCASE("000EmailFrom"), "");
  testsupport::RecordedRun next = testsupport::RunRecorded("SendMessage", 0, R"S(
global REPORTFILTER "Email to ann@x.com"
type ?EMAILSUBJECT "second notice"
expect field ?EMAILSUBJECT "SECOND NOTICE"
press ?CLOSEBUTTON
)S");
  ASSERT_EQ(next.result.status, 0) << next.result.failure << next.trace();
}

// The customer list's e-mail button, as the demo's SMTP user: the message
// goes to the highlighted customer from the user's own address.
TEST_F(SendMessageTest, TheCustomerListMailsTheHighlightedCustomerAsTheSignedInUser) {
  // Passes another user than the default, so setUpUser leaves the name and address alone and the
  // sender shown is the demo company's own entry.
  setUpUser("SMTP", server->port(), "Pa55word", "KL");
  UserID = "KL";
  OPEN(ARCUST);
  // Takes the first customer in number order. The test relies on this being the customer the list
  // highlights when it opens.
  SET(ARC.KEYCUSTOMERID);
  NEXT(ARCUST);
  ASSERT_EQ(ERRORCODE(), 0);
  std::string address = CLIP(ARC.Email.view());
  CLOSE(ARCUST);
  // An empty address would let the check of the recipient below pass without testing anything,
  // since every string contains the empty one.
  ASSERT_NE(address.find('@'), std::string::npos) << "the demo's first customer has an address";
  testsupport::RecordedRun run = testsupport::RunRecorded("BrowseARCust", 0, R"S(
press ?SENDEMAIL
window "Send an Email Message"
expect field ?EMAILFROM "Kim Lopez <kim.lopez@korvane-demo.invalid>"
type ?EMAILSUBJECT "Your statement"
type ?LOC:MESSAGETEXT "Attached is your statement."
press ?EMAILSEND
expect message "Email(s) Sent Successfully"
answer 1
press ?CLOSEBUTTON
close
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure << run.trace();
  std::vector<nlohmann::json> got = newMessages();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_NE(got[0]["to"].get<std::string>().find(address), std::string::npos);
  EXPECT_EQ(got[0]["envelope"]["from"], "kim.lopez@korvane-demo.invalid");
  EXPECT_EQ(got[0]["subject"], "Your statement");
}

}  // namespace
}  // namespace kv
