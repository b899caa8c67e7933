/*
 * Checks what a SessionSignOn sets in the program's globals when it is built: the user, the
 * company, the lengths of its codes and the folder for PDF files, which may be taken away again
 * when the object goes. The globals outlive a test, so the tests give them known values before
 * signing on and put some of them back afterwards. The company's own choices are written to the
 * first SYSTEMS record, which the sign-on then reads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ShipToFixture.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/SessionSignOn.h"

namespace kv {
namespace {

class SessionSignOnTest : public DemoCompanyTest {
protected:
  // The data folder can be set only after the base class has made the company's copy. A blank
  // PDFPATH is the starting point because a folder already set is kept.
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
  // The fixture has set UserID to JD, so ADM below shows that an empty name picks the company's
  // first user and does not keep the one already there.
  SessionSignOn signOn("");
  EXPECT_EQ(UserID.clip(), "ADM");
  EXPECT_EQ(CompanyName.clip(), "Redstone Builders Supply");
  EXPECT_EQ(COMPANYID.clip(), "RBS");
}

// The product's variant is the installation's: "Generic" in Korvane.ini.
TEST_F(SessionSignOnTest, TheUnbrandedVariantComesFromTheInstallationsSettings) {
  std::string settings = CLIP(INIPATH.view()) + "\\Korvane.ini";
  // Both values are tried in turn, so a Generic left from the first sign-on fails the second.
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
    // PUT rewrites the record last read, so the set-up record has to be fetched before its field
    // is changed.
    NEXT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    SYS.JobNumberDigits = c.digits;
    PUT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(SYSTEMS);
    // Cleared so that a length left by the case before cannot pass for this one's. For digits 0
    // the sign-on must put 10 here.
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
    // 7 is neither of the two expected values, so the sign-on must have written the global, even
    // when the answer is 0.
    INPURCHASE = 7;
    COSTCODELEN = 0;
    SessionSignOn signOn("");
    EXPECT_EQ(INPURCHASE, c.inventory) << "ledger " << int(c.ledger);
    EXPECT_EQ(COSTCODELEN, c.length) << "digits " << int(c.digits);
  }
  // Puts the globals back for the tests that follow in the same process.
  INPURCHASE = 0;
  COSTCODELEN = 10;
}

TEST_F(SessionSignOnTest, TheUserNamedSignsOn) {
  SessionSignOn signOn("JD");
  EXPECT_EQ(UserID.clip(), "JD");
}

TEST_F(SessionSignOnTest, ABlankPdfFolderBecomesOneOfTheSessionsOwnGoneWhenLeftEmpty) {
  std::filesystem::path kept, dropped;
  {
    // The session ends with this block. The file written into its folder is what keeps the folder
    // from being removed.
    SessionSignOn signOn("");
    kept = std::string(PDFPATH.clip());
    ASSERT_TRUE(std::filesystem::is_directory(kept)) << kept;
    std::ofstream(kept / "Notes.pdf") << "%PDF";
  }
  // Blanked again so that the second session makes a folder of its own; a path still set would be
  // used as it is.
  PDFPATH = "";
  {
    SessionSignOn signOn("");
    dropped = std::string(PDFPATH.clip());
    EXPECT_NE(dropped, kept);
  }
  EXPECT_TRUE(std::filesystem::exists(kept / "Notes.pdf"));
  EXPECT_FALSE(std::filesystem::exists(dropped));
  // The folder with the file in it outlives its session, so the test removes it.
  std::filesystem::remove_all(kept);
}

TEST_F(SessionSignOnTest, APdfFolderSetIsKept) {
  PDFPATH = folder;
  SessionSignOn signOn("");
  EXPECT_EQ(PDFPATH.clip(), folder);
}

}  // namespace
}  // namespace kv
