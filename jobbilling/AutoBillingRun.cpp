// The run of automatic job billing over the tagged jobs, the checks the job
// list makes before it, and the message it shows after it.
#include <algorithm>

#include "frame/LogUserActivity.h"
#include "jobbilling/AutoBilling.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/APDETAIL.h"
#include "platform/dictionary/APINV.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARTITEM.h"
#include "platform/dictionary/EQHEADER.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPRICE.h"
#include "platform/dictionary/JCBILLCODE.h"
#include "platform/dictionary/JCCOST.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/PRBCRAFT.h"
#include "platform/dictionary/PRCTABLE.h"
#include "platform/dictionary/PRCTDET.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/PRSTATE.h"
#include "platform/dictionary/PRTRANS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace AutoBillingRunInternal {

constexpr const char* LogTitle = "AR Automatic Job Billing";

// Only a record that is not there gives nothing; another error goes to CheckBillingStep and ends
// the whole run or check. The job is returned as a copy, so later reads of JCHEADER do not change
// it.
std::optional<JCHEADERRecord> jobByRecord(ULONG recordID) {
  CLEAR(JCHEADER);
  JCH.RecordID = recordID;
  GET(JCHEADER, JCH.KEYRECORDID);
  if (ERRORCODE() == ErrorCode::RecordNotFound) return std::nullopt;
  CheckBillingStep("Getting JCHeader");
  return JCH;
}

// One read is enough: SET goes to the first phase at or after the job's ID, so NEXT gives either a
// phase of this job or one of a later job. For a job "100" without phases it may give the first
// phase of "101", and the comparison says false.
bool hasPhases(const std::string& jobID) {
  CLEAR(JCPHASE);
  JCP.JOBID = jobID;
  SET(JCP.KEYJOBID, JCP.KEYJOBID);
  NEXT(JCPHASE);
  // The end of the file, when no phase follows at all.
  if (ERRORCODE() == ErrorCode::RecordNotAvailable) return false;
  CheckBillingStep("Getting JCPhase");
  return UPPER(CLIP(JCP.JOBID.view())) == UPPER(jobID);
}

// A list of at most 15 jobs, then "And Others...|" once.
struct JobList {
  std::string text;
  int count = 0;
  // `count` goes on past the lines shown, and CheckTaggedJobs picks singular or plural by it. With
  // 17 jobs, 15 get a line, the 16th adds the closing line and the 17th only raises the count.
  void add(const JCHEADERRecord& job) {
    ++count;
    if (count <= 15) {
      text += TRIM(job.JobID.view()) + " - " + TRIM(job.JobName.view()) + "|";
    } else if (count == 16) {
      text += "And Others...|";
    }
  }
};

// Every cost record of the job gives back what the latest billing raised
// its billed amount by: this billing takes its place.
void resetLastBilling(const std::string& jobID) {
  // Positions are collected first and the records changed in a second pass, so that no PUT
  // disturbs the walk along the key.
  std::vector<std::int64_t> positions;
  CLEAR(JCCOST);
  JCC.JobID = jobID;
  SET(JCC.KEYJOBID, JCC.KEYJOBID);
  for (;;) {
    NEXT(JCCOST);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) break;
    CheckBillingStep("Getting JCCost");
    if (UPPER(CLIP(JCC.JobID.view())) != UPPER(jobID)) break;
    // Costs whose last billing is already 0 are left out, which spares them a write.
    if (!Decimal(JCC.BilledLastBilling).isZero()) positions.push_back(POSITION(JCCOST));
  }
  for (std::int64_t position : positions) {
    GET(JCCOST, position);
    CheckBillingStep("Getting JCCost");
    // Only this field changes; the rest of the record is put back as it was just read.
    JCC.BilledLastBilling = 0;
    PUT(JCCOST);
    CheckBillingStep("Saving JCCost");
  }
}

