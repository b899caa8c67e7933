#include <gtest/gtest.h>

#include <fstream>

#include "frame/LoadReportDisplayStrings.h"
#include "frame/ReportFrame.h"
#include "platform/reportengine/PrintSpooler.h"
#include "platform/reportengine/Report.h"
#include "platform/data/FileStatements.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/UserFolders.h"
#include "platform/runtime/PathMap.h"
#include "tests/frame/ReportFrameFixture.h"
#include "tests/frame/SampleCustomerReport.h"

namespace kv::testing {
namespace {

// The customer names on pages.
std::vector<std::string> namesShown(const std::vector<std::string>& pages) {
  std::vector<std::string> names;
  for (const pages::TextItem& item : textOf(pages)) {
    if (item.text.rfind("Customer ", 0) == 0 && item.text != "Customer Sample") names.push_back(item.text);
  }
  return names;
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RoadTest : public ReportFrameTest {
protected:
  int run(const std::string& filter = "") {
    SampleCustomerReport report;
    report.Filter = filter;
    int response = report.Run();
    EXPECT_EQ(GLOBALRESPONSE, response);
    return response;
  }
  std::filesystem::path defaultPdf() const { return pdfFolder / "Customer Sample.pdf"; }
  std::vector<std::string> recorded(const std::string& kind, const std::string& field) const {
    std::vector<std::string> values;
    for (const TraceRecord& r : shown.ofKind(kind)) {
      if (const auto* v = r.find(field); v && std::holds_alternative<std::string>(*v)) values.push_back(std::get<std::string>(*v));
    }
    return values;
  }
};

// ---- prompt texts ----

TEST_F(RoadTest, PromptTextsComeFromTheIniFileWithTheirDefaults) {
  LoadReportDisplayStrings();
  ReportDisplayStrings defaults = CurrentReportDisplayStrings();
  const std::pair<std::string, const char*> builtIn[] = {
      {defaults.ProgWinTitlePrvw, "Generating Report"},
      {defaults.AskPrvwDialogText, "Do you wish to PREVIEW this Report?"},
      {defaults.AskPrvwDialogTitle, "Preview"},
      {defaults.ProgWinUsrText, ""},
      {defaults.PrinterDlgTitle, "Report Destination"},
      {defaults.NoDfltPrtrTitle, "WARNING!"},
      {defaults.NothingToPrvwTitle, "NOTE..."},
      {defaults.NothingToPrvwText, "Nothing to Preview."},
      {defaults.NothingToPrntText, "Nothing to Print."},
      {defaults.ButtonYes, "&Yes"},
      {defaults.ButtonYesNoIgnore, "&Yes|&No|&Ignore"},
  };
  for (const auto& [text, expected] : builtIn) EXPECT_EQ(text, expected);

  std::string longText(80, 'x');
  ASSERT_TRUE(PUTINI("DISPLAY STRINGS 2.0", "ProgWinTitlePrvw", "Report in the Making", "CPCSRPTS.INI"));
  ASSERT_TRUE(PUTINI("DISPLAY STRINGS 2.0", "CancelAreYouSureText", longText, "CPCSRPTS.INI"));
  ASSERT_TRUE(PUTINI("DISPLAY STRINGS 2.0", "CancelPrvwPartialText", std::string(200, 'y'), "CPCSRPTS.INI"));
  ASSERT_TRUE(PUTINI("DISPLAY STRINGS 2.0", "AskPrvwDialogTitle", "Look first?", "CPCSRPTS.INI"));
  LoadReportDisplayStrings();
  ReportDisplayStrings loaded = CurrentReportDisplayStrings();
  EXPECT_EQ(loaded.ProgWinTitlePrvw, "Report in the Making");
  EXPECT_EQ(loaded.CancelAreYouSureText, std::string(63, 'x'));
  EXPECT_EQ(loaded.CancelPrvwPartialText, std::string(127, 'y'));
  EXPECT_EQ(loaded.AskPrvwDialogTitle, "Look first?");
  EXPECT_EQ(loaded.ProgWinTitlePrnt, "Printing Report");

  // A blank file name reads WIN.INI.
  ASSERT_TRUE(PUTINI("DISPLAY STRINGS 2.0", "ButtonOk", "&Fine", "WIN.INI"));
  LoadReportDisplayStrings({.askPreviewText = "Look?", .askPreviewTitle = "Look", .userText = "Wait", .iniFile = "  "});
  ReportDisplayStrings win = CurrentReportDisplayStrings();
  EXPECT_EQ(win.ButtonOk, "&Fine");
  EXPECT_EQ(win.AskPrvwDialogText, "Look?");
  EXPECT_EQ(win.ProgWinUsrText, "Wait");
  EXPECT_EQ(win.ProgWinTitlePrvw, "Generating Report");
  LoadReportDisplayStrings();
}

// ---- nothing to print ----

TEST_F(RoadTest, NothingToPrintTellsHowManyRecordsTheLimitsLeftOut) {
  struct Case {
    int customers;
    bool previewing;
    std::string caption;
    std::string text;
  };
  const Case cases[] = {
      {1, true, "Nothing to Print...", "Your Limits have excluded the one record!"},
      {2, true, "Nothing to Print...", "Your Limits have excluded both records!"},
      {3, true, "Nothing to Print...", "Your Limits have excluded all 3 records!"},
      {3, false, "NOTE...", "Nothing to Print."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TearDown();
    SetUp();
    addNumberedCustomers(c.customers);
    GLO.PRINTPREVIEW = c.previewing ? 1 : 0;
    EXPECT_EQ(run("ARC:CurrentBalance > 1000000"), 2);
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].caption, c.caption);
    EXPECT_EQ(user.messages[0].text, c.text);
  }
}

TEST_F(RoadTest, AFilterThatCannotBeReadIsReportedAndTheRunGoesOnWithoutIt) {
  addNumberedCustomers(3);
  user.previewAnswer = PreviewAnswer::Close;
  EXPECT_EQ(run("ARC:CurrentBalance >"), 1);
  ASSERT_GE(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].caption, "View Open Error");
  ASSERT_EQ(user.previews.size(), 1u);
}

// ---- preview question, direct printing, copies ----

TEST_F(RoadTest, ThePreviewQuestionDecidesAndCancelEndsTheReport) {
  addNumberedCustomers(2);
  struct Case {
    int answer;
    std::size_t previews;
    std::size_t printed;
    int response;
  };
  const Case cases[] = {{1, 1, 0, 1}, {2, 0, 1, 1}, {3, 0, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    user.previews.clear();
    user.messages.clear();
    user.messageAnswers = {c.answer};
    for (const auto& f : filesIn(spool)) std::filesystem::remove(f);
    SampleCustomerReport report;
    report.Preview = PreviewChoice::Ask;
    EXPECT_EQ(report.Run(), c.response);
    ASSERT_GE(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].text, "Do you wish to PREVIEW this Report?");
    EXPECT_EQ(user.messages[0].caption, "Preview");
    EXPECT_EQ(user.messages[0].customButtons, "&Yes|&No|&Cancel");
    EXPECT_EQ(user.previews.size(), c.previews);
    EXPECT_EQ(filesIn(spool).size(), c.printed);
  }
}

// A report that prints two copies of itself.
class TwoCopies : public SampleCustomerReport {
protected:
  void OpenReport() override {
    SampleCustomerReport::OpenReport();
    report().copies = 2;
  }
};

TEST_F(RoadTest, PrintingDirectlyOrFromThePreviewSendsTheReportsCopiesAsOneJobNamedAfterTheProcedure) {
  addNumberedCustomers(3);
  for (bool previewing : {false, true}) {
    SCOPED_TRACE(previewing ? "printed from the preview" : "printed directly");
    for (const auto& f : filesIn(spool)) std::filesystem::remove(f);
    user.previews.clear();
    GLO.PRINTPREVIEW = previewing ? 1 : 0;
    user.previewAnswer = PreviewAnswer::Print;
    SetPrinterSettings({.printer = "", .spoolFolder = spool.string(), .copies = 3});
    TwoCopies report;
    EXPECT_EQ(report.Run(), 1);
    EXPECT_EQ(user.previews.size(), previewing ? 1u : 0u);
    std::vector<std::filesystem::path> jobs = filesIn(spool);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].filename().string().rfind("PrintSampleCustomers-", 0), 0u);
    EXPECT_EQ(CurrentPrinterSettings().copies, 3);  // the printer's settings are back as they were
    ASSERT_FALSE(shown.ofKind("print").empty());
    EXPECT_EQ(shown.ofKind("print").back().toJson(),
              R"({"kind":"print","job":"PrintSampleCustomers","pages":1,"copies":2,"printed":true})");
  }
}

