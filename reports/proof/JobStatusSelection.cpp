/*
 * Restates a job status format as text lines and tests single jobs against it. Open range ends
 * have to be closed with JobStatusClosedRanges before JobStatusJobSelected is called, because the
 * customer test compares both ends as they stand. The functions take the format as const and work
 * on copies where they need to change or wrap it.
 */
#include "reports/proof/JobStatusSelection.h"

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "reports/aging/AgingParameterLines.h"
#include "reports/formats/FormatJobSelection.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace JobStatusSelectionInternal {

// These stand in for an open range end; a customer ID above this number would fall outside a range
// closed with it.
constexpr ULONG LastCustomer = 99999999;
constexpr const char* LastJob = "ZZZZZZZZZZ";

std::string customerText(ULONG id, const JobStatusParameterSources& s) {
  // The name lookup may be left unset; the line then shows the ID in parentheses with no name
  // after it.
  std::string name = s.customerName ? CLIP(s.customerName(id)) : std::string();
  return "(" + std::to_string(id) + ") " + name;
}

void addCustomerLine(std::vector<std::string>& lines, const ARLIMITSRecord& f, const FormatListRows& lists,
                     const JobStatusParameterSources& s) {
  if (f.SELECTEDCUSTOMERS == 1) {
    if (f.CUSTOMERFROM == f.CUSTOMERTO) {
      lines.push_back("Customer: " + customerText(f.CUSTOMERFROM, s));
    } else {
      lines.push_back("Customers: " + customerText(f.CUSTOMERFROM, s) + " to " + customerText(f.CUSTOMERTO, s));
    }
  } else if (f.SELECTEDCUSTOMERS == 2) {
    // A single listed customer is shown with its name; several are shown by ID alone, as in
    // "Customers: 901 905".
    if (lists.customersInOrder.size() == 1) {
      lines.push_back("Customer: " + customerText(lists.customersInOrder.front(), s));
      return;
    }
    std::string line = "Customers:";
    for (ULONG id : lists.customersInOrder) line += " " + std::to_string(id);
    lines.push_back(line);
  }
}

bool inRange(ULONG id, const ARLIMITSRecord& f) { return id >= f.CUSTOMERFROM && id <= f.CUSTOMERTO; }

}  // namespace JobStatusSelectionInternal

std::vector<std::string> JobStatusParameterLines(const ARLIMITSRecord& f, const FormatListRows& lists,
                                                 const JobStatusParameterSources& s) {
  using namespace JobStatusSelectionInternal;
  ARLIMITSRecord copy = f;
  JobStatusFormat format(copy);
  std::vector<std::string> lines;
  lines.push_back("Accounts Receivable > Reports > Job Status Reports");
  lines.push_back("Report Title: " + f.ReportTitle.str());
  lines.push_back("Job Status as of " + FORMAT(Value(static_cast<LONG>(format.AsOfDate())), "@d01"));
  AddJobSelectionLine(lines, f, lists);
  // Each switch adds a line only when it is 0, so a format that includes everything adds none of
  // these seven-odd exclusions.
  if (format.InactiveJobs() == 0) lines.push_back("Inactive Jobs are excluded");
  if (format.ClosedJobs() == 0) lines.push_back("Closed Jobs are excluded");
  if (format.TimeAndMaterialBillings() == 0) lines.push_back("T&M Invoices are excluded");
  if (format.ProgressBillings() == 0) lines.push_back("Progress Billings are excluded");
  if (format.TimeAndMaterialReceipts() == 0) lines.push_back("T&M Receipts are excluded");
  if (format.ProgressBillingReceipts() == 0) lines.push_back("Progress Receipts are excluded");
  if (format.ChangeOrders() == 0) lines.push_back("Change Orders are excluded");
  addCustomerLine(lines, f, lists, s);
  // Only the user-defined caption is passed on; the other sources keep their defaults.
  ParameterSources captions;
  captions.userDefinedCaption = s.userDefinedCaption;
  for (const UserDefinedListRow& row : lists.userDefined) lines.push_back(UserDefinedParameterLine(row, captions));
  if (!s.restrictedManager.empty()) lines.push_back("Jobs managed by " + CLIP(s.restrictedManager) + " only");
  return lines;
}

ARLIMITSRecord JobStatusClosedRanges(const ARLIMITSRecord& format) {
  using namespace JobStatusSelectionInternal;
  ARLIMITSRecord closed = format;
  // Customers 500 to 0 become 500 to 99999999. Left open, the range would take nobody, since no ID
  // is both at least 500 and at most 0.
  if (closed.SELECTEDCUSTOMERS == 1 && closed.CUSTOMERTO == 0) closed.CUSTOMERTO = LastCustomer;
  if (closed.SELECTEDJOBS == 1 && TRIM(closed.JobTo.view()).empty()) closed.JobTo = LastJob;
  return closed;
}

bool JobStatusJobSelected(const ARLIMITSRecord& f, const FormatListRows& lists, const JCHEADERRecord& job) {
  using namespace JobStatusSelectionInternal;
  ARLIMITSRecord copy = f;
  JobStatusFormat format(copy);
  // A range of jobs is kept by the reading, in the job key's order.
  if (f.SELECTEDJOBS == 2 && !FormatJobSelected(f, lists.jobs, job.JobID.view())) return false;
  // One customer inside the range is enough: a job with customers 901 and 950 passes the range 940
  // to 960 through its second.
  if (f.SELECTEDCUSTOMERS == 1 && !inRange(job.CustomerID, f) && !inRange(job.CustomerID2, f)) return false;
  if (f.SELECTEDCUSTOMERS == 2 && !lists.customers.contains(job.CustomerID) &&
      !lists.customers.contains(job.CustomerID2)) {
    return false;
  }
  // The inactive and closed tests are separate, so a job that is both inactive and closed needs
  // both switches on.
  if (job.Active == 0 && format.InactiveJobs() == 0) return false;
  if (job.Closed == 1 && format.ClosedJobs() == 0) return false;
  return true;
}

std::string JobStatusJobNameNumber(const JCHEADERRecord& job) {
  return CLIP(job.JobID.view()) + " - " + CLIP(job.JobName.view());
}

}  // namespace kv
