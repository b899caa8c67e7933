// The draw cover and continuation sheets on the company's own designed
// forms: the names the designer offers, the demo's cover form over the
// caller's job, a form of the other sheet refused, and the designer opened
// on a new form once at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "draws/printing/DrawSheetFormNames.h"
#include "platform/reportbuilder/FormDesigner.h"
#include "tests/draws/printing/DrawPrintFixture.h"
#include "tests/support/DemoCompanyCopy.h"
#include "tests/support/FigureChecks.h"

namespace kv::testing {
namespace {

class DesignedDrawSheetsTest : public DrawPrintTest {
protected:
  void SetUp() override {
    DrawPrintTest::SetUp();
    // The procedures open and close their files through the managers; the
    // test's own opening counts there too.
    for (File* f : File::all())
      if (IsOpen(*f)) f->access().UseFile();
  }
  void TearDown() override {
    FRB_REPORTSEARCHPATH = "";
    FRB_REPORTFILENAME = "";
    FRB_REPORTEDITACTION = 0;
    JOBFIELD = "";
    DrawPrintTest::TearDown();
  }

  // The demo company's forms folder, as the report builder's globals name it.
  void useDemoForm(const char* file) {
    static const std::filesystem::path demo = [] {
      std::filesystem::path folder = std::filesystem::temp_directory_path() / "kv-draw-sheet-forms";
      std::filesystem::remove_all(folder);
      kv::testsupport::CopyDemoCompany(folder.string());
      return folder / "forms";
    }();
    FRB_REPORTSEARCHPATH = demo.string() + "/";
    FRB_REPORTFILENAME = file;
  }

  // A second job with a draw of its own, which a cover for the caller's job leaves out.
  static void addSecondJob() {
    CLEAR(JCHEADER);
    JCH.RecordID = 25;
    JCH.JobID = "102500";
    JCH.JobName = "Maple Court Townhomes";
    JCH.CustomerID = 240;
    JCH.BillingType = "A";
    ADD(JCHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
};

TEST_F(DesignedDrawSheetsTest, TheDesignerIsOfferedTheJobTheCustomerAndTheDrawsFigures) {
  DrawCoverFormVariables cover;
  FormNameList names = DrawCoverFormNames(cover);
  EXPECT_EQ(names.size(), 273u);
  const std::string tree = names.fieldTree("PrintAIACoverQZ");
  EXPECT_TRUE(tree.starts_with("@ProcessedFiles|1|0|PrintAIACoverQZ||'JCHeader'|2|-1|JCHeader||Record "
                               "ID|5|2|JCH:RecordID|@n13|"))
      << tree.substr(0, 200);
  EXPECT_NE(tree.find("|'ARCust'|4|-2|ARCust||Customer ID|5|3|ARC:CustomerID|@n_5|"), std::string::npos);
  EXPECT_TRUE(tree.ends_with("Invoice Number|5|2|InvoiceNumber|@s15|")) << tree.substr(tree.size() - 200);
  const std::pair<const char*, const char*> captions[] = {
      {"JCH:AIAState", "AIAS tate"},        {"JCH:FBPaidToPlan", "FBP aid To Plan"},
      {"JCH:UD11", "UD 11"},                {"JCH:UD10", "User Defined Field 10"},
      {"JCH:Closed", "Job is Closed"},      {"JCH:DefaultAIARetainage", "Default AIA Retainage"},
      {"CurrentPaymentDue", "Current Payment Due"}, {"JCH:SCRNumber", "SCRN umber"}};
  for (const auto& [name, caption] : captions) {
    const FormName* found = names.find(name);
    ASSERT_NE(found, nullptr) << name;
    EXPECT_EQ(found->caption, caption) << name;
  }
  DrawContinuationFormVariables continuation;
  EXPECT_EQ(DrawContinuationFormNames(continuation).fieldTree("PrintAIAContinuationQZ"),
            "@ProcessedFiles|1|0|PrintAIAContinuationQZ||@Others|1|0| ||@Data|2|-1| ||Company "
            "Name|5|2|CompanyName|@s50|User ID|5|2|UserID|@s3|");
}

TEST_F(DesignedDrawSheetsTest, TheDemoCoverFormPrintsTheCallersJobWithItsPaymentDue) {
  addSecondJob();
  prepare();
  JOBFIELD = "102400";
  useDemoForm("QuilletDrawCover.rpt");
  ASSERT_TRUE(CallProcedure("PrintAIACoverQZ"));
  for (const MessageRequest& m : user.messages) ADD_FAILURE() << m.text;
  ASSERT_EQ(user.keptPages.size(), 1u);
  const std::string dump = pageDumpOf(user.keptPages);
  EXPECT_TRUE(testsupport::figureBeside(dump, "Current payment due", "22,950.00"));
  EXPECT_NE(dump.find("Willowbrook Clinic"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("Maple Court"), std::string::npos) << dump;
}

TEST_F(DesignedDrawSheetsTest, AContinuationFormIsNoCover) {
  prepare();
  useDemoForm("QuilletDrawContinuation.rpt");
  GLOBALRESPONSE = 0;
  ASSERT_TRUE(CallProcedure("PrintAIACoverQZ"));
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].caption, "Different report type");
  EXPECT_NE(user.messages[0].text.find("Required report type: \"PrintAIACoverQZ\"!"), std::string::npos);
  EXPECT_EQ(GLOBALRESPONSE, 2);
  EXPECT_TRUE(user.keptPages.empty());
}

TEST_F(DesignedDrawSheetsTest, DesigningWithoutAFileOpensTheDesignerOnceAtATime) {
  prepare();
  user.pressInWindow["Report Designer"] = "?CANCEL";
  FRB_REPORTEDITACTION = 1;
  ASSERT_TRUE(CallProcedure("PrintAIACoverQZ"));
  std::vector<TraceRecord> windows = shown.ofKind("window");
  ASSERT_FALSE(windows.empty());
  std::string opened;
  for (const TraceRecord& w : windows) opened += w.toJson() + "\n";
  EXPECT_NE(opened.find("Report Designer"), std::string::npos) << opened;
  // A new form of this sheet's type, under the name every new form starts with.
  ASSERT_FALSE(user.waitedIn.empty());
  const WindowView& designer = user.waitedIn.back();
  ASSERT_NE(designer.find("?LOC:ReportType"), nullptr);
  EXPECT_EQ(TRIM(designer.find("?LOC:ReportType")->text), "PrintAIACoverQZ");
  EXPECT_EQ(TRIM(designer.find("?LOC:ReportName")->text), "New report");

  // While another designer is open, a second request does nothing.
  ASSERT_TRUE(ClaimFormDesigner());
  shown.records.clear();
  FRB_REPORTEDITACTION = 1;
  ASSERT_TRUE(CallProcedure("PrintAIACoverQZ"));
  ReleaseFormDesigner();
  EXPECT_TRUE(shown.ofKind("window").empty());
  EXPECT_EQ(GLOBALRESPONSE, 2);
}

}  // namespace
}  // namespace kv::testing