// What the activity log needs of one billing. It is copied at once, because the log is written
// after the transaction, when the next jobs have reused the buffers.
struct Kept {
  CreatedBilling billing;
  std::string invoiceNo;
  ULONG customerID;
  std::string customerName;
};

// Why a job whose costs were gathered got no billing.
std::string whyNothingBilled(const JCHEADERRecord& job, const JobCosts& costs, const JobBillingHandOff& limits) {
  // The reasons run from the broadest to the narrowest and the first that fits is given, so each
  // later one may assume the earlier ones do not hold. Methods are tested first because without
  // any, the state of the costs explains nothing.
  const bool anyMethod = std::any_of(costs.phases.begin(), costs.phases.end(), [](const PhaseEntry& phase) {
    return std::any_of(phase.methods.begin(), phase.methods.end(), [](int m) { return m != 0; });
  });
  if (!anyMethod) return "no billing method is set for any cost type";
  if (costs.postedCosts == 0) {
    return job.BillByPhases == 1 ? "no billing code of its phases matches a posted cost" : "it has no posted costs";
  }
  if (costs.transactions.empty()) {
    // The limits are mentioned only when one was set, since then unbilled costs may exist outside
    // the chosen periods or dates.
    const bool limited = limits.SELECTFP == 1 || limits.SELECTDATES == 1;
    return limited ? "it has no unbilled costs in the periods or dates chosen" : "it has no unbilled costs";
  }
  // Reached with unbilled costs in hand, so only their total is left as the reason. The caller
  // must report a refusal by WriteJobInvoice before asking here, or it would be told as 0.00.
  return "its unbilled costs come to 0.00 under their billing methods";
}

void billJobs(const AutoBillingOptions& options, const JobBillingHandOff& limits,
              const std::function<std::optional<ULONG>(const JCHEADERRecord&)>& customerFor,
              std::vector<Kept>& kept, std::vector<std::string>& notBilled) {
  // Read once for the whole run: every invoice goes into the same batch and so shares its
  // receivables account.
  BillingCompany company{ReadBillingCompany(), BatchARAccount(options.batchID)};
  std::vector<ULONG> tags = limits.AutoJobTagQue;
  // Goes by record ID, highest first: tags 4, 9 and 7 are billed as 9, 7, 4. The sort works on a
  // copy, as `limits` is const.
  std::sort(tags.begin(), tags.end(), std::greater<>());
  for (ULONG recordID : tags) {
    std::optional<JCHEADERRecord> job = jobByRecord(recordID);
    if (!job) continue;
    const std::string jobID = CLIP(job->JobID.view());
    const auto tell = [&](const std::string& why) {
      notBilled.push_back(jobID + " - " + TRIM(job->JobName.view()) + ": " + why);
    };
    if (job->Closed == 1) {
      tell("the job is closed");
      continue;
    }
    ULONG customerID = job->CustomerID;
    if (customerID == 0) {
      // A job without a customer is billed to the one the user picks; the
      // user may also end the run here.
      std::optional<ULONG> chosen = customerFor ? customerFor(*job) : std::nullopt;
      // Leaving the loop normally, rather than by an exception, is what lets the transaction keep
      // the jobs already billed.
      if (!chosen) break;
      if (*chosen == 0) {
        tell("no customer was chosen");
        continue;
      }
      // The job's own CustomerID stays 0; gathering and writing are given the customer's record
      // beside the job.
      customerID = *chosen;
    }
    std::optional<ARCUSTRecord> customer = BillingCustomer(customerID);
    if (!customer) {
      tell("its customer (" + std::to_string(customerID) + ") is not on file");
      continue;
    }
    // Comes after every test that can leave the job out, so that a job skipped above keeps the
    // figures of its last billing. It must come before WriteJobInvoice, which raises the cost
    // records anew. A job that then yields no invoice has been reset all the same.
    resetLastBilling(jobID);
    JobCosts costs = GatherJobCosts(*job, *customer, options, limits);
    std::string refusal;
    if (std::optional<CreatedBilling> made = WriteJobInvoice(costs, *job, *customer, options, limits, company, refusal)) {
      // The invoice number is taken from the ARIB buffer right after the writing; the next job's
      // invoice would overwrite it.
      kept.push_back({*made, CLIP(ARIB.InvoiceNo.view()), customer->CustomerID, CLIP(customer->CustomerName.view())});
    } else if (!refusal.empty()) {
      tell(refusal);
    } else {
      tell(whyNothingBilled(*job, costs, limits));
    }
  }
}

}  // namespace AutoBillingRunInternal

