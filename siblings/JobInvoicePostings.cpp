/*
 * Gathers the invoices a run posts and voids into jobs_, then settles them job by job. Posting and
 * voiding only collect and touch no record, so write must come after the last of them. For each
 * job it renames the draw snapshots first and then works out the new billed total.
 */
#include "siblings/JobInvoicePostings.h"

#include <cstdint>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/JCBILLHD.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/runtime/Strings.h"
#include "receivables/InvoiceAmounts.h"
#include "siblings/PostingCopy.h"

namespace kv {

namespace JobInvoicePostingsInternal {

// "ab1 " and "AB1" give one key, so the billings of one job are summed together.
std::string jobKey(const std::string& jobID) { return UPPER(CLIP(jobID)); }

// The job's snapshots that name one of its draw invoices unposted name it
// posted.
void nameDrawInvoicesPosted(const std::string& jobID, const std::map<ULONG, ULONG>& postedAs) {
  std::vector<std::int64_t> positions;
  CLEAR(JCBILLHD);
  JCBH.JOBID = jobID;
  ScanResult scan = ScanMatching(JCBILLHDRecord::KEYJOBID, 1, [&] {
    // A snapshot already marked posted is left alone, since its posted ID could equal another
    // invoice's unposted ID. Positions are only collected here, so no record changes while the
    // scan runs.
    if (JCBH.INVOICEPOSTED == 0 && postedAs.contains(JCBH.InvoiceID)) positions.push_back(POSITION(JCBILLHD));
  });
  if (scan.failed()) CheckPostingStep("Getting JCBillHd");
  for (std::int64_t position : positions) {
    GET(JCBILLHD, position);
    CheckPostingStep("Getting JCBillHd");
    JCBH.InvoiceID = postedAs.at(JCBH.InvoiceID);
    JCBH.INVOICEPOSTED = 1;
    PUT(JCBILLHD);
    CheckPostingStep("Saving JCBillHd");
  }
}

}  // namespace JobInvoicePostingsInternal

void JobInvoicePostings::posted(const JobInvoice& invoice) {
  using namespace JobInvoicePostingsInternal;
  if (CLIP(invoice.jobID).empty()) return;
  jobs_[jobKey(invoice.jobID)].push_back({invoice, 1});
}

void JobInvoicePostings::voided(const JobInvoice& invoice) {
  using namespace JobInvoicePostingsInternal;
  if (CLIP(invoice.jobID).empty()) return;
  jobs_[jobKey(invoice.jobID)].push_back({invoice, -1});
}

void JobInvoicePostings::write() {
  using namespace JobInvoicePostingsInternal;
  for (const auto& [key, billings] : jobs_) {
    const std::string jobID = CLIP(billings.front().invoice.jobID);
    std::map<ULONG, ULONG> drawInvoices;
    for (const Billing& b : billings) {
      // Voids rename no snapshot.
      if (b.sign > 0 && b.invoice.draw == 1) drawInvoices[b.invoice.unpostedID] = b.invoice.postedID;
    }
    if (!drawInvoices.empty()) nameDrawInvoicesPosted(jobID, drawInvoices);
    CLEAR(JCHEADER);
    JCH.JobID = jobID;
    GET(JCHEADER, JCHEADERRecord::KEYJOBID);
    // Tested before CheckPostingStep, so that a missing job skips its total without stopping the
    // run.
    if (ERRORCODE() == ErrorCode::RecordNotFound) continue;
    CheckPostingStep("Getting JCHeader");
    Decimal billed = JCH.Billed;
    for (const Billing& b : billings) {
      // Worked out only after the GET, because the tax choice comes from the job's own record.
      const Decimal amount =
          JobBilledByInvoice(b.invoice.type, b.invoice.amount, b.invoice.taxes, JCH.IncludeTaxInBilledToDate == 1);
      billed = b.sign > 0 ? billed + amount : billed - amount;
    }
    // Billed 1000, with 200 posted and 200 voided, is 1000 again and needs no PUT.
    if (billed == Decimal(JCH.Billed)) continue;
    JCH.Billed = billed;
    PUT(JCHEADER);
    CheckPostingStep("Saving JCHeader");
  }
}

}  // namespace kv