// ---- PDF, mail, export ----

// The dialog starts where the user keeps files, not in the PDF folder of
// the system's own, with the name alone; once written, the user is told
// where the file is.
TEST_F(RoadTest, ThePdfButtonAsksForTheFileAndWhetherToViewItAndTellsWhereItWent) {
  addNumberedCustomers(3);
  std::filesystem::path chosen = root / "current" / "chosen.pdf";
  user.previewAnswer = PreviewAnswer::Pdf;
  user.fileAnswers = {chosen.string()};
  user.messageAnswers = {2};
  EXPECT_EQ(run(), 1);
  ASSERT_EQ(user.dialogs.size(), 1u);
  EXPECT_EQ(user.dialogs[0].title, "PDF File Name and Location");
  EXPECT_EQ(user.dialogs[0].mask, "PDF Files|*.pdf|All Files|*.*");
  EXPECT_EQ(user.dialogs[0].fileName, (DocumentsFolder() / "Customer Sample.pdf").string());
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].caption, "View PDF?");
  EXPECT_EQ(user.messages[0].text, "Do you wish to view the PDF file when it is created?");
  EXPECT_TRUE(std::filesystem::exists(chosen));
  EXPECT_EQ(readFile(chosen).substr(0, 5), "%PDF-");
  EXPECT_EQ(recorded("file", "path"), std::vector<std::string>{chosen.string()});
  EXPECT_EQ(recorded("notice", "file"), std::vector<std::string>{chosen.string()});
  EXPECT_EQ(recorded("notice", "text"), std::vector<std::string>{"The PDF file is saved as"});
  EXPECT_EQ(recorded("preview", "title"), std::vector<std::string>{"Customer Sample"})
      << "the previewer names the document, not the procedure";
}

