// The run both applications for payment share: the standard one
// (PrintAIADraw) and the one with quantity columns (PrintAIADrawQty). It
// prints the job in the JCHEADER buffer from the draw printout that
// PREPAREDRAWPRINTOUT (or a reprint) has just filled: the cover alone on
// its page, then the continuation lines, the contract and change-order
// totals and the grand total, writing the workbook copy band for band. A
// blank form prints the cover and one empty continuation sheet and leaves
// the caller's buffers as they were. The whole draw prints in one step;
// the report frame then previews, prints, writes the PDF, mails it to the
// recipients the user kept, and opens the workbook on "Create Spreadsheet".
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "draws/entry/DrawPrintout.h"
#include "draws/printing/DrawWorkbook.h"
#include "frame/ReportFrame.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/FixedString.h"

namespace kv {

// Cover sheet versions (JCH:AIAPrintArchitect).
enum DrawCoverVersion : BYTE {
  StandardCover = 0,
  AdviserCover = 1,
  DesignedCover = 2,
  FillInCover = 3,
  CustomizableCover = 4,
};

class DrawApplicationRun : public ReportFrame {
public:
  // The continuation sheet's columns A to K with the percentage column
  // after G: where each begins and ends across the sheet.
  struct ColumnSpan {
    int from, to;
  };
  using ColumnSpans = std::array<ColumnSpan, 12>;

  DrawApplicationRun(std::string procedure, std::string module, int number, DrawWorkbookKind kind);
  ~DrawApplicationRun() override;

protected:
  bool Start() override;
  int ReadNext() override;
  void OpenReport() override;
  void TakeRecord() override;
  void TakeEndOfData() override;
  void TakeOutputChoice() override;
  void TakeExport() override;

  // The parts a derived application (the fill-in one) builds on.
  bool quantity() const { return kind_ == DrawWorkbookKind::Quantity; }
  bool changeOrdersInPhases() const {
    return kind_ == DrawWorkbookKind::Standard && job_.AIAChangeOrdersInPhases != 0;
  }
  static std::string userMailText();
  // "Application for Payment from <company>", as long as a subject may be.
  static std::string applicationMailSubject();
  // The report frame opened, the company's name and the figures loaded.
  void openWithFigures();
  // The mail's subject and text, zero figures as the company prints them,
  // and the columns closed up when the job has no extra columns.
  void setUpMailAndColumns();
  // The cover's distribution marks: owner, architect, contractor, others.
  void setUpDistributionMarks();
  void bindNames();
  void bindEvery(const std::string& name, auto& variable);
  void loadFigures();
  void loadRow(const DrawPhaseRow& row);
  void showGroup(const std::string& use, bool shown);
  void hideEvery(const std::string& use);

  // Page set-up.
  void setUpBars();
  void setUpSignature();
  void setUpTypedSignature();
  void setUpDraw();
  void setUpFillIn();
  void setUpCustomizable();
  void respaceWithoutExtraColumns();
  // The columns with the extra columns J and K, and where they move without them.
  virtual const ColumnSpans& columnsWithExtraColumns() const;
  virtual const ColumnSpans& columnsWithoutExtraColumns() const;
  void printZeros();
  void setUpBlankForm();

  // Printing.
  void printCover();
  void printLines();
  void printLine(const DrawPhaseRow& row, bool changeOrder);
  void printTextLine(const DrawPhaseRow& row);
  void printBand(const char* band);
  void printBlankForm();
  void setHeadingShown(bool shown);

  DrawWorkbookKind kind_;
  DrawPrintout& draw_;
  JCHEADERRecord job_{};
  bool oneStepTaken_ = false;
  bool blank_ = false;
  bool valuesOnly_ = false;
  std::unique_ptr<DrawSheetWriter> workbook_;
  std::optional<std::filesystem::path> workbookFile_;
  std::string mailSubject_;
  std::string mailText_;
  std::string heading_;  // the page heading of the continuation sheets

  // The figures as the layout prints them.
  std::map<std::string, DECIMAL<15, 4>> amounts_;
  std::map<std::string, STRING<500>> texts_;
  DATE applicationDate_, periodTo_, contractDate_;
  STRING<1000> notes_;
  STRING<40> companyName_;
  STRING<30> signatureText_;
  STRING<100> contractorTitle_, architectTitle_;
  STRING<1000> contractorText_, architectText_;
  STRING<1> distMarks_[5];
};

}  // namespace kv
