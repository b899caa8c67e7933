// The fill-in application: the continuation sheets first, then the cover
// numbered 1 (the figures alone, or the labelled adviser edition), its
// workbook as a spreadsheet program reads it, the blank form, and a run on
// its own that prepares the job first.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <gtest/gtest.h>

#include "platform/ui/DocumentOpener.h"
#include "tests/draws/printing/DrawPrintFixture.h"

namespace kv::testing {
namespace {

class PrintAIADrawFillInTest : public DrawPrintTest {
protected:
  static bool contains(const std::string& dump, const std::string& text) {
    return dump.find(text) != std::string::npos;
  }
  // The dump lines of one page ("p2 y..."), joined.
  static std::string page(const std::string& dump, int number) {
    // The blank after the number keeps page 1 from also taking the lines of page 10.
    const std::string mark = "p" + std::to_string(number) + " ";
    std::string lines;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind(mark, 0) == 0) lines += line + "\n";
    }
    return lines;
  }
};

TEST_F(PrintAIADrawFillInTest, ContinuationSheetsFirstThenTheCoverFiguresAlone) {
  prepare();
  const std::string dump = print("PrintAIADrawFillIn");
  expectGoldenDump("PrintAIADrawFillIn-figures.txt", dump);
  ASSERT_EQ(user.keptPages.size(), 2u);
  EXPECT_EQ(GLOBALRESPONSE, 1);
  const std::string continuation = page(dump, 1), cover = page(dump, 2);
  // The form's own captions over its columns.
  for (const char* text : {"CONTINUATION SHEET", "Page 2 of 2", "36,000.00", "90.00%", "Grand Total", "[797] ITEM",
                           "[797] NO.", "[3500] SCHEDULED", "[3500] VALUE", "[4950] WORK COMPLETED", "D OR E)",
                           "(D+E+F)", "(IF VARIABLE"}) {
    EXPECT_TRUE(contains(continuation, text)) << text << "\n" << continuation;
  }
  for (const char* text : {"Page 1 of 2", "125,000.00", "22,950.00", "Willowbrook Clinic Trust"}) {
    EXPECT_TRUE(contains(cover, text)) << text << "\n" << cover;
  }
  // Figures only: no caption of the cover's lines, no heading of the sheets.
  for (const char* caption : {"Original Contract", "Application For Payment", "CONTINUATION SHEET", "Retainage"}) {
    EXPECT_FALSE(contains(cover, caption)) << caption << "\n" << cover;
  }
}

// Version 1 gives the labelled adviser cover after the continuation sheet; versions 2 and 4 give
// the continuation sheet alone, so page 1 is a continuation sheet in each case.
TEST_F(PrintAIADrawFillInTest, CoverVersionChoosesTheCover) {
  struct Case {
    BYTE version;
    std::size_t pages;
    const char* coverText;  // on the last page; nullptr: no cover at all
  };
  const Case cases[] = {{1, 2, "CONSTRUCTION MANAGER-ADVISER EDITION"}, {2, 1, nullptr}, {4, 1, nullptr}};
  for (const Case& c : cases) {
    // The job is saved before prepare, which fetches it again and builds the printout from the
    // saved record.
    changeJob([&](JCHEADERRecord& job) { job.AIAPrintArchitect = c.version; });
    prepare();
    // Emptied so that the count below is of this run's pages alone.
    user.keptPages.clear();
    const std::string dump = print("PrintAIADrawFillIn");
    ASSERT_EQ(user.keptPages.size(), c.pages) << int(c.version);
    if (c.coverText) EXPECT_TRUE(contains(page(dump, 2), c.coverText)) << dump;
    else EXPECT_FALSE(contains(dump, "Page 1 of")) << dump;
    EXPECT_TRUE(contains(page(dump, 1), "CONTINUATION SHEET")) << dump;
  }
}

// The strokes drawn on a page (a ticked box adds two).
int strokesOn(const std::string& file) {
  pages::PageReadResult read = pages::readPageFile(file);
  // An unreadable page gives -1, as 0 would pass for a page without strokes.
  if (!read) return -1;
  int strokes = 0;
  for (const pages::PageRecordAt& record : read.page->records) {
    if (std::holds_alternative<pages::LineTo>(record.record)) ++strokes;
  }
  return strokes;
}

