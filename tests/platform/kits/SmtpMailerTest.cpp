// The mail kit against a real SMTP server on 127.0.0.1: encryption, AUTH,
// the certificate check, the MIME it builds, the worker's reports, and the
// sealed password of the user's settings.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/dictionary/USERFILE.h"
#include "platform/kits/MailSettings.h"
#include "platform/kits/SmtpMailer.h"
#include "platform/runtime/PathMap.h"
#include "tests/support/MailServerFixture.h"
#include "tests/support/TestEnvironment.h"

namespace kv {

namespace {

// Gives each test a scratch folder, an attachment and a message to two recipients. Tests start
// their own server, because each needs another kind of connection or login.
class SmtpMailerTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("kv-smtp-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    attachment = folder / "Invoice 1001.pdf";
    // The length is given in full: 9 + 3 + 8 + 6 = 26 bytes. Control bytes and \xff are there to
    // show that the attachment survives the transport unchanged.
    std::ofstream(attachment, std::ios::binary) << std::string("%PDF-1.4\n\x01\x02\xff binary\n%%EOF\n", 26);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  SmtpMessage message() const {
    SmtpMessage m;
    m.from = "Pat Doe <pat@firm.com>";
    m.to = {"Ann Lee <ann@x.com>", "bob@x.com"};
    m.subject = "Invoice from Lee & Roe";
    m.text = "See attached invoice ...\r\nThank you.";
    m.attachments = {attachment.string()};
    return m;
  }
  SmtpSettings settings(const testsupport::MailServer& server) const {
    SmtpSettings s;
    s.server = "127.0.0.1";
    s.port = server.port();
    // The server's certificate comes from a test authority, which the client accepts only when it
    // is named here.
    s.caFile = server.caFile().string();
    return s;
  }

  std::filesystem::path folder;
  std::filesystem::path attachment;
};

// Two lower-case digits for each byte, the form in which the server reports attachments: % (0x25)
// becomes 25.
std::string hexOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  // The bytes must be unsigned: where char is signed, \xff would be negative and index outside the
  // digits.
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

TEST_F(SmtpMailerTest, StartTlsWithAuthDeliversTextAndAttachment) {
  testsupport::MailServer server(folder / "server", "starttls", "pat@firm.com", "s3cret!");
  ASSERT_TRUE(server.running());
  SmtpSettings s = settings(server);
  s.startTls = true;
  s.login = "pat@firm.com";
  s.password = "s3cret!";
  // An empty string means the message was sent; anything else is the reason it was not.
  ASSERT_EQ(SendSmtpMessage(s, message()), "");

  std::vector<nlohmann::json> got = server.messages();
  ASSERT_EQ(got.size(), 1u);
  const nlohmann::json& m = got[0];
  EXPECT_TRUE(m["envelope"]["tls"].get<bool>());
  // The envelope carries bare addresses, while the headers checked below keep the display names.
  EXPECT_EQ(m["envelope"]["from"], "pat@firm.com");
  EXPECT_EQ(m["envelope"]["to"], nlohmann::json({"ann@x.com", "bob@x.com"}));
  EXPECT_EQ(m["subject"], "Invoice from Lee & Roe");
  EXPECT_EQ(m["from"], "Pat Doe <pat@firm.com>");
  EXPECT_EQ(m["to"], "Ann Lee <ann@x.com>, bob@x.com");
  ASSERT_EQ(m["parts"].size(), 2u);
  EXPECT_EQ(m["parts"][0]["type"], "text/plain");
  // The text is plain ASCII, so it goes unencoded; the next test has the other case.
  EXPECT_EQ(m["parts"][0]["encoding"], "7bit");
  EXPECT_EQ(m["parts"][0]["text"], "See attached invoice ...\nThank you.");  // as the reader gives lines
  EXPECT_EQ(m["parts"][1]["type"], "application/pdf");
  EXPECT_EQ(m["parts"][1]["filename"], "Invoice 1001.pdf");
  EXPECT_EQ(m["parts"][1]["bytes"], hexOf(attachment));
  std::vector<nlohmann::json> tries = server.authTries();
  ASSERT_EQ(tries.size(), 1u);
  EXPECT_TRUE(tries[0]["ok"].get<bool>());
}

TEST_F(SmtpMailerTest, ImplicitTlsSendsTextBeyondAsciiAsQuotedPrintableUtf8) {
  testsupport::MailServer server(folder / "server", "tls", "pat", "pw");
  ASSERT_TRUE(server.running());
  SmtpSettings s = settings(server);
  s.ssl = true;
  s.login = "pat";
  s.password = "pw";
  SmtpMessage m = message();
  m.subject = "Rechnung f\xfcr Caf\xe9";         // code page 1252
  // In code page 1252 \x96 is an en dash and \x80 the euro sign. Latin-1 has control characters
  // there, so a conversion by the wrong table would show.
  m.text = "Caf\xe9 \x96 5 \x80\r\nDanke.";
  m.to = {"Zo\xeb Lee <zoe@x.com>"};
  // Without attachments the text is the only part, as the count below expects.
  m.attachments.clear();
  ASSERT_EQ(SendSmtpMessage(s, m), "");

  std::vector<nlohmann::json> got = server.messages();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_TRUE(got[0]["envelope"]["tls"].get<bool>());
  EXPECT_EQ(got[0]["subject"], "Rechnung für Café");
  EXPECT_EQ(got[0]["to"], "Zoë Lee <zoe@x.com>");
  ASSERT_EQ(got[0]["parts"].size(), 1u);
  EXPECT_EQ(got[0]["parts"][0]["encoding"], "quoted-printable");
  EXPECT_EQ(got[0]["parts"][0]["charset"], "utf-8");
  EXPECT_EQ(got[0]["parts"][0]["text"], "Café – 5 €\nDanke.");
}

TEST_F(SmtpMailerTest, HtmlGoesAsAnAlternativeOrAloneAndAReceiptIsAskedOfTheSender) {
  testsupport::MailServer server(folder / "server", "plain");
  ASSERT_TRUE(server.running());
  SmtpMessage both = message();
  both.attachments.clear();
  both.html = "<p>Caf\xe9 <b>open</b></p>";
  both.receiptTo = "Pat Doe <pat@firm.com>";
  // The text is the fallback for readers without HTML, so it must come first: in an alternative
  // message the last part is the preferred one.
  ASSERT_EQ(SendSmtpMessage(settings(server), both), "");
  SmtpMessage htmlOnly = message();
  // With the text empty no text/plain part is written, and the HTML takes its place before the
  // attachment.
  htmlOnly.text.clear();
  htmlOnly.html = "<p>Hello</p>";
  ASSERT_EQ(SendSmtpMessage(settings(server), htmlOnly), "");

  std::vector<nlohmann::json> got = server.messages();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0]["receiptTo"], "Pat Doe <pat@firm.com>");
  ASSERT_EQ(got[0]["parts"].size(), 2u);
  EXPECT_EQ(got[0]["parts"][0]["type"], "text/plain");
  EXPECT_EQ(got[0]["parts"][1]["type"], "text/html");
  EXPECT_EQ(got[0]["parts"][1]["encoding"], "quoted-printable");
  EXPECT_EQ(got[0]["parts"][1]["text"], "<p>Café <b>open</b></p>");
  // No receipt was asked for on the second message, so nothing may carry over from the first.
  EXPECT_EQ(got[1]["receiptTo"], "");
  ASSERT_EQ(got[1]["parts"].size(), 2u);  // the HTML and the attachment
  EXPECT_EQ(got[1]["parts"][0]["type"], "text/html");
  EXPECT_EQ(got[1]["parts"][0]["text"], "<p>Hello</p>");
}