std::optional<JobCheckMessage> CheckTaggedJobs(const std::vector<ULONG>& tags) {
  using namespace AutoBillingRunInternal;
  BillingFiles files{&JCHEADER, &JCPHASE};
  if (!files.failure.empty()) return JobCheckMessage{files.failure, "Job Billing"};
  JobList notAuto, noPhases;
  try {
    std::vector<ULONG> order = tags;
    std::sort(order.begin(), order.end(), std::greater<>());
    // The same order as in billJobs, so that the message lists the jobs as the run would take
    // them.
    for (ULONG recordID : order) {
      std::optional<JCHEADERRecord> job = jobByRecord(recordID);
      if (!job) continue;
      // A job lands in one list at most: phases are looked at only when it is set up for automatic
      // billing.
      if (CLIP(job->BillingType.view()) != "B") {
        notAuto.add(*job);
      } else if (job->BillByPhases == 1 && !hasPhases(CLIP(job->JobID.view()))) {
        noPhases.add(*job);
      }
    }
  } catch (const BillingFailed& failed) {
    // A failed read is reported without the warning flag, which marks the two messages below about
    // the user's own tags.
    return JobCheckMessage{failed.what, "Job Billing"};
  }
  // Jobs not set up are told first and alone; missing phases come up only once every tagged job
  // found is set up.
  if (notAuto.count > 0) {
    const bool one = notAuto.count == 1;
    return JobCheckMessage{
        std::string(one ? "The following tagged job is not currently set up |to generate Automatic Job Billings:||"
                        : "The following tagged jobs are not currently set up |to generate Automatic Job "
                          "Billings:||") +
            TRIM(notAuto.text) + "|" + "In order to use this feature you must first edit the |" +
            "'Billing Phases' tab in the Job Setup program and |" + "specify this job uses Auto Job Billing.",
        one ? "Non-Auto Billing Job Tagged!" : "Non-Auto Billing Jobs Tagged!", true};
  }
  if (noPhases.count > 0) {
    const bool one = noPhases.count == 1;
    return JobCheckMessage{
        std::string(one ? "The following tagged job does not have any billing |phases set:||"
                        : "The following tagged jobs do not have any billing |phases set:||") +
            TRIM(noPhases.text) + "|" + "In order to use this feature you must first add phases |" +
            "in the 'Billing Phases' tab in the Job Setup program.",
        "No Phases Set!", true};
  }
  return std::nullopt;
}

