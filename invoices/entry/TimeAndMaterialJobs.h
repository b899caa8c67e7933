// The rules of the time-and-material job list that need no window: which
// jobs it lists under its four boxes and its project-manager choice, and
// how a click on a column heading sorts it and marks the headings.
#pragma once

#include <string>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

struct TimeAndMaterialFilter {
  bool showClosed = false;
  bool showInactive = false;
  bool unbilledOnly = true;
  bool managerChosen = false;  // a project manager is chosen (not "All")
};

// What the list needs to know of one job.
struct TimeAndMaterialJob {
  Decimal billed;
  BYTE active = 1;
  BYTE closed = 0;
  bool managedByChosen = false;  // the chosen employee is its "Project Manager"
};

bool TimeAndMaterialJobListed(const TimeAndMaterialFilter& filter, const TimeAndMaterialJob& job);

// The sort of the job list: by job ID (column 1) or job name (column 2),
// ascending or descending, and the two headings that show it ("Job ID[+]",
// "Job Name[-]", the other plain). The list opens sorted by job ID,
// ascending, with both headings plain.
struct TimeAndMaterialSort {
  int column = 1;
  bool descending = false;
  std::string idHeading = "Job ID";
  std::string nameHeading = "Job Name";
};

// A click on a heading: a column marked ascending turns descending, any
// other sorts ascending; the other heading becomes plain.
void ClickTimeAndMaterialHeading(TimeAndMaterialSort& sort, int column);

}  // namespace kv