TEST_F(SmtpMailerTest, PlainConnectionSendsWithoutLoginAndRefusesOneWithLoginToAnotherMachine) {
  testsupport::MailServer server(folder / "server", "plain");
  ASSERT_TRUE(server.running());
  SmtpSettings s = settings(server);
  ASSERT_EQ(SendSmtpMessage(s, message()), "");
  EXPECT_EQ(server.count(), 1u);

  // A documentation address: the refusal comes before any connection.
  s.server = "192.0.2.1";
  // With a login set and neither ssl nor startTls, the password would cross the network readable,
  // so the message must be refused.
  s.login = "pat";
  s.password = "s3cret!";
  std::string error = SendSmtpMessage(s, message());
  EXPECT_NE(error.find("plain text"), std::string::npos) << error;
  // The error may be shown to the user, so it must not repeat the password.
  EXPECT_EQ(error.find("s3cret!"), std::string::npos);
  // Still the one message from the first send, and no login was tried.
  EXPECT_EQ(server.count(), 1u);
  EXPECT_TRUE(server.authTries().empty());
}

// A server on this machine takes the login over a plain connection: the
// password never leaves the machine. Any other name of a server is no
// loopback, however it begins.
TEST_F(SmtpMailerTest, LoopbackServerTakesTheLoginOverAPlainConnection) {
  testsupport::MailServer server(folder / "server", "plainauth", "pat", "a-long-password-of-more-than-twenty-characters");
  ASSERT_TRUE(server.running());
  SmtpSettings s = settings(server);
  s.login = "pat";
  s.password = "a-long-password-of-more-than-twenty-characters";
  ASSERT_EQ(SendSmtpMessage(s, message()), "");
  ASSERT_EQ(server.count(), 1u);
  ASSERT_EQ(server.authTries().size(), 1u);
  EXPECT_EQ(server.authTries()[0]["ok"], true);
  // The first two only begin like a loopback name and the third is a private network address; all
  // belong to other machines. A check of the beginning alone would let the password out to the
  // first two.
  for (const char* other : {"127.0.0.1.example.com", "localhost.example.com", "10.0.0.1"}) {
    s.server = other;
    EXPECT_NE(SendSmtpMessage(s, message()).find("plain text"), std::string::npos) << other;
  }
}

