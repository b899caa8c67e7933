// The user's mail settings window: what is typed reaches the user record
// and the installation's set-up, the password only sealed and never shown
// or traced; a login without encryption and a mail program named by a
// relative path are refused.
#include <filesystem>
#include <string>

#include "invoices/printing/InvoiceEmailRun.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/kits/MailSettings.h"
#include "platform/runtime/Globals.h"
#include "tests/invoices/entry/InvoiceFormFixture.h"
#include "tests/support/RecordedRun.h"

namespace kv::testing {
namespace {

// Drives the mail settings window with scripts and then reads back what was stored. SetUp gives
// the user a full set of old settings, so that a test can tell a changed value from one left
// alone. The results lie in two places: the USERFILE record, read through the shared USR buffer,
// and the mail program's path in the set-up file under INIPATH. The refusal tests reuse the same
// fixture with one bad setting for each case.
class SetUpEmailMessageTest : public InvoiceFormTest {
protected:
  void SetUp() override {
    InvoiceFormTest::SetUp();
    // A fatal failure in the base set-up only returns from that function, so it has to be asked
    // for here before the files are used.
    if (HasFatalFailure()) return;
    INIPATH = (root / "ini").string();
    std::filesystem::create_directories(root / "ini");
    UserID = "ADM";
    open(USERFILE);
    readUser();
    USR.EMAILSERVERTYPE = "SMTP";
    USR.EMAILSERVER = "mail.old.test";
    USR.EMAILPORT = 465;
    // SSL on and TLS off is the reverse of what the first test chooses, so both fields have to
    // change there.
    USR.EMAILSSL = 1;
    USR.EMAILTLS = 0;
    USR.EMAILLOGIN = "dana";
    USR.EMAILPASSWORD = SealMailPassword("OldPa55").value();
    PUT(USERFILE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    close(USERFILE);
  }

  void TearDown() override {
    // The globals are put back before the base fixture clears up, so they no longer point into
    // this test's folder.
    INIPATH = savedIni;
    UserID = savedUser;
    InvoiceFormTest::TearDown();
  }

  // Expects USERFILE to be open, and leaves the record in USR for the caller to change or check.
  static void readUser() {
    CLEAR(USERFILE);
    USR.USERID = "ADM";
    GET(USERFILE, USR.KEYUSERID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static std::string storedPassword() {
    open(USERFILE);
    readUser();
    close(USERFILE);
    // The fallback text keeps a value that cannot be unsealed apart from an empty password, which
    // a test expects after removal.
    return OpenMailPassword(CLIP(USR.EMAILPASSWORD.view())).value_or("(not ours)");
  }

  std::string savedIni = INIPATH.str();
  std::string savedUser = UserID.str();
};

TEST_F(SetUpEmailMessageTest, TypedSettingsAreStoredWithThePasswordSealedAndNeverShown) {
  testsupport::RecordedRun run = testsupport::RunRecorded("SETUPEMAILMESSAGE", 0, R"S(
window "Email Server Setup"
expect field ?SERVER "mail.old.test"
expect field ?PORT "465"
expect field ?LOGIN "dana"
expect field ?PASSWORD ""
type ?SERVER "mail.new.test"
type ?PORT "587"
press ?SECURITY:RADIO3
type ?ADDRESS "dana@firm.com"
type ?PASSWORD "N3w-Secret"
type ?MAILPROGRAM "/usr/local/bin/mailer"
press ?OK
expect closed 1
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  open(USERFILE);
  readUser();
  close(USERFILE);
  EXPECT_EQ(CLIP(USR.EMAILSERVER.view()), "mail.new.test");
  // Two checks belong together: the stored text does not contain the password, yet it unseals to
  // exactly what was typed.
  EXPECT_EQ(USR.EMAILPORT, 587);
  EXPECT_EQ(USR.EMAILSSL, 0);
  EXPECT_EQ(USR.EMAILTLS, 1);
  EXPECT_EQ(CLIP(USR.EMAILADDRESS.view()), "dana@firm.com");
  EXPECT_EQ(CLIP(USR.EMAILPASSWORD.view()).find("N3w-Secret"), std::string::npos);
  EXPECT_EQ(storedPassword(), "N3w-Secret");
  // The program's path belongs to the installation, so it is read from the set-up file and not
  // from the user record.
  EXPECT_EQ(ConfiguredMailProgram(INIPATH.view()), "/usr/local/bin/mailer");
  // Goes through all the records of what was shown, so typing into the field must not reveal the
  // password either.
  for (const TraceRecord& shown : run.shown) {
    EXPECT_EQ(shown.toJson().find("N3w-Secret"), std::string::npos) << shown.toJson();
  }
}

// The field opens empty even when a password is stored, so leaving it blank has to mean "keep";
// removal needs its own check box.
TEST_F(SetUpEmailMessageTest, ABlankPasswordKeepsTheStoredOneAndRemovingItEmptiesIt) {
  testsupport::RecordedRun run = testsupport::RunRecorded("SETUPEMAILMESSAGE", 0, "type ?SERVER \"mail.b.test\"\npress ?OK\n");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  EXPECT_EQ(storedPassword(), "OldPa55");
  // This run starts from what the first one saved, so a password lost there would already have
  // failed the check above.
  run = testsupport::RunRecorded("SETUPEMAILMESSAGE", 0, "check ?CLEARPASSWORD\npress ?OK\n");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  EXPECT_EQ(storedPassword(), "");
}

struct Refusal {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::string steps;
  const char* message;
};

class SetUpEmailRefusalTest : public SetUpEmailMessageTest, public ::testing::WithParamInterface<Refusal> {};

// The window stays open with what was stored untouched until Cancel.
TEST_P(SetUpEmailRefusalTest, IsToldAndNothingIsStored) {
  // The bad setting comes first, then a server name that is fine in itself: one refused field must
  // hold back the others too. Cancel is needed at the end because the refused OK leaves the window
  // open.
  testsupport::RecordedRun run = testsupport::RunRecorded(
      "SETUPEMAILMESSAGE", 0,
      GetParam().steps + "\ntype ?SERVER \"mail.refused.test\"\npress ?OK\nexpect message \"" +
          GetParam().message + "\"\nanswer 1\npress ?CANCEL\nexpect closed 2\n");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  open(USERFILE);
  readUser();
  close(USERFILE);
  EXPECT_EQ(CLIP(USR.EMAILSERVER.view()), "mail.old.test");
  // The set-up file must be untouched as well, which matters for the cases that type a program
  // path.
  EXPECT_EQ(ConfiguredMailProgram(INIPATH.view()), "");
}

// The longest password the window takes must come back whole from its sealed
// form, and a port of five digits must show and be stored as typed.
TEST_F(SetUpEmailMessageTest, TheLongestPasswordAndTheHighestPortAreStoredWhole) {
  // Five characters and 59 more make 64, the most the window takes; the refusal case with 65 is
  // the first length past it.
  const std::string longest = "L0ng-" + std::string(59, 'x');
  ASSERT_EQ(longest.size(), MaxMailPasswordLength);
  testsupport::RecordedRun run = testsupport::RunRecorded("SETUPEMAILMESSAGE", 0,
                                                          "type ?PORT \"65535\"\ntype ?PASSWORD \"" + longest +
                                                              "\"\npress ?OK\nexpect closed 1\n");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  EXPECT_EQ(storedPassword(), longest);
  // USR still holds the record that storedPassword has just read. 65535 is also the largest value
  // a 16-bit field can hold.
  EXPECT_EQ(USR.EMAILPORT, 65535);
  // Opens the window again, since a port could be stored whole and still be cut when it is shown.
  run = testsupport::RunRecorded("SETUPEMAILMESSAGE", 0, "expect field ?PORT \"65535\"\npress ?CANCEL\n");
  EXPECT_EQ(run.result.status, 0) << run.result.failure;
}

// The first case needs no login typed, because SetUp has stored one; choosing no encryption is
// enough to be refused. The ports 0 and 65536 lie just outside the allowed range on either side.
INSTANTIATE_TEST_SUITE_P(Settings, SetUpEmailRefusalTest,
                         ::testing::Values(Refusal{"LoginWithoutEncryption", "press ?SECURITY:RADIO1",
                                                   "only over an encrypted connection"},
                                           Refusal{"ProgramByItsNameOnly", "type ?MAILPROGRAM \"mailer.exe\"",
                                                   "by its full path"},
                                           Refusal{"ProgramByARelativePath", "type ?MAILPROGRAM \"bin\\\\mailer\"",
                                                   "by its full path"},
                                           Refusal{"PortZero", "type ?PORT \"0\"", "The port is a number from 1 to 65535."},
                                           Refusal{"PortPastTheLast", "type ?PORT \"65536\"",
                                                   "The port is a number from 1 to 65535."},
                                           Refusal{"PasswordLongerThanStored", "type ?PASSWORD \"" + std::string(65, 'p') + "\"",
                                                   "A password may have 64 characters at the most."}),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::testing
