// The services that hand something to a program of the desktop: the map,
// the e-mail program and the training videos. Scripted runs and these tests
// record the hand-over instead of starting the program.
#include "tests/platform/kits/SiblingTestSupport.h"

#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARSHIPTO.h"
#include "platform/runtime/Globals.h"
#include "platform/kits/ZunMisc.h"

namespace kv::testing {
namespace {

using HandOffTest = SiblingTest;

// DISPLAYMAP takes no arguments and reads the global record buffers and JOBFIELD, so the buffers
// are emptied before each test and JOBFIELD is blanked after it; otherwise one test's address
// could show up in the next.
class DisplayMapTest : public SiblingTest {
protected:
  void SetUp() override {
    SiblingTest::SetUp();
    ARC = {};
    ARS = {};
    CompanyName = "";
  }
  void TearDown() override {
    JOBFIELD = "";
    SiblingTest::TearDown();
  }
};

TEST_F(DisplayMapTest, CustomerAddressGoesToTheMapAsOneQuery) {
  ARC.Address = "100 Main St";
  ARC.City = "Dayton";
  ARC.State = "OH";
  ARC.Zip = "45402";
  JOBFIELD = "Customer";

  DISPLAYMAP();

  // Street, city and state are joined by commas, but the postal code follows the state after a
  // space. Percent encoding turns comma and space into %2C and %20.
  EXPECT_EQ(shown.texts("open", "file"),
            std::vector<std::string>{"https://www.openstreetmap.org/search?query=100%20Main%20St%2C%20Dayton%2C%20OH%2045402"});
}

// The customer buffer is filled too, so picking the wrong record would show. The & becomes %26,
// since a bare one would end the query value at "9 Dock Rd "; the blank state and postal code
// leave no trailing comma.
TEST_F(DisplayMapTest, ShipToAddressComesFromTheShipToBuffer) {
  ARC.Address = "100 Main St";
  ARS.Address1 = "9 Dock Rd & Pier 4";
  ARS.City = "Toledo";
  JOBFIELD = "ShipTo";

  DISPLAYMAP();

  EXPECT_EQ(shown.texts("open", "file"),
            std::vector<std::string>{"https://www.openstreetmap.org/search?query=9%20Dock%20Rd%20%26%20Pier%204%2C%20Toledo"});
}

// A city without a street is not enough for the customer, and an owner other than Customer or
// ShipTo has no address to show.
TEST_F(DisplayMapTest, NothingToShowOpensNothing) {
  ARC.City = "Dayton";
  for (const char* owner : {"Customer", "Vendor", ""}) {
    JOBFIELD = owner;
    DISPLAYMAP();
  }
  EXPECT_TRUE(shown.ofKind("open").empty());
}

// The last word of the name becomes Last and the words before it First, so "Jo Ann <Smith>" splits
// after Ann. Markup characters are escaped in the file, while the mailto address carries no name.
TEST_F(HandOffTest, EmailClientGetsTheHandOffFileAndTheAddress) {
  CompanyName = "Harbor & Sons";

  SENDVIAEMAILCLIENT("jo.smith@acme-electric.com", "Jo Ann <Smith>");

  EXPECT_EQ(read(root / "settings" / "Blenmar" / "EmailClient.txt"),
            "<Main>\r\n"
            "  <Company>Harbor &amp; Sons</Company>\r\n"
            "  <Subject></Subject>\r\n"
            "  <Recipient>\r\n"
            "    <First>Jo Ann</First>\r\n"
            "    <Last>&lt;Smith&gt;</Last>\r\n"
            "    <Email>jo.smith@acme-electric.com</Email>\r\n"
            "    <Body>\r\n"
            "    </Body>\r\n"
            "  </Recipient>\r\n"
            "</Main>\r\n");
  EXPECT_EQ(shown.texts("open", "file"), std::vector<std::string>{"mailto:jo.smith@acme-electric.com"});
  // CompanyName is global and outlives the test, so it is blanked again here.
  CompanyName = "";
}

// In a mailto link a ? starts header fields such as bcc. Encoded as %3F, with = as %3D, the text
// remains part of the one address.
TEST_F(HandOffTest, AddressCannotAddArgumentsToTheMailAddress) {
  SENDVIAEMAILCLIENT("a@b.com?bcc=all@x.com", "");

  EXPECT_EQ(shown.texts("open", "file"), std::vector<std::string>{"mailto:a@b.com%3Fbcc%3Dall@x.com"});
}

// Blanks count as no address, and then the hand-off file is not written either.
TEST_F(HandOffTest, BlankAddressHandsNothingOver) {
  SENDVIAEMAILCLIENT("   ", "Jo");

  EXPECT_TRUE(shown.ofKind("open").empty());
  EXPECT_FALSE(std::filesystem::exists(root / "settings" / "Blenmar" / "EmailClient.txt"));
}

TEST_F(HandOffTest, TrainingVideoOfTheWindowIsPlayed) {
  write(root / "settings" / "Training" / "ARCust.mp4", "video");

  EXPECT_EQ(PLAYTRAINING("ARCust"), 1);

  EXPECT_EQ(shown.texts("open", "file"), std::vector<std::string>{(root / "settings" / "Training" / "ARCust.mp4").string()});
}

class MissingTrainingTest : public SiblingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MissingTrainingTest, NoVideoIsToldAndNothingOpens) {
  // This file lies one level above the Training folder, just where "..\secret" and "../secret"
  // would lead if the window's name were used as a path. Finding it would make those cases answer
  // 1.
  write(root / "settings" / "secret.mp4", "not a training video");

  EXPECT_EQ(PLAYTRAINING(GetParam()), 0);

  EXPECT_TRUE(shown.ofKind("open").empty());
  EXPECT_EQ(shown.texts("message", "text"), std::vector<std::string>{"There is no training video for this window."});
}

INSTANTIATE_TEST_SUITE_P(Windows, MissingTrainingTest, ::testing::Values("ARShipTo", "..\\secret", "../secret", ""));

}  // namespace
}  // namespace kv::testing