TEST_F(SmtpMailerTest, ServerCertificateIsChecked) {
  testsupport::MailServer server(folder / "server", "tls");
  ASSERT_TRUE(server.running());
  SmtpSettings s = settings(server);
  s.ssl = true;
  // With no authority file the system's roots decide, and the send must fail even though the
  // server itself is running.
  s.caFile.clear();  // the system's roots do not know the test authority
  EXPECT_NE(SendSmtpMessage(s, message()), "");
  s.caFile = server.caFile().string();
  s.server = "localhost";  // named in the certificate too
  EXPECT_EQ(SendSmtpMessage(s, message()), "");
  // Two sends were tried and one message arrived: the one whose certificate could be checked.
  EXPECT_EQ(server.count(), 1u);
}

TEST_F(SmtpMailerTest, WrongPasswordFailsWithoutNamingIt) {
  testsupport::MailServer server(folder / "server", "starttls", "pat", "right");
  ASSERT_TRUE(server.running());
  SmtpSettings s = settings(server);
  s.startTls = true;
  s.login = "pat";
  s.password = "Wr0ngPass";
  std::string error = SendSmtpMessage(s, message());
  EXPECT_NE(error, "");
  // The failure comes after the login was attempted, when the error could easily quote what was
  // sent.
  EXPECT_EQ(error.find("Wr0ngPass"), std::string::npos) << error;
  EXPECT_EQ(server.count(), 0u);
}

TEST_F(SmtpMailerTest, MissingAttachmentStopsTheMessage) {
  SmtpSettings s;
  s.server = "127.0.0.1";
  // No server is started for this test. The error must name the missing file and not a failed
  // connection, so the attachments have to be looked at first.
  s.port = 1;
  SmtpMessage m = message();
  m.attachments = {(folder / "gone.pdf").string()};
  EXPECT_NE(SendSmtpMessage(s, m).find("gone.pdf"), std::string::npos);
}