AutoBillingResult RunAutoBilling(const AutoBillingOptions& options, const JobBillingHandOff& limits,
                                 const std::function<std::optional<ULONG>(const JCHEADERRecord&)>& customerFor) {
  using namespace AutoBillingRunInternal;
  AutoBillingResult result;
  // Opened before the transaction starts, so that a file that fails to open ends the run with
  // nothing written.
  BillingFiles files{&APDETAIL, &ARBATCH, &ARDETB, &ARINVBALIAS, &ARTCODE, &ARTITEM, &GLTRANS, &PRBCRAFT,
                     &PRCTDET, &PRSTATE, &SYSTEMS, &JCHEADER, &JCPHASE, &ARCUST, &JCBILLCODE,
                     &INMASTER, &PRCTABLE, &PRTRANS, &JCCOST, &INPRICE, &APINV, &APVENDOR, &PREMP,
                     &ARINVB, &ARINV, &EQHEADER};
  if (!files.failure.empty()) {
    result.failure = files.failure;
    return result;
  }
  // Collected outside `result`, and moved there only after the transaction has held.
  std::vector<Kept> kept;
  std::vector<std::string> notBilled;
  // Lists the files the transaction covers; a file that billing newly writes to must be added here
  // for its changes to be rolled back with the others.
  result.failure = RunInOneTransaction("automatic job billing", {&ARINVB, &ARDETB, &JCCOST, &GLTRANS, &JCPHASE, &SYSTEMS},
                                       [&] { billJobs(options, limits, customerFor, kept, notBilled); });
  // After a rollback the result carries only the failure: neither billings that no longer exist
  // nor reasons gathered on the way.
  if (!result.failure.empty()) return result;
  result.notBilled = std::move(notBilled);
  for (const Kept& k : kept) {
    result.created.push_back(k.billing);
    // Logged after the transaction, so that the log never names a billing that was rolled back.
    if (GLO.LOGUSERACTIVITY == 2) {
      LogUserActivity(LogTitle, "Created billing #" + k.invoiceNo + " for job " + k.billing.IQJOBID +
                                    ", customer (" + std::to_string(k.customerID) + ") " + k.customerName +
                                    " for " + AmountText(k.billing.IQAMOUNT, "n$-22.2"));
    }
  }
  return result;
}

namespace AutoBillingRunInternal {

// The jobs not billed, each with why, after the billings' text.
void appendNotBilled(std::string& text, const std::vector<std::string>& notBilled) {
  // With 15 entries all are shown and no closing line follows; with 20, the first 15 and "And
  // Others...".
  for (std::size_t i = 0; i < notBilled.size() && i < 15; ++i) text += notBilled[i] + "|";
  if (notBilled.size() > 15) text += "And Others...|";
}

}  // namespace AutoBillingRunInternal

// A tagged job that was not billed is told beside those that were, so that
// a run that billed some jobs does not pass over one it could not bill.
AutoBillingMessage AutoBillingResultMessage(std::vector<CreatedBilling> created,
                                            const std::vector<std::string>& notBilled) {
  using namespace AutoBillingRunInternal;
  if (created.empty()) {
    std::string text = "No billings were created.";
    if (!notBilled.empty()) text += "||";
    appendNotBilled(text, notBilled);
    return {text, "No Billings"};
  }
  // Also serves as the test for jobs left out: it is empty exactly when `notBilled` is.
  const std::string others = notBilled.empty() ? std::string() : "These jobs were not billed:|";
  if (created.size() == 1) {
    const CreatedBilling& made = created.front();
    std::string text = "A billing for " + AmountText(made.IQAMOUNT, "n$-22.2") + " was created for Job (" +
                       TRIM(made.IQJOBID) + ") " + TRIM(made.IQJOBNAME) + ".";
    if (!others.empty()) text += "||" + others;
    appendNotBilled(text, notBilled);
    return {text, "Billing Created"};
  }
  // `created` is the function's own copy, so the caller's order stays as it was. Billings with
  // equal job names keep the order in which they were made.
  std::stable_sort(created.begin(), created.end(),
                   [](const CreatedBilling& a, const CreatedBilling& b) { return a.IQJOBNAME < b.IQJOBNAME; });
  std::string text = "Billings for the following jobs were created:||";
  for (const CreatedBilling& made : created) {
    text += AmountText(made.IQAMOUNT, "n$-22.2") + " for Job (" + TRIM(made.IQJOBID) + ")" + TRIM(made.IQJOBNAME) +
            "|";
  }
  if (!others.empty()) text += "|" + others;
  appendNotBilled(text, notBilled);
  // The cut takes the end of the text, so in a long message the jobs not billed are lost before
  // the billings are.
  if (text.size() > 2000) text.resize(2000);
  return {text, "Billings Created"};
}

}  // namespace kv
