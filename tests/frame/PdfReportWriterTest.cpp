/*
 * Runs PdfReportWriter on small page files made in a scratch folder and inspects the resulting
 * PDFs with command-line tools. A test calls Init, sets options through methods or public fields,
 * then calls Generate with the pages, a flag that shows the status window, the pages per part and
 * the pages per file, where 0 turns either division off. The fixture puts a recording status
 * window and an answering message presenter in place of the real ones, so progress and the cancel
 * question can be checked without a user. The tests of paper, file names and lifecycle read the
 * writer's fields and generate nothing.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>

#include "frame/PdfReportWriter.h"
#include "frame/PdfStatusWindow.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/ui/DocumentOpener.h"
#include "platform/ui/NullDriver.h"
#include "platform/ui/UiSession.h"
#include "tests/support/PdfTestSupport.h"
#include "tests/support/ScopedVariable.h"

namespace kv {
namespace {

using pdftest::pageCount;
using pdftest::pageSize;
using pdftest::ScratchFolder;

// What the status window was shown, and a Cancel press before a given page.
struct StatusLog {
  bool opened = false;
  bool visible = false;
  bool closed = false;
  std::vector<std::string> statuses;
  std::vector<std::pair<int, std::string>> progress;
  int cancelBeforePage = 0;  // 0: never
  // Counts the cancel checks over all runs of a test, as nothing sets it back between two Generate
  // calls.
  int turns = 0;
};

// Writes to a log held by the fixture, because the window itself is handed over as a unique_ptr
// and may be gone when the test looks at what was shown.
class RecordingStatusWindow : public PdfStatusWindow {
public:
  explicit RecordingStatusWindow(StatusLog& log) : log_(log) {}
  void open(bool visible) override {
    log_.opened = true;
    log_.visible = visible;
  }
  void showStatus(const std::string& text) override { log_.statuses.push_back(text); }
  void showProgress(int percent, const std::string& text) override { log_.progress.emplace_back(percent, text); }
  // Counts first and then compares, so Cancel is reported once. With `cancelBeforePage` at 2 the
  // answers are false, true, false. With 0 it never matches, since the count is at least 1 by
  // then.
  bool cancelPressed() override { return ++log_.turns == log_.cancelBeforePage; }
  void close() override { log_.closed = true; }

private:
  StatusLog& log_;
};

// Answers every message at once with `answer` and keeps the request, so a test can check both the
// wording and how often it was asked.
class AnsweringPresenter : public MessagePresenter {
public:
  int present(const MessageRequest& request) override {
    asked.push_back(request);
    return answer;
  }
  int answer = Button::NO;
  std::vector<MessageRequest> asked;
};

class ReportWriter : public testing::Test {
protected:
  // The factory captures this fixture and the presenter is passed by address. TearDown must
  // therefore clear both before the fixture is destroyed.
  void SetUp() override {
    SetPdfStatusWindowFactory([this] { return std::make_unique<RecordingStatusWindow>(status); });
    SetThreadMessagePresenter(&presenter);
  }
  void TearDown() override {
    SetPdfStatusWindowFactory(nullptr);
    SetThreadMessagePresenter(nullptr);
  }

  // Page files showing "Page 1" ... "Page n".
  std::vector<std::string> pageFiles(int count, int width = 8500, int height = 11000) {
    std::vector<std::string> files;
    for (int i = 1; i <= count; ++i) {
      // `files.size()` grows within the loop and `pagesMade` after it, so file numbers run on over
      // several calls while the text starts again. Two calls for one page give page1.wmf and
      // page2.wmf, both showing "Page 1".
      files.push_back(folder / ("page" + std::to_string(files.size() + pagesMade + 1) + ".wmf"));
      pdftest::writePageFile(files.back(), "Page " + std::to_string(i), width, height);
    }
    pagesMade += count;
    return files;
  }

  std::vector<std::string> texts(const std::string& pdf) { return pdftest::pageTexts(pdf); }

  ScratchFolder folder;
  StatusLog status;
  AnsweringPresenter presenter;
  int pagesMade = 0;
};

TEST_F(ReportWriter, WritesAReportIntoOneFileAndShowsItsProgress) {
  PdfReportWriter writer;
  // The name has no extension, so the output becomes Customers.pdf. The status text below shows
  // the name without folder and extension.
  writer.Init({.fileName = folder / "Customers"});
  writer.SetPaper({.code = 0});
  writer.SetTitle("Customer List");
  writer.SetAuthor("  Billing Office ");
  EXPECT_EQ(writer.Generate(pageFiles(3), 1, 0, 0), 1);

  std::string pdf = folder / "Customers.pdf";
  EXPECT_EQ(writer.GENFILENAMELIST, std::vector<std::string>{pdf});
  EXPECT_EQ(pageCount(pdf), 3);
  EXPECT_EQ(pdftest::pdfInfo(pdf, "Title"), "Customer List");
  EXPECT_EQ(pdftest::pdfInfo(pdf, "Author"), "Billing Office");
  EXPECT_TRUE(pdftest::checksClean(pdf));
  std::vector<std::string> shown = texts(pdf);
  ASSERT_EQ(shown.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NE(shown[i].find("Page " + std::to_string(i + 1)), std::string::npos);
  EXPECT_TRUE(status.opened && status.visible && status.closed);
  EXPECT_EQ(status.statuses, std::vector<std::string>{"Generating PDF: Customers"});
  // The percentage is cut off, not rounded: 2 of 3 pages is 66.
  EXPECT_EQ(status.progress, (std::vector<std::pair<int, std::string>>{
                                 {33, "Page 1 of 3"}, {66, "Page 2 of 3"}, {100, "Page 3 of 3"}}));
}

// Ten pages at four to a file give files of 4, 4 and 2 pages, so the second starts with page 5.
// The files carry numbers, and none is left under the plain name.
TEST_F(ReportWriter, SplitsTenPagesFourToAFile) {
  PdfReportWriter writer;
  writer.Init({.fileName = folder / "Inv.pdf"});
  writer.SetRunAfter({.run = 1});
  EXPECT_EQ(writer.Generate(pageFiles(10), 1, 0, 4), 1);
  // Splitting into files switches off the run-after request made above.
  EXPECT_EQ(writer.DORUN, 0);
  std::vector<std::string> expected = {folder / "Inv_1.pdf", folder / "Inv_2.pdf", folder / "Inv_3.pdf"};
  EXPECT_EQ(writer.GENFILENAMELIST, expected);
  EXPECT_EQ(pageCount(expected[0]), 4);
  EXPECT_EQ(pageCount(expected[1]), 4);
  EXPECT_EQ(pageCount(expected[2]), 2);
  EXPECT_NE(texts(expected[1]).front().find("Page 5"), std::string::npos);
  EXPECT_NE(texts(expected[2]).back().find("Page 10"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder / "Inv.pdf"));
}

// 40 pages at three to a file make 13 full files and one with the last page, 14 in all. That count
// has two digits, so the numbers are padded from 01 to 14.
TEST_F(ReportWriter, NumbersSplitFilesToTheWidthOfTheirCount) {
  PdfReportWriter writer;
  writer.Init({.fileName = folder / "Inv.pdf"});
  ASSERT_EQ(writer.Generate(pageFiles(40, 2000, 2000), 0, 0, 3), 1);
  ASSERT_EQ(writer.GENFILENAMELIST.size(), 14u);
  EXPECT_EQ(writer.GENFILENAMELIST.front(), folder / "Inv_01.pdf");
  EXPECT_EQ(writer.GENFILENAMELIST.back(), folder / "Inv_14.pdf");
  EXPECT_EQ(pageCount(folder / "Inv_14.pdf"), 1);
  // The second argument of Generate was 0, so the window is not shown.
  EXPECT_FALSE(status.visible);
}

TEST_F(ReportWriter, DrawsPagesInPartsAndJoinsThemInOrder) {
  PdfReportWriter writer;
  writer.Init({.fileName = folder / "Parts.pdf"});
  // Parts of two pages split five pages into 2, 2 and 1. They are joined into one file, and the
  // order of the texts shows that no part was lost or swapped.
  ASSERT_EQ(writer.Generate(pageFiles(5), 1, 2, 0), 1);
  std::vector<std::string> shown = texts(folder / "Parts.pdf");
  ASSERT_EQ(shown.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_NE(shown[i].find("Page " + std::to_string(i + 1)), std::string::npos) << i;
  EXPECT_TRUE(pdftest::checksClean(folder / "Parts.pdf"));
}

TEST_F(ReportWriter, KeepsEachPagesOwnShapeWithoutAPaper) {
  std::vector<std::string> pages = pageFiles(1, 8500, 11000);
  // A second call gives its page another file name, so the portrait page is not overwritten.
  std::vector<std::string> wide = pageFiles(1, 11000, 8500);
  pages.push_back(wide.front());
  PdfReportWriter writer;
  writer.Init({.fileName = folder / "Mixed.pdf"});
  writer.SetPaper({.code = 0, .orientation = 1});
  // Paper code 0 means no paper, and the orientation given with it is dropped. The pages are then
  // free to keep their own shapes.
  EXPECT_EQ(writer.ORIENTATION, 0u);
  ASSERT_EQ(writer.Generate(pages, 1, 0, 0), 1);
  // Page sizes are in thousandths of an inch: 8500 * 72 / 1000 = 612 points and 11000 gives 792.
  EXPECT_EQ(pageSize(folder / "Mixed.pdf", 1), "612 x 792");
  EXPECT_EQ(pageSize(folder / "Mixed.pdf", 2), "792 x 612");
}

struct PaperCase {
  PdfReportWriter::Paper paper;
  const char* size;  // as pdfinfo shows it
};

class PaperSizes : public ReportWriter, public testing::WithParamInterface<PaperCase> {};

// Both page files are portrait, 612 by 792 points, so the size pdfinfo reports comes from the
// paper and not from the page.
TEST_P(PaperSizes, GiveEveryPageThePapersSize) {
  PdfReportWriter writer;
  writer.Init({.fileName = folder / "Form.pdf"});
  writer.SetPaper(GetParam().paper);
  ASSERT_EQ(writer.Generate(pageFiles(2), 1, 0, 0), 1);
  EXPECT_EQ(pageSize(folder / "Form.pdf", 1), GetParam().size);
  EXPECT_EQ(pageSize(folder / "Form.pdf", 2), GetParam().size);
  // A portrait page drawn onto landscape paper is stretched, and its spaces
  // may go; its text is still there.
  std::string first = texts(folder / "Form.pdf").front();
  std::erase(first, ' ');
  EXPECT_NE(first.find("Page1"), std::string::npos);
}

// Orientation 1 swaps the sides of paper 1 from 612 x 792 to 792 x 612. Code 256 takes its size
// from the caller: in units 31772 the width 210 becomes 210 / 25.4 * 72 = 595.276 points, the same
// as paper 9.
INSTANTIATE_TEST_SUITE_P(Papers, PaperSizes,
                         testing::Values(PaperCase{{.code = 1}, "612 x 792"},
                                         PaperCase{{.code = 1, .orientation = 1}, "792 x 612"},
                                         PaperCase{{.code = 9}, "595.276 x 841.89"},
                                         PaperCase{{.code = 5}, "612 x 1008"},
                                         PaperCase{{.code = 256, .units = 31772, .width = 210, .height = 297},
                                                   "595.276 x 841.89"}));

struct SetPaperCase {
  PdfReportWriter::Paper paper;
  SHORT code;
  REAL width;
  REAL height;
  ULONG orientation;
};

class SetPaper : public testing::TestWithParam<SetPaperCase> {};

TEST_P(SetPaper, LooksUpOrConvertsThePaper) {
  const SetPaperCase& c = GetParam();
  PdfReportWriter writer;
  writer.SetPaper(c.paper);
  EXPECT_EQ(writer.PAPERCODE, c.code);
  // Converted sizes are rarely whole points, so they are compared with a small tolerance.
  EXPECT_NEAR(writer.PAPERWIDTH, c.width, 0.001);
  EXPECT_NEAR(writer.PAPERHEIGHT, c.height, 0.001);
  EXPECT_EQ(writer.ORIENTATION, c.orientation);
}

// Units 31773 are thousandths of an inch (8500 becomes 612) and 31774 are points, taken unchanged.
// The stored sides are not swapped for orientation 1: 300 by 400 stays so. An unknown unit turns
// the custom paper into code 0 with no size. The unlisted code 77 is stored with its orientation,
// but has no size on a new writer. Code 0 ignores everything passed with it.
INSTANTIATE_TEST_SUITE_P(
    Papers, SetPaper,
    testing::Values(SetPaperCase{{.code = 9}, 9, 595.276, 841.89, 0},
                    SetPaperCase{{.code = 4}, 4, 1224, 792, 0},
                    SetPaperCase{{.code = 35}, 35, 498.898, 354.331, 0},
                    SetPaperCase{{.code = 24}, 24, 720, 720, 0},
                    SetPaperCase{{.code = 256, .units = 31773, .width = 8500, .height = 11000}, 256, 612, 792, 0},
                    SetPaperCase{{.code = 256, .units = 31774, .width = 300, .height = 400, .orientation = 1}, 256, 300,
                                 400, 1},
                    SetPaperCase{{.code = 256, .units = 99, .width = 8500, .height = 11000}, 0, 0, 0, 0},
                    SetPaperCase{{.code = 77, .orientation = 1}, 77, 0, 0, 1},
                    SetPaperCase{{.code = 0, .units = 31774, .width = 10, .height = 10, .orientation = 1}, 0, 0, 0,
                                 0}));

// The size of 77 is not known, so the writer still has paper 9's, while the new orientation is
// taken over.
TEST(ReportWriterPaper, ACodeOutsideTheTableKeepsTheEarlierSize) {
  PdfReportWriter writer;
  writer.SetPaper({.code = 9});
  writer.SetPaper({.code = 77, .orientation = 1});
  EXPECT_NEAR(writer.PAPERWIDTH, 595.276, 0.001);
  EXPECT_EQ(writer.ORIENTATION, 1u);
}

struct FileNameCase {
  const char* name;
  const char* folder;
  const char* expected;  // "%T" stands for the temporary folder
};

class FileNames : public testing::TestWithParam<FileNameCase> {};

TEST_P(FileNames, AreCompletedWithAFolderAndAnExtension) {
  const FileNameCase& c = GetParam();
  PdfReportWriter writer;
  writer.Init({.fileName = c.name, .folder = std::string(c.folder)});
  std::string expected = c.expected;
  std::string temporary = std::filesystem::temp_directory_path().string();
  // The system may return the temporary folder with or without a closing slash, and the completed
  // name has exactly one between folder and file.
  if (temporary.back() != '/') temporary += '/';
  // A search that may start at position 0 only, which makes it a test for the prefix.
  if (expected.rfind("%T", 0) == 0) expected = temporary + expected.substr(2);
  EXPECT_EQ(writer.FILENAME, expected);
}

// A bare name gets the folder, or the temporary one if none is given. A name that starts with a
// backslash takes just the drive, so `\Other\x` becomes `D:\Other\x.pdf`, and one that starts with
// `.\` gets no folder. An extension that is already there is kept, even if it is not .pdf. An
// empty name stays empty, and Generate later refuses it.
INSTANTIATE_TEST_SUITE_P(Names, FileNames,
                         testing::Values(FileNameCase{"Statement", "", "%TStatement.pdf"},
                                         FileNameCase{R"(\Other\x)", R"(D:\Out)", R"(D:\Other\x.pdf)"},
                                         FileNameCase{"Inv", R"(D:\Out)", R"(D:\Out\Inv.pdf)"},
                                         FileNameCase{R"(.\x)", R"(D:\Out)", R"(.\x.pdf)"},
                                         FileNameCase{"/srv/pdf/Inv.txt", "", "/srv/pdf/Inv.txt"},
                                         FileNameCase{"", "", ""}));

TEST(ReportWriterLifecycle, ASecondInitKeepsTheFirstRunAndKillStartsAgain) {
  PdfReportWriter writer;
  writer.Init({.fileName = "/srv/first"});
  writer.SetTitle("First");
  // Ignored, because the writer is already prepared: neither the file name nor the title changes
  // until Kill has been called.
  writer.Init({.fileName = "/srv/second"});
  EXPECT_EQ(writer.FILENAME, "/srv/first.pdf");
  EXPECT_EQ(writer.TITLE, "First");
  writer.SetPaper({.code = 9});
  writer.Kill();
  EXPECT_EQ(writer.DONEINIT, 0);
  EXPECT_EQ(writer.TITLE, "");
  EXPECT_NEAR(writer.PAPERWIDTH, 595.276, 0.001);  // the paper stays
  // Kill set DONEINIT back to 0, so this Init takes effect.
  writer.Init({.fileName = "/srv/second"});
  EXPECT_EQ(writer.FILENAME, "/srv/second.pdf");
}

TEST(ReportWriterLifecycle, RunAfterKeepsAProgramOnlyWhenRunning) {
  PdfReportWriter writer;
  // Without running, the program name is thrown away.
  writer.SetRunAfter({.run = 0, .program = "evince"});
  EXPECT_EQ(writer.RUNAPPNAME, "");
  writer.SetRunAfter({.run = 1, .program = " evince "});
  EXPECT_EQ(writer.RUNAPPNAME, "evince");
  // A request without a program clears the earlier name instead of keeping it.
  writer.SetRunAfter({.run = 1});
  EXPECT_EQ(writer.RUNAPPNAME, "");
}

// Each writer lacks one thing: the call to Init, a file name or the pages. All three share the
// fixture's log, so the check at the end shows that none of them got as far as opening the status
// window.
TEST_F(ReportWriter, WritesNothingWithoutPagesANameOrAPreparation) {
  PdfReportWriter unprepared;
  EXPECT_EQ(unprepared.Generate(pageFiles(1), 1, 0, 0), 0);
  PdfReportWriter unnamed;
  unnamed.Init({.fileName = ""});
  EXPECT_EQ(unnamed.Generate(pageFiles(1), 1, 0, 0), 0);
  PdfReportWriter empty;
  empty.Init({.fileName = folder / "Empty.pdf"});
  EXPECT_EQ(empty.Generate({}, 1, 0, 0), 0);
  EXPECT_FALSE(status.opened);
  EXPECT_FALSE(std::filesystem::exists(folder / "Empty.pdf"));
}

struct CancelCase {
  int answer;
  BYTE result;
  bool written;
};

class Cancel : public ReportWriter, public testing::WithParamInterface<CancelCase> {};

// Cancel is reported once, on the second check. YES ends the run with result 0 and no file. NO
// lets it go on to all three pages.
TEST_P(Cancel, AsksAndStopsOnlyWhenTheUserSaysYes) {
  status.cancelBeforePage = 2;
  presenter.answer = GetParam().answer;
  // The run's temporary files go to the test's own folder, so that what is
  // left there afterwards can be seen.
  BYTE result = [&] {
    testsupport::ScopedVariable temp("TMPDIR", folder.path().string());
    // The roots are read from the environment here, so this has to follow the change of TMPDIR.
    PathMap::setProcessRoots(PathRoots::fromEnvironment());
    PdfReportWriter writer;
    writer.Init({.fileName = folder / "Cancelled.pdf"});
    BYTE generated = writer.Generate(pageFiles(3), 1, 1, 0);  // a part per page: one is made before the question
    PathMap::resetProcessRoots();
    return generated;
  }();

  EXPECT_EQ(result, GetParam().result);
  // Exactly one question: after NO the remaining page is drawn without asking again.
  ASSERT_EQ(presenter.asked.size(), 1u);
  EXPECT_EQ(presenter.asked[0].text, "Do you wish to Cancel the PDF Generation?");
  EXPECT_EQ(presenter.asked[0].caption, "Cancel PDF?");
  EXPECT_EQ(presenter.asked[0].icon, Icon::Question);
  EXPECT_EQ(presenter.asked[0].defaultButton, Button::NO);
  EXPECT_EQ(std::filesystem::exists(folder / "Cancelled.pdf"), GetParam().written);
  if (GetParam().written) {
    EXPECT_EQ(pageCount(folder / "Cancelled.pdf"), 3);
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    std::string name = entry.path().filename().string();
    // The prefix "pdf" marks the writer's temporary parts. The test's own files, page1.wmf and so
    // on and Cancelled.pdf, don't start with it.
    EXPECT_FALSE(name.rfind("pdf", 0) == 0) << "a temporary part is left behind: " << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, Cancel,
                         testing::Values(CancelCase{Button::YES, 0, false}, CancelCase{Button::NO, 1, true}));

// Collects the file names from trace records of kind "open" and passes over the rest. Such a
// record must have a "file" field holding a string, as it is read without a check.
class OpenedFileObserver : public UiObserver {
public:
  void shown(const TraceRecord& record) override {
    if (record.kind == "open") opened.push_back(std::get<std::string>(*record.find("file")));
  }
  std::vector<std::string> opened;
};

TEST_F(ReportWriter, OpensTheFileAfterwardsOnlyWhenThisRunWroteIt) {
  NullDriver driver;
  UiSession session(driver);
  OpenedFileObserver observer;
  session.addObserver(observer);
  // Binds the session for the rest of the test, so that an opened document is reported to the
  // observer.
  ScopedUiSession bound(session);
  // The cancel question further down must reach the fixture's presenter while the session is
  // bound, or the YES set there would have no effect.
  SetThreadMessagePresenter(&presenter);
  // With this opener, opening a document arrives as a trace record that the observer can collect.
  SetDocumentOpenerDefault(DocumentOpenerKind::Record);

  PdfReportWriter writer;
  writer.Init({.fileName = folder / "View.pdf"});
  writer.SetRunAfter({.run = 1});
  ASSERT_EQ(writer.Generate(pageFiles(1), 1, 0, 0), 1);
  EXPECT_EQ(observer.opened, std::vector<std::string>{folder / "View.pdf"});

  // A cancelled run leaves the earlier file alone and does not open it.
  status.cancelBeforePage = status.turns + 1;
  presenter.answer = Button::YES;
  // The same writer is used again without another Init. The run-after request is still set, yet a
  // run that wrote nothing opens nothing.
  EXPECT_EQ(writer.Generate(pageFiles(1), 1, 0, 0), 0);
  EXPECT_EQ(observer.opened.size(), 1u);
  // The opener kind is a default that outlives this test, so it is put back for the tests that
  // follow.
  SetDocumentOpenerDefault(DocumentOpenerKind::System);
  // The observer is declared after the session and so destroyed before it. It has to be taken out
  // while it still exists.
  session.removeObserver(observer);
}

// Page files whose file-name markers say which customer's file they go to.
class FileNameMarkers : public ReportWriter {
protected:
  // Makes one page with visible text and a marker that names the customer's output file. The
  // marker's value is the letter F followed by the full path. The bookmark marker is written only
  // when a title is given.
  std::string customerPage(const std::string& customer, int page, const std::string& bookmark = "") {
    std::string file = folder / (customer + "-" + std::to_string(page) + ".wmf");
    pages::PageWriter writer(8500, 11000);
    std::uint16_t font = writer.createFont({.height = pages::heightForPoints(12), .face = "Arial"});
    // The font must be selected before textOut, which draws with the current one.
    writer.selectObject(font);
    writer.textOut({1000, 1000}, customer + " page " + std::to_string(page));
    writer.marker({1000, 2000}, "#FILE#F" + (folder / (customer + ".pdf")));
    if (!bookmark.empty()) writer.marker({1000, 3000}, "#MARK#" + bookmark);
    std::string error;
    writer.save(file, error);
    return file;
  }
};

// The files follow the markers and not the page count: six pages at four to a file would give 4
// and 2, but the three names give 2, 3 and 1. The name passed to Init is not used for a file.
TEST_F(FileNameMarkers, StartANewFileWhereTheNameChanges) {
  std::vector<std::string> pages = {customerPage("Acme", 1), customerPage("Acme", 2), customerPage("Brill", 1),
                                    customerPage("Brill", 2), customerPage("Brill", 3, "Brill totals"),
                                    customerPage("Corda", 1)};
  PdfReportWriter writer;
  writer.Init({.fileName = folder / "Statements.pdf"});
  writer.EMBEDFILENAMES = 1;
  // Ties each marker text to what it does. The bookmark marker's USER value points to row 1 of
  // BOOKMARKS, added below.
  writer.WPAR.WMFMARKQ = {{.TYPE = WmfMarkerType::OutputFileName, .MARKER = "#FILE#"},
                          {.TYPE = WmfMarkerType::Bookmark, .USER = 1, .MARKER = "#MARK#"}};
  writer.BOOKMARKS.Init(2, 0, 0, 0, 0, 0);
  // Page 0 leaves the row without a page until a marker supplies one. The marker's text, "Brill
  // totals", then replaces this title.
  writer.BOOKMARKS.Add("Totals", 0, 1);
  ASSERT_EQ(writer.Generate(pages, 1, 0, 4), 1);

  EXPECT_EQ(writer.GENFILENAMELIST,
            (std::vector<std::string>{folder / "Acme.pdf", folder / "Brill.pdf", folder / "Corda.pdf"}));
  EXPECT_EQ(pageCount(folder / "Acme.pdf"), 2);
  EXPECT_EQ(pageCount(folder / "Brill.pdf"), 3);
  EXPECT_EQ(pageCount(folder / "Corda.pdf"), 1);
  EXPECT_FALSE(std::filesystem::exists(folder / "Statements.pdf"));
  std::vector<std::string> brill = texts(folder / "Brill.pdf");
  ASSERT_EQ(brill.size(), 3u);
  EXPECT_NE(brill[2].find("Brill page 3"), std::string::npos);
  for (const std::string& page : brill) EXPECT_EQ(page.find("#"), std::string::npos) << "a marker shows";

  // The bookmark its marker placed is in Brill's file, on its page 3, and only there.
  nlohmann::json outlines = nlohmann::json::parse(pdftest::qpdfJson(folder / "Brill.pdf", "--json-key=outlines"));
  ASSERT_EQ(outlines["outlines"].size(), 1u);
  EXPECT_EQ(outlines["outlines"][0]["title"], "Brill totals");
  // The marker is on the fifth page of the report, which is page 3 of Brill.pdf, so the bookmark's
  // page is counted within its own file.
  EXPECT_EQ(outlines["outlines"][0]["destpageposfrom1"], 3);
  nlohmann::json acme = nlohmann::json::parse(pdftest::qpdfJson(folder / "Acme.pdf", "--json-key=outlines"));
  EXPECT_TRUE(acme["outlines"].empty());
}

// The two marker rows refer to row 1 of ANNOTATIONS and of WATERMARKS. Both are templates without
// a page, so they appear only on the second page, where the markers stand.
TEST_F(ReportWriter, MarkersPlaceAnnotationsAndWatermarksOnTheirPages) {
  std::vector<std::string> pages = pageFiles(1);
  pages::PageWriter marked(8500, 11000);
  marked.textOut({1000, 500}, "Second page");
  marked.marker({1000, 2000}, "@NOTE@");
  marked.marker({1000, 3000}, "@WM@PAID");
  std::string error;
  ASSERT_TRUE(marked.save(folder / "marked.wmf", error));
  pages.push_back(folder / "marked.wmf");

  PdfReportWriter writer;
  writer.Init({.fileName = folder / "Placed.pdf"});
  // As the rectangle's last two values, 100 and 20 give the size. The position comes from the
  // marker.
  writer.ANNOTATIONS.AddTextAnnotation(0, {0, 0, 100, 20}, {}, "Clerk", "Checked", 0);
  PdfWatermarkRow duplicate;
  duplicate.FONTNAME = "Helvetica";
  duplicate.FONTSIZE = 30;
  duplicate.PLACETYPE = 5;
  duplicate.NAMETEXT = "DUPLICATE";
  writer.WATERMARKS.WMQ.push_back(duplicate);
  writer.WPAR.WMFMARKQ = {{.TYPE = WmfMarkerType::Annotation, .USER = 1, .MARKER = "@NOTE@"},
                          {.TYPE = WmfMarkerType::Watermark, .USER = 1, .MARKER = "@WM@"}};
  ASSERT_EQ(writer.Generate(pages, 1, 0, 0), 1);

  std::string pdf = folder / "Placed.pdf";
  EXPECT_TRUE(pdftest::checksClean(pdf));
  std::vector<std::string> shown = texts(pdf);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].find("DUPLICATE"), std::string::npos);
  EXPECT_NE(shown[1].find("DUPLICATE"), std::string::npos);
  EXPECT_NE(shown[1].find("PAID"), std::string::npos);  // a watermark marker's value stays
  EXPECT_EQ(shown[1].find("@"), std::string::npos);
  std::vector<std::vector<nlohmann::json>> annotations = pdftest::pageAnnotations(pdf);
  ASSERT_EQ(annotations.size(), 2u);
  EXPECT_TRUE(annotations[0].empty());
  ASSERT_EQ(annotations[1].size(), 1u);
  // At the marker (1 inch in, 2 inches down), with the row's width and height.
  EXPECT_EQ(annotations[1][0]["/Rect"], nlohmann::json::parse("[72, 628, 172, 648]"));
  EXPECT_EQ(annotations[1][0]["/Contents"], "u:Checked");
}

// These rows need no markers. The watermark keeps its default placement, which puts it on both
// pages, and page -1 puts the link on the last page alone.
TEST_F(ReportWriter, FinishesFilesWithWatermarksAndAnnotations) {
  PdfReportWriter writer;
  writer.Init({.fileName = folder / "Marked.pdf"});
  PdfWatermarkRow draft;
  draft.FONTNAME = "5";
  draft.FONTSIZE = 40;
  draft.OPACITY = 30;
  draft.NAMETEXT = "DRAFT COPY";
  writer.WATERMARKS.WMQ.push_back(draft);
  writer.ANNOTATIONS.AddLink(-1, {72, 720, 300, 700}, {}, "https://example.com/pay");
  ASSERT_EQ(writer.Generate(pageFiles(2), 1, 0, 0), 1);

  std::string pdf = folder / "Marked.pdf";
  EXPECT_TRUE(pdftest::checksClean(pdf));
  for (const std::string& page : texts(pdf)) EXPECT_NE(page.find("DRAFT COPY"), std::string::npos);
  std::vector<std::vector<nlohmann::json>> annotations = pdftest::pageAnnotations(pdf);
  ASSERT_EQ(annotations.size(), 2u);
  EXPECT_TRUE(annotations[0].empty());
  ASSERT_EQ(annotations[1].size(), 1u);
  EXPECT_EQ(annotations[1][0]["/A"]["/URI"], "u:https://example.com/pay");
}

// Security is requested through the public fields before Generate. The type sets the key length,
// 256 bits for type 3, and the user password is enough for the page count and for qpdf's checks.
TEST_F(ReportWriter, ProtectsTheFileWithItsPasswords) {
  PdfReportWriter writer;
  writer.Init({.fileName = folder / "Locked.pdf"});
  writer.VBENABLESECURITY = 3;
  writer.VSUSERPW = "clerk";
  writer.VSOWNERPW = "office";
  writer.PERMISSIONS = 4;  // printing only
  ASSERT_EQ(writer.Generate(pageFiles(2), 1, 0, 0), 1);

  std::string pdf = folder / "Locked.pdf";
  EXPECT_EQ(pageCount(pdf), -1);  // pdfinfo cannot open it without a password
  EXPECT_EQ(pageCount(pdf, "-upw clerk"), 2);
  EXPECT_TRUE(pdftest::checksClean(pdf, "--password=clerk"));
  nlohmann::json json = nlohmann::json::parse(pdftest::qpdfJson(pdf, "--password=clerk --json-key=encrypt"));
  EXPECT_EQ(json["encrypt"]["encrypted"], true);
  EXPECT_EQ(json["encrypt"]["parameters"]["bits"], 256);
  // The permission value reaches the file: printing is allowed and extracting text is not.
  EXPECT_EQ(json["encrypt"]["capabilities"]["printlow"], true);
  EXPECT_EQ(json["encrypt"]["capabilities"]["extract"], false);
}

// When the security step fails, nothing may remain under the name, or an unprotected file could be
// taken for the protected one. That includes the older file, which is gone after the run, and the
// list of generated files stays empty.
TEST_F(ReportWriter, AFailedSecurityStepLeavesNoFileUnderTheName) {
  std::string pdf = folder / "Locked.pdf";
  pdftest::writePdf(folder, pdf, {"an older, unprotected file"});
  PdfReportWriter writer;
  writer.Init({.fileName = pdf});
  writer.VBENABLESECURITY = 9;  // not a security type
  writer.VSUSERPW = "clerk";
  EXPECT_EQ(writer.Generate(pageFiles(1), 1, 0, 0), 0);
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_TRUE(writer.GENFILENAMELIST.empty());
}

TEST_F(ReportWriter, SignsTheFileWithACertificateFile) {
  std::string p12 = folder / "office.p12";
  ASSERT_TRUE(pdftest::writeCertificate(folder, p12, "s3cret"));
  PdfReportWriter writer;
  writer.Init({.fileName = folder / "Signed.pdf"});
  // With source 2 the certificate comes from PFXFILE and is opened with PFXPASSWORD.
  writer.DSG.SOURCE = 2;
  writer.DSG.PFXFILE = p12;
  writer.DSG.PFXPASSWORD = "s3cret";
  writer.DSG.REASON = "Invoice approved";
  writer.DSG.PAGEINDEX = -1;
  writer.DSG.LEFT = 72;
  // PDF coordinates grow upwards, so the top edge is the larger number: the field is 200 - 140 =
  // 60 points high and 300 - 72 = 228 wide.
  writer.DSG.TOP = 200;
  writer.DSG.RIGHT = 300;
  writer.DSG.BOTTOM = 140;
  ASSERT_EQ(writer.Generate(pageFiles(2), 1, 0, 0), 1);

  std::string pdf = folder / "Signed.pdf";
  pdftest::CommandResult verified = pdftest::run("pdfsig " + pdftest::shellQuoted(pdf));
  EXPECT_NE(verified.output.find("Signature is Valid"), std::string::npos) << verified.output;
  EXPECT_NE(verified.output.find("Billing Office"), std::string::npos);
  EXPECT_TRUE(pdftest::checksClean(pdf));
  EXPECT_EQ(pageCount(pdf), 2);
}

// The page itself can be drawn, but the certificate doesn't open with this password. The whole run
// then counts as failed, and no unsigned file is left in place of the signed one.
TEST_F(ReportWriter, AFailedSignatureLeavesNoFileUnderTheName) {
  std::string p12 = folder / "office.p12";
  ASSERT_TRUE(pdftest::writeCertificate(folder, p12, "s3cret"));
  PdfReportWriter writer;
  writer.Init({.fileName = folder / "Signed.pdf"});
  writer.DSG.SOURCE = 2;
  writer.DSG.PFXFILE = p12;
  writer.DSG.PFXPASSWORD = "wrong";
  EXPECT_EQ(writer.Generate(pageFiles(1), 1, 0, 0), 0);
  EXPECT_FALSE(std::filesystem::exists(folder / "Signed.pdf"));
}

}  // namespace
}  // namespace kv
