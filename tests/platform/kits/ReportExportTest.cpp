/*
 * Loads report rows into the global RXQUEUE, runs REPORTEXPORT and checks what reaches the disk
 * and the user. The base fixture supplies the scratch folders, the answer to the file dialog and
 * the record of what was shown. A test sets the answer before the call, or leaves it empty to
 * cancel. The queue and REPORTFILTER are globals, so they are filled after the base is set up and
 * emptied before it is torn down.
 */
#include "tests/platform/kits/SiblingTestSupport.h"

#include "platform/runtime/Globals.h"
#include "platform/runtime/UserFolders.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/kits/ZunMisc.h"

namespace kv::testing {
namespace {

class ReportExportTest : public SiblingTest {
protected:
  void SetUp() override {
    SiblingTest::SetUp();
    RXQUEUE.Free();
    // \xE9 is é in code page 1252; the exported file must hold it as UTF-8, the two bytes C3 A9.
    // The empty row must come out as an empty line.
    for (const char* line : {"Customer\tInvoice\tAmount", "Caf\xE9 Nord\tINV-1\t1,234.50", "", "Report Parameters:"}) {
      RXQUEUE.Line = line;
      RXQUEUE.Add();
    }
    REPORTFILTER = "ARInvPrt";
  }
  void TearDown() override {
    RXQUEUE.Free();
    REPORTFILTER = "";
    SiblingTest::TearDown();
  }
};

TEST_F(ReportExportTest, WritesEveryRowToTheChosenFile) {
  driver.fileAnswer = (root / "out" / "invoices.txt").string();
  // The export does not make the folder itself: the test of the failing write relies on a missing
  // one.
  std::filesystem::create_directories(root / "out");

  REPORTEXPORT();

  EXPECT_EQ(read(driver.fileAnswer),
            "Customer\tInvoice\tAmount\r\nCaf\xC3\xA9 Nord\tINV-1\t1,234.50\r\n\r\nReport Parameters:\r\n");
  ASSERT_EQ(driver.asked.size(), 1u);
  // The dialog starts where the user keeps files, not in the program's folder.
  EXPECT_EQ(driver.asked[0].fileName, (DocumentsFolder() / "ARInvPrt.txt").string());
  EXPECT_TRUE(driver.asked[0].save);
  EXPECT_EQ(shown.texts("file", "path"), std::vector<std::string>{driver.fileAnswer});
}

TEST_F(ReportExportTest, CancellingTheDialogWritesNothing) {
  REPORTEXPORT();

  EXPECT_TRUE(shown.ofKind("file").empty());
  EXPECT_TRUE(shown.ofKind("message").empty());
}

// The failure is told and kept, so that the run it belongs to does not end
// as completed.
TEST_F(ReportExportTest, AFileThatCannotBeWrittenIsReported) {
  driver.fileAnswer = (root / "no such folder" / "x.txt").string();
  // Only the difference is compared, so failures counted earlier in the same process do not
  // matter.
  std::size_t failuresBefore = WriteFailureCount();

  REPORTEXPORT();

  EXPECT_TRUE(shown.ofKind("file").empty());
  ASSERT_EQ(shown.ofKind("message").size(), 1u);
  EXPECT_NE(shown.texts("message", "text")[0].find("x.txt"), std::string::npos);
  EXPECT_EQ(WriteFailureCount(), failuresBefore + 1);
}

}  // namespace
}  // namespace kv::testing
