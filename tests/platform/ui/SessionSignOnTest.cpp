#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/customers/ShipToFixture.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/UserFolders.h"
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
    CurrentFiscalPeriod = 0;
    clock::fixToday(0);
    DemoCompanyTest::TearDown();
  }
};

TEST_F(SessionSignOnTest, WithoutAUserTheCompanysFirstSignsOnToTheCompanyOfItsSetUp) {
  SessionSignOn signOn("");
  EXPECT_EQ(UserID.clip(), "ADM");
  EXPECT_EQ(CompanyName.clip(), "Redstone Builders Supply");
  EXPECT_EQ(COMPANYID.clip(), "RBS");
}

// The product's variant is the installation's: "Generic" in Korvane.ini.
TEST_F(SessionSignOnTest, TheUnbrandedVariantComesFromTheInstallationsSettings) {
  std::string settings = CLIP(INIPATH.view()) + "\\Korvane.ini";
  for (const char* value : {"1", "0"}) {
    ASSERT_TRUE(PUTINI("Blenmar Korvane", "Generic", value, settings));
    SessionSignOn signOn("");
    EXPECT_EQ(Generic, value[0] == '1' ? 1 : 0) << "Generic=" << value;
  }
  Generic = 0;
}

// A whole job ID is as long as the company's set-up says; a company that
// never said has IDs of 10.
TEST_F(SessionSignOnTest, TheJobIDLengthIsTheCompanysOrTenWhenItChoseNone) {
  struct Case {
    BYTE digits;
    BYTE length;
  };
  for (Case c : {Case{0, 10}, Case{6, 6}, Case{8, 8}}) {
    OPEN(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    SYS.JobNumberDigits = c.digits;
    PUT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(SYSTEMS);
    JOBIDLEN = 0;
    SessionSignOn signOn("");
    EXPECT_EQ(JOBIDLEN, c.length) << "digits " << int(c.digits);
  }
}

// The company's set-up says whether it keeps an inventory ledger and how
// long the code part of its job cost codes is (10 when it never said).
TEST_F(SessionSignOnTest, TheInventoryLedgerAndCostCodeLengthAreTheCompanys) {
  struct Case {
    BYTE ledger;
    BYTE digits;
    BYTE inventory;
    BYTE length;
  };
  for (Case c : {Case{0, 0, 0, 10}, Case{1, 6, 1, 6}, Case{1, 4, 1, 4}}) {
    OPEN(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    SYS.InventoryLedger = c.ledger;
    SYS.CostCodeDigits = c.digits;
    PUT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(SYSTEMS);
    INPURCHASE = 7;
    COSTCODELEN = 0;
    SessionSignOn signOn("");
    EXPECT_EQ(INPURCHASE, c.inventory) << "ledger " << int(c.ledger);
    EXPECT_EQ(COSTCODELEN, c.length) << "digits " << int(c.digits);
  }
  INPURCHASE = 0;
  COSTCODELEN = 10;
}

TEST_F(SessionSignOnTest, TheUserNamedSignsOn) {
  SessionSignOn signOn("JD");
  EXPECT_EQ(UserID.clip(), "JD");
}

// Files written unasked go where the user finds them again, not into the
// temporary folder: "Korvane" in the documents folder, the same folder for
// every session.
TEST_F(SessionSignOnTest, ABlankPdfFolderBecomesKorvaneInTheUsersDocuments) {
  std::filesystem::path first, second;
  {
    SessionSignOn signOn("");
    first = std::string(PDFPATH.clip());
  }
  PDFPATH = "";
  {
    SessionSignOn signOn("");
    second = std::string(PDFPATH.clip());
  }
  EXPECT_EQ(first, DocumentsFolder() / "Korvane");
  EXPECT_TRUE(std::filesystem::is_directory(first)) << first;
  EXPECT_EQ(second, first);
}

// The session's fiscal period is the ledger's period that holds today,
// whatever its status; none holds a day outside the company's periods.
TEST_F(SessionSignOnTest, TheFiscalPeriodIsTheLedgersPeriodHoldingToday) {
  struct Case {
    LONG today;
    USHORT period;
  };
  for (Case c : {Case{DATE(3, 16, 2026), 2603}, Case{DATE(3, 1, 2026), 2603}, Case{DATE(3, 31, 2026), 2603},
                 Case{DATE(1, 15, 2026), 2601}, Case{DATE(2, 28, 2026), 2602}, Case{DATE(12, 31, 2026), 2612},
                 Case{DATE(6, 1, 1999), 0}}) {
    clock::fixToday(c.today);
    CurrentFiscalPeriod = 7;
    SessionSignOn signOn("");
    EXPECT_EQ(CurrentFiscalPeriod, c.period) << FORMAT(Value(c.today), "@d10");
  }
}

TEST_F(SessionSignOnTest, APdfFolderSetIsKept) {
  PDFPATH = folder;
  SessionSignOn signOn("");
  EXPECT_EQ(PDFPATH.clip(), folder);
}

// Folders named relative to where the program started are named by their
// absolute paths from sign-on on; Windows-style names stay for the path map.
TEST_F(SessionSignOnTest, TheSessionsFoldersAreNamedByTheirAbsolutePaths) {
  const std::string savedSettings = INIPATH.str();
  const std::string savedControl = CONTROLPATH.str();
  const std::filesystem::path current = std::filesystem::current_path();
  std::string relative = std::filesystem::relative(folder, current).string();
  SetDataFolder(relative + "/");
  PDFPATH = "reports/../pdf";
  INIPATH = "\\Settings";
  CONTROLPATH = "";
  {
    SessionSignOn signOn("");
    EXPECT_EQ(DATAPATH.clip(), std::filesystem::path(folder).lexically_normal().string());
    EXPECT_EQ(PDFPATH.clip(), (current / "pdf").string());
    EXPECT_EQ(INIPATH.clip(), "\\Settings");
    EXPECT_EQ(CONTROLPATH.clip(), "");
    // The company is still the one the folder holds.
    EXPECT_EQ(CompanyName.clip(), "Redstone Builders Supply");
  }
  INIPATH = savedSettings;
  CONTROLPATH = savedControl;
}

}  // namespace
}  // namespace kv
