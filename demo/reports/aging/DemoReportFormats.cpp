// The demo company's set-up for the aging, history and open-as-of reports:
// the company's aging day limits, the ledger's fiscal periods of 2026 (one
// closed, one locked) and of today's month, the project managers among the
// employees, sales representatives on the posted invoices, and saved formats of the aging
// and history and of the open-as-of kind, one of them with a customer list.
#include <string>

#include "demo/reports/DemoFormatRecords.h"
#include "demo/Demo.h"
#include "frame/CompanySetUp.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/GLFISCAL.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/MEMLIMIT.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Strings.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace DemoReportFormatsInternal {

const char* const monthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};

// Tells why the file could not be written and closes it.
bool failed(File& file, DemoContext& demo) {
  demo.out << file.name() << ": " << ErrorDescription() << '\n';
  CLOSE(file);
  return false;
}

bool setAgingDays(DemoContext& demo) {
  OPEN(SYSTEMS);
  if (ReadCompanySetUpRecord() != SetUpRecord::Read) return failed(SYSTEMS, demo);
  SYS.AgingDays1 = 30;
  SYS.AgingDays2 = 60;
  SYS.AgingDays3 = 90;
  SYS.AgingDays4 = 120;
  PUT(SYSTEMS);
  if (ERRORCODE() != 0) return failed(SYSTEMS, demo);
  CLOSE(SYSTEMS);
  demo.out << "  aging day limits: 30, 60, 90, 120\n";
  return true;
}

// The month of today as an open period, numbered as the months of 2026
// are (2701 is January 2027), so that the company can post on any day.
bool addPeriodOfToday(DemoContext& demo) {
  const LONG today = TODAY();
  const int month = MONTH(today), year = YEAR(today);
  CLEAR(GLFISCAL);
  GLF.FiscalPeriod = static_cast<USHORT>((year % 100) * 100 + month);
  GLF.Description = std::string(monthNames[month - 1]) + " " + std::to_string(year);
  GLF.StartDate = DATE(month, 1, year);
  GLF.EndDate = DATE(month, DaysInMonth(month, year), year);
  if (!AddDemoRecord(GLFISCAL, demo)) return failed(GLFISCAL, demo);
  demo.out << "  fiscal period " << GLF.FiscalPeriod << ", the month of today\n";
  return true;
}

// Periods 2601 to 2612, the months of 2026; January is closed, February
// locked. A company made on a day outside 2026 also gets the period of
// that day.
bool makeFiscalPeriods(DemoContext& demo) {
  if (!RefreshDemoFile(GLFISCAL, demo)) return false;
  for (int month = 1; month <= 12; ++month) {
    CLEAR(GLFISCAL);
    GLF.FiscalPeriod = static_cast<USHORT>(2600 + month);
    GLF.Description = std::string(monthNames[month - 1]) + " 2026";
    GLF.StartDate = DATE(month, 1, 2026);
    GLF.EndDate = DATE(month, DaysInMonth(month, 2026), 2026);
    GLF.Status = month == 1 ? "C" : month == 2 ? "L" : "";
    if (!AddDemoRecord(GLFISCAL, demo)) return failed(GLFISCAL, demo);
  }
  demo.out << "  fiscal periods: 2601 to 2612\n";
  if (YEAR(TODAY()) != 2026 && !addPeriodOfToday(demo)) return false;
  CLOSE(GLFISCAL);
  return true;
}

bool markProjectManagers(DemoContext& demo) {
  OPEN(PREMP);
  for (ULONG employee : {1u, 3u}) {
    CLEAR(PREMP);
    PRE.EmployeeID = employee;
    GET(PREMP, PRE.KEYEMPLOYEEID);
    if (ERRORCODE() != 0) return failed(PREMP, demo);
    PRE.ProjectManager = 1;
    PUT(PREMP);
    if (ERRORCODE() != 0) return failed(PREMP, demo);
  }
  CLOSE(PREMP);
  demo.out << "  project managers: Dana Whitfield, Karen Pruitt\n";
  return true;
}

