// Bookmarks, watermarks, annotations, overlays, security and signatures on
// documents, checked with qpdf, pdftotext, pdfinfo and pdfsig.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "frame/PdfAnnotationList.h"
#include "frame/PdfBookmarkList.h"
#include "frame/PdfEditDocument.h"
#include "frame/PdfMergeList.h"
#include "frame/PdfWatermarkList.h"
#include "platform/pdf/PdfSigner.h"
#include "platform/pdf/PdfStatus.h"
#include "tests/support/PdfTestSupport.h"

namespace kv {
namespace {

using nlohmann::json;
using pdftest::ScratchFolder;

// Holds a three-page document that has been read but not yet changed. GoogleTest builds a new
// fixture for each test, so marks made in one test don't reach the next. If the ASSERT in SetUp
// fails, the test body is not run.
class Marking : public testing::Test {
protected:
  void SetUp() override {
    pdftest::writePdf(folder, three, {"Page one", "Page two", "Page three"});
    document.Init();
    ASSERT_EQ(document.ReadFile(three), 0);
  }

  // Writes the document to `out`, checks that file and returns one top-level key of qpdf's JSON
  // for it. `options` goes to both qpdf calls, which is how an encrypted file gets its password.
  // The checks are EXPECTs because an ASSERT can't be used in a function that returns a value.
  json written(const std::string& key, const std::string& options = "") {
    EXPECT_EQ(document.WriteFile({.fileName = out}), 0);
    EXPECT_TRUE(pdftest::checksClean(out, options));
    return json::parse(pdftest::qpdfJson(out, options + " --json-key=" + key));
  }

  // For each page, whether its text shows `text`.
  std::vector<bool> pagesShowing(const std::string& text) {
    // Reads `out`, not the document in memory, so the test must have called WriteFile first. The
    // result has one entry per page, in page order.
    std::vector<bool> showing;
    for (const std::string& page : pdftest::pageTexts(out)) showing.push_back(page.find(text) != std::string::npos);
    return showing;
  }

  // Must stay above `three` and `out`: members are initialised in the order of declaration, and
  // both paths are built from this folder.
  ScratchFolder folder;
  std::string three = folder / "three.pdf";
  std::string out = folder / "out.pdf";
  PdfEditDocument document;
};

TEST(BookmarkList, SetPageFillsAnEmptyRowOrAddsACopy) {
  PdfBookmarkList list;
  list.Init(2, 0, 0, 0, 0, 0);
  list.Add("  Totals  ", 0, 1);
  // Add trimmed the blanks at both ends of the title.
  EXPECT_EQ(list.BOOKMARKSQ[0].TITLE, "Totals");
  // Row 1 was added with page 0, which counts as having no page yet, so the call fills that row in
  // and the count stays at 1.
  EXPECT_EQ(list.SetPage(1, 3), 0);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.BOOKMARKSQ[0].DEST.PAGENUMBER, 3);
  // Row 1 now has page 3, so the same call appends a copy with page 7 and the new title. The first
  // row keeps its page and title.
  EXPECT_EQ(list.SetPage(1, 7, "Totals, again"), 0);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.BOOKMARKSQ[0].DEST.PAGENUMBER, 3);
  EXPECT_EQ(list.BOOKMARKSQ[0].TITLE, "Totals");
  EXPECT_EQ(list.BOOKMARKSQ[1].DEST.PAGENUMBER, 7);
  EXPECT_EQ(list.BOOKMARKSQ[1].TITLE, "Totals, again");
  // Rows count from 1 and there are two of them, so row 3 is refused.
  EXPECT_EQ(list.SetPage(3, 1), -1);
}

// The levels 1, 2, 2, 1 give two top entries. Acme and Brill hang under Customers, the last level
// 1 entry before them, and Totals returns to the top without kids.
TEST_F(Marking, BookmarksFormATreeByTheirLevels) {
  PdfBookmarkList list;
  list.Init(2, 0, 0, 0, 0, 0);
  list.Add("Customers", 1, 1);
  list.Add("Acme", 1, 2);
  list.Add("Brill", 2, 2);
  list.Add("Totals", 3, 1);
  EXPECT_EQ(list.Apply(document), 0);
  json outlines = written("outlines")["outlines"];
  ASSERT_EQ(outlines.size(), 2u);
  EXPECT_EQ(outlines[0]["title"], "Customers");
  ASSERT_EQ(outlines[0]["kids"].size(), 2u);
  EXPECT_EQ(outlines[0]["kids"][1]["title"], "Brill");
  // qpdf counts this page position from 1, as the page numbers given to Add do.
  EXPECT_EQ(outlines[0]["kids"][1]["destpageposfrom1"], 2);
  EXPECT_EQ(outlines[1]["title"], "Totals");
  EXPECT_EQ(outlines[1]["destpageposfrom1"], 3);
}

