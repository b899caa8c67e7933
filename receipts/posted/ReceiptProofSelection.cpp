#include "receipts/posted/ReceiptProofSelection.h"


#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "reports/aging/AgingParameterLines.h"
#include "reports/formats/FormatJobSelection.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace ReceiptProofSelectionInternal {

constexpr BYTE ByRange = 1;
constexpr BYTE ByList = 2;
bool customerSelected(const ARLIMITSRecord& f, const FormatListRows& lists, ULONG customer) {
  if (f.SELECTEDCUSTOMERS == ByRange) return customer >= f.CUSTOMERFROM && customer <= f.CUSTOMERTO;
  if (f.SELECTEDCUSTOMERS == ByList) return lists.customers.count(customer) != 0;
  return true;
}

bool referenceSelected(const ARLIMITSRecord& f, ULONG receiptNumber) {
  if (f.SELECTEDREF != 1) return true;
  Decimal number(static_cast<long long>(receiptNumber));
  return !(number < Decimal(f.REFFROM)) && !(Decimal(f.REFTO) < number);
}

bool typeSelected(const ARLIMITSRecord& f, BYTE progressBilling) {
  ARLIMITSRecord copy = f;
  std::string type = ReceiptProofFormat(copy).ReceiptType().str();
  if (type == "T") return progressBilling != 1;
  if (type == "P") return progressBilling == 1;
  return true;
}

std::string wholeNumber(const Decimal& value) { return LTRIM(FORMAT(value, "@n_15")); }

}  // namespace ReceiptProofSelectionInternal

bool ProofReceiptSelected(const ARLIMITSRecord& format, const FormatListRows& lists, const ARRCPTBRecord& receipt) {
  using namespace ReceiptProofSelectionInternal;
  return customerSelected(format, lists, receipt.CUSTOMERID) && FormatJobSelected(format, lists.jobs, receipt.JOBID.view()) &&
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
  using namespace ReceiptProofSelectionInternal;
  std::vector<std::string> lines;
  lines.push_back("Accounts Receivable > Receipts > Proof List Tagged Receipts");
  lines.push_back("Report Title: " + CLIP(f.ReportTitle.view()));
  if (f.SELECTEDCUSTOMERS == ByRange) {
    lines.push_back("Customers from " + std::to_string(f.CUSTOMERFROM) + " to " + std::to_string(f.CUSTOMERTO));
  } else if (f.SELECTEDCUSTOMERS == ByList) {
    std::string line = "Customers:";
    for (ULONG id : lists.customersInOrder) line += " " + std::to_string(id);
    lines.push_back(CutListLine(line));
  }
  if (f.SELECTEDJOBS == ByRange) {
    lines.push_back("Jobs from " + CLIP(f.JobFrom.view()) + " to " + CLIP(f.JobTo.view()));
  } else if (f.SELECTEDJOBS == ByList) {
    std::string line = "Jobs:";
    for (const std::string& job : lists.jobsInOrder) line += " " + job;
    lines.push_back(CutListLine(line));
  }
  if (f.SELECTEDREF == 1) {
    lines.push_back("References from " + wholeNumber(f.REFFROM) + " to " + wholeNumber(f.REFTO));
  }
  ARLIMITSRecord copy = f;
  std::string type = ReceiptProofFormat(copy).ReceiptType().str();
  if (type == "T") lines.push_back("Trade Invoices Only");
  if (type == "P") lines.push_back("Progress Invoices Only");
  return lines;
}

}  // namespace kv
