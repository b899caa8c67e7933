// CREATEARSCUST: the statement work files of one statement format (its ID
// in REPORTFILTER), for the customers it selects or for the one customer in
// DECIMALVARIABLE, for the signed-on user. The user's rows of the last run
// are removed and the new ones written in one transaction, so that another
// user's rows are never touched and no reader sees a run half rebuilt.
// Process "C" writes no statement: it marks the settled invoices and
// receipts, in the same transaction, so that later statements leave them
// out.
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "frame/CompanySetUp.h"
#include "frame/FileErrorWarning.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARSPCUST.h"
#include "platform/dictionary/ARSPINV.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "reports/statements/StatementBuilder.h"
#include "reports/statements/StatementCustomerLines.h"
#include "reports/statements/StatementEmailQueue.h"
#include "reports/statements/StatementRun.h"
#include "reports/statements/StatementSelection.h"
#include "reports/statements/StatementSettledMarks.h"

namespace kv {

namespace CREATEARSCUSTInternal {

constexpr double LockWait = 5;

// Opens the run's files; each failure is told by its own message.
std::vector<File*> openFiles() {
  std::vector<File*> opened;
  const std::pair<File*, const char*> files[] = {
      {&ARLIMITS, "ARLimits"}, {&ARINV, "ARInv"},     {&ARRCPT, "ARRcpt"},   {&ARINVREC, "ARInvRec"},
      {&ARSPCUST, "ARSPCust"}, {&ARSPINV, "ARSPInv"}, {&ARCUST, "ARCust"},   {&ARDETAIL, "ARDetail"},
      {&SYSTEMS, "Systems"},   {&CONTACT, "Contact"}, {&LIMLIST, "LimList"},
  };
  for (auto [file, name] : files) {
    if (IsOpen(*file)) continue;
    OPEN(*file);
    if (ERRORCODE() == ErrorCode::FileNotFound) {
      CREATE(*file);
      if (ERRORCODE() == 0) OPEN(*file);
    }
    if (ERRORCODE() != 0) {
      MESSAGE(std::string("Error Accessing ") + name);
      continue;
    }
    opened.push_back(file);
  }
  return opened;
}

// Puts the signed-on user into the cleared buffer of `file`.
void primeUser(File& file) {
  CLEAR(file);
  if (&file == &ARSPCUST) {
    ARSC.UserID = UserID;
  } else {
    ARSI.UserID = UserID;
  }
}

// Whether the signed-on user has rows in `file`, from its first row in the
// user's key order (which ignores letter case); nullopt when the read
// fails. A run with nothing to remove writes nothing for it.
std::optional<bool> hasOwnRows(File& file, const Key& key) {
  primeUser(file);
  SET(key, key);
  NEXT(file);
  if (ERRORCODE() == ErrorCode::RecordNotAvailable) return false;
  if (ERRORCODE() != 0) return std::nullopt;
  std::string_view user = (&file == &ARSPCUST ? ARSC.UserID : ARSI.UserID).view();
  return UPPER(CLIP(user)) == UPPER(CLIP(UserID.view()));
}

// Removes the signed-on user's rows of the last run, when there are any,
// in one delete that does not read them; a failure is told.
bool removeOwnRows(File& file, const Key& key) {
  std::optional<bool> any = hasOwnRows(file, key);
  if (any == false) return true;
  if (any) {
    primeUser(file);
    DeleteMatching(key, 1);
  }
  if (ERRORCODE() != 0) {
    MESSAGE(CLIP(ERROR()) + " Deleting " + NAME(file));
    return false;
  }
  return true;
}

void setLetterhead() {
  StatementCompanyName = SYS.CompanyName;
  auto lines = StatementLetterhead(SYS.Address1.view(), SYS.Address2.view(),
                                   StatementCityLine(SYS.City.view(), SYS.State.view(), SYS.Zip.view()),
                                   SYS.Phone.view());
  for (std::size_t i = 0; i < lines.size(); ++i) StatementCompanyLines[i] = lines[i];
}

// The whole run inside the transaction; false when something failed and
// nothing may be kept.
bool buildRun(ULONG single, StatementRunSettings& settings) {
  if (!removeOwnRows(ARSPCUST, ARSC.KEYRECORDID) || !removeOwnRows(ARSPINV, ARSI.KEYRECORDID)) return false;
  StatementBuilder builder(settings);
  bool built = true;
  if (single != 0) {
    if (ReadSingleStatementCustomer(single)) built = builder.build();
  } else {
    // A run over the format's customers reads every link once.
    StatementLinks links;
    if (!ReadStatementLinks(links)) return false;
    settings.links = &links;
    ScanResult scan = ScanStatementRunCustomers(settings.format, false, [] {}, [&] {
      built = builder.build();
      return built ? ScanStep::Next : ScanStep::Stop;
    });
    settings.links = nullptr;
    if (scan.failed()) {
      FileErrorWarningText(35, NAME(ARCUST));
      return false;
    }
  }
  if (!built || !builder.finish()) return false;
  return MarkSettledItems(builder.settledInvoices(), builder.settledReceipts());
}

}  // namespace CREATEARSCUSTInternal

void CREATEARSCUST() {
  using namespace CREATEARSCUSTInternal;
  std::vector<File*> opened = openFiles();
  StatementEmailQ.clear();
  StatementRunSettings settings;
  settings.user = CLIP(UserID.view());
  ULONG formatId = static_cast<ULONG>(std::strtoul(TRIM(REPORTFILTER.view()).c_str(), nullptr, 10));
  ULONG single = static_cast<ULONG>(Decimal(DECIMALVARIABLE).toInt64());
  CLEAR(ARLIMITS);
  ARL.LimitID = formatId;
  GET(ARLIMITS, ARL.KEYLIMITID);
  bool found = ERRORCODE() == 0;
  if (found && single != 0) {
    // A one-customer statement is never mailed.
    StartSingleCustomerFormat(single);
    StatementEmailRun = 0;
  }
  settings.format = ARL;
  ReadCompanySetUp();
  settings.limits = {{SYS.AgingDays1, SYS.AgingDays2, SYS.AgingDays3}, SYS.AgingDays4};
  settings.captions = StatementAgingCaptionsOf(settings.limits.buckets);
  settings.agingDay = StatementAgingDay(StatementPrintDate, TODAY());
  settings.emailRun = StatementEmailRun != 0;
  setLetterhead();
  bool clearing = settings.format.STATEMENTPROCESS.str() == "C";
  if (found && !ReadFormatJobList(settings.format, settings.jobList)) found = false;
  std::vector<File*> locked = {&ARSPCUST, &ARSPINV};
  if (clearing) {
    locked.push_back(&ARINV);
    locked.push_back(&ARRCPT);
  }
  LOGOUT(LockWait, std::span<File* const>(locked));
  if (ERRORCODE() != 0) {
    MESSAGE(CLIP(ERROR()) + " Locking ARSPCust");
  } else if (found ? buildRun(single, settings) : removeOwnRows(ARSPCUST, ARSC.KEYRECORDID) &&
                                                      removeOwnRows(ARSPINV, ARSI.KEYRECORDID)) {
    COMMIT();
    if (ERRORCODE() != 0) MESSAGE(CLIP(ERROR()) + " Committing ARSPCust");
    if (found && clearing && ERRORCODE() == 0) {
      MESSAGE("Reconciled Items have been|cleared from future statements", "Statements");
    }
  } else {
    ROLLBACK();
  }
  StatementProcess = settings.format.STATEMENTPROCESS;
  for (File* file : opened) CLOSE(*file);
}

KV_EXPORTED_PROCEDURE(CREATEARSCUST);

}  // namespace kv
