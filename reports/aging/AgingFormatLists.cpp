/*
 * Builds the choices the format form offers: a constant table of states, range texts computed from
 * four day limits, and project managers read from the employee file. The three functions are
 * independent of one another; ProjectManagerList alone touches a file.
 */
#include "reports/aging/AgingFormatLists.h"

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/PREMP.h"
#include "platform/runtime/Strings.h"

namespace kv {

// Built on the first call and returned by reference, so callers may keep the reference. The
// numbers have gaps (3, 7, 14, 43 and 52 are not used), so a number must be looked up and not used
// as an index: Arizona stands at index 3 with number 4.
const std::vector<StateRow>& StateList() {
  static const std::vector<StateRow> states{
      {"All States", "", 0},        {"Alabama", "AL", 1},         {"Alaska", "AK", 2},
      {"Arizona", "AZ", 4},         {"Arkansas", "AR", 5},        {"California", "CA", 6},
      {"Colorado", "CO", 8},        {"Connecticut", "CT", 9},     {"Delaware", "DE", 10},
      {"District of Columbia", "DC", 11}, {"Florida", "FL", 12},  {"Georgia", "GA", 13},
      {"Hawaii", "HI", 15},         {"Idaho", "ID", 16},          {"Illinois", "IL", 17},
      {"Indiana", "IN", 18},        {"Iowa", "IA", 19},           {"Kansas", "KS", 20},
      {"Kentucky", "KY", 21},       {"Louisiana", "LA", 22},      {"Maine", "ME", 23},
      {"Maryland", "MD", 24},       {"Massachusetts", "MA", 25},  {"Michigan", "MI", 26},
      {"Minnesota", "MN", 27},      {"Mississippi", "MS", 28},    {"Missouri", "MO", 29},
      {"Montana", "MT", 30},        {"Nebraska", "NE", 31},       {"Nevada", "NV", 32},
      {"New Hampshire", "NH", 33},  {"New Jersey", "NJ", 34},     {"New Mexico", "NM", 35},
      {"New York", "NY", 36},       {"North Carolina", "NC", 37}, {"North Dakota", "ND", 38},
      {"Ohio", "OH", 39},           {"Oklahoma", "OK", 40},       {"Oregon", "OR", 41},
      {"Pennsylvania", "PA", 42},   {"Rhode Island", "RI", 44},   {"South Carolina", "SC", 45},
      {"South Dakota", "SD", 46},   {"Tennessee", "TN", 47},      {"Texas", "TX", 48},
      {"Utah", "UT", 49},           {"Vermont", "VT", 50},        {"Virginia", "VA", 51},
      {"Washington", "WA", 53},     {"West Virginia", "WV", 54},  {"Wisconsin", "WI", 55},
      {"Wyoming", "WY", 56},
  };
  return states;
}

std::vector<std::string> AgingRangeTexts(int d1, int d2, int d3, int d4) {
  auto range = [](int from, int to) { return std::to_string(from) + "-" + std::to_string(to); };
  // Each range starts one day after the limit before it, so limits in rising order leave no gap or
  // overlap: 15, 45, 75 and 100 give "1-15", "16-45", "46-75", "76-100" and "101+". The order of
  // the limits is not checked here.
  return {"User", range(1, d1), range(d1 + 1, d2), range(d2 + 1, d3), range(d3 + 1, d4), std::to_string(d4 + 1) + "+"};
}

std::vector<ProjectManagerRow> ProjectManagerList() {
  std::vector<ProjectManagerRow> managers{{"All", 0}};
  // Remembers whether the file was opened here, so that one the caller already had open stays
  // open. The reading still moves its position and overwrites the PRE buffer.
  bool opened = !IsOpen(PREMP);
  if (opened) OPEN(PREMP);
  CLEAR(PREMP);
  SET(PRE.KEYEMPLOYEENAME);
  while (true) {
    NEXT(PREMP);
    // The code must be tested before PRE is used: at the end of the file NEXT sets an error and
    // brings no new record.
    if (ERRORCODE() != 0) break;
    if (PRE.ProjectManager) managers.push_back({SUB(CLIP(PRE.FullName.view()), 1, 40), PRE.EmployeeID});
  }
  if (opened) CLOSE(PREMP);
  return managers;
}

}  // namespace kv
