/*
 * Posts a draw without billing in one transaction over JCPHASE, JCBILLHD and JCHEADER, and keeps
 * the per-thread state the posting shares with its windows. PostDrawWithoutBilling drives the
 * path: it queues the stored material, lets the user choose, marks the history row, advances the
 * job, moves the lines, then commits or rolls back on the user's answer. The steps work through
 * shared record buffers (JCH, JCP, JCBH), so the job is carried in local copies. WriteDrawHistory
 * runs outside that path and has to come first, because the posting looks for a history row but
 * does not create one.
 */
#include "draws/entry/DrawPosting.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include "draws/entry/DrawLineCounts.h"
#include "draws/entry/DrawPrintout.h"
#include "draws/entry/PREPAREDRAWPRINTOUT.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/FileStepChecks.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/data/ScanMatchingFields.h"
#include "platform/dictionary/JCBILLHD.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "receivables/DrawLineSql.h"
#include "receivables/DrawPostingFigures.h"

namespace kv {

namespace DrawPostingInternal {

const char* const NotAvailableText =
    "The files needed for carrying out this process are not|available at this time. Try closing and restarting the|"
    "program.";
const char* const ConfirmText =
    "The draw has been posted WITHOUT creating a billing record in|an accounts receivable invoice batch.|"
    "Do you wish to finish or undo this process?";
const char* const FailedText =
    "Some of the draw's records could not be written (see the messages before).|The posting must be undone.";

// AppNo is stored as text. A blank or non-numeric value reads as 0, so the next number after it is
// 1.
USHORT applicationNumber(const JCHEADERRecord& job) {
  return static_cast<USHORT>(std::atol(CLIP(job.AppNo.view()).c_str()));
}

// Needs the job as it was before advanceJob, since the row is sought under the number being
// posted.
void markHistoryPosted(const JCHEADERRecord& job, ToldFileSteps& writes) {
  const USHORT appNo = applicationNumber(job);
  CLEAR(JCBILLHD);
  JCBH.JOBID = job.JobID;
  bool found = false;
  ScanResult scan = ScanMatching(JCBILLHDRecord::KEYJOBID, 1, [&] {
    // The scan matches on the job alone, so the application number is compared here. Stopping at
    // the match leaves that row in the JCBH buffer for the PUT below.
    if (JCBH.AppNo != appNo) return ScanStep::Next;
    found = true;
    return ScanStep::Stop;
  });
  if (scan.failed()) {
    writes.check("Reading JCBillHd");
    return;
  }
  // A job without a history row for this application is not a failure: nothing is recorded in
  // writes and Finish stays possible.
  if (!found) return;
  JCBH.BILLED = 1;
  PUT(JCBILLHD);
  writes.check("Saving JCBillHd");
}

void advanceJob(JCHEADERRecord& job, DATE applicationDate, ToldFileSteps& writes) {
  job.AppNo = std::to_string(applicationNumber(job) + 1);
  // The old date must move to PrevAppDate before LastAppDate is overwritten, or both would hold
  // the new date.
  job.PrevAppDate = job.LastAppDate;
  job.LastAppDate = applicationDate;
  CLEAR(JCHEADER);
  JCH.JobID = job.JobID;
  // The GET makes the job's row the current one, which the PUT below then rewrites. It also
  // refills JCH, so the new values wait in job until it is done.
  GET(JCHEADER, JCHEADERRecord::KEYJOBID);
  writes.check("Write JCHeader Record (1)");
  if (ERRORCODE() != 0) return;
  JCH = job;
  PUT(JCHEADER);
  writes.check("Write JCHeader Record (1)");
}

// Every line's figures moved, in one reading of the lines inside the
// posting's transaction.
void moveLines(const std::string& jobID, ToldFileSteps& writes) {
  // The user's choices by line, so that one pass over JCPHASE can look each up. A line that was
  // not queued has no entry and moves zero stored material.
  std::map<ULONG, Decimal> chosen;
  for (const StoredMaterialRow& row : ThisThreadDrawPosting().StoredMaterialsQueue) chosen[row.recordID] = row.selected;
  CLEAR(JCPHASE);
  JCP.JOBID = jobID;
  // The callback returns no step, so a failed PUT is recorded and the remaining lines are still
  // visited. The recorded failure later rules out Finish.
  ScanResult scan = ScanMatching(JCPHASERecord::KEYJOBID, 1, [&] {
    auto row = chosen.find(JCP.RECORDID);
    Decimal moved =
        row == chosen.end() ? Decimal() : DrawStoredTransfer(row->second, Decimal(JCP.CURRENTSTOREDMATERIAL));
    TakeDrawLinePostingFigures(JCP, PostDrawLine(DrawLinePostingFiguresOf(JCP), moved));
    PUT(JCPHASE);
    writes.check("Writing JCPhase (1)");
  });
  if (scan.failed()) writes.check("Reading JCPhase");
}

}  // namespace DrawPostingInternal

// Built on a thread's first call and kept until that thread ends, so the queue and flags outlive a
// single posting. Code on another thread gets a different object.
DrawPosting& ThisThreadDrawPosting() {
  thread_local DrawPosting posting;
  return posting;
}

bool FindDrawPostingKinds(const std::string& jobID) {
  DrawPosting& p = ThisThreadDrawPosting();
  // The database counts them; the lines are read when it cannot.
  if (const std::optional<std::vector<Decimal>> counted =
          CountDrawLines(jobID, {DrawLineBillingWorkSql("p."), DrawLineReleaseToBillSql("p.")})) {
    // The results are read in the order the two expressions were passed: billing work first,
    // release to bill second. Swapping one list without the other would swap the flags.
    p.DrawHasCurrentBilling = counted->at(0).isZero() ? 0 : 1;
    p.DrawHasRetentionRelease = counted->at(1).isZero() ? 0 : 1;
    return true;
  }
  DrawPostingKinds kinds;
  CLEAR(JCPHASE);
  JCP.JOBID = jobID;
  // The callback uses just the four fields listed here; one that needs another field must add it
  // to the list too.
  ScanResult scan = ScanMatchingFields(
      JCPHASERecord::KEYJOBID, 1,
      {&JCP.CONTRACTAMOUNT, &JCP.CURRENTBILLED, &JCP.CURRENTSTOREDMATERIAL, &JCP.CURRENTRETAINAGE}, [&] {
    AddDrawPostingKind(kinds, JCP.CONTRACTAMOUNT, JCP.CURRENTBILLED, JCP.CURRENTSTOREDMATERIAL, JCP.CURRENTRETAINAGE);
    // Once both kinds are found, further lines cannot change the answer.
    return kinds.currentBilling && kinds.retentionRelease ? ScanStep::Stop : ScanStep::Next;
  });
  // The flags are set even after a failed scan, from the lines read so far, so they count only
  // when the result is true.
  p.DrawHasCurrentBilling = kinds.currentBilling ? 1 : 0;
  p.DrawHasRetentionRelease = kinds.retentionRelease ? 1 : 0;
  return !scan.failed();
}

bool WriteDrawHistory(DATE applicationDate) {
  DrawPrintout& d = ThisThreadDrawPrintout();
  // The printout state lasts as long as the thread, so flags left by an earlier preview or blank
  // form are reset; PreviewOnly still at 1 would mean no history is written.
  d.ScheduledValuesOnly = 0;
  d.PreviewOnly = 0;
  d.BlankDrawForm = 0;
  d.MOD.APPLICATIONDATE = applicationDate;
  return PrepareDrawPrintoutHeld();
}

bool FillStoredMaterials(const std::string& jobID) {
  std::vector<StoredMaterialRow>& rows = ThisThreadDrawPosting().StoredMaterialsQueue;
  // Cleared before reading, so a failed scan can leave some of this job's rows but none of the
  // previous job's.
  rows.clear();
  CLEAR(JCPHASE);
  JCP.JOBID = jobID;
  ScanResult scan = ScanMatchingFields(
      JCPHASERecord::KEYJOBID, 1, {&JCP.CURRENTSTOREDMATERIAL, &JCP.DESCRIPTION, &JCP.RECORDID}, [&] {
    // Skips the line and goes on with the scan. A negative amount is not zero and is queued.
    if (Decimal(JCP.CURRENTSTOREDMATERIAL).isZero()) return;
    std::string description = CLIP(JCP.DESCRIPTION.view());
    rows.push_back({description.substr(0, std::min<std::size_t>(description.size(), 50)), JCP.CURRENTSTOREDMATERIAL,
                    JCP.CURRENTSTOREDMATERIAL, JCP.RECORDID});
  });
  return !scan.failed();
}

// NotStarted is returned before anything is written; Undone covers both a rollback and a failed
// commit.
DrawPostingEnd PostDrawWithoutBilling(DATE applicationDate, const std::function<void()>& saveJobTexts) {
  using namespace DrawPostingInternal;
  OpenedFor files({&JCPHASE.access(), &JCBILLHD.access(), &JCHEADER.access()});
  if (!files.opened()) return DrawPostingEnd::NotStarted;
  // A full copy, because advanceJob clears and refills JCH. It also restores the buffer on Undo.
  const JCHEADERRecord before = JCH;
  const std::string jobID = CLIP(before.JobID.view());
  // Waits up to five seconds for the transaction. The stored material is read inside it, as are
  // the writes that follow.
  LOGOUT(5, JCPHASE, JCBILLHD, JCHEADER);
  if (ERRORCODE() != 0) {
    MESSAGE(NotAvailableText, "Unable to Logout Files", Icon::Exclamation);
    return DrawPostingEnd::NotStarted;
  }
  // Every write is checked: a failure is told and kept, so that the user is
  // offered only Undo.
  ToldFileSteps writes;
  // A failed read is recorded like a failed write, so lines missing from the queue cannot be
  // posted by Finish.
  if (!FillStoredMaterials(jobID)) writes.check("Reading JCPhase");
  std::vector<StoredMaterialRow>& stored = ThisThreadDrawPosting().StoredMaterialsQueue;
  // Must stay between the fill and moveLines, which reads the selected amounts back from the same
  // queue.
  if (!stored.empty()) CallProcedure("PickStoredMaterials");
  markHistoryPosted(before, writes);
  JCHEADERRecord job = before;
  // The callback may be empty, and calling an empty std::function would throw.
  if (saveJobTexts) saveJobTexts();
  advanceJob(job, applicationDate, writes);
  moveLines(jobID, writes);
  // After a failure the question is not asked at all. Button 1 is Finish; any other answer undoes.
  const bool finish = !writes.failed() && MESSAGE(ConfirmText, "Confirm Draw Posting WITHOUT Billing", Icon::Question,
                                                  "&Finish|&Undo") == 1;
  if (!finish) {
    if (writes.failed()) MESSAGE(FailedText, "Confirm Draw Posting WITHOUT Billing", Icon::Hand, "&Undo");
    ROLLBACK();
    // The rollback restores the files but not the memory buffer, so JCH is put back by hand.
    JCH = before;
    MESSAGE("The draw posting has been cancelled and the draw figures|have been restored.", "Undo Completed");
    return DrawPostingEnd::Undone;
  }
  COMMIT();
  if (ERRORCODE() != 0) {
    TellWriteFailure(ERROR() + " Committing the draw posting", "Confirm Draw Posting WITHOUT Billing");
    JCH = before;
    return DrawPostingEnd::Undone;
  }
  // Set after the commit has succeeded, so the buffer does not show an advanced application number
  // that the file lacks.
  JCH = job;
  MESSAGE("The draw posting has been completed successfully and the draw figures|have been moved from the Current "
          "column to the Prior column.",
          "Process Comple");
  return DrawPostingEnd::Finished;
}

}  // namespace kv
