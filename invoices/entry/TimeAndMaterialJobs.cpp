/*
 * Decides job by job whether the list shows it, and keeps the sort direction in step with the
 * heading marks.
 */
#include "invoices/entry/TimeAndMaterialJobs.h"

namespace kv {

namespace TimeAndMaterialJobsInternal {

const char* const plainHeadings[] = {"Job ID", "Job Name"};

}  // namespace TimeAndMaterialJobsInternal

bool TimeAndMaterialJobListed(const TimeAndMaterialFilter& filter, const TimeAndMaterialJob& job) {
  // A billed amount of zero or below still counts as unbilled.
  if (filter.unbilledOnly && job.billed > Decimal(0)) return false;
  if (!filter.showInactive && job.active == 0) return false;
  if (!filter.showClosed && job.closed == 1) return false;
  if (filter.managerChosen && !job.managedByChosen) return false;
  return true;
}

void ClickTimeAndMaterialHeading(TimeAndMaterialSort& sort, int column) {
  using namespace TimeAndMaterialJobsInternal;
  std::string& heading = column == 1 ? sort.idHeading : sort.nameHeading;
  std::string& other = column == 1 ? sort.nameHeading : sort.idHeading;
  // The direction comes from the old mark, so read it before the heading is rewritten; a plain
  // heading sorts ascending.
  sort.descending = heading.ends_with("[+]");
  heading = std::string(plainHeadings[column - 1]) + (sort.descending ? "[-]" : "[+]");
  // Column 1 takes index 1, column 2 index 0; other columns would run outside the array.
  other = plainHeadings[2 - column];
  sort.column = column;
}

}  // namespace kv