// The cover's rules are strokes too, so the first case, with no box ticked, sets the base and the
// later ones are measured against it: two ticks add 4 strokes, four ticks add 8.
TEST_F(PrintAIADrawFillInTest, AdviserCoverTicksTheJobsDistribution) {
  struct Case {
    BYTE owner, manager, architect, contractor;
  };
  // A negative value means that no base has been counted yet.
  int untickedStrokes = -1;
  for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 0, 1, 0}, Case{1, 1, 1, 1}}) {
    changeJob([&](JCHEADERRecord& job) {
      job.AIAPrintArchitect = 1;
      job.DistOwner = c.owner;
      job.DistOther1 = c.manager;
      job.DistArchitect = c.architect;
      job.DistContractor = c.contractor;
      job.DistOther2 = 1;  // not on this edition's cover
    });
    prepare();
    user.keptPages.clear();
    print("PrintAIADrawFillIn");
    ASSERT_EQ(user.keptPages.size(), 2u);
    const int strokes = strokesOn(user.keptPages[1]);
    if (untickedStrokes < 0) untickedStrokes = strokes;
    EXPECT_EQ(strokes - untickedStrokes, 2 * (c.owner + c.manager + c.architect + c.contractor));
  }
  // The four boxes stand one under the other at the form's place, in its order.
  const std::vector<pages::TextItem> items = textOf({user.keptPages[1]});
  int lastY = 0;
  for (const char* caption : {"OWNER", "CONSTRUCTION", "MANAGER", "ARCHITECT", "CONTRACTOR"}) {
    std::vector<pages::TextItem> found = itemsNamed(items, caption);
    ASSERT_EQ(found.size(), 1u) << caption;
    EXPECT_GT(found.front().x, 500 + 8740) << caption;
    // Strictly greater, so two captions at the same height fail as well as a wrong order.
    EXPECT_GT(found.front().y, lastY) << caption;
    lastY = found.front().y;
  }
}

// The continuation sheet is printed complete: a rule down the page on each
// side of every column, A to K, wherever the form puts its columns.
TEST_F(PrintAIADrawFillInTest, TheContinuationSheetRulesItsColumns) {
  prepare();
  user.keptPages.clear();
  print("PrintAIADrawFillIn");
  ASSERT_FALSE(user.keptPages.empty());
  pages::PageReadResult read = pages::readPageFile(user.keptPages.front());
  ASSERT_TRUE(read);
  // A set, because a rule drawn twice counts once and the search below needs the positions in
  // order.
  std::set<int> ruled;
  std::optional<pages::Point> from;
  for (const pages::PageRecordAt& record : read.page->records) {
    // A line record holds only its end, so the pen's place is carried along from the last move or
    // line. Until there is one, a line has no known start and is passed over.
    if (const auto* move = std::get_if<pages::MoveTo>(&record.record)) from = move->to;
    if (const auto* line = std::get_if<pages::LineTo>(&record.record)) {
      // Only an upright stroke at least 5000 long counts as a column rule; shorter ones, such as
      // the sides of a small box, do not.
      if (from && from->x == line->to.x && std::abs(line->to.y - from->y) >= 5000) ruled.insert(line->to.x);
      from = line->to;
    }
  }
  // The column letters the job's columns print (the extra ones only when
  // the job has them), left to right: a rule stands between each two.
  const std::vector<pages::TextItem> items = textOf({user.keptPages.front()});
  std::vector<int> letters;
  for (const char* letter : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"}) {
    for (const pages::TextItem& found : itemsNamed(items, letter)) letters.push_back(found.x);
  }
  std::sort(letters.begin(), letters.end());
  // Guards the loop below, which would pass without checking anything if no letters were found.
  ASSERT_GE(letters.size(), 9u);
  for (std::size_t i = 1; i < letters.size(); ++i) {
    // The first rule strictly right of one letter must come before the next letter: with letters
    // at 1000 and 2000, a rule at 1500 passes, while one at 2100 fails.
    auto between = ruled.upper_bound(letters[i - 1]);
    EXPECT_TRUE(between != ruled.end() && *between < letters[i])
        << "no rule between the letters at " << letters[i - 1] << " and " << letters[i] << ": "
        << ::testing::PrintToString(ruled);
  }
  // Nine letters need eight rules between them and one at each outer edge, ten in all.
  EXPECT_GE(ruled.size(), 10u) << ::testing::PrintToString(ruled);
}

