/*
 * Filters, sorts and describes the receipts of a proof listing. A receipt must pass the shared
 * customer and job tests first, then the number and type tests written here. The type code behind
 * the filter also goes to the restated lines, so the two agree.
 */
#include "receipts/posted/ReceiptProofSelection.h"

#include <algorithm>

#include "reports/formats/FormatJobSelection.h"
#include "reports/formats/FormatKinds.h"
#include "reports/proof/ProofSelection.h"

namespace kv {

namespace ReceiptProofSelectionInternal {

bool referenceSelected(const ARLIMITSRecord& f, ULONG receiptNumber) {
  // Only a switch of exactly 1 turns the range on. With 100 to 200, receipts 100 and 200 pass and
  // 201 does not; a range entered backwards takes nothing.
  if (f.SELECTEDREF != 1) return true;
  Decimal number(static_cast<long long>(receiptNumber));
  return !(number < Decimal(f.REFFROM)) && !(Decimal(f.REFTO) < number);
}

std::string receiptType(const ARLIMITSRecord& f) {
  // The copy keeps the caller's record out of the format wrapper's reach.
  ARLIMITSRecord copy = f;
  return ReceiptProofFormat(copy).ReceiptType().str();
}

bool typeSelected(const ARLIMITSRecord& f, BYTE progressBilling) {
  // T leaves progress billing receipts out and P takes nothing else; other codes, a blank one
  // included, take both kinds.
  std::string type = receiptType(f);
  if (type == "T") return progressBilling != 1;
  if (type == "P") return progressBilling == 1;
  return true;
}

}  // namespace ReceiptProofSelectionInternal

bool ProofReceiptSelected(const ARLIMITSRecord& format, const FormatListRows& lists, const ARRCPTBRecord& receipt) {
  using namespace ReceiptProofSelectionInternal;
  return ProofCustomerSelected(format, lists, receipt.CUSTOMERID) && FormatJobSelected(format, lists.jobs, receipt.JOBID.view()) &&
         referenceSelected(format, receipt.ReceiptNumber) && typeSelected(format, receipt.PROGRESSBILLINGRECEIPT);
}

void SortProofRows(std::vector<ProofReceiptRow>& rows, const std::string& printOrder) {
  bool byName = printOrder == "C";
  std::stable_sort(rows.begin(), rows.end(), [byName](const ProofReceiptRow& a, const ProofReceiptRow& b) {
    if (a.batch != b.batch) return a.batch < b.batch;
    if (byName && a.name != b.name) return a.name < b.name;
    return a.sequence < b.sequence;
  });
}

std::vector<std::string> ProofParameterLines(const ARLIMITSRecord& f, const FormatListRows& lists) {
  return ProofSelectionLines(f, lists, "Accounts Receivable > Receipts > Proof List Tagged Receipts",
                             ReceiptProofSelectionInternal::receiptType(f));
}

}  // namespace kv