TEST_F(RoadTest, ACancelledPdfDialogWritesNoPdfAndAsksNothingMore) {
  addNumberedCustomers(3);
  user.previewAnswer = PreviewAnswer::Pdf;
  user.fileAnswers = {""};
  EXPECT_EQ(run(), 1);
  EXPECT_TRUE(user.messages.empty());
  EXPECT_TRUE(filesIn(pdfFolder).empty());
  EXPECT_EQ(ReportPdfRequest, 0);
}

// The mail shows its recipient and subject before it goes, and then says
// where it went.
TEST_F(RoadTest, TheMailButtonWritesThePdfWithoutAskingAndMailsIt) {
  addNumberedCustomers(3);
  MM.TOADDRESS = "ap@customer.example";
  MM.TONAME = "Accounts Payable";
  MM.SUBJECT = "Your report\r\nBcc: someone@else.example";
  user.previewAnswer = PreviewAnswer::Email;
  EXPECT_EQ(run(), 1);
  EXPECT_TRUE(user.dialogs.empty());
  ASSERT_EQ(user.messages.size(), 2u);
  EXPECT_EQ(user.messages[0].text.find("To: Accounts Payable <ap@customer.example>|Subject: Your report"), 0u)
      << user.messages[0].text;
  EXPECT_EQ(user.messages[0].customButtons, "&Send|&Cancel");
  EXPECT_NE(user.messages[1].text.find("was written to the outbox folder|" + outbox.string() + "|"),
            std::string::npos)
      << user.messages[1].text;
  EXPECT_TRUE(std::filesystem::exists(defaultPdf()));
  std::vector<std::filesystem::path> mails = filesIn(outbox);
  ASSERT_EQ(mails.size(), 1u);
  std::string mail = readFile(mails[0]);
  EXPECT_NE(mail.find("To: \"Accounts Payable\" <ap@customer.example>"), std::string::npos);
  // A line break in a header text cannot start a header of its own.
  EXPECT_NE(mail.find("Subject: Your report  Bcc: someone@else.example"), std::string::npos);
  EXPECT_EQ(mail.find("\r\nBcc:"), std::string::npos);
  EXPECT_NE(mail.find("filename=\"Customer Sample.pdf\""), std::string::npos);
  MM.TOADDRESS = "";
  MM.TONAME = "";
  MM.SUBJECT = "";
}

TEST_F(RoadTest, TheExportButtonAddsTheParameterLinesAndExportsTheRows) {
  addCustomers({{"Adams", 12345}, {"Baker", 100}});
  std::filesystem::path exported = root / "current" / "export.txt";
  user.previewAnswer = PreviewAnswer::Export;
  user.fileAnswers = {exported.string()};
  run();
  ASSERT_TRUE(std::filesystem::exists(exported));
  EXPECT_EQ(readFile(exported),
            "Name\tBalance\r\nAdams\t123.45\r\nBaker\t1.00\r\n\r\nReport Parameters:\r\nSample of every band\r\nAll customers\r\n");
  // The trace names the written file by its path, as every writer of files does.
  EXPECT_EQ(recorded("file", "path"), std::vector<std::string>{exported.string()});
  EXPECT_EQ(recorded("notice", "file"), std::vector<std::string>{exported.string()}) << "the user is told where";
  ASSERT_EQ(user.dialogs.size(), 1u);
  EXPECT_EQ(user.dialogs[0].fileName, (DocumentsFolder() / "Report.txt").string())
      << "not the program's current folder";
}

