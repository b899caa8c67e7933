// PrintAIADrawFillIn: the application for payment of the job in the
// JCHEADER buffer for pre-printed forms: the continuation sheets, complete
// with their heading, then the cover, numbered 1 though it prints last:
// the figures alone, each where its box is on a pre-printed cover (cover
// version 0), or the labelled construction manager-adviser edition (1);
// other versions print no cover. Its own workbook copy is written as it
// prints. Run on its own (host menu, command line), it first prepares the
// printout of the job in the buffer, and prints nothing when that
// preparation's history is refused.
#include <string>
#include <vector>

#include "draws/entry/PREPAREDRAWPRINTOUT.h"
#include "draws/printing/DrawApplicationRun.h"
#include "draws/printing/FillInWorkbook.h"
#include "platform/reportengine/PreviewerKit.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace PrintAIADrawFillInInternal {

// The continuation sheets' page heading, and the placeholder of their page
// number: the cover takes number 1, so they count from 2.
constexpr const char* Heading = "?FORMGROUPSTANDARD";
constexpr std::string_view ContinuationPagePlaceholder = "?CN?";

// The printed continuation form's columns: with the extra columns, and
// where its fields stand without them.
constexpr DrawApplicationRun::ColumnSpans FormWithExtraColumns{
    {{0, 594}, {594, 2188}, {2188, 3073}, {3073, 3885}, {3885, 4792}, {4792, 5563}, {5563, 6552}, {6552, 6906},
     {6906, 7583}, {7583, 8292}, {8292, 9021}, {9021, 10000}}};
constexpr DrawApplicationRun::ColumnSpans FormWithoutExtraColumns{
    {{0, 594}, {594, 2500}, {2500, 3500}, {3500, 4500}, {4500, 5400}, {5400, 6375}, {6375, 7792}, {7792, 8281},
     {8281, 9010}, {9010, 10000}, {10000, 10000}, {10000, 10000}}};

class FillInApplicationRun : public DrawApplicationRun {
public:
  FillInApplicationRun() : DrawApplicationRun("PrintAIADrawFillIn", "zunar$zunaraia", 1605, DrawWorkbookKind::FillIn) {}

protected:
  bool Start() override {
    // Figures whose history was refused (told) are not printed.
    if (!PrepareDrawPrintoutOfBufferJob()) return false;
    DrawApplicationRun::Start();
    // The fill-in application has no scheduled-values mode.
    valuesOnly_ = false;
    return true;
  }

  void OpenReport() override {
    openWithFigures();
    heading_ = Heading;
    setUpBars();
    if (blank_) {
      setUpBlankForm();
      return;
    }
    setUpMailAndColumns();
    setUpDistributionMarks();
    workbook_ = std::make_unique<FillInWorkbook>(job_, CLIP(CompanyName.view()));
  }

  void TakeRecord() override {
    const JCPHASERecord keptLine = JCP;
    if (blank_) {
      setHeadingShown(false);
      printBlankForm();
    } else {
      setHeadingShown(true);
      printLines();
      printCoverLast();
    }
    JCP = keptLine;
  }

  bool NumberOwnPages(const std::vector<std::string>& pages, std::string& error) override {
    for (std::size_t i = 0; i < pages.size(); ++i) {
      if (!ASSGNPGOFPG(pages, i, ContinuationPagePlaceholder, std::to_string(i + 2), error)) return false;
    }
    return true;
  }

  const ColumnSpans& columnsWithExtraColumns() const override { return FormWithExtraColumns; }
  const ColumnSpans& columnsWithoutExtraColumns() const override { return FormWithoutExtraColumns; }

private:
  // The cover on a page of its own after the continuation sheets.
  void printCoverLast() {
    const char* band = nullptr;
    if (job_.AIAPrintArchitect == StandardCover) band = "?COVER";
    else if (job_.AIAPrintArchitect == AdviserCover) band = "?COVER2";
    if (!band) return;
    report().endPage();
    setHeadingShown(false);
    report()[band].hidden = false;
    printBand(band);
    workbook_->writeCover(draw_.MOD);
  }
};

}  // namespace PrintAIADrawFillInInternal

void PrintAIADrawFillIn() {
  PrintAIADrawFillInInternal::FillInApplicationRun report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(PrintAIADrawFillIn);

}  // namespace kv