TEST(MailAddressTest, EntriesAndLists) {
  EXPECT_EQ(MailAddressOf(" Ann Lee <ann@x.com> "), "ann@x.com");
  EXPECT_EQ(MailAddressOf(" bob@x.com "), "bob@x.com");
  // The blank entry between two commas is dropped, and blanks around the others are trimmed.
  EXPECT_EQ(MailAddressList(" Ann Lee <ann@x.com>,bob@x.com, ,cy@y.com"),
            (std::vector<std::string>{"Ann Lee <ann@x.com>", "bob@x.com", "cy@y.com"}));
}

// A display name is written so that it can never add a recipient or a
// header: a name that is not plain words is quoted, and lists split only at
// commas outside quoted names and angle brackets.
struct MailboxCase {
  const char* name;
  const char* address;
  const char* entry;     // as MailboxEntry writes it
  const char* readBack;  // the name MailDisplayNameOf reads from the entry
};

TEST(MailAddressTest, NamesAreQuotedSoThatTheyAddNoRecipient) {
  const MailboxCase cases[] = {
      {"Ann Lee", "ann@x.com", "Ann Lee <ann@x.com>", "Ann Lee"},
      {"", "ann@x.com", "<ann@x.com>", ""},
      {"O'Neil", "jo@x.com", "O'Neil <jo@x.com>", "O'Neil"},
      {"Lee, Ann", "ann@x.com", "\"Lee, Ann\" <ann@x.com>", "Lee, Ann"},
      {"Ann \"<mallory@evil.example>, mallory2@evil.example\"", "ann@x.com",
       "\"Ann \\\"<mallory@evil.example>, mallory2@evil.example\\\"\" <ann@x.com>",
       "Ann \"<mallory@evil.example>, mallory2@evil.example\""},
      {"Back\\slash <b@evil.example>", "ann@x.com", "\"Back\\\\slash <b@evil.example>\" <ann@x.com>",
       "Back\\slash <b@evil.example>"},
      {"Ann\r\nBcc: mallory@evil.example", "ann@x.com", "\"Ann  Bcc: mallory@evil.example\" <ann@x.com>",
       "Ann  Bcc: mallory@evil.example"},
  };
  for (const MailboxCase& c : cases) {
    // Each entry is written, read back and then put in a list with a second one. A comma or
    // bracket in the name that was not quoted would show as a wrong address or a third entry.
    std::string entry = MailboxEntry(c.name, c.address);
    EXPECT_EQ(entry, c.entry) << c.name;
    // A line break would begin a new header. CR and LF each become a blank, which is why the last
    // case reads back with two blanks before Bcc.
    EXPECT_EQ(entry.find_first_of("\r\n"), std::string::npos) << c.name;
    EXPECT_EQ(MailAddressOf(entry), c.address) << c.name;
    EXPECT_EQ(MailDisplayNameOf(entry), c.readBack) << c.name;
    std::vector<std::string> list = MailAddressList(entry + ", Bob <bob@x.com>");
    ASSERT_EQ(list.size(), 2u) << c.name;
    EXPECT_EQ(MailAddressOf(list[0]), c.address) << c.name;
    EXPECT_EQ(MailAddressOf(list[1]), "bob@x.com") << c.name;
  }
}

// A contact whose name carries addresses is mailed at its own address
// alone, and the name arrives whole in the To header.
TEST_F(SmtpMailerTest, ANameHoldingAddressesAddsNoRecipient) {
  testsupport::MailServer server(folder / "server", "plain");
  ASSERT_TRUE(server.running());
  SmtpMessage m = message();
  std::string list = MailboxEntry("Ann \"<mallory@evil.example>, mallory2@evil.example\"", "ann@x.com") + ", " +
                     MailboxEntry("Lee, Bob", "bob@x.com");
  // The list goes through text and back, so the commas inside both quoted names are met by the
  // splitter as well as by the header.
  m.to = MailAddressList(list);
  ASSERT_EQ(SendSmtpMessage(settings(server), m), "");
  std::vector<nlohmann::json> got = server.messages();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]["envelope"]["to"], nlohmann::json({"ann@x.com", "bob@x.com"}));
  std::string to = got[0]["to"].get<std::string>();
  // The address may appear in the header as part of the quoted name; what counts is that the
  // envelope above does not have it.
  EXPECT_NE(to.find("mallory2@evil.example"), std::string::npos) << to;  // inside the name
  EXPECT_NE(to.find("<ann@x.com>"), std::string::npos) << to;
}

