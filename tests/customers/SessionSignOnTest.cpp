#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ShipToFixture.h"
#include "platform/data/DataFolder.h"
#include "platform/runtime/Globals.h"
#include "platform/ui/SessionSignOn.h"

namespace kv {
namespace {

class SessionSignOnTest : public DemoCompanyTest {
protected:
  void SetUp() override {
    DemoCompanyTest::SetUp();
    SetDataFolder(folder);
    PDFPATH = "";
  }
  void TearDown() override {
    PDFPATH = "";
    DemoCompanyTest::TearDown();
  }
};

TEST_F(SessionSignOnTest, WithoutAUserTheCompanysFirstSignsOnToTheCompanyOfItsSetUp) {
  SessionSignOn signOn("");
  EXPECT_EQ(UserID.clip(), "ADM");
  EXPECT_EQ(CompanyName.clip(), "Redstone Builders Supply");
  EXPECT_EQ(COMPANYID.clip(), "RBS");
}

TEST_F(SessionSignOnTest, TheUserNamedSignsOn) {
  SessionSignOn signOn("JD");
  EXPECT_EQ(UserID.clip(), "JD");
}

TEST_F(SessionSignOnTest, ABlankPdfFolderBecomesOneOfTheSessionsOwnGoneWhenLeftEmpty) {
  std::filesystem::path kept, dropped;
  {
    SessionSignOn signOn("");
    kept = std::string(PDFPATH.clip());
    ASSERT_TRUE(std::filesystem::is_directory(kept)) << kept;
    std::ofstream(kept / "Notes.pdf") << "%PDF";
  }
  PDFPATH = "";
  {
    SessionSignOn signOn("");
    dropped = std::string(PDFPATH.clip());
    EXPECT_NE(dropped, kept);
  }
  EXPECT_TRUE(std::filesystem::exists(kept / "Notes.pdf"));
  EXPECT_FALSE(std::filesystem::exists(dropped));
  std::filesystem::remove_all(kept);
}

TEST_F(SessionSignOnTest, APdfFolderSetIsKept) {
  PDFPATH = folder;
  SessionSignOn signOn("");
  EXPECT_EQ(PDFPATH.clip(), folder);
}

}  // namespace
}  // namespace kv