TEST_F(Marking, AnEmptyBookmarkListChangesNothing) {
  PdfBookmarkList list;
  // The two calls treat the same empty list differently: Apply reports -1, while SetBookmarks
  // accepts it with 0. Neither puts an outline into the file.
  EXPECT_EQ(list.Apply(document), -1);
  EXPECT_EQ(document.SetBookmarks(list), 0);
  EXPECT_TRUE(written("outlines")["outlines"].empty());
}

struct WatermarkCase {
  const char* name;
  // Goes into the list as it stands. A row number in `placements` is the 1-based position here.
  std::vector<PdfWatermarkRow> definitions;
  std::vector<std::pair<LONG, LONG>> placements;  // (row, page)
  std::vector<bool> shownOn;
  // GoogleTest finds this through the argument's type and prints the case's name in its messages
  // instead of the bytes of the struct.
  friend void PrintTo(const WatermarkCase& c, std::ostream* os) { *os << c.name; }
};

// Builds a row that differs from the others in placement only, so a case's result depends on
// `placeType` and `page` alone.
PdfWatermarkRow textMark(LONG placeType, LONG page) {
  PdfWatermarkRow row;
  row.FONTNAME = "Helvetica Bold";
  row.FONTSIZE = 36;
  row.PLACETYPE = placeType;
  row.PAGENO = page;
  row.NAMETEXT = "PAID IN FULL";
  return row;
}

class Watermarks : public Marking, public testing::WithParamInterface<WatermarkCase> {};

TEST_P(Watermarks, LandOnThePagesTheirPlacementNames) {
  PdfWatermarkList list;
  list.WMQ = GetParam().definitions;
  // Placements have to be in the list before Apply, which is what puts the watermarks on the
  // document.
  for (auto [row, page] : GetParam().placements) list.PlaceOnPage(row, page);
  EXPECT_EQ(list.Apply(document), 0);
  ASSERT_EQ(document.WriteFile({.fileName = out}), 0);
  EXPECT_TRUE(pdftest::checksClean(out));
  EXPECT_EQ(pagesShowing("PAID IN FULL"), GetParam().shownOn);
}

// With three pages, type 0 marks every page, type 2 the last and type 3 pages 1 and 3. Type 5 goes
// by its page number: -1 is the last page, and 0 makes the row a template that shows nowhere until
// it is placed. The placement {1, 2} puts template row 1 on page 2, giving {false, true, false}.
INSTANTIATE_TEST_SUITE_P(
    Placements, Watermarks,
    testing::Values(WatermarkCase{"every page", {textMark(0, 0)}, {}, {true, true, true}},
                    WatermarkCase{"the last page", {textMark(2, 0)}, {}, {false, false, true}},
                    WatermarkCase{"page -1 of type 5", {textMark(5, -1)}, {}, {false, false, true}},
                    WatermarkCase{"a template alone", {textMark(5, 0)}, {}, {false, false, false}},
                    WatermarkCase{"a template placed", {textMark(5, 0)}, {{1, 2}}, {false, true, false}},
                    WatermarkCase{"odd pages", {textMark(3, 0)}, {}, {true, false, true}}));

TEST(WatermarkList, PlacesOnlyTemplatesOfOneGivenPage) {
  PdfWatermarkList list;
  list.WMQ = {textMark(0, 0), textMark(5, 0)};
  // Row 1 has type 0 and so is no template, and row 3 doesn't exist. Both calls are ignored, and
  // the call for row 2 makes the single output row.
  list.PlaceOnPage(1, 2);
  list.PlaceOnPage(3, 2);
  list.PlaceOnPage(2, 4);
  ASSERT_EQ(list.OUTPUTQ.size(), 1u);
  EXPECT_EQ(list.OUTPUTQ[0].PAGENO, 4);
}