// The representatives take turns on the posted invoices in file order; the
// same man is written in capitals on some of them.
bool nameSalesReps(DemoContext& demo) {
  const char* const reps[] = {"Dana Whitfield", "JOHN SMITH", "Mary Ann Jones", "John Smith"};
  OPEN(ARINV);
  SET(ARINV);
  std::size_t turn = 0;
  while (true) {
    NEXT(ARINV);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) break;
    if (ERRORCODE() != 0) return failed(ARINV, demo);
    ARI.SalesRep = reps[turn++ % std::size(reps)];
    PUT(ARINV);
    if (ERRORCODE() != 0) return failed(ARINV, demo);
  }
  CLOSE(ARINV);
  demo.out << "  sales representatives on " << turn << " posted invoices\n";
  return true;
}

struct DemoFormat {
  ULONG id;
  const char* kind;
  const char* title;
  const char* type;
  BYTE locked;
  BYTE customers;  // 0 all, 2 list
};

const DemoFormat formats[] = {
    {11, AgingHistoryKind, "Aging - All Customers", "A", 0, 0},
    {12, AgingHistoryKind, "History - Detail by Customer", "H", 0, 0},
    {13, AgingHistoryKind, "Aging - Key Accounts (Locked)", "A", 1, 2},
    {21, AsOfKind, "Open as of March 2026", "A", 0, 0},
};

// The key accounts of the list format.
const ULONG keyAccounts[] = {1, 9, 26};

void primeFormat(const DemoFormat& f) {
  PrimeDemoFormat(f.id, f.kind, f.title);
  FormatRecord format(ARL);
  format.Locked() = f.locked;
  format.ReportType() = f.type;
  ARL.SELECTEDCUSTOMERS = f.customers;
  ARL.CUSTOMERTYPE = "A";
  ARL.DATELIMITTYPE = "I";
  ARL.REPORTFORMAT = "D";
  ARL.PRINTORDER = "I";
  ARL.SORTDETAILBYJOB = 1;
  ARL.ORIENTATION = "P";
  ARL.BarColor = DefaultBarColor;
  ARL.TRADEINVOICES = ARL.TMBILLINGS = ARL.PROGRESSBILLINGS = ARL.INVOICERECEIPTS = ARL.PROGRESSBILLINGRECEIPTS = 1;
  if (f.kind == std::string_view(AgingHistoryKind)) {
    AgingFormat aging(ARL);
    aging.AgingRange() = "User";
    aging.RetentionInvoices() = 1;
  } else {
    AsOfFormat asOf(ARL);
    ARL.LABELFORMAT = "User";
    ARL.HISTORICALAGING = 1;
    asOf.Period() = 2603;
    asOf.AsOfDate() = DATE(3, 31, 2026);
  }
}

bool makeFormats(DemoContext& demo) {
  // The format file is the alternate return addresses' too: their step
  // refreshed it, this one adds to it.
  OPEN(ARLIMITS);
  for (const DemoFormat& f : formats) {
    primeFormat(f);
    if (!AddDemoRecord(ARLIMITS, demo)) return failed(ARLIMITS, demo);
  }
  CLOSE(ARLIMITS);
  if (!RefreshDemoFile(LIMLIST, demo)) return false;
  ULONG row = 0;
  for (ULONG customer : keyAccounts) {
    CLEAR(LIMLIST);
    LL.RecordID = ++row;
    LL.Source = ARLimitsSource;
    LL.LimitID = 13;
    LL.ListName = "CustomerID";
    LL.NumericValue = customer;
    LL.TextValue = std::to_string(customer);
    if (!AddDemoRecord(LIMLIST, demo)) return failed(LIMLIST, demo);
  }
  CLOSE(LIMLIST);
  if (!RefreshDemoFile(MEMLIMIT, demo)) return false;
  CLOSE(MEMLIMIT);
  demo.out << "  aging, history and open-as-of formats: " << std::size(formats) << '\n';
  return true;
}

const DemoStep agingDaysStep{240, "aging day limits", setAgingDays};
const DemoStep periodStep{241, "fiscal periods", makeFiscalPeriods};
const DemoStep managerStep{242, "project managers", markProjectManagers};
const DemoStep salesRepStep{243, "sales representatives", nameSalesReps};
const DemoStep formatStep{245, "aging, history and open-as-of formats", makeFormats};

}  // namespace DemoReportFormatsInternal

}  // namespace kv
