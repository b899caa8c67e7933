#include "platform/ui/SessionSignOn.h"

#include <optional>
#include <string>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/UserFolders.h"
#include "platform/ui/LedgerPeriods.h"

namespace kv {

namespace {

// The company's first user, or "" when it has none (or no user file).
std::string firstUserOfCompany() {
  OPEN(USERFILE);
  if (ERRORCODE() != 0) return {};
  SET(USERFILE);
  NEXT(USERFILE);
  std::string user = ERRORCODE() == 0 ? std::string(USR.USERID.clip()) : std::string();
  CLOSE(USERFILE);
  return user;
}

// A company that never chose its job-number or cost-code length has IDs
// and codes of 10.
BYTE lengthOrTen(BYTE digits) { return digits == 0 ? 10 : digits; }

// The company's name, ID, job-number and cost-code lengths and whether it
// keeps an inventory ledger, from its set-up record; blank (10, and no
// ledger) without one.
void readCompany() {
  CompanyName = "";
  COMPANYID = "";
  JOBIDLEN = lengthOrTen(0);
  COSTCODELEN = lengthOrTen(0);
  INPURCHASE = 0;
  OPEN(SYSTEMS);
  if (ERRORCODE() != 0) return;
  SET(SYSTEMS);
  NEXT(SYSTEMS);
  if (ERRORCODE() == 0) {
    CompanyName = SYS.CompanyName.clip();
    COMPANYID = SYS.COMPANYID.clip();
    JOBIDLEN = lengthOrTen(SYS.JobNumberDigits);
    COSTCODELEN = lengthOrTen(SYS.CostCodeDigits);
    INPURCHASE = SYS.InventoryLedger == 1 ? 1 : 0;
  }
  CLOSE(SYSTEMS);
}

// The ledger's period that holds today's date: what the session posts into
// and the period its reports run as of; 0 when no period holds it.
void readFiscalPeriod() {
  std::optional<LedgerPeriod> period = LedgerPeriodOfDate(TODAY());
  CurrentFiscalPeriod = period ? period->number : 0;
}

// The installation's variant: "Generic" in the section "Blenmar Korvane" of
// "Korvane.ini" in the settings folder; 1 is the unbranded product.
void readVariant() {
  std::string file = CLIP(INIPATH.view()) + "\\Korvane.ini";
  Generic = GETINI("Blenmar Korvane", "Generic", "0", file) == "1" ? 1 : 0;
  CustomerInvoiceLayout = TRIM(GETINI("Blenmar Korvane", "CustomerInvoiceLayout", "", file));
  TicketLineDescriptions = GETINI("Blenmar Korvane", "TicketLineDescriptions", "0", file) == "1" ? 1 : 0;
  PerUserOrders = GETINI("Blenmar Korvane", "PerUserOrders", "0", file) == "1" ? 1 : 0;
  RegisterTaxCodeFill = TRIM(GETINI("Blenmar Korvane", "RegisterTaxCodeFill", "", file));
  KTVReceiptLogo = GETINI("Blenmar Korvane", "KTVReceiptLogo", "0", file) == "1" ? 1 : 0;
}

// The folder of the files the system writes unasked, for PDFPATH; empty
// when it cannot be made or its name does not fit PDFPATH.
std::filesystem::path ownPdfFolder() {
  std::filesystem::path folder = OwnFilesFolder();
  if (folder.string().size() > PDFPATH.size || !MakeFolder(folder)) return {};
  return folder;
}

// A Windows-style name ("\\Reports", "C:\\Data") that the path map resolves;
// only native names are the session's own to fix.
bool windowsName(const std::string& name) {
  return name.front() == '\\' || (name.size() > 1 && name[1] == ':');
}

// A folder the session keeps, named by its absolute path: a relative name
// means another folder as soon as it is joined to a Windows-style name,
// which the path map counts from the current or settings folder. A blank
// data folder is the current one. A name too long for its global once made
// absolute stays as it was.
void makeAbsolute(STRING<250>& folder, bool blankIsCurrent) {
  std::string name = TRIM(folder.view());
  if (name.empty() && !blankIsCurrent) return;
  if (!name.empty() && windowsName(name)) return;
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(name.empty() ? "." : name, error).lexically_normal();
  if (error) return;
  std::string text = absolute.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  if (text.size() <= folder.size) folder = text;
}

// The session's folders, each named once by its absolute path.
void makeSessionFoldersAbsolute() {
  makeAbsolute(DATAPATH, true);
  makeAbsolute(PDFPATH, false);
  makeAbsolute(INIPATH, false);
  makeAbsolute(CONTROLPATH, false);
}

}  // namespace

SessionSignOn::SessionSignOn(std::string_view user) {
  makeSessionFoldersAbsolute();
  UserID = user.empty() ? firstUserOfCompany() : std::string(user);
  readCompany();
  readFiscalPeriod();
  readVariant();
  if (TRIM(PDFPATH.view()).empty()) PDFPATH = ownPdfFolder().string();
}

}  // namespace kv
