// The lists of the aging and history format form: the states, the aging
// ranges of the company's day limits, and the project managers.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Types.h"

namespace kv {

// A state of the state list: its name, its USPS code and its FIPS number.
struct StateRow {
  const char* name;
  const char* code;
  BYTE fips;
};

// "All States" (number 0), then the 50 states and the District of Columbia
// in alphabetical order of name. The same for the whole process.
const std::vector<StateRow>& StateList();

// "User", then the ranges of the four day limits, "1-30", "31-60",
// "61-90", "91-120", and last "121+".
std::vector<std::string> AgingRangeTexts(int d1, int d2, int d3, int d4);

// A project manager of the project manager list.
struct ProjectManagerRow {
  std::string name;  // the employee's whole name, cut to 40 characters
  ULONG employee;    // 0 for "All"
};

// "All", then every employee marked as project manager, by name. The
// employee file is read as it stands (it is opened and closed here).
std::vector<ProjectManagerRow> ProjectManagerList();

}  // namespace kv