TEST_F(PrintAIADrawFillInTest, WorkbookHoldsTheCoverAndTheContinuationCells) {
  // Set before the export, so that opening the workbook is recorded, to be checked below under
  // "open".
  SetDocumentOpenerDefault(DocumentOpenerKind::Record);
  prepare();
  print("PrintAIADrawFillIn", PreviewAnswer::Export);
  const std::filesystem::path file = root / "current" / "Job 102400 Draw 4.xlsx";
  ASSERT_TRUE(std::filesystem::exists(file));
  ASSERT_FALSE(shown.ofKind("open").empty()) << ::testing::PrintToString(messageTexts());
  const nlohmann::json book = readWorkbook(file);
  // The cover and six continuation sheets, of which this job fills one; the other five must come
  // back without a cell.
  ASSERT_EQ(book.size(), 7u);
  // Retainage is 6,600 on 66,000 of work and 650 on 6,500 of stored material, 7,250 together.
  // 72,500 less that is 65,250, and the contract of 135,000 less 65,250 leaves 69,750.
  const std::pair<const char*, double> coverFigures[] = {
      {"H16", 125000}, {"G22", 6600},  {"G24", 650},   {"G27", 7250}, {"H28", 65250},
      {"H30", 42300},  {"H32", 22950}, {"G34", 69750}, {"E37", 2000}, {"E39", 8000}};
  // A missing cell reads as 0 and fails the comparison; a cell holding text makes value() throw,
  // so the figures are proven to be numbers.
  for (const auto& [at, value] : coverFigures) EXPECT_EQ(book[0].value(at, 0.0), value) << at;
  EXPECT_EQ(book[0]["O1"], "Page 1 of 2");
  const nlohmann::json& sheet = book[1];
  const std::pair<const char*, double> lineFigures[] = {
      {"C11", 40000}, {"D11", 30000}, {"E11", 6000}, {"G11", 36000}, {"J11", 3600}, {"C36", 135000}};
  for (const auto& [at, value] : lineFigures) EXPECT_EQ(sheet.value(at, 0.0), value) << at;
  // The percentage is expected as text with its leading blanks, unlike the figures above.
  const std::pair<const char*, const char*> texts[] = {
      {"A11", "01"}, {"H11", "  90.00%"}, {"B36", "Grand Total"}, {"J1", "Page 2 of 2"}, {"H2", "4"}};
  for (const auto& [at, value] : texts) EXPECT_EQ(sheet.value(at, std::string()), value) << at;
  EXPECT_FALSE(sheet.contains("F11")) << "no stored material on line 01 leaves its cell alone";
  EXPECT_FALSE(sheet.contains("K11")) << "no extra columns";
  for (std::size_t i = 2; i < 7; ++i) EXPECT_TRUE(book[i].empty()) << "sheet " << i + 1;
}

// The workbook is there although the previewer was only closed, so writing it does not depend on
// the export answer. The page number moves from J1 to L1, the new last column.
TEST_F(PrintAIADrawFillInTest, ExtraColumnsGoToKAndL) {
  changeJob([](JCHEADERRecord& job) { job.AIAExtraColumns = 1; });
  prepare();
  print("PrintAIADrawFillIn");
  const nlohmann::json book = readWorkbook(root / "current" / "Job 102400 Draw 4.xlsx");
  ASSERT_EQ(book.size(), 7u);
  EXPECT_EQ(book[1].value("K9", std::string()), "PREVIOUS BILLINGS");
  // 6,000 of work this time less 600 retainage.
  EXPECT_EQ(book[1].value("L11", 0.0), 5400);  // line 01 due this time
  EXPECT_EQ(book[1].value("L1", std::string()), "Page 2 of 2");
  EXPECT_FALSE(book[1].contains("J1"));
}

// The printout is emptied and only the job record fetched, so the figures and the JobID below can
// come only from the procedure preparing the job itself.
TEST_F(PrintAIADrawFillInTest, RunOnItsOwnPreparesTheJobInTheBuffer) {
  ThisThreadDrawPrintout() = DrawPrintout{};
  DrawJobRows::fetchJob();
  const std::string dump = print("PrintAIADrawFillIn");
  ASSERT_EQ(user.keptPages.size(), 2u);
  EXPECT_TRUE(contains(page(dump, 2), "22,950.00")) << dump;
  EXPECT_EQ(ThisThreadDrawPrintout().JobID, "102400");
}

TEST_F(PrintAIADrawFillInTest, BlankFormPrintsTheEmptyCoverFirst) {
  prepare();
  // Set after prepare, which starts from a fresh printout and would wipe the flag.
  ThisThreadDrawPrintout().BlankDrawForm = 1;
  const std::string dump = print("PrintAIADrawFillIn");
  ASSERT_EQ(user.keptPages.size(), 2u);
  EXPECT_TRUE(contains(page(dump, 1), "Page    of")) << dump;
  for (const char* drawn : {"125,000.00", "Willowbrook", "Grand Total"}) {
    EXPECT_FALSE(contains(dump, drawn)) << drawn << "\n" << dump;
  }
  // The blank form must not disturb the job record that the caller has in its buffer.
  EXPECT_EQ(CLIP(JCH.JobID.view()), "102400");
}

}  // namespace
}  // namespace kv::testing
