// FILLJOBSEARCHQ: every job, for the search by the start of a job ID or by
// part of a job name.
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "siblings/JobSearch.h"

namespace kv {

void FILLJOBSEARCHQ() {
  JOBSEARCHQ.Free();
  // The caller may hold a job in the buffer (the job it looked up before
  // searching): it finds it there again.
  const JCHEADERRecord held = JCH;
  if (ACCESS::JCHEADER.Open() != Level::Benign) return;
  SET(JCH.KEYJOBID);
  for (NEXT(JCHEADER); ERRORCODE() == 0; NEXT(JCHEADER)) {
    JOBSEARCHQ.JobID = JCH.JobID;
    JOBSEARCHQ.JobName = JCH.JobName.view();
    JOBSEARCHQ.Add();
  }
  ACCESS::JCHEADER.Close();
  JCH = held;
}

void SortJobSearchByID() { JOBSEARCHQ.Sort({ascending(&JobSearchRow::JobID)}); }

void SortJobSearchByName() {
  JOBSEARCHQ.Sort({ascending<JobSearchRow>([](const JobSearchRow& r) { return UPPER(r.JobName.view()); })});
}

KV_INTERNAL_PROCEDURE(FILLJOBSEARCHQ);

}  // namespace kv