TEST_F(Marking, AnImageWatermarkNeedsAnImageItCanRead) {
  EXPECT_EQ(document.AddImageWatermark({.fileName = folder / "missing.png"}), -1);
  // A file that is not there is reported with the same status as an image that can't be used, not
  // with one of its own.
  EXPECT_EQ(document.GetLastError(), pdf::status::Unsupported);
}

// The page argument takes three forms here: 1 is a page number, -1 the last page, and 0 a template
// that waits for PlaceOnPage. The three calls therefore end with one annotation on each of the
// three pages.
TEST_F(Marking, AnnotationsGoOnTheirPagesAndPlacementsMoveCopies) {
  PdfAnnotationList list;
  PdfAnnotationInfo look{.PIOPACITY = 255, .PICOLOR = 0x0000FF, .PIFLAGS = 4, .PBWIDTH = 1};
  list.AddTextAnnotation(1, {100, 700, 120, 680}, look, "Billing", "Check the tax code", 0);
  list.AddLink(-1, {72, 100, 300, 80}, look, "https://example.com/pay");
  // In this template row the last two rectangle values act as width 200 and height 40, not as a
  // right and bottom edge. Placed at left 300 and top 500, it reaches right to 300 + 200 = 500 and
  // down to 500 - 40 = 460.
  list.AddGotoAction(0, {72, 60, 200, 40}, look, 1, 2, 0, 0, 0, 0);
  list.PlaceOnPage(3, 2, 300, 500);
  EXPECT_EQ(list.Apply(document), 0);

  ASSERT_EQ(document.WriteFile({.fileName = out}), 0);
  EXPECT_TRUE(pdftest::checksClean(out));
  std::vector<std::vector<json>> annotations = pdftest::pageAnnotations(out);
  ASSERT_EQ(annotations.size(), 3u);
  // Also guards the [0] lookups below, which need an annotation on every page.
  for (const std::vector<json>& onPage : annotations) ASSERT_EQ(onPage.size(), 1u);
  EXPECT_EQ(annotations[0][0]["/Subtype"], "/Text");
  EXPECT_EQ(annotations[0][0]["/Contents"], "u:Check the tax code");
  EXPECT_EQ(annotations[0][0]["/C"], json::parse("[1, 0, 0]"));  // 0x0000FF is red
  EXPECT_EQ(annotations[2][0]["/A"]["/URI"], "u:https://example.com/pay");
  // The placed copy of the go-to action: its top-left corner moved, its size
  // taken from the row, its target the first page.
  EXPECT_EQ(annotations[1][0]["/Rect"], json::parse("[300, 460, 500, 500]"));
  // The first element of a destination array is the page object, so the kind of view is at index
  // 1.
  EXPECT_EQ(annotations[1][0]["/Dest"][1], "/Fit");
}

struct OverlayCase {
  int overlayPages;
  LONG pattern;
  std::vector<std::string> shown;  // the overlay page each document page shows ("" none)
};

class Overlay : public Marking, public testing::WithParamInterface<OverlayCase> {};

TEST_P(Overlay, PutsOverlayPagesOnTheDocumentsPagesByPattern) {
  std::vector<std::string> overlayTexts;
  for (int i = 1; i <= GetParam().overlayPages; ++i) overlayTexts.push_back("Letterhead " + std::to_string(i));
  std::string overlay = folder / "overlay.pdf";
  pdftest::writePdf(folder, overlay, overlayTexts, 5000);
  EXPECT_EQ(document.PlaceOverlay(overlay, std::nullopt, GetParam().pattern, 0), 0);
  ASSERT_EQ(document.WriteFile({.fileName = out}), 0);
  EXPECT_TRUE(pdftest::checksClean(out));
  std::vector<std::string> shown;
  for (const std::string& page : pdftest::pageTexts(out)) {
    std::size_t at = page.find("Letterhead ");
    // "Letterhead " is 11 characters long, so the character after it is the overlay page's number.
    // One character is taken, which limits the cases to nine overlay pages.
    shown.push_back(at == std::string::npos ? "" : page.substr(at + 11, 1));
  }
  EXPECT_EQ(shown, GetParam().shown);
}

// Pattern 0 uses the overlay once, from the first page on. Pattern 1 goes on with the last overlay
// page when they run out, so two pages give 1, 2, 2. Pattern 2 starts over, giving 1, 2, 1. With
// as many overlay pages as document pages, each page gets its own.
INSTANTIATE_TEST_SUITE_P(Patterns, Overlay,
                         testing::Values(OverlayCase{1, 1, {"1", "1", "1"}}, OverlayCase{1, 0, {"1", "", ""}},
                                         OverlayCase{2, 2, {"1", "2", "1"}}, OverlayCase{2, 1, {"1", "2", "2"}},
                                         OverlayCase{3, 2, {"1", "2", "3"}}));

