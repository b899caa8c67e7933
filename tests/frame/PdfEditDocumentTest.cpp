/*
 * Tests PdfEditDocument on real PDF files: reading, selecting and inserting pages, setting
 * properties, writing and opening in a viewer. The fixture writes a six-page file whose pages
 * carry distinct texts, so a test can tell from the output which pages survived and in what order.
 * Init comes before any other work, and a document can be initialised again only after Release.
 * Failures return -1, and several tests check that the document held before the failure is still
 * there. The end of the file covers two helpers, for wide text and for font names.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "frame/PdfEditDocument.h"
#include "frame/StandardFontName.h"
#include "frame/ToWideString.h"
#include "platform/pdf/PdfStatus.h"
#include "platform/ui/DocumentOpener.h"
#include "platform/ui/NullDriver.h"
#include "platform/ui/UiSession.h"
#include "tests/support/PdfTestSupport.h"

namespace kv {
namespace {

using pdftest::pageTexts;
using pdftest::ScratchFolder;

std::vector<std::string> sixPages() { return {"Page one", "Page two", "Page three", "Page four", "Page five", "Page six"}; }

// Which of the source texts each page of the file shows.
std::vector<std::string> shownTexts(const std::string& pdf, const std::vector<std::string>& candidates) {
  std::vector<std::string> shown;
  for (const std::string& page : pageTexts(pdf)) {
    // A page that matches nothing still yields an entry, so the result keeps one item per page and
    // a stray page shows up in the comparison.
    std::string found = "?";
    for (const std::string& candidate : candidates) {
      // The search does not stop at the first match, so the last matching candidate wins.
      // Candidates should therefore not be contained in one another.
      if (page.find(candidate) != std::string::npos) found = candidate;
    }
    shown.push_back(found);
  }
  return shown;
}

class EditDocument : public testing::Test {
protected:
  void SetUp() override { pdftest::writePdf(folder, six, sixPages()); }

  // Declared before the two paths because members are initialised in this order and both paths are
  // built from the folder.
  ScratchFolder folder;
  std::string six = folder / "six.pdf";
  std::string out = folder / "out.pdf";
};

struct KeepCase {
  const char* list;
  bool keepNothing;
  LONG result;
  // For a refused list this is all six pages, since the document must be unchanged.
  std::vector<std::string> kept;
  friend void PrintTo(const KeepCase& c, std::ostream* os) { *os << '"' << c.list << '"'; }
};

class KeepPages : public EditDocument, public testing::WithParamInterface<KeepCase> {};

TEST_P(KeepPages, KeepsTheListedPagesOrLeavesTheDocumentAlone) {
  const KeepCase& c = GetParam();
  PdfEditDocument document;
  ASSERT_EQ(document.Init(), 0);
  ASSERT_EQ(document.ReadFile(six), 0);
  EXPECT_EQ(document.KeepPages(c.list, c.keepNothing), c.result);
  EXPECT_EQ(document.GetPageCount(), static_cast<LONG>(c.kept.size()));
  // The row that keeps nothing leaves no pages, so there is no output to compare.
  if (!c.kept.empty()) {
    ASSERT_EQ(document.WriteFile({.fileName = out}), 0);
    EXPECT_EQ(shownTexts(out, sixPages()), c.kept);
    EXPECT_TRUE(pdftest::checksClean(out));
  }
}

// A range may run backwards, and the pages stay in document order: 2,5-3 keeps 2, 3, 4 and 5.
// Blanks are ignored and a repeated page is kept once. A single bad item refuses the whole list,
// so 1,9 does not keep page 1. A blank list is an error unless keepNothing is set.
INSTANTIATE_TEST_SUITE_P(
    Lists, KeepPages,
    testing::Values(KeepCase{"2,5-3", false, 0, {"Page two", "Page three", "Page four", "Page five"}},
                    KeepCase{" 6 , 1-1, 6", false, 0, {"Page one", "Page six"}},
                    KeepCase{"1,9", false, -1, sixPages()},
                    KeepCase{"0-2", false, -1, sixPages()},
                    KeepCase{"2-x", false, -1, sixPages()},
                    KeepCase{"1,,2", false, -1, sixPages()},
                    KeepCase{"", false, -1, sixPages()},
                    KeepCase{"  ", true, 0, {}}));

struct InsertCase {
  // Page of the target, counted from 1, that the copies go in front of; -1 appends them.
  LONG insertBefore;
  LONG first;
  // Last source page, included in the copy; -1 stands for the end of the source.
  LONG last;
  LONG result;
  std::vector<std::string> pages;
};

class InsertPages : public EditDocument, public testing::WithParamInterface<InsertCase> {};

TEST_P(InsertPages, CopiesTheRangeToItsPlaceOrRefusesIt) {
  const InsertCase& c = GetParam();
  std::string source = folder / "source.pdf";
  std::string target = folder / "target.pdf";
  pdftest::writePdf(folder, source, {"Source 1", "Source 2", "Source 3", "Source 4"});
  pdftest::writePdf(folder, target, {"Target 1", "Target 2"});
  PdfEditDocument from;
  PdfEditDocument to;
  from.Init();
  to.Init();
  ASSERT_EQ(from.ReadFile(source), 0);
  ASSERT_EQ(to.ReadFile(target), 0);
  EXPECT_EQ(to.InsertPagesFrom(from, {.insertBefore = c.insertBefore, .firstPage = c.first, .lastPage = c.last}),
            c.result);
  // Written after a refusal too, which proves that the target pages are untouched.
  ASSERT_EQ(to.WriteFile({.fileName = out}), 0);
  EXPECT_EQ(shownTexts(out, {"Source 1", "Source 2", "Source 3", "Source 4", "Target 1", "Target 2"}), c.pages);
  EXPECT_TRUE(pdftest::checksClean(out));
}

// The third row puts source pages 3 and 4 in front of target page 2. Refused are an end past the
// four source pages, a backward range (which KeepPages would take), a start of 0, and position 3
// in a target of two pages, where appending needs -1.
INSTANTIATE_TEST_SUITE_P(
    Ranges, InsertPages,
    testing::Values(InsertCase{-1, 2, -1, 0, {"Target 1", "Target 2", "Source 2", "Source 3", "Source 4"}},
                    InsertCase{1, 1, 1, 0, {"Source 1", "Target 1", "Target 2"}},
                    InsertCase{2, 3, 4, 0, {"Target 1", "Source 3", "Source 4", "Target 2"}},
                    InsertCase{-1, 2, 5, -1, {"Target 1", "Target 2"}},
                    InsertCase{-1, 3, 2, -1, {"Target 1", "Target 2"}},
                    InsertCase{-1, 0, 2, -1, {"Target 1", "Target 2"}},
                    InsertCase{3, 1, 1, -1, {"Target 1", "Target 2"}}));

TEST_F(EditDocument, CutsOneCustomersPagesIntoAFileOfItsOwn) {
  // As the invoice e-mail does: the target reads the file it just deleted,
  // keeps its empty document and receives the invoice's pages.
  PdfEditDocument source;
  PdfEditDocument target;
  ASSERT_EQ(source.Init(std::nullopt, 0), 0);
  ASSERT_EQ(target.Init(std::nullopt, 0), 0);
  ASSERT_EQ(source.ReadFile(six), 0);
  EXPECT_EQ(target.ReadFile(folder / "deleted.pdf"), -1);
  ASSERT_EQ(target.InsertPagesFrom(source, {.insertBefore = -1, .firstPage = 3, .lastPage = 4}), 0);
  ASSERT_EQ(target.WriteFile({.fileName = out, .showMode = -1, .writeFlags = 2, .keep = 1}), 0);
  EXPECT_EQ(shownTexts(out, sixPages()), (std::vector<std::string>{"Page three", "Page four"}));
  EXPECT_TRUE(pdftest::checksClean(out));
}

TEST_F(EditDocument, RefusesWithoutADocumentAndASecondInit) {
  PdfEditDocument document;
  EXPECT_EQ(document.GetPageCount(), -1);
  EXPECT_EQ(document.ReadFile(six), -1);
  EXPECT_EQ(document.KeepPages("1"), -1);
  EXPECT_EQ(document.WriteFile({.fileName = out}), -1);
  // Without a document the last error is itself -1, not one of the PDF status codes.
  EXPECT_EQ(document.GetLastError(), -1);
  ASSERT_EQ(document.Init(), 0);
  EXPECT_EQ(document.Init(), -1);
  document.Release();
  EXPECT_EQ(document.Init(), 0);
}

TEST_F(EditDocument, ReadsAnEncryptedFileOnlyWithItsPassword) {
  std::string locked = folder / "locked.pdf";
  // qpdf takes the user password, the owner password and the key length in this order. The test
  // later opens the file with the user password.
  ASSERT_EQ(pdftest::run("qpdf --encrypt clerk boss 256 -- " + pdftest::shellQuoted(six) + " " + pdftest::shellQuoted(locked))
                .exitCode,
            0);
  PdfEditDocument document;
  document.Init();
  EXPECT_EQ(document.ReadFile(locked), -1);
  EXPECT_EQ(document.GetLastError(), pdf::status::PasswordNeeded);
  EXPECT_EQ(document.ReadFile(locked, "wrong"), -1);
  // Succeeds on the same object after two failed reads, so a refused password does not spoil the
  // document for another try.
  EXPECT_EQ(document.ReadFile(locked, "clerk"), 0);
  EXPECT_EQ(document.GetPageCount(), 6);
}

TEST_F(EditDocument, AMissingOrDamagedFileFailsAndKeepsTheDocument) {
  std::string damaged = folder / "damaged.pdf";
  pdftest::run("echo not a pdf > " + pdftest::shellQuoted(damaged));
  PdfEditDocument document;
  document.Init();
  ASSERT_EQ(document.ReadFile(six), 0);
  EXPECT_EQ(document.ReadFile(folder / "missing.pdf"), -1);
  EXPECT_EQ(document.GetLastError(), pdf::status::FileNotFound);
  EXPECT_EQ(document.ReadFile(damaged), -1);
  // ReadFile replaces the document only on success: after a missing and a damaged file the six
  // pages of the first read remain.
  EXPECT_EQ(document.GetPageCount(), 6);
}

TEST_F(EditDocument, WritingWithoutKeepingLetsGoOfTheDocumentAndStillSucceeds) {
  PdfEditDocument document;
  document.Init();
  document.ReadFile(six);
  EXPECT_EQ(document.WriteFile({.fileName = out, .showMode = -1, .writeFlags = 2, .keep = 0}), 0);
  // With keep at 0 the object ends up as it was before Init, so the count is -1 and not 0.
  EXPECT_EQ(document.GetPageCount(), -1);
  EXPECT_EQ(pdftest::pageCount(out), 6);
}

TEST_F(EditDocument, WritesDocumentInformationAndViewerSettings) {
  PdfEditDocument document;
  document.Init();
  document.ReadFile(six);
  // Outer blanks are dropped and the byte E9 is converted, so the title reads back as UTF-8. The
  // escape ends before the t because t is not a hexadecimal digit.
  EXPECT_EQ(document.SetTitle("  Statements \xE9t\xE9  "), 0);  // code page 1252 text
  EXPECT_EQ(document.SetAuthor("Billing Office"), 0);
  EXPECT_EQ(document.SetSubject("March"), 0);
  // The arguments are numeric codes whose effect shows in the file: version code 21 gives PDF 1.5,
  // layout 2 OneColumn, mode 2 UseOutlines, and preference 32 DisplayDocTitle.
  EXPECT_EQ(document.SetSpecVersion(21, 1), 0);
  EXPECT_EQ(document.SetPageLayout(2), 0);
  EXPECT_EQ(document.SetPageMode(2), 0);
  EXPECT_EQ(document.SetViewerPreferences(32), 0);
  // The refused values follow the accepted ones, so the checks on the written file also prove that
  // a refusal changes nothing.
  EXPECT_EQ(document.SetPageLayout(7), -1);
  EXPECT_EQ(document.SetSpecVersion(99, 1), -1);
  ASSERT_EQ(document.WriteFile({.fileName = out}), 0);

  EXPECT_EQ(pdftest::pdfInfo(out, "Title"), "Statements \u00e9t\u00e9");
  EXPECT_EQ(pdftest::pdfInfo(out, "Author"), "Billing Office");
  EXPECT_EQ(pdftest::pdfInfo(out, "Subject"), "March");
  EXPECT_EQ(pdftest::pdfInfo(out, "PDF version"), "1.5");
  nlohmann::json root = nlohmann::json::parse(pdftest::qpdfJson(out, "--json-key=qpdf"));
  // In qpdf's JSON the second element of the qpdf array maps object names to objects. The trailer
  // gives the root as a reference such as "1 0 R", and the catalog is then found under "obj:1 0
  // R".
  std::string rootObject = root["qpdf"][1]["trailer"]["value"]["/Root"];
  nlohmann::json catalog = root["qpdf"][1]["obj:" + rootObject]["value"];
  EXPECT_EQ(catalog["/PageLayout"], "/OneColumn");
  EXPECT_EQ(catalog["/PageMode"], "/UseOutlines");
  EXPECT_EQ(catalog["/ViewerPreferences"]["/DisplayDocTitle"], true);
}

class RecordingObserver : public UiObserver {
public:
  void shown(const TraceRecord& record) override {
    if (record.kind == "open") records.push_back(record);
  }
  std::vector<TraceRecord> records;
};

TEST_F(EditDocument, OpensAFileInItsViewerOnlyWhenAskedAndWhenItIsThere) {
  NullDriver driver;
  UiSession session(driver);
  RecordingObserver observer;
  session.addObserver(observer);
  ScopedUiSession bound(session);
  // Makes the opener record its requests, which the observer collects, so the test can inspect
  // them without starting a viewer.
  SetDocumentOpenerDefault(DocumentOpenerKind::Record);

  PdfEditDocument document;
  document.Init(six);
  // The file name given to Init serves when none is passed here. With -1 as the last argument the
  // call returns 0 without opening anything.
  EXPECT_EQ(document.OpenInViewer(std::nullopt, std::nullopt, -1), 0);
  EXPECT_TRUE(observer.records.empty());
  EXPECT_EQ(document.OpenInViewer(folder / "missing.pdf", std::nullopt, 1), -1);
  EXPECT_EQ(document.OpenInViewer(std::nullopt, std::nullopt, 1), 0);
  EXPECT_EQ(document.OpenInViewer(std::nullopt, "evince", 1), 0);
  // Two of the four calls leave a record: the skipped one and the missing file do not.
  ASSERT_EQ(observer.records.size(), 2u);
  EXPECT_EQ(std::get<std::string>(*observer.records[0].find("file")), six);
  EXPECT_EQ(std::get<std::string>(*observer.records[1].find("program")), "evince");
  // Puts the default back so that later tests do not inherit the recording opener.
  SetDocumentOpenerDefault(DocumentOpenerKind::System);
  // The observer is declared after the session and so destroyed before it; it has to be detached
  // while both exist.
  session.removeObserver(observer);
}

struct WideCase {
  const char* text;
  std::size_t bufferSize;
  LONG result;
};

class WideString : public testing::TestWithParam<WideCase> {};

TEST_P(WideString, ConvertsInPlaceWhenTheResultFits) {
  const WideCase& c = GetParam();
  // Filled with x so that the two zero bytes of the terminator are seen to be written and not left
  // over.
  std::vector<char> buffer(c.bufferSize, 'x');
  std::copy(c.text, c.text + std::strlen(c.text) + 1, buffer.begin());
  std::vector<char> before = buffer;
  EXPECT_EQ(ToWideString(buffer.size(), buffer.data(), 0), c.result);
  if (c.result != 0) {
    // A result that does not fit must leave the input bytes untouched, although the conversion
    // works in the same buffer.
    EXPECT_EQ(buffer, before);
    return;
  }
  std::size_t length = std::strlen(c.text);
  for (std::size_t i = 0; i < length; ++i) {
    // Each character takes two bytes with the low byte first, so the high byte sits at the odd
    // position.
    EXPECT_EQ(static_cast<unsigned char>(buffer[2 * i + 1]), 0u) << i;  // all of these are below U+0100
  }
  EXPECT_EQ(buffer[2 * length], '\0');
  EXPECT_EQ(buffer[2 * length + 1], '\0');
}

// The result needs two bytes per character and two for the terminator: the ten letters of
// Statements take 2 × 11 = 22, and 21 is refused. An empty text still needs 2.
INSTANTIATE_TEST_SUITE_P(Buffers, WideString,
                         testing::Values(WideCase{"Statements", 22, 0}, WideCase{"Statements", 21, -1},
                                         WideCase{"caf\xE9", 10, 0}, WideCase{"", 2, 0}, WideCase{"", 1, -1}));

TEST(WideString, TakesTheCodePageGiven) {
  char buffer[8] = "\x80";  // the euro sign in code page 1252
  ASSERT_EQ(ToWideString(sizeof buffer, buffer, 1252), 0);
  // The euro sign is U+20AC, stored as AC and then 20.
  EXPECT_EQ(static_cast<unsigned char>(buffer[0]), 0xACu);
  EXPECT_EQ(static_cast<unsigned char>(buffer[1]), 0x20u);
  char unknown[8] = "abc";
  EXPECT_EQ(ToWideString(sizeof unknown, unknown, 99999), -1);
}

// Numbers arrive as text. One outside the known range, such as 99 or -3, falls back to Arial, and
// a text that is not a number is returned unchanged.
TEST(StandardFont, NumbersNameStandardFontsAndNamesStay) {
  const std::pair<const char*, const char*> cases[] = {
      {"5", "Helvetica Bold"}, {"1", "Courier New Bold"}, {"13", "Zapf Dingbats"},
      {"Verdana", "Verdana"},  {"99", "Arial"},           {"-3", "Arial"}};
  for (const auto& [text, name] : cases) EXPECT_EQ(StandardFontName(text), name) << text;
}

}  // namespace
}  // namespace kv
