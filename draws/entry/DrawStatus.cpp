/*
 * Derives a job's draw status from its waiting invoices, its draw lines and its application
 * number, in that order of precedence. Two short scans each stop at the first row that settles
 * their question, and the text is built from what they return.
 */
#include "draws/entry/DrawStatus.h"

#include <cstdlib>

#include "platform/data/Scan.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/runtime/Strings.h"
#include "receivables/DrawBillingFigures.h"

namespace kv {

namespace DrawStatusInternal {

// The batch of the job's draw invoice waiting to be posted; blank when none.
std::string batchOfWaitingDrawInvoice(const std::string& jobID) {
  std::string batch;
  CLEAR(ARINVB);
  ARIB.JobID = jobID;
  (void)ScanMatching(ARINVBRecord::KEYJOBID, 1, [&] {
    // Invoices that are not draws are passed over. The first draw invoice found supplies the batch
    // number, even if others follow.
    if (ARIB.AIADRAW == 0) return ScanStep::Next;
    batch = CLIP(ARIB.BatchNo.view());
    return ScanStep::Stop;
  });
  return batch;
}

enum class LineActivity { None, CurrentWork, RetentionBilling };

LineActivity firstLineActivity(const std::string& jobID) {
  LineActivity activity = LineActivity::None;
  CLEAR(JCPHASE);
  JCP.JOBID = jobID;
  (void)ScanMatching(JCPHASERecord::KEYJOBID, 1, [&] {
    // Billed work is tested first, so a line with both billed work and negative retainage counts
    // as current work. Negative retainage alone is not enough: DrawRetainageReleased must agree.
    if (!Decimal(JCP.CURRENTBILLED).isZero()) activity = LineActivity::CurrentWork;
    else if (Decimal(JCP.CURRENTRETAINAGE).sign() < 0 &&
             DrawRetainageReleased(JCP.CONTRACTAMOUNT, JCP.CURRENTSTOREDMATERIAL, JCP.CURRENTRETAINAGE))
      activity = LineActivity::RetentionBilling;
    return activity == LineActivity::None ? ScanStep::Next : ScanStep::Stop;
  });
  return activity;
}

}  // namespace DrawStatusInternal

std::string DrawStatusText(const JCHEADERRecord& job) {
  using namespace DrawStatusInternal;
  std::string jobID = CLIP(job.JobID.view());
  std::string appNo = CLIP(job.AppNo.view());
  std::string batch = batchOfWaitingDrawInvoice(jobID);
  // A waiting batch settles the status, so the lines are not read.
  if (!batch.empty()) return "Billing in Batch " + batch;
  switch (firstLineActivity(jobID)) {
    case LineActivity::CurrentWork: return "Draw #" + appNo + " In Progress";
    case LineActivity::RetentionBilling: return "Retention Billing In Progress";
    case LineActivity::None: break;
  }
  // A blank or zero application number falls through to the first-draw text; "4" gives "Awaiting
  // Draw #4".
  if (std::atol(appNo.c_str()) != 0) return "Awaiting Draw #" + appNo;
  return "Awaiting First Draw";
}

}  // namespace kv