// A report that must become a PDF as well as print (as statement runs do).
class PrintAndPdf : public SampleCustomerReport {
protected:
  void OpenReport() override {
    SampleCustomerReport::OpenReport();
    ReportPdfRequest = 1;
  }
};

TEST_F(RoadTest, PagesThatDidNotReachThePrinterBecomeAPdfOnlyWhenTheUserSaysSo) {
  for (int answer : {1, 2}) {
    SCOPED_TRACE(answer);
    TearDown();
    SetUp();
    addNumberedCustomers(2);
    GLO.PRINTPREVIEW = 0;
    std::ofstream(root / "not a folder") << "x";
    SetPrinterSettings({.printer = "", .spoolFolder = (root / "not a folder").string(), .copies = 1});
    std::filesystem::path chosen = root / "current" / "anyway.pdf";
    user.messageAnswers = {1, answer, 2};
    user.fileAnswers = {chosen.string()};
    PrintAndPdf report;
    EXPECT_EQ(report.Run(), answer == 1 ? 1 : 2);
    ASSERT_GE(user.messages.size(), 2u);
    EXPECT_EQ(user.messages[0].caption, "WARNING!");
    EXPECT_EQ(user.messages[1].caption, "Create PDF?");
    EXPECT_EQ(user.messages[1].text, "Report Not Printed||Create PDF anyway?");
    EXPECT_EQ(std::filesystem::exists(chosen), answer == 1);
  }
}

TEST_F(RoadTest, AUniversalRunShowsAndPrintsNothingAndWritesThePdf) {
  addNumberedCustomers(3);
  UNIVERSALREPORT = 1;
  EXPECT_EQ(run(), 1);
  UNIVERSALREPORT = 0;
  EXPECT_TRUE(user.previews.empty());
  EXPECT_TRUE(user.dialogs.empty());
  EXPECT_TRUE(user.messages.empty());
  EXPECT_TRUE(filesIn(spool).empty());
  EXPECT_TRUE(std::filesystem::exists(defaultPdf()));
}

// A report that reads its file twice over, so that it reads more than the
// file holds.
class ReadsTwice : public SampleCustomerReport {
protected:
  int ReadNext() override {
    int error = SampleCustomerReport::ReadNext();
    if (error == ErrorCode::RecordNotAvailable && !again_) {
      again_ = true;
      SET(*Primary);
      error = SampleCustomerReport::ReadNext();
    }
    return error;
  }

private:
  bool again_ = false;
};

TEST_F(RoadTest, ThePercentageNeverPassesAHundred) {
  addNumberedCustomers(30);
  ReadsTwice report;
  report.RecordsPerTick = 5;
  report.Run();
  ASSERT_FALSE(user.progressTexts.empty());
  EXPECT_EQ(TRIM(user.progressTexts.back()), "100% Completed");
  for (const std::string& text : user.progressTexts) EXPECT_LE(std::stoi(TRIM(text)), 100) << text;
  EXPECT_EQ(namesShown(user.keptPages).size(), 60u);
}

TEST_F(RoadTest, PageFilesAreGoneWhenTheReportEnds) {
  addNumberedCustomers(60);
  run();
  ASSERT_EQ(user.previews.size(), 1u);
  ASSERT_GE(user.previews[0].pageFiles.size(), 2u);
  for (const std::string& page : user.previews[0].pageFiles) EXPECT_FALSE(std::filesystem::exists(page)) << page;
  std::vector<std::string> reports;
  for (const TraceRecord& r : shown.ofKind("report")) reports.push_back(std::get<std::string>(*r.find("label")));
  EXPECT_EQ(reports, std::vector<std::string>{"P900$REPORT"});
}

TEST_F(RoadTest, ARunThatMustBecomeAPdfNamesItsPagesForTheWriter) {
  addNumberedCustomers(2);
  ReportPdfRequest = 1;
  user.previewAnswer = PreviewAnswer::Close;
  user.fileAnswers = {""};
  run();
  ASSERT_EQ(user.previews.size(), 1u);
  std::string page = std::filesystem::path(user.previews[0].pageFiles.at(0)).filename().string();
  // Four digits of the time of day, the page number in four digits, ".wmf".
  EXPECT_EQ(page.substr(4, 4), "0001");
  EXPECT_EQ(page.substr(page.size() - 4), ".wmf");
}

}  // namespace
}  // namespace kv::testing
