// The option record of automatic job billing and the check of the codes of
// the tagged jobs that belong to no billing phase.
#include <algorithm>

#include "jobbilling/AutoBilling.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/JCBILLCODE.h"
#include "platform/dictionary/JCCOST.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace AutoBillingOptionsRecordInternal {

constexpr const char* RecordName = "AutoJobBilling";

// Leaves the record in the ARL buffer, where LoadAutoBillingOptions reads it and
// SaveAutoBillingOptions changes it. On false, the error state still tells why.
bool findRecord(const std::string& title) {
  CLEAR(ARLIMITS);
  ARL.REPORT = RecordName;
  ARL.ReportTitle = title;
  GET(ARLIMITS, ARL.KEYREPORT);
  return ERRORCODE() == 0;
}

// Reads from the start of the file, so this is the first batch in file order, or 0 when there is
// none.
USHORT firstBatch() {
  CLEAR(ARBATCH);
  SET(ARBATCH);
  NEXT(ARBATCH);
  return ERRORCODE() == 0 ? ARB.BatchID : 0;
}

// The options sit in ARLIMITS fields named for other things, so this mapping and its reverse at
// the end of LoadAutoBillingOptions must change together. It fills the buffer only; the caller's
// insert or PUT saves it.
void store(const AutoBillingOptions& o) {
  ARL.REPORTTYPE = std::string(1, o.mode);
  ARL.PAYSTATUSOPEN = o.includeQuantities;
  ARL.PAYSTATUSREADY = o.includeUnitPrices;
  ARL.PAYSTATUSPAID = o.separateMarkup;
  ARL.PAYSTATUSUNPOSTED = o.makeLinesTaxable;
  ARL.SORTDETAILBYJOB = o.summarizeLabor;
  ARL.SELECTEDREF = o.nextAvailableNumber;
  // Longer descriptions are cut: one of 60 characters is kept as its first 50.
  ARL.NameFrom = o.apDetailDesc.substr(0, 50);
  ARL.NameTo = o.prDetailDesc.substr(0, 50);
  ARL.HISTORICALFP = o.batchID;
  ARL.LABELFORMAT = o.invoiceNumber;
}

}  // namespace AutoBillingOptionsRecordInternal

std::string AutoBillingOptionsTitle(const std::vector<ULONG>& tags) {
  // No tags, several tags and a job that cannot be read share the title "Multiple". Nothing is
  // opened here, so the caller must have JCHEADER open.
  if (tags.size() != 1) return "Multiple";
  CLEAR(JCHEADER);
  JCH.RecordID = tags.front();
  GET(JCHEADER, JCH.KEYRECORDID);
  return ERRORCODE() == 0 ? CLIP(JCH.JobID.view()) : std::string("Multiple");
}

bool LoadAutoBillingOptions(const std::string& title, AutoBillingOptions& o) {
  using namespace AutoBillingOptionsRecordInternal;
  BillingFiles files{&ARLIMITS, &ARBATCH};
  if (!files.failure.empty()) {
    MESSAGE(files.failure);
    return false;
  }
  if (!findRecord(title)) {
    AutoBillingOptions fresh;
    fresh.batchID = firstBatch();
    // The first invoice number offered is the title itself, cut to 10 characters; for several jobs
    // that is "Multiple".
    fresh.invoiceNumber = title.substr(0, 10);
    CLEAR(ARLIMITS);
    if (ACCESS::ARLIMITS.TryPrimeAutoInc() != Level::Benign && ERRORCODE() != 0) {
      MESSAGE(ERROR() + " Saving ARLimits");
      return false;
    }
    ARL.REPORT = RecordName;
    ARL.ReportTitle = title;
    // store does not touch this field, so later saves keep the value given here.
    ARL.PAYSTATUSASOF = 1;
    store(fresh);
    if (ACCESS::ARLIMITS.TryInsert() != Level::Benign) {
      MESSAGE(ERROR() + " Saving ARLimits");
      return false;
    }
  }
  // A record just inserted and one found are both read back from the ARL buffer, so the two cases
  // share this code.
  const char mode = ARL.REPORTTYPE.view().empty() ? 'P' : ARL.REPORTTYPE.view()[0];
  // A blank or unknown letter falls back to 'P'. Case must be kept, since 'T' and 't' are
  // different modes.
  o.mode = std::string("PTtC").find(mode) == std::string::npos ? 'P' : mode;
  o.includeQuantities = ARL.PAYSTATUSOPEN == 1;
  o.includeUnitPrices = ARL.PAYSTATUSREADY == 1;
  o.separateMarkup = ARL.PAYSTATUSPAID == 1;
  o.makeLinesTaxable = ARL.PAYSTATUSUNPOSTED == 1;
  o.summarizeLabor = ARL.SORTDETAILBYJOB == 1;
  o.nextAvailableNumber = ARL.SELECTEDREF == 1;
  o.apDetailDesc = CLIP(ARL.NameFrom.view());
  o.prDetailDesc = CLIP(ARL.NameTo.view());
  o.batchID = ARL.HISTORICALFP;
  o.invoiceNumber = CLIP(ARL.LABELFORMAT.view());
  return true;
}

