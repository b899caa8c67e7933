// Which documents a job manager sees in the aging report: the restriction
// of a signed-on user who manages jobs to the jobs they manage, and the
// format's project-manager limit.
//
// Where a document has a job, the restriction takes the place of the
// format's limit. Of the documents without a job, the format's limit
// admits only finance-charge invoices (whose first line is the item
// "FINANCE") and no receipts; a restricted manager sees no more of them
// than that, with or without a limit in the format, since a job-less
// document belongs to no job they manage.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Types.h"

namespace kv {

struct JobManagerRow {
  ULONG employeeId = 0;
  std::string role;
};
// Each job's manager rows, by the job ID in upper case without trailing
// blanks.
using JobManagers = std::map<std::string, std::vector<JobManagerRow>>;
// Reads every JCMANAGER row (the file must be open) once for a run; false
// when the file could not be read to its end.
bool ReadJobManagers(JobManagers& managers);

struct ManagerLimit {
  ULONG restrictedEmployee = 0;  // the signed-on user's employee; 0 no restriction
  ULONG projectManager = 0;      // the format's project manager; 0 none
  bool any() const { return restrictedEmployee != 0 || projectManager != 0; }
};

// `firstLineItem` is the item of the invoice's first line; it is asked
// only of a job-less invoice under a limit.
bool ManagerAdmitsInvoice(const ManagerLimit& limit, const JobManagers& managers, std::string_view jobId,
                          std::string_view firstLineItem);
// The item of a job-less invoice's first line in ARDETAIL (which must be
// open), "" for an invoice with a job: what ManagerAdmitsInvoice asks.
// A failed read is told.
std::string FirstLineItem(ULONG invoiceId, std::string_view jobId);
bool ManagerAdmitsReceipt(const ManagerLimit& limit, const JobManagers& managers, std::string_view jobId);

// The employee the signed-on user's documents are restricted to: the
// user's employee when the user's restriction code is "0" and the employee
// exists and manages jobs; 0 otherwise. Reads USERFILE and PREMP (which
// must be open); the employee stays in the PREMP buffer. `tellUser` is set
// when the user's options ask to be told.
ULONG RestrictedEmployee(std::string_view userId, bool& tellUser);

}  // namespace kv