// A transport the test opens message by message.
struct GatedTransport {
  std::mutex mutex;
  std::condition_variable changed;
  // A running total, not a number of further messages: message n passes once allowed is at least
  // n. At 0 the first message blocks.
  int allowed = 0;
  int started = 0;
  std::string operator()(const SmtpSettings&, const SmtpMessage& m) {
    std::unique_lock lock(mutex);
    // Counted before the wait, so a test can tell that a message has begun while it is still held
    // here.
    ++started;
    changed.notify_all();
    changed.wait(lock, [&] { return started <= allowed; });
    // The subject chooses the result, so one message in the middle of a queue can fail.
    return m.subject == "bad" ? "550 refused" : "";
  }
  void allow(int n) {
    std::lock_guard lock(mutex);
    allowed = n;
    changed.notify_all();
  }
};

// Polls because nextReport does not wait. At the limit it returns nothing, so a stuck worker fails
// the test instead of hanging it.
std::optional<MailReport> reportWithin(MailKit& kit, std::chrono::seconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (auto report = kit.nextReport()) return report;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return std::nullopt;
}

TEST(MailKitTest, CountsMessagesUntilTheirReportsAreTakenAndReportsInOrder) {
  GatedTransport gate;
  // The lambda passes calls on to the one gate, which cannot be copied because of its mutex. The
  // gate is declared before the kit so that it outlives the worker using it.
  MailKit kit([&](const SmtpSettings& s, const SmtpMessage& m) { return gate(s, m); });
  for (const char* subject : {"one", "bad", "three"}) {
    SmtpMessage m;
    m.subject = subject;
    kit.send({}, m);
  }
  // No message can finish while the gate is shut, so all three count, the one being sent included.
  EXPECT_EQ(kit.waiting(), 3u);
  EXPECT_FALSE(kit.nextReport());
  gate.allow(3);
  std::optional<MailReport> first = reportWithin(kit, std::chrono::seconds(10));
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->sent);
  EXPECT_EQ(first->message.subject, "one");
  // A refused message is reported in its turn and does not stop the one after it.
  std::optional<MailReport> second = reportWithin(kit, std::chrono::seconds(10));
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->sent);
  EXPECT_EQ(second->error, "550 refused");
  std::optional<MailReport> third = reportWithin(kit, std::chrono::seconds(10));
  ASSERT_TRUE(third);
  EXPECT_EQ(third->message.subject, "three");
  EXPECT_EQ(third->stillWaiting, 0u);
  EXPECT_EQ(kit.waiting(), 0u);
}

TEST(MailKitTest, ClosingAbandonsMessagesNotBegun) {
  GatedTransport gate;
  // Declared outside the block because it has to run while the kit is being closed and is joined
  // only afterwards.
  std::thread opener;
  {
    MailKit kit([&](const SmtpSettings& s, const SmtpMessage& m) { return gate(s, m); });
    for (int i = 0; i < 5; ++i) kit.send({}, {});
    {
      std::unique_lock lock(gate.mutex);
      // Waits until the first message is in the transport. Without this the kit could close before
      // any had begun, and the count at the end would be uncertain.
      gate.changed.wait(lock, [&] { return gate.started == 1; });
    }
    // Closing the kit waits for the message being sent, which the gate holds, so another thread
    // has to open it during the close.
    opener = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      // More than the five messages, so the gate would not hold back a second one; started stays
      // at 1 only if the kit drops the rest.
      gate.allow(100);
    });
  }
  opener.join();
  EXPECT_EQ(gate.started, 1);
}