// Each call breaks one condition: the first has a readable overlay and a bad pattern, the second a
// good pattern and no file.
TEST_F(Marking, AnOverlayWithAnUnknownPatternOrNoPagesIsRefused) {
  std::string overlay = folder / "overlay.pdf";
  pdftest::writePdf(folder, overlay, {"Letterhead 1"});
  EXPECT_EQ(document.PlaceOverlay(overlay, std::nullopt, 7, 0), -1);
  EXPECT_EQ(document.PlaceOverlay(folder / "missing.pdf", std::nullopt, 0, 0), -1);
}

struct SecurityCase {
  LONG type;
  LONG keyLength;
  int bits;  // 0: not encrypted
};

class Security : public Marking, public testing::WithParamInterface<SecurityCase> {};

// The type decides the key length and the requested one is not followed: type 3 asked for 40 gives
// 256 bits, and type 0 asked for 128 gives no encryption.
TEST_P(Security, UsesTheKeyLengthOfItsType) {
  ASSERT_EQ(document.SetSecurity("clerk", "office", GetParam().type, GetParam().keyLength, 4 + 16), 0);
  // The owner password is passed for type 0 as well, where the output is not encrypted, so the
  // check and the JSON must work with a password that isn't needed.
  json encrypt = written("encrypt", "--password=office")["encrypt"];
  EXPECT_EQ(encrypt["encrypted"], GetParam().bits != 0);
  if (GetParam().bits != 0) {
    EXPECT_EQ(encrypt["parameters"]["bits"], GetParam().bits);
    // -1 means pdfinfo could not open the file without a password. The user password, the first
    // argument of SetSecurity, opens it.
    EXPECT_EQ(pdftest::pageCount(out), -1);
    EXPECT_EQ(pdftest::pageCount(out, "-upw clerk"), 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Types, Security,
                         testing::Values(SecurityCase{3, 40, 256}, SecurityCase{2, 40, 128}, SecurityCase{1, 40, 128},
                                         SecurityCase{0, 128, 0}));

// Types 0 to 3 are accepted in the cases above, so 4 is the first one past the range.
TEST_F(Marking, AnUnknownSecurityTypeIsRefused) { EXPECT_EQ(document.SetSecurity("a", "b", 4, 128, 0), -1); }

TEST_F(Marking, SignsWithAnInstalledCertificate) {
  std::string p12 = folder / "office.p12";
  ASSERT_TRUE(pdftest::writeCertificate(folder, p12, "s3cret"));
  std::shared_ptr<const pdf::SigningCertificate> certificate;
  ASSERT_EQ(pdf::SigningCertificate::load(p12, "s3cret", certificate), 0);
  // Installing gives the certificate a number, and signing refers to it by that number.
  LONG installed = pdf::InstallCertificate(certificate);
  EXPECT_EQ(document.SignWithCertificate(installed, {.reason = "Approved", .page = 2}), 0);
  // A number that was not handed out is refused. The signature asked for just before stays in
  // force, as the checks on the written file show.
  EXPECT_EQ(document.SignWithCertificate(installed + 1, {}), -1);
  ASSERT_EQ(document.WriteFile({.fileName = out}), 0);
  pdftest::CommandResult verified = pdftest::run("pdfsig " + pdftest::shellQuoted(out));
  EXPECT_NE(verified.output.find("Signature is Valid"), std::string::npos) << verified.output;
  EXPECT_NE(verified.output.find("Billing Office"), std::string::npos);
  // pdfsig reports this when the signed range covers the whole file, so nothing may be appended
  // after signing.
  EXPECT_NE(verified.output.find("Total document signed"), std::string::npos);
}

// Encryption and signature are both requested before the one WriteFile. The signature has to
// verify on the encrypted file, which pdfsig opens with the user password.
TEST_F(Marking, SignsAProtectedFile) {
  std::string p12 = folder / "office.p12";
  ASSERT_TRUE(pdftest::writeCertificate(folder, p12, "s3cret"));
  ASSERT_EQ(document.SetSecurity("clerk", "office", 3, 256, 4), 0);
  ASSERT_EQ(document.SignWithPfx(p12, "s3cret", {}), 0);
  ASSERT_EQ(document.WriteFile({.fileName = out}), 0);
  pdftest::CommandResult verified = pdftest::run("pdfsig -upw clerk " + pdftest::shellQuoted(out));
  EXPECT_NE(verified.output.find("Signature is Valid"), std::string::npos) << verified.output;
  EXPECT_TRUE(pdftest::checksClean(out, "--password=clerk"));
}

TEST_F(Marking, ACertificateFileOpensOnlyWithItsPassword) {
  std::string p12 = folder / "office.p12";
  ASSERT_TRUE(pdftest::writeCertificate(folder, p12, "s3cret"));
  EXPECT_EQ(document.SignWithPfx(p12, "wrong", {}), -1);
  // Read straight after the wrong password, before the next call can set another status.
  EXPECT_EQ(document.GetLastError(), pdf::status::CertificateFailed);
  EXPECT_EQ(document.SignWithPfx(folder / "missing.p12", "s3cret", {}), -1);
}

// Has no ready-made document, since the tests here work on files by name.
class MergeList : public testing::Test {
protected:
  ScratchFolder folder;
};

// The files have 2, 1 and 3 pages, so their bookmarks must point to pages 1, 1 + 2 = 3 and 3 + 1 =
// 4 of the merged file.
TEST_F(MergeList, JoinsThreeDocumentsInOrderWithABookmarkForEach) {
  std::vector<std::string> files = {folder / "a.pdf", folder / "b.pdf", folder / "c.pdf"};
  pdftest::writePdf(folder, files[0], {"Acme 1", "Acme 2"});
  pdftest::writePdf(folder, files[1], {"Brill 1"});
  pdftest::writePdf(folder, files[2], {"Corda 1", "Corda 2", "Corda 3"});
  PdfMergeList list;
  EXPECT_EQ(list.AddFile(files[0]), -1);  // not initialised
  list.Init(1);
  EXPECT_EQ(list.AddFile(files[0], std::nullopt, "Acme"), 0);
  EXPECT_EQ(list.AddFile(files[1], std::nullopt, "Brill"), 0);
  EXPECT_EQ(list.AddFile(files[2], std::nullopt, "Corda"), 0);
  // A file that can't be read is refused and leaves no row behind, so the list still has three.
  EXPECT_EQ(list.AddFile(folder / "missing.pdf"), -1);
  ASSERT_EQ(list.FNQ.size(), 3u);
  EXPECT_EQ(list.FNQ[2].PDFPAGECOUNT, 3);

  std::string merged = folder / "merged.pdf";
  ASSERT_EQ(list.Merge(merged), 0);
  EXPECT_TRUE(pdftest::checksClean(merged));
  std::vector<std::string> pages = pdftest::pageTexts(merged);
  std::vector<std::string> expected = {"Acme 1", "Acme 2", "Brill 1", "Corda 1", "Corda 2", "Corda 3"};
  ASSERT_EQ(pages.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NE(pages[i].find(expected[i]), std::string::npos) << i;
  json outlines = json::parse(pdftest::qpdfJson(merged, "--json-key=outlines"))["outlines"];
  ASSERT_EQ(outlines.size(), 3u);
  EXPECT_EQ(outlines[1]["title"], "Brill");
  EXPECT_EQ(outlines[1]["destpageposfrom1"], 3);
  EXPECT_EQ(outlines[2]["destpageposfrom1"], 4);

  // Called with 1, Kill deletes the source files as well as resetting the list. The merged file is
  // not one of its rows and stays.
  list.Kill(1);
  EXPECT_EQ(list.DONEINIT, 0);
  for (const std::string& file : files) EXPECT_FALSE(std::filesystem::exists(file)) << file;
  EXPECT_TRUE(std::filesystem::exists(merged));
}

// Merge fails in the same way before Init and with an initialised list that has no rows, and in
// neither case does it create the target file.
TEST_F(MergeList, AnEmptyListMergesNothing) {
  PdfMergeList list;
  EXPECT_EQ(list.Merge(folder / "merged.pdf"), -1);
  list.Init(0);
  EXPECT_EQ(list.Merge(folder / "merged.pdf"), -1);
  EXPECT_FALSE(std::filesystem::exists(folder / "merged.pdf"));
}

}  // namespace
}  // namespace kv
