/*
 * Looks up the project manager of the current invoice's job and leaves the employee in the PREMP
 * buffer, which is cleared first so that an earlier invoice's manager cannot remain.
 */
#include "invoices/layouts/QuelbyManager.h"

#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/JCMANAGER.h"
#include "platform/dictionary/PREMP.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace QuelbyManagerInternal {

void readEmployee(ULONG employee) {
  CLEAR(PREMP);
  PRE.EmployeeID = employee;
  GET(PREMP, PRE.KEYEMPLOYEEID);
  if (ERRORCODE() != 0) CLEAR(PREMP);
}

}  // namespace QuelbyManagerInternal

void ReadProjectManager(ManagerRow which) {
  CLEAR(PREMP);
  if (TRIM(ARIP.JobID.view()).empty()) return;
  CLEAR(JCMANAGER);
  JCM.JobID = ARIP.JobID;
  // The rows are not read past a failure: the name already read stands.
  (void)ScanMatching(JCM.KEYJOBID, 1, [&] {
    if (CLIP(JCM.Role.view()) != "Project Manager") return ScanStep::Next;
    QuelbyManagerInternal::readEmployee(JCM.EmployeeID);
    // For Last the scan goes on and each match replaces the one before; an unreadable last
    // employee therefore leaves PREMP blank.
    return which == ManagerRow::First ? ScanStep::Stop : ScanStep::Next;
  });
}

}  // namespace kv
