/*
 * Decides whether a document may be listed for a job manager, by looking its job up in a map of
 * each job's managers. ReadJobManagers fills the map once, and the two admit functions then answer
 * from memory without further file reads. RestrictedEmployee supplies the employee to test for,
 * and FirstLineItem the item that decides an invoice without a job.
 */
#include "reports/aging/ManagerLimit.h"

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "frame/FileErrorWarning.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/JCMANAGER.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace ManagerLimitInternal {

// Used for filling the map and for looking up, so that "ab12 " and "AB12" meet.
std::string jobKey(std::string_view job) { return UPPER(CLIP(job)); }

// A job without manager rows admits nobody. One employee may have several rows, so the search goes
// on past a row with the wrong role.
bool managedBy(const JobManagers& managers, std::string_view job, ULONG employee, bool projectManagerOnly) {
  auto found = managers.find(jobKey(job));
  if (found == managers.end()) return false;
  for (const JobManagerRow& row : found->second) {
    if (row.employeeId == employee && (!projectManagerOnly || row.role == "Project Manager")) return true;
  }
  return false;
}

bool hasJob(std::string_view job) { return !CLIP(job).empty(); }

}  // namespace ManagerLimitInternal

bool ReadJobManagers(JobManagers& managers) {
  ScanResult scan = ScanFile(JCMANAGER, [&] {
    managers[ManagerLimitInternal::jobKey(JCM.JobID.view())].push_back({JCM.EmployeeID, JCM.Role.str()});
  });
  return !scan.failed();
}

bool ManagerAdmitsInvoice(const ManagerLimit& limit, const JobManagers& managers, std::string_view jobId,
                          std::string_view firstLineItem) {
  using namespace ManagerLimitInternal;
  if (!limit.any()) return true;
  if (!hasJob(jobId)) return UPPER(CLIP(firstLineItem)) == "FINANCE";
  // A restricted employee counts in whatever role, the format's project manager only as "Project
  // Manager".
  if (limit.restrictedEmployee != 0) return managedBy(managers, jobId, limit.restrictedEmployee, false);
  return managedBy(managers, jobId, limit.projectManager, true);
}

bool ManagerAdmitsReceipt(const ManagerLimit& limit, const JobManagers& managers, std::string_view jobId) {
  using namespace ManagerLimitInternal;
  if (!limit.any()) return true;
  if (!hasJob(jobId)) return false;
  if (limit.restrictedEmployee != 0) return managedBy(managers, jobId, limit.restrictedEmployee, false);
  return managedBy(managers, jobId, limit.projectManager, true);
}

ULONG RestrictedEmployee(std::string_view userId, bool& tellUser) {
  tellUser = false;
  CLEAR(USERFILE);
  USR.USERID = userId;
  GET(USERFILE, USR.KEYUSERID);
  if (ERRORCODE() != 0 || USR.EmployeeID == 0 || USR.ManagerRestriction.str() != "0") return 0;
  ULONG employee = USR.EmployeeID;
  // The flag is the thirteenth character; shorter options count as not set.
  bool tell = USR.Options.view().size() >= 13 && USR.Options.view()[12] == '1';
  CLEAR(PREMP);
  PRE.EmployeeID = employee;
  GET(PREMP, PRE.KEYEMPLOYEEID);
  // An employee marked as neither kind of manager is not restricted, and `tellUser` then stays
  // false.
  if (ERRORCODE() != 0 || (PRE.ProjectManager == 0 && PRE.JobManager == 0)) return 0;
  tellUser = tell;
  return employee;
}

}  // namespace kv

namespace kv {

std::string FirstLineItem(ULONG invoiceId, std::string_view jobId) {
  if (ManagerLimitInternal::hasJob(jobId)) return "";
  std::string item;
  CLEAR(ARDETAIL);
  ARD.INVOICEID = invoiceId;
  // Stops at the first line in key order; an invoice without lines leaves the item empty.
  ScanResult scan = ScanMatching(ARD.KEYINVOICEID, 1, [&] {
    item = ARD.ItemID.str();
    return ScanStep::Stop;
  });
  if (scan.failed()) FileErrorWarningText(35, NAME(ARDETAIL));
  return item;
}

}  // namespace kv