bool SaveAutoBillingOptions(const std::string& title, const AutoBillingOptions& o) {
  using namespace AutoBillingOptionsRecordInternal;
  BillingFiles files{&ARLIMITS};
  // Saving never creates a record: LoadAutoBillingOptions must have run for the title before. The
  // lookup is skipped when the files did not open.
  if (!files.failure.empty() || !findRecord(title)) {
    MESSAGE((files.failure.empty() ? ERROR() : files.failure) + " Saving ARLimits");
    return false;
  }
  // Must follow findRecord, whose CLEAR and GET would wipe the new values; the fields store leaves
  // alone keep what was read.
  store(o);
  PUT(ARLIMITS);
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Saving ARLimits");
    return false;
  }
  return true;
}

std::optional<std::string> UnassignedCodesQuestion(const std::vector<ULONG>& tags) {
  BillingFiles files{&JCHEADER, &JCCOST, &JCBILLCODE};
  if (!files.failure.empty()) return std::nullopt;
  std::vector<std::pair<std::string, std::string>> unassigned;
  for (ULONG recordID : tags) {
    CLEAR(JCHEADER);
    JCH.RecordID = recordID;
    GET(JCHEADER, JCH.KEYRECORDID);
    // Closed jobs are not billed and jobs not billed by phase need no billing code, so neither can
    // raise the question.
    if (ERRORCODE() != 0 || JCH.Closed == 1 || JCH.BillByPhases != 1) continue;
    const std::string jobID = CLIP(JCH.JobID.view());
    std::vector<std::string> codes;
    CLEAR(JCCOST);
    JCC.JobID = jobID;
    SET(JCC.KEYJOBID, JCC.KEYJOBID);
    // SET starts at the job's first cost in key order, and the walk ends at the first record of
    // another job. Both IDs are clipped and upper-cased, so padding and case do not end it early.
    for (NEXT(JCCOST); ERRORCODE() == 0 && UPPER(CLIP(JCC.JobID.view())) == UPPER(jobID); NEXT(JCCOST)) {
      codes.push_back(CostRecordCode(JCC));
    }
    // The codes are looked up only after the walk over JCCOST is done; a failed lookup counts the
    // code as unassigned.
    for (const std::string& code : codes) {
      CLEAR(JCBILLCODE);
      JCB.JobID = jobID;
      JCB.CostCode = code;
      GET(JCBILLCODE, JCB.KEYJOBCODE);
      if (ERRORCODE() != 0) unassigned.emplace_back(jobID, CLIP(code));
    }
  }
  if (unassigned.empty()) return std::nullopt;
  // Sorts by job ID, then by code, so that a job's codes stand together in the message.
  std::sort(unassigned.begin(), unassigned.end());
  std::string text = "Korvane has discovered that the following cost codes |have not been assigned to a billing "
                     "phase:||";
  // At most 20 codes are listed: 23 give 20 lines and "Plus 3 more...".
  for (std::size_t i = 0; i < unassigned.size() && i < 20; ++i) {
    text += "Job: " + unassigned[i].first + ", Code: " + unassigned[i].second + "|";
  }
  if (unassigned.size() > 20) text += "Plus " + std::to_string(unassigned.size() - 20) + " more...|";
  return text + "|Do you want to generate the billing anyway?";
}

}  // namespace kv
