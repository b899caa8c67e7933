// The job search's candidates: the jobs a typed text names by the start of
// their ID or by part of their name.
#include <algorithm>

#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "siblings/JobSearch.h"

namespace kv {

std::vector<JobSearchJob> EveryJobToSearch() {
  // A list that already holds rows is used as it stands, without reading the job file again.
  if (JOBSEARCHQ.Records() == 0) FILLJOBSEARCHQ();
  std::vector<JobSearchJob> jobs;
  for (std::size_t r = 1; r <= JOBSEARCHQ.records(); ++r) {
    const JobSearchRow& row = JOBSEARCHQ.row(r);
    jobs.push_back({CLIP(row.JobID.view()), CLIP(row.JobName.view())});
  }
  return jobs;
}

// The jobs come by value, so both sorts reorder a copy and leave the caller's list alone.
std::vector<std::string> JobSearchLines(std::vector<JobSearchJob> jobs, std::string_view typed) {
  std::string text = CLIP(typed);
  std::vector<std::string> lines;
  auto lineOf = [](const JobSearchJob& job) { return CLIP(job.id) + " - " + CLIP(job.name); };
  std::stable_sort(jobs.begin(), jobs.end(),
                   [](const JobSearchJob& a, const JobSearchJob& b) { return CLIP(a.id) < CLIP(b.id); });
  for (const JobSearchJob& job : jobs) {
    // This match minds letter case, unlike the one on names. An empty text begins every ID, so it
    // lists all jobs.
    if (job.id.starts_with(text)) lines.push_back(lineOf(job));
  }
  // One ID match is enough to shut out names: "10" finds job "100" and passes over a job "200"
  // named "Pier 10".
  if (!lines.empty()) return lines;
  std::stable_sort(jobs.begin(), jobs.end(),
                   [](const JobSearchJob& a, const JobSearchJob& b) { return UPPER(a.name) < UPPER(b.name); });
  std::string wanted = UPPER(text);
  for (const JobSearchJob& job : jobs) {
    if (UPPER(job.name).find(wanted) != std::string::npos) lines.push_back(lineOf(job));
  }
  return lines;
}

}  // namespace kv
