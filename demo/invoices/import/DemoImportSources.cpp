// The demo company's invoice import: the built-in source over a sample file
// of H and D records, a tab-delimited source of field tickets (one invoice
// line a row, a heading line, customer numbers of the field office's own
// translated through its equivalency rows) with its sample file, and the
// rights and defaults that let ADM add customers and jobs while importing.
#include <filesystem>
#include <fstream>
#include <string>

#include "demo/Demo.h"
#include "frame/CompanySetUp.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/JCLIMITS.h"
#include "platform/dictionary/PRTIMX.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace DemoImportSourcesInternal {

// Two invoices: an H row opens one and the D rows up to the next H are its lines. The sums agree,
// and should stay so when a row changes: 95 + 15 + 8.25 = 118.25 in the first H row, 3 x 150 = 450
// in the second. A quote inside a quoted field is doubled (3/4""). The last \xB3 ends where it
// does because N is no hex digit; a following digit or a letter A to F would be read into the
// escape.
constexpr const char* exportedInvoices =
    "H,1,\"\",03/02/2026,04/01/2026,T,\"Service call - rooftop unit\",\"\",8.25,0,,0,\"WO-2201\",118.25\r\n"
    "D,\"\",\"Service call, first hour\",1,95,95,\"4000-00\",\"0\",\"\",\"\",\"0\",\"\"\r\n"
    "D,\"\",\"3/4\"\" copper fittings\",3,5,15,\"4000-00\",\"0\",\"\",\"\",\"0\",\"\"\r\n"
    "D,\"\",\"\",0,0,0,\"\",\"0\",\"\",\"\",\"1\",\"Unit restarted and tested.\xB3\xB3No further work needed.\"\r\n"
    "H,4,\"\",03/03/2026,04/02/2026,T,\"Trench shoring rental\",\"\",0,0,,0,\"\",450\r\n"
    "D,\"\",\"Shoring boxes, one week\",3,150,450,\"4000-00\",\"0\",\"\",\"\",\"0\",\"\"\r\n";

// The rows differ in what they leave blank: the first has quantity 2 and price 85 but no amount,
// the second an amount of 64.50 without a price, the third only its amount of 120. The first two
// share ticket T-5501.
constexpr const char* fieldTickets =
    "Customer\tTicket\tDate\tItem\tDescription\tQuantity\tPrice\tAmount\r\n"
    "FT-100\tT-5501\t03/04/2026\t\tTechnician hours\t2\t85\t\r\n"
    "FT-100\tT-5501\t03/04/2026\t\tRefrigerant recharge\t1\t\t64.50\r\n"
    "FT-200\tT-5502\t03/05/2026\t\tSite visit\t\t\t120\r\n";

bool writeSample(DemoContext& demo, const std::string& path, const char* text) {
  // Binary mode writes the \r\n of the samples as they stand; text mode on Windows would make
  // \r\r\n of them. An earlier run's file is replaced.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  // Tested after close(), so that a failure to flush the last bytes counts as well as one to open
  // or write.
  if (out) return true;
  demo.out << path << ": the sample file could not be written\n";
  return false;
}

bool addSource(DemoContext& demo, ULONG id, const char* name, const char* layout, char format, BYTE fileType,
               const std::string& file, BYTE equivalency, BYTE heading) {
  CLEAR(JCLIMITS);
  JCL.LIMITID = id;
  JCL.USERID = "ADM";
  JCL.REPORT = "AR Invoice Import";
  JCL.ReportTitle = name;
  JCL.MODIFYDATE = DATE(3, 1, 2026).serial();
  JCL.ImportLayout = layout;
  JCL.JOBTO = "MM/DD/YYYY";
  JCL.PRINTORDER = std::string(1, format);
  JCL.SKIP = fileType;
  JCL.NameFrom = file;
  JCL.SELECTEDJOBS = equivalency;
  JCL.TYPEB = heading;
  return AddDemoRecord(JCLIMITS, demo);
}

bool addEquivalent(DemoContext& demo, ULONG id, const char* external, const char* customer) {
  CLEAR(PRTIMX);
  PRTX.RECORDID = id;
  // The ID makeImportSources gives the tab-delimited source, which ties the row to that source
  // alone.
  PRTX.PRLIMITID = 2;
  PRTX.ImportCode = external;
  PRTX.TYPE = customer;
  return AddDemoRecord(PRTIMX, demo);
}

bool grantImportRights(DemoContext& demo) {
  OPEN(USERFILE);
  CLEAR(USERFILE);
  USR.USERID = "ADM";
  GET(USERFILE, USR.KEYUSERID);
  if (ERRORCODE() == 0) {
    USR.ImportAddCustomers = 1;
    USR.ImportAddJobs = 1;
    PUT(USERFILE);
  }
  // Taken before CLOSE so that it is the result of the GET or PUT: a missing ADM record skips the
  // PUT and leaves the error of the GET.
  bool done = ERRORCODE() == 0;
  CLOSE(USERFILE);
  OPEN(SYSTEMS);
  // When the user's rights failed, && keeps the set-up record from being read or changed.
  done = done && ReadCompanySetUpRecord() == SetUpRecord::Read;
  if (done) {
    SYS.DefaultJobIncomeAccount = "4000-00";
    PUT(SYSTEMS);
    done = ERRORCODE() == 0;
  }
  CLOSE(SYSTEMS);
  if (!done) demo.out << "the import rights and job defaults could not be set\n";
  return done;
}

bool makeImportSources(DemoContext& demo) {
  std::filesystem::path folder = std::filesystem::path(demo.folder) / "import";
  std::error_code error;
  // A folder already there is no error, and this overload does not throw on failure; a folder that
  // could not be made shows when writeSample cannot open its file.
  std::filesystem::create_directories(folder, error);
  // The sources name their files within the company's folder, so that a
  // copy of the company reads its own samples.
  const std::string exported = "import/exported-invoices.txt";
  const std::string tickets = "import/field-tickets.txt";
  if (!writeSample(demo, (folder / "exported-invoices.txt").string(), exportedInvoices) ||
      !writeSample(demo, (folder / "field-tickets.txt").string(), fieldTickets))
    return false;
  if (!RefreshDemoFile(JCLIMITS, demo) || !RefreshDemoFile(PRTIMX, demo)) return false;
  // Stops at the first record that cannot be added. Only the ticket source has its last two
  // arguments at 1, for its own customer codes and its heading line; FT-100 becomes customer 1 and
  // FT-200 customer 4.
  bool added = addSource(demo, 1, "*Invoices Exported from Korvane",
                         "*00C00#00D00U00T00N00J00X00S00E00R00W00A00###*00T00D00Q00U00A00G00R00L00B00F00X00", 'C', 1,
                         exported, 0, 0) &&
               addSource(demo, 2, "Field Tickets (tab)", "C00#00D00i00d00q00u00a00###", 'T', 2, tickets, 1, 1) &&
               addEquivalent(demo, 1, "FT-100", "1") && addEquivalent(demo, 2, "FT-200", "4");
  CLOSE(PRTIMX);
  CLOSE(JCLIMITS);
  if (!added || !grantImportRights(demo)) return false;
  demo.out << "  import sources: the built-in source and \"Field Tickets (tab)\", with sample files in " << folder.string()
           << '\n';
  return true;
}

}  // namespace DemoImportSourcesInternal

const DemoStep importSources{480, "invoice import sources", DemoImportSourcesInternal::makeImportSources};

}  // namespace kv