// A window that deletes the files of its messages first drops those not
// begun; the one being sent goes on and is reported.
TEST(MailKitTest, CancelWaitingDropsMessagesNotBegunAndTheOneBeingSentIsReported) {
  GatedTransport gate;
  MailKit kit([&](const SmtpSettings& s, const SmtpMessage& m) { return gate(s, m); });
  for (int i = 0; i < 4; ++i) kit.send({}, {});
  {
    std::unique_lock lock(gate.mutex);
    gate.changed.wait(lock, [&] { return gate.started == 1; });
  }
  // Four were sent to the kit and one has begun, so three are dropped. The one in the transport
  // still counts as waiting until its report is taken.
  EXPECT_EQ(kit.cancelWaiting(), 3u);
  EXPECT_EQ(kit.waiting(), 1u);
  gate.allow(100);
  std::optional<MailReport> report = reportWithin(kit, std::chrono::seconds(10));
  ASSERT_TRUE(report);
  EXPECT_TRUE(report->sent);
  EXPECT_EQ(kit.waiting(), 0u);
  // Read without the lock, which holds because the worker has nothing left to send.
  EXPECT_EQ(gate.started, 1);
}

// The test program's settings folder is a scratch one of its own.
class MailPasswordTest : public ::testing::Test {
protected:
  std::filesystem::path settingsFolder = PathMap::process().roots().settings;
};

TEST_F(MailPasswordTest, SealedPasswordOpensOnlyWithThisInstallationsKey) {
  std::optional<std::string> sealed = SealMailPassword("s3cret!");
  ASSERT_TRUE(sealed);
  EXPECT_EQ(sealed->find("s3cret"), std::string::npos);
  // The sealed text is longer than the password and must still keep within this length.
  EXPECT_LE(sealed->size(), 160u);
  EXPECT_EQ(OpenMailPassword(*sealed), "s3cret!");
  EXPECT_NE(SealMailPassword("s3cret!"), sealed) << "each seal takes a fresh nonce";
  EXPECT_EQ(SealMailPassword(""), "");
  EXPECT_FALSE(OpenMailPassword("s3cret!")) << "a clear password is never taken for a sealed one";

  std::filesystem::path otherKey = settingsFolder / "other.key";
  // The variable points the kit to another key file, which stands in for another installation.
  setenv("KORVANE_MAIL_KEY", otherKey.c_str(), 1);
  EXPECT_TRUE(SealMailPassword("x"));  // makes the other key
  EXPECT_FALSE(OpenMailPassword(*sealed));
  // Unset again before the check below and the other tests, which use the usual key.
  unsetenv("KORVANE_MAIL_KEY");
  std::filesystem::remove(otherKey);
  // The key file opens every sealed password, so the group may have no right to it.
  EXPECT_EQ(std::filesystem::status(settingsFolder / "mail.key").permissions() & std::filesystem::perms::group_all,
            std::filesystem::perms::none);
}

TEST_F(MailPasswordTest, UserSettingsOpenThePasswordAndTakeOneEncryption) {
  USERFILERecord user{};
  user.EMAILSERVERTYPE = "SMTP";
  user.EMAILSERVER = "mail.firm.com";
  user.EMAILPORT = 587;
  user.EMAILLOGIN = "pat@firm.com";
  user.EMAILPASSWORD = SealMailPassword("s3cret!").value();
  // Both kinds of encryption are switched on; ssl must win and startTls be left off, as a
  // connection takes only one of them.
  user.EMAILSSL = 1;
  user.EMAILTLS = 1;
  user.EMAILADDRESS = "pat@firm.com";
  user.FirstName = "Pat";
  user.LastName = "Doe";
  UserMailSettings settings = MailSettingsOf(user);
  EXPECT_EQ(settings.password, "s3cret!");
  EXPECT_EQ(settings.port, 587);
  EXPECT_TRUE(settings.ssl);
  EXPECT_FALSE(settings.startTls);
  EXPECT_FALSE(settings.usesOutsideProgram());
  // A port of 0 means none was entered and gives 25, even with ssl switched on as here.
  user.EMAILPORT = 0;
  EXPECT_EQ(MailSettingsOf(user).port, 25);
}

}  // namespace

}  // namespace kv
