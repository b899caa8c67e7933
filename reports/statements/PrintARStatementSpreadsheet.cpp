// PrintARStatementSpreadsheet: "Creating Spreadsheet", the progress of
// writing the statements of the signed-on user's statement work rows into
// one workbook, a worksheet a customer in the order of the run, saved as
// "AR Statement.xlsx" in the temporary folder and opened with its program.
// It reads what the statement export leaves: the work rows, the statement
// date in GLOBALREPORTLIMIT, the run's letterhead and the format's
// past-due stamp. A user without work rows gets an empty workbook, saved
// and opened all the same.
#include <string>
#include <vector>

#include "frame/WorkbookProgressWindow.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARSPCUST.h"
#include "platform/dictionary/ARSPINV.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/kits/Workbook.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/WindowRuntime.h"
#include "reports/statements/StatementRun.h"
#include "reports/statements/StatementWorkbook.h"

namespace kv {

namespace PrintARStatementSpreadsheetInternal {

constexpr const char* caption = WorkbookProgressWindow::Caption;
constexpr const char* workbookName = "AR Statement";

File* const usedFiles[] = {&ARSPCUST, &ARSPINV, &JCHEADER};

StatementSheetRun runOfExport() {
  StatementSheetRun run;
  run.companyName = CLIP(StatementCompanyName.view());
  for (std::size_t i = 0; i < StatementCompanyLines.size(); ++i) run.companyLines[i] = CLIP(StatementCompanyLines[i].view());
  run.statementDate = GLOBALREPORTLIMIT;
  run.stampOn = StatementPastDueStamp != 0;
  run.stampCount = StatementPastDueDays;
  return run;
}

void tellUnreadable(const File& file) { MESSAGE(CLIP(ERROR()) + " Reading " + NAME(file), caption, Icon::Exclamation); }

class ThisWindow : public WorkbookProgressWindow {
public:
  explicit ThisWindow(Window& window)
      : WorkbookProgressWindow("PrintARStatementSpreadsheet", window, usedFiles, "Creating Statement Spreadsheet") {}

private:
  // The user's rows in the order the run wrote them: the run's order of
  // customers.
  static bool usersRows(std::vector<ULONG>& rows) {
    CLEAR(ARSPCUST);
    ARSC.UserID = UserID.view();
    if (!ScanMatching(ARSC.KEYRECORDID, 1, [&] { rows.push_back(ARSC.RecordID); }).failed()) return true;
    tellUnreadable(ARSPCUST);
    return false;
  }

  static bool readRow(ULONG record) {
    CLEAR(ARSPCUST);
    ARSC.UserID = UserID.view();
    ARSC.RecordID = record;
    GET(ARSPCUST, ARSC.KEYRECORDID);
    if (ERRORCODE() == 0) return true;
    tellUnreadable(ARSPCUST);
    return false;
  }

  static std::string jobName(std::string_view job) {
    CLEAR(JCHEADER);
    JCH.JobID = job;
    GET(JCHEADER, JCH.KEYJOBID);
    return ERRORCODE() == 0 ? CLIP(JCH.JobName.view()) : std::string();
  }

  static bool linesOfRow(std::vector<StatementSheetLine>& lines) {
    ULONG customer = ARSC.CustomerID;
    CLEAR(ARSPINV);
    ARSI.UserID = UserID.view();
    ARSI.CustomerID = customer;
    ScanResult scan = ScanMatching(ARSI.KEYCUSTOMERID, 2, [&] {
      lines.push_back({ARSI, std::string()});
    });
    if (scan.failed()) {
      tellUnreadable(ARSPINV);
      return false;
    }
    for (StatementSheetLine& line : lines) line.jobName = jobName(line.line.JobID.view());
    return true;
  }

  void writeWorkbook() override {
    std::vector<ULONG> rows;
    if (!usersRows(rows)) return;
    StatementSheetRun run = runOfExport();
    double share = rows.empty() ? 0.0 : 100.0 / static_cast<double>(rows.size());
    Workbook book;
    for (ULONG record : rows) {
      if (!readRow(record)) return;
      PercentComplete += share;
      DISPLAY();
      ARSPCUSTRecord customer = ARSC;
      std::vector<StatementSheetLine> lines;
      if (!linesOfRow(lines)) return;
      LayStatementSheet(AddStatementSheet(book, customer), customer, lines, run);
    }
    saveAndOpen(book, workbookName);
  }

};

}  // namespace PrintARStatementSpreadsheetInternal

void PrintARStatementSpreadsheet() {
  using namespace PrintARStatementSpreadsheetInternal;
  Window Progress("zunar$zunarrpt", "P980$WINDOW");
  ThisWindow manager(Progress);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(PrintARStatementSpreadsheet);

}  // namespace kv
