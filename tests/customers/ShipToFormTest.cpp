/*
 * Tests the form for ship-to and remit-to addresses, twice through the real program as a separate
 * process and otherwise inside the test process. A script sets the mode word in REPORTFILTER,
 * fetches the records the form starts from, and works the fields and buttons. The form closes with
 * 1 when it saved and with 2 when it did not; dump then shows what the file really holds. The last
 * test builds its own procedure, because it needs the form twice on one thread.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "ShipToFixture.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/ScriptContext.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/UiSession.h"
#include "tests/support/TestEnvironment.h"

namespace kv {

// Declared here because the last test calls the form directly instead of by name.
void UpdateARShipTo();

namespace {

using ShipToForm = DemoCompanyTest;

// The whole road through the program: a script adds an address, and the
// company's ship-to file shows it.
TEST_F(ShipToForm, AnInsertThroughTheProgramLeavesTheRowInTheFile) {
  std::string scriptFile = folder + "/insert.txt";
  // The stream is a temporary that closes at the end of this statement, so the script is complete
  // on disk before the program reads it.
  std::ofstream(scriptFile) << R"(fetch ARCUST KEYCUSTOMERID "4"
global REPORTFILTER "AR"
window "Adding a Ship To Address"
type ?ARS:Name "benson excavating - north yard"
type ?ARS:Address1 "2200 North Loop Dr"
type ?ARS:City "ames"
type ?ARS:State "IA"
type ?ARS:Zip "50010"
type ?ARS:Phone "515 233 0101"
press ?OK
expect closed 1
)";
  std::string command = kv::testsupport::korvaneProgram().string() + " run UpdateARShipTo --data " + folder +
                        " --request 1 --script " + scriptFile + " --trace " + folder + "/trace.txt";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  // The name and city were typed in small letters and are stored capitalized, and the phone typed
  // as "515 233 0101" is stored as "(515) 233-0101". The row starts with the customer, 4, and a
  // vendor of 0.
  EXPECT_NE(dump("ARSHIPTO").find("4\t0\t12\tBenson Excavating - North Yard\t2200 North Loop Dr\t\tAmes\tIA\t50010\t\t(515) "
                                  "233-0101\t\t\n"),
            std::string::npos)
      << dump("ARSHIPTO");
}

TEST_F(ShipToForm, TheProgramExitsNonZeroNamingTheFailingLine) {
  std::string scriptFile = folder + "/wrong.txt";
  std::ofstream(scriptFile) << "global REPORTFILTER \"AR\"\nwindow \"Changing\"\n";
  std::string command = kv::testsupport::korvaneProgram().string() + " run UpdateARShipTo --data " + folder +
                        " --request 1 --script " + scriptFile + " 2>" + folder + "/err.txt";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  std::ifstream err(folder + "/err.txt");
  std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("script line 2: window \"Changing\": the active window is P23$QUICKWINDOW \"Adding a Ship To Address\""),
            std::string::npos)
      << text;
}

// A mode word with what the form must show and store for it.
struct ModeCase {
  const char* modeWord;
  const char* title;
  const char* prompt;
  // Put into the script as it stands, as in "expect hidden ?ARS:TaxCode".
  const char* taxCode;  // hidden or visible
  const char* customer;
  const char* vendor;
};

class ShipToFormModes : public DemoCompanyTest, public ::testing::WithParamInterface<ModeCase> {};

// The mode word chooses ship-to or remit-to titles and priming; only "AP"
// takes the tax code away.
TEST_P(ShipToFormModes, TitlePromptTaxCodeAndOwner) {
  const ModeCase& c = GetParam();
  // Both possible owners are on offer, customer 4 as the fetched record and vendor 812 in
  // GLOBALREPORTLIMIT, so the mode word alone decides which one is stored; the other must be 0.
  // GLOBALREPORTLIMIT has to be back at 0 afterwards.
  Run r = run("UpdateARShipTo", 1,
              std::string("fetch ARCUST KEYCUSTOMERID \"4\"\nglobal GLOBALREPORTLIMIT \"812\"\nglobal REPORTFILTER \"") +
                  c.modeWord + "\"\nwindow \"" + c.title + "\"\nexpect field ?ARS:NAME:PROMPT \"" + c.prompt +
                  "\"\nexpect " + c.taxCode + " ?ARS:TaxCode\nexpect " + c.taxCode + " ?CALLLOOKUP\n" +
                  "type ?ARS:Name \"Remit Here\"\npress ?OK\nexpect closed 1\nexpect value ARS:CUSTOMERID \"" +
                  c.customer + "\"\nexpect value ARS:VendorID \"" + c.vendor + "\"\nexpect value GLOBALREPORTLIMIT \"0\"\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// The blank word is a mixture: title and owner are those of "AP", while the prompt and the visible
// tax code are those of "AR".
INSTANTIATE_TEST_SUITE_P(
    Words, ShipToFormModes,
    ::testing::Values(ModeCase{"AR", "Adding a Ship To Address", "Ship-To Name", "visible", "4", "0"},
                      ModeCase{"AP", "Adding a Remit To Address", "Remit-To Name", "hidden", "0", "812"},
                      ModeCase{"", "Adding a Remit To Address", "Ship-To Name", "visible", "0", "812"}));

TEST_F(ShipToForm, AReadOnlyUserIsRefusedAndNothingIsAdded) {
  std::string before = dump("ARSHIPTO");
  Run r = run("UpdateARShipTo", 1, R"(
global ARREADONLY "1"
global UserID "RO"
global REPORTFILTER "AR"
expect message "User RO has read only privileges|in the Accounts Receivable module."
answer 1
expect closed 2
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(r.of("message"),
            std::vector<std::string>{"{\"kind\":\"message\",\"caption\":\"Insufficient Access\",\"text\":\"User RO has read "
                                     "only privileges|in the Accounts Receivable module.\",\"icon\":\"Asterisk\","
                                     "\"buttons\":\"OK\",\"answer\":1}"});
  // The refusal comes before the form opens: the message was shown, but no window.
  EXPECT_TRUE(r.of("window").empty());
  EXPECT_EQ(dump("ARSHIPTO"), before);
}

TEST_F(ShipToForm, ViewModeOnlyShowsAndOkAnswers2) {
  std::string before = dump("ARSHIPTO");
  // OK closes with 2 and without a question, although CONFIRMCANCEL is on, and the name typed over
  // the old one never reaches the file.
  Run r = run("UpdateARShipTo", 6, R"(
fetch ARSHIPTO KEYRECORDID "3"
global REPORTFILTER "AR"
global GLO:CONFIRMCANCEL "1"
window "View Record"
expect field ?ARS:Name "Delgado - Westover Hills Site"
type ?ARS:Name "Changed"
press ?OK
expect closed 2
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(dump("ARSHIPTO"), before);
}

TEST_F(ShipToForm, CancellingAChangeAsksWhenConfirmingAndPutsTheRecordBack) {
  // "No" returns to the form with the typed name still in it. "Yes" must also put the old name
  // back in the record in memory, which is what the ARS:Name value is read from after the form has
  // closed.
  Run r = run("UpdateARShipTo", 2, R"(
fetch ARSHIPTO KEYRECORDID "3"
global REPORTFILTER "AR"
global GLO:CONFIRMCANCEL "1"
window "Changing a Ship To Address"
type ?ARS:Name "Changed"
press ?CANCEL
expect message "Are you sure you want to cancel?"
answer "No"
expect field ?ARS:Name "Changed"
press ?CANCEL
answer "Yes"
expect closed 2
expect value ARS:Name "Delgado - Westover Hills Site"
expect value GLOBALREPORTLIMIT "0"
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

TEST_F(ShipToForm, TheEnvelopeButtonNamesTheRecordForTheEnvelopes) {
  // REPORTFILTER goes in as the mode word and comes back naming the file and the record, "ARShipTo
  // 3", for the envelope window to work from.
  Run r = run("UpdateARShipTo", 2, R"(
fetch ARSHIPTO KEYRECORDID "3"
global REPORTFILTER "AR"
press ?PRINTENVELOPE
window "Print Envelope/Label"
expect field ?LOC:AddressName "Delgado - Westover Hills Site"
press ?CANCEL
expect value REPORTFILTER "ARShipTo  3"
close
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

TEST_F(ShipToForm, ABlankTaxCodeIsTakenWithoutALookup) {
  // The field is checked straight after the blank is typed, with no window step between them,
  // because an empty code must not open the tax code list.
  Run r = run("UpdateARShipTo", 2, R"(
fetch ARSHIPTO KEYRECORDID "3"
global REPORTFILTER "AR"
type ?ARS:TaxCode ""
expect field ?TAXCODEDESC ""
press ?OK
expect closed 1
expect value ARS:TaxCode ""
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// The letter-case popup marks the field's setting, and the choice holds for
// what is typed next and for the next time.
TEST_F(ShipToForm, TheLetterCasePopupSetsAndKeepsAFieldsCase) {
  Run r = run("UpdateARShipTo", 1, R"(
global REPORTFILTER "AR"
focus ?ARS:City
key Ctrl+MouseLeft
popup "ALL CAPS"
type ?ARS:City "ames"
expect field ?ARS:City "AMES"
key Ctrl+MouseLeft
popup "small text"
type ?ARS:City "des moines"
expect field ?ARS:City "des moines"
close
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<std::string> popups = r.of("popup");
  ASSERT_EQ(popups.size(), 2u);
  // The bullet marks the case in force: Capitalized Text before anything was chosen. The choice
  // made is the third item, ALL CAPS.
  EXPECT_EQ(popups[0], "{\"kind\":\"popup\",\"items\":[\"   small text\",\"\xE2\x80\xA2 Capitalized Text\",\"   ALL CAPS\"],\"choice\":3}");
  // The second popup has the bullet on ALL CAPS, so the first choice was kept with the field.
  EXPECT_NE(popups[1].find("\"\xE2\x80\xA2 ALL CAPS\""), std::string::npos) << popups[1];
}

// The history key puts back, in the focused field, what the last address
// saved on this thread had there.
TEST_F(ShipToForm, TheHistoryKeyRestoresAFieldOfTheLastSavedAddress) {
  // Opens the form twice within one procedure, so that the second form runs on the thread where
  // the first one saved its address. The request and the mode word are set again before each
  // opening.
  ProcedureInfo twice{"TwoAddresses", ProcedureKind::Internal, [] {
                        for (int i = 0; i < 2; ++i) {
                          GLOBALREQUEST = 1;
                          REPORTFILTER = "AR";
                          UpdateARShipTo();
                        }
                      }};
  // The first form saves a city and a name. In the second only the city has the focus when the key
  // is pressed, so "Des Moines" comes back and the name stays blank.
  Script script = ParseScript(R"(
fetch ARCUST KEYCUSTOMERID "4"
type ?ARS:City "Des Moines"
type ?ARS:Name "First Yard"
press ?OK
window "Adding"
focus ?ARS:City
key Ctrl+'
expect field ?ARS:City "Des Moines"
expect field ?ARS:Name ""
close
expect closed 2
)");
  // This does by hand what the fixture's run does for a named procedure, because the one built
  // above exists only in this test.
  ScriptedDriver driver(script, ReadNamedValue);
  UiSession session(driver);
  ProcedureRunResult result = RunProcedureOnThread(twice, 1, session, &script, &driver);
  EXPECT_EQ(result.status, 0) << result.failure;
}

}  // namespace
}  // namespace kv
