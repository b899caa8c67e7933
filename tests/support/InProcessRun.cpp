#include "tests/support/InProcessRun.h"

#include <iostream>
#include <memory>
#include <sstream>

#include "platform/reportengine/PrintSpooler.h"
#include "platform/runtime/Commands.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/PathMap.h"
#include "tests/support/ScopedVariable.h"

namespace kv::testsupport {

namespace {

// Sends what the stream is given to `into` while the object lives.
class CapturedStream {
public:
  CapturedStream(std::ostream& stream, std::ostringstream& into) : stream_(stream), saved_(stream.rdbuf(into.rdbuf())) {}
  ~CapturedStream() { stream_.rdbuf(saved_); }
  CapturedStream(const CapturedStream&) = delete;
  CapturedStream& operator=(const CapturedStream&) = delete;

private:
  std::ostream& stream_;
  std::streambuf* saved_;
};

// The clock as --today and --now fix it for a run of the program; the
// system's again when the object goes. An error text when a value does
// not read.
class FixedClock {
public:
  std::string fix(CommandArgs& args) {
    bool missing = false;
    std::string today = TakeOption(args, "--today", &missing);
    std::string now = TakeOption(args, "--now", &missing);
    if (missing) return "korvane: --today and --now need a value\n";
    if (!today.empty()) {
      auto date = clock::parseIsoDate(today);
      if (!date) return "korvane: --today wants a date as YYYY-MM-DD, not '" + today + "'\n";
      clock::fixToday(*date);
    }
    if (!now.empty()) {
      auto time = clock::parseIsoTime(now);
      if (!time) return "korvane: --now wants a time as HH:MM, not '" + now + "'\n";
      clock::fixNow(*time);
    }
    return {};
  }
  ~FixedClock() {
    clock::fixToday(0);
    clock::fixNow(0);
  }
};

// The folders the process finds its settings in, and the printer, are read
// again from the environment when the object comes and when it goes, as a
// program reads them when it starts (a print keeps the printer's settings
// it found for the rest of the program).
class SettingsFromEnvironment {
public:
  SettingsFromEnvironment() { readAgain(); }
  ~SettingsFromEnvironment() { readAgain(); }
  SettingsFromEnvironment(const SettingsFromEnvironment&) = delete;
  SettingsFromEnvironment& operator=(const SettingsFromEnvironment&) = delete;

private:
  static void readAgain() {
    PathMap::resetProcessRoots();
    ResetPrinterSettings();
  }
};

// The session's globals (Globals.h, "once per process") as they were when
// the object came, put back when it goes: each program starts with its own,
// and a command run here leaves none of its user's rights, company or
// preferences to the next.
class SessionGlobalsKept {
public:
  ~SessionGlobalsKept() {
    UserID = userId_;
    COMPANYID = companyId_;
    CompanyName = companyName_;
    CurrentFiscalPeriod = fiscalPeriod_;
    DATAPATH = dataPath_;
    PDFPATH = pdfPath_;
    INIPATH = iniPath_;
    CONTROLPATH = controlPath_;
    ARREADONLY = arReadOnly_;
    ORREADONLY = orReadOnly_;
    PrintCompanyName = printCompanyName_;
    CompanyLine1 = companyLines_[0];
    CompanyLine2 = companyLines_[1];
    CompanyLine3 = companyLines_[2];
    CompanyLine4 = companyLines_[3];
    Generic = generic_;
    GNAME = productName_;
    CustomerInvoiceLayout = customerInvoiceLayout_;
    TicketLineDescriptions = ticketLineDescriptions_;
    PerUserOrders = perUserOrders_;
    RegisterTaxCodeFill = registerTaxCodeFill_;
    KTVReceiptLogo = receiptLogo_;
    JOBIDLEN = jobIdLength_;
    INPURCHASE = inventoryLedger_;
    COSTCODELEN = costCodeLength_;
    FRB_REPORTSEARCHPATH = formFolder_;
    FRB_REPORTFILENAME = formFile_;
    FRB_REPORTEDITACTION = formEditAction_;
    FRB_USESAVEDDEVMODE = savedPrinterSettings_;
    GLO.PRINTPREVIEW = preferences_.PRINTPREVIEW;
    GLO.PREVIEWZOOM = preferences_.PREVIEWZOOM;
    GLO.AUDIBLEBEEPS = preferences_.AUDIBLEBEEPS;
    GLO.CONFIRMCANCEL = preferences_.CONFIRMCANCEL;
    GLO.RECORDCOUNTS = preferences_.RECORDCOUNTS;
    GLO.LISTBOXGREENBAR = preferences_.LISTBOXGREENBAR;
    GLO.EASYAUTOENTRY = preferences_.EASYAUTOENTRY;
    GLO.LOGUSERACTIVITY = preferences_.LOGUSERACTIVITY;
    GLO.OWNER = preferences_.OWNER;
  }

private:
  decltype(UserID) userId_ = UserID;
  decltype(COMPANYID) companyId_ = COMPANYID;
  decltype(CompanyName) companyName_ = CompanyName;
  decltype(CurrentFiscalPeriod) fiscalPeriod_ = CurrentFiscalPeriod;
  decltype(DATAPATH) dataPath_ = DATAPATH;
  decltype(PDFPATH) pdfPath_ = PDFPATH;
  decltype(INIPATH) iniPath_ = INIPATH;
  decltype(CONTROLPATH) controlPath_ = CONTROLPATH;
  BYTE arReadOnly_ = ARREADONLY;
  BYTE orReadOnly_ = ORREADONLY;
  decltype(PrintCompanyName) printCompanyName_ = PrintCompanyName;
  decltype(CompanyLine1) companyLines_[4] = {CompanyLine1, CompanyLine2, CompanyLine3, CompanyLine4};
  BYTE generic_ = Generic;
  decltype(GNAME) productName_ = GNAME;
  decltype(CustomerInvoiceLayout) customerInvoiceLayout_ = CustomerInvoiceLayout;
  BYTE ticketLineDescriptions_ = TicketLineDescriptions;
  BYTE perUserOrders_ = PerUserOrders;
  decltype(RegisterTaxCodeFill) registerTaxCodeFill_ = RegisterTaxCodeFill;
  BYTE receiptLogo_ = KTVReceiptLogo;
  BYTE jobIdLength_ = JOBIDLEN;
  BYTE inventoryLedger_ = INPURCHASE;
  BYTE costCodeLength_ = COSTCODELEN;
  decltype(FRB_REPORTSEARCHPATH) formFolder_ = FRB_REPORTSEARCHPATH;
  decltype(FRB_REPORTFILENAME) formFile_ = FRB_REPORTFILENAME;
  BYTE formEditAction_ = FRB_REPORTEDITACTION;
  BYTE savedPrinterSettings_ = FRB_USESAVEDDEVMODE;
  SessionGlobals preferences_{GLO.PRINTPREVIEW, GLO.PREVIEWZOOM, GLO.AUDIBLEBEEPS, GLO.CONFIRMCANCEL, GLO.RECORDCOUNTS,
                              GLO.LISTBOXGREENBAR, GLO.EASYAUTOENTRY, GLO.LOGUSERACTIVITY, GLO.OWNER};
};

}  // namespace

ProgramRun KorvaneInProcess(const std::filesystem::path& folder, const std::vector<std::string>& args,
                            const std::vector<std::pair<std::string, std::string>>& environment) {
  std::ostringstream out, err;
  ProgramRun run;
  {
    SessionGlobalsKept session;
    std::vector<std::unique_ptr<ScopedVariable>> variables;
    variables.push_back(std::make_unique<ScopedVariable>("KORVANE_SETTINGS", (folder / "settings").string()));
    variables.push_back(std::make_unique<ScopedVariable>("KORVANE_DOCUMENT_OPENER", "record"));
    for (const auto& [name, value] : environment) variables.push_back(std::make_unique<ScopedVariable>(name, value));
    SettingsFromEnvironment settings;
    CapturedStream capturedOut(std::cout, out);
    CapturedStream capturedErr(std::cerr, err);
    CommandArgs commandArgs(args);
    FixedClock clock;
    const CommandInfo* command = nullptr;
    if (std::string error = clock.fix(commandArgs); !error.empty()) {
      std::cerr << error;
      run.status = 2;
    } else if (commandArgs.empty() || !(command = CommandRegistry::instance().find(commandArgs.front()))) {
      std::cerr << "korvane: unknown command '" << (commandArgs.empty() ? "" : commandArgs.front()) << "'\n";
      run.status = 2;
    } else {
      commandArgs.erase(commandArgs.begin());
      try {
        run.status = command->body(commandArgs);
      } catch (const std::exception& e) {
        std::cerr << "korvane " << command->name << ": " << e.what() << '\n';
        run.status = 1;
      }
    }
  }
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace kv::testsupport
