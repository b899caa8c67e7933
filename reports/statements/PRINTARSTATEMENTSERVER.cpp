// PRINTARSTATEMENTSERVER: one statement run. It reads the company's
// statement settings, asks the statement date (Cancel ends the run: nothing
// printed, no e-mail window), prepares the subject and text of a mailed
// statement, runs the standard statement or, when the company prints
// statements on a user-designed form, the work files and that form, and
// ends in the statement e-mail window when the run is mailed.
//
// REPORTFILTER (the format's ID) and DECIMALVARIABLE (0, or the one
// customer) pass on unchanged to the procedures it runs.
#include <filesystem>

#include "frame/CompanySetUp.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "reports/statements/StatementRun.h"

namespace kv {

namespace PRINTARSTATEMENTSERVERInternal {

constexpr const char* UserDesignedForm = "Quillet";

// The company's set-up record; blank without one.
void readCompanySettings() {
  OpenedFor setUp(RELATE::SYSTEMS);
  if (setUp.opened()) {
    ReadCompanySetUp();
  } else {
    CLEAR(SYSTEMS);
  }
}

// Runs the company's user-designed statement form, when its file exists.
void runUserDesignedForm() {
  std::string path = CLIP(SYS.StatementFormFile.view());
  std::error_code error;
  if (!std::filesystem::is_regular_file(MapPath(path), error)) {
    MESSAGE("Quillet filename: " + path + " does not exist.", "", Icon::Asterisk);
    return;
  }
  StatementFormLocation location = SplitStatementFormPath(path);
  FRB_REPORTSEARCHPATH = location.folder;
  FRB_REPORTFILENAME = location.file;
  FRB_REPORTEDITACTION = 0;
  CallProcedure("CREATEARSCUST");
  CallProcedure("PrintARStatementQZ");
}

}  // namespace PRINTARSTATEMENTSERVERInternal

void PRINTARSTATEMENTSERVER() {
  using namespace PRINTARSTATEMENTSERVERInternal;
  readCompanySettings();
  CallProcedure("GetStatementDate");
  StatementEmailSubject = StatementSubjectFor(SYS.StatementEmailSubject.view(), SYS.CompanyName.view());
  StatementEmailBody = SYS.StatementEmailBody;
  if (StatementPrintDate == 0) return;
  if (CLIP(SYS.StatementFormat.view()) != UserDesignedForm) CallProcedure("PrintARStatement");
  else runUserDesignedForm();
  if (StatementEmailRun != 0) CallProcedure("EmailStatements");
}

KV_EXPORTED_PROCEDURE(PRINTARSTATEMENTSERVER);

}  // namespace kv
