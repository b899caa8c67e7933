// The job search of the job-cost library, as the forms that take a job ID
// use it: a job typed by the start of its ID or by part of its name is
// looked for in the list of every job (JOBSEARCHQ) and, when several match,
// chosen from the candidate lines in RXQUEUE.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

// One job of the job search.
struct JobSearchJob {
  std::string id;
  std::string name;
};

// Every job of JOBSEARCHQ, filled first when it is empty, its ID and name
// clipped.
std::vector<JobSearchJob> EveryJobToSearch();

// The lines the job search offers for a typed text: "ID - name" of every
// job whose ID begins with the clipped text, in ID order; when none does, of
// every job whose name holds the text in any letter case, in name order.
std::vector<std::string> JobSearchLines(std::vector<JobSearchJob> jobs, std::string_view typed);

// Fills JOBSEARCHQ afresh with every job (ID and name), in job ID order.
// A job file that cannot be read leaves the list empty.
void FILLJOBSEARCHQ();

// The two orders of JOBSEARCHQ: by job ID, and by name in any letter case.
void SortJobSearchByID();
void SortJobSearchByName();

// The small window that lists the candidate lines of RXQUEUE at the screen
// position GLO:INCREMENT (x + y / 1000) for the user to choose one. The
// chosen line is left in the RXQUEUE buffer; the buffer is blank when the
// user chose none.
void SELECTJOBBYNAME();

// The job pick list (JCHEADER). With GLOBALREQUEST 4 Select ends with
// GLOBALRESPONSE 1 and the chosen job in the JCHEADER buffer, Close with 2.
void BrowseJCHeader();

}  // namespace kv
