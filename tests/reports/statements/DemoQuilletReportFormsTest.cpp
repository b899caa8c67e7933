// The demo company's own statement and customer list forms: every name
// they use is bound; the statement form over the mailed format's run gives
// each customer its own pages, and the customer list prints the active
// customers only.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARSPCUST.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/reportbuilder/FormCheck.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "reports/statements/StatementRun.h"
#include "tests/support/PdfTestSupport.h"
#include "tests/frame/ReportFrameFixture.h"
#include "tests/support/DemoCompanyCopy.h"

namespace kv::testing {
namespace {

// Runs the demo company's two report forms against a fresh copy of its data and reads the text of
// the resulting PDFs. SetUp swaps the copied files in under the base fixture and points the report
// search path at the copied forms. The tests then choose a form through FRB_REPORTFILENAME and
// call the print procedure by name. These settings are globals shared with other tests, so
// TearDown puts them back before the base fixture ends.
class DemoQuilletReportForms : public ReportFrameTest {
protected:
  void SetUp() override {
    ReportFrameTest::SetUp();
    // A file may be open more than once, so each is closed until none is left; only then is the
    // demo data copied in, and the files are opened again on the copies.
    for (File* f : {&ARCUST, &USERFILE}) {
      while (IsOpen(*f)) CLOSE(*f);
    }
    kv::testsupport::CopyDemoCompany((root / "data").string());
    for (File* f : {&ARCUST, &USERFILE}) OPEN(*f);
    forms = root / "data" / "forms";
    FRB_REPORTSEARCHPATH = forms.string();
    StatementPrintDate = TODAY();
  }

  void TearDown() override {
    FRB_REPORTSEARCHPATH = "";
    FRB_REPORTFILENAME = "";
    StatementEmailRun = 0;
    ReportFrameTest::TearDown();
  }

  std::filesystem::path forms;
};

TEST_F(DemoQuilletReportForms, EveryNameTheFormsUseIsBound) {
  for (const char* file : {"QuilletStatement.rpt", "QuilletCustomers.rpt"}) {
    std::ostringstream out, err;
    EXPECT_EQ(RunFormCheck({"check", (forms / file).string()}, out, err), 0) << file << "\n" << out.str() << err.str();
  }
}

TEST_F(DemoQuilletReportForms, TheStatementFormGivesEachCustomerOfTheRunItsOwnPages) {
  REPORTFILTER = "33";
  DECIMALVARIABLE = Decimal();
  // This has to run before the scan, which reads the customers of the run from ARSPCUST.
  ASSERT_TRUE(CallProcedure("CREATEARSCUST"));
  std::vector<ULONG> customers;
  RELATE::ARSPCUST.Open();
  CLEAR(ARSPCUST);
  // Set after CLEAR, which would wipe it, so that the scan takes this user's rows. The order in
  // which they are collected is the order the pages are checked in.
  ARSC.UserID = UserID;
  ASSERT_FALSE(ScanMatching(ARSC.KEYRECORDID, 1, [&] { customers.push_back(ARSC.CustomerID); }).failed());
  RELATE::ARSPCUST.Close();
  ASSERT_GE(customers.size(), 3u);

  FRB_REPORTFILENAME = "QuilletStatement.rpt";
  StatementEmailRun = 1;
  // Earlier messages are dropped so that each one reported as a failure below comes from this
  // print.
  user.messages.clear();
  ASSERT_TRUE(CallProcedure("PrintARStatementQZ"));
  for (const MessageRequest& m : user.messages) ADD_FAILURE() << m.text;
  std::vector<std::string> pages = pdftest::pageTexts((pdfFolder / "Customer Statement.pdf").string());
  ASSERT_GE(pages.size(), customers.size());
  // Each customer's account heads the first page after the previous one's.
  std::size_t page = 0;
  // The search goes forward only and steps past each page it finds, so two customers can't share a
  // page and none may come out of order. If the first has one page and the second two, the hits
  // are pages 0, 1 and 3.
  for (ULONG customer : customers) {
    std::string account = "Account " + std::to_string(customer);
    while (page < pages.size() && pages[page].find(account) == std::string::npos) ++page;
    ASSERT_LT(page, pages.size()) << account;
    ++page;
  }
}

TEST_F(DemoQuilletReportForms, TheCustomerListPrintsTheActiveCustomers) {
  std::vector<std::pair<std::string, bool>> customers;
  ASSERT_FALSE(ScanFile(ARCUST, [&] { customers.emplace_back(CLIP(ARC.CustomerName.view()), ARC.Active == 1); })
                   .failed());
  FRB_REPORTFILENAME = "QuilletCustomers.rpt";
  // The preview is answered with PDF, and the test reads the list from that file.
  user.previewAnswer = PreviewAnswer::Pdf;
  ASSERT_TRUE(CallProcedure("PrintARCustQZ"));
  for (const MessageRequest& m : user.messages) ADD_FAILURE() << m.text;
  std::string text;
  for (const std::string& page : pdftest::pageTexts((pdfFolder / "Customer List.pdf").string())) text += page;
  bool someInactive = false;
  for (const auto& [name, active] : customers) {
    someInactive = someInactive || !active;
    // Checks both ways: an active customer's name must be in the text, and an inactive one's must
    // not.
    EXPECT_EQ(text.find(name) != std::string::npos, active) << name;
  }
  // Without an inactive customer in the demo data, the loop would never test that one is left out.
  EXPECT_TRUE(someInactive);
}

}  // namespace
}  // namespace kv::testing
