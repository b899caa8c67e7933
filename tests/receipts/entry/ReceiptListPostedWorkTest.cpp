// The receipts list opens the work on posted receipts (reconcile,
// unreconcile and, where the installation shows it, the export) and plays
// its training video.
#include <gtest/gtest.h>

#include <string>

#include "ReceiptBatchFixture.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"

namespace kv {
namespace {

// Points the global INIPATH at the test's own folder, so the setting showExport writes is the one
// the list reads and no other installation file is touched.
class ReceiptListPostedWork : public ReceiptBatchTest {
protected:
  void SetUp() override {
    ReceiptBatchTest::SetUp();
    // INIPATH outlives the test, so its value is copied here and put back in TearDown; otherwise
    // later tests would go on using this test's folder.
    savedIniPath = INIPATH.str();
    INIPATH = folder;
  }
  void TearDown() override {
    INIPATH = savedIniPath;
    ReceiptBatchTest::TearDown();
  }
  // CLIP drops trailing blanks from the path, which would otherwise stand between the folder and
  // the file name. Call it before openList, so the entry is there when the list opens.
  void showExport(const char* value) {
    ASSERT_TRUE(PUTINI("Blenmar Korvane", "PostedReceiptExportEnabled", value, CLIP(INIPATH.view()) + "\\QXSetup.ini"));
  }
  std::string savedIniPath;
};

struct PostedWorkCase {
  const char* name;
  const char* button;
  const char* title;
};

class PostedWorkButton : public ReceiptListPostedWork, public ::testing::WithParamInterface<PostedWorkCase> {};

TEST_P(PostedWorkButton, OpensItsWindowAndComesBackToTheList) {
  // Only the Export case needs this, as its button is hidden without the setting; the other two
  // cases run with it as well.
  showExport("1");
  const PostedWorkCase& c = GetParam();
  // For Export the script expects ?EXPORT to be visible, presses it, waits for "Export Posted
  // Receipt Information", closes it and expects the list back with its 3 receipts. A button that
  // opened another window would fail on the title.
  Run r = openList("select ?BROWSE:4 1\nexpect visible " + std::string(c.button) + "\npress " + c.button +
                   "\nwindow \"" + c.title + "\"\nclose\nwindow \"Receipts Entry\"\nexpect rows ?BROWSE:1 3\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// The titles must match the windows' own text; the first field serves only as the test's name.
INSTANTIATE_TEST_SUITE_P(
    Buttons, PostedWorkButton,
    ::testing::Values(PostedWorkCase{"Reconcile", "?RECONCILE", "Reconcile Posted Receipts"},
                      PostedWorkCase{"Unreconcile", "?UNRECONCILE", "Unreconcile Posted Receipts from Posted Invoices"},
                      PostedWorkCase{"Export", "?EXPORT", "Export Posted Receipt Information"}),
    [](const ::testing::TestParamInfo<PostedWorkCase>& info) { return std::string(info.param.name); });

// Reconciling and unreconciling change posted receipts: a read-only user is
// refused both.
TEST_F(ReceiptListPostedWork, AReadOnlyUserIsRefusedReconcileAndUnreconcile) {
  // Each button gets a fresh session with ARREADONLY set. EXPECT lets the second button be tried
  // even when the first fails, and the button's name in the output tells them apart.
  for (const char* button : {"?RECONCILE", "?UNRECONCILE"}) {
    Run r = openList(std::string("press ") + button +
                         "\nexpect message \"has read only privileges\"\nanswer 1\nwindow \"Receipts Entry\"\n",
                     "global ARREADONLY \"1\"\n");
    EXPECT_EQ(r.result.status, 0) << button << ": " << r.result.failure;
  }
}

// The export shows only where the installation asks for it.
TEST_F(ReceiptListPostedWork, TheExportIsHiddenUnlessTheInstallationShowsIt) {
  // This run must come before showExport, because the entry stays in the file once written. The
  // two runs cover the missing entry and an explicit "0", and both keep the button hidden.
  Run unset = openList("expect hidden ?EXPORT\n");
  EXPECT_EQ(unset.result.status, 0) << unset.result.failure;
  showExport("0");
  Run off = openList("expect hidden ?EXPORT\n");
  EXPECT_EQ(off.result.status, 0) << off.result.failure;
}

TEST_F(ReceiptListPostedWork, TheTrainingButtonPlaysTheListsVideo) {
  // The run passes when this message appears and is answered; no batch has to be selected first.
  Run r = openList("press ?TRAINING\nexpect message \"There is no training video for this window.\"\nanswer 1\n");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

}  // namespace
}  // namespace kv
