// What the demo company's statements print besides its formats and its
// posted history: the company's letterhead (address, phone and fax, and the
// customers' phones) and the subject and text of a mailed statement. The
// demo's contacts, format numbers and customer balances stay as they are:
// other demo steps and their readers count on them.
#include <string>

#include "demo/Demo.h"
#include "frame/CompanySetUp.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace DemoStatementRunInternal {

bool failedStatementStep(File& file, DemoContext& demo) {
  demo.out << file.name() << ": " << ErrorDescription() << '\n';
  CLOSE(file);
  return false;
}

bool setStatementSettings(DemoContext& demo) {
  OPEN(SYSTEMS);
  if (ReadCompanySetUpRecord() != SetUpRecord::Read) return failedStatementStep(SYSTEMS, demo);
  if (TRIM(SYS.Address1.view()).empty()) {
    SYS.Address1 = "2250 Commerce Center Dr";
    SYS.City = "Dayton";
    SYS.State = "OH";
    SYS.Zip = "45414";
    SYS.Phone = "(937) 555-0100";
    SYS.Fax = "(937) 555-0199";
  }
  SYS.LetterheadFlags = 1 | 2 | 4;
  SYS.StatementEmailSubject = "Statement from [COMPANY]";
  SYS.StatementEmailBody = "Your statement of account is attached. Please call us with any question.";
  PUT(SYSTEMS);
  if (ERRORCODE() != 0) return failedStatementStep(SYSTEMS, demo);
  CLOSE(SYSTEMS);
  demo.out << "  statement letterhead and mail texts\n";
  return true;
}

const DemoStep statementSettingsStep{310, "statement letterhead and mail texts", setStatementSettings};

}  // namespace DemoStatementRunInternal

}  // namespace kv
