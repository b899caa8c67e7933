/*
 * Tests customers against a proof format and puts the same format's choices into words. Both
 * functions branch on SELECTEDCUSTOMERS with the same two values, so the test and its restatement
 * have to change together. The job and reference choices and the document type are restated here
 * but not tested.
 */
#include "reports/proof/ProofSelection.h"

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "reports/aging/AgingParameterLines.h"

namespace kv {

namespace ProofSelectionInternal {

constexpr BYTE ByRange = 1;
constexpr BYTE ByList = 2;

// FORMAT fills the picture's width, so LTRIM takes off the leading blanks and the number follows
// its word after one space.
std::string wholeNumber(const Decimal& value) { return LTRIM(FORMAT(value, "@n_15")); }

}  // namespace ProofSelectionInternal

bool ProofCustomerSelected(const ARLIMITSRecord& f, const FormatListRows& lists, ULONG customer) {
  using namespace ProofSelectionInternal;
  // A range of 10 to 5 takes nobody, as no number passes both tests.
  if (f.SELECTEDCUSTOMERS == ByRange) return customer >= f.CUSTOMERFROM && customer <= f.CUSTOMERTO;
  if (f.SELECTEDCUSTOMERS == ByList) return lists.customers.count(customer) != 0;
  return true;
}

std::vector<std::string> ProofSelectionLines(const ARLIMITSRecord& f, const FormatListRows& lists,
                                             std::string_view menuPath, std::string_view type) {
  using namespace ProofSelectionInternal;
  std::vector<std::string> lines;
  lines.push_back(std::string(menuPath));
  lines.push_back("Report Title: " + CLIP(f.ReportTitle.view()));
  if (f.SELECTEDCUSTOMERS == ByRange) {
    lines.push_back("Customers from " + std::to_string(f.CUSTOMERFROM) + " to " + std::to_string(f.CUSTOMERTO));
  } else if (f.SELECTEDCUSTOMERS == ByList) {
    std::string line = "Customers:";
    // The text follows customersInOrder, while the test above looks in customers; the two must
    // hold the same IDs.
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
  if (type == "T") lines.push_back("Trade Invoices Only");
  if (type == "P") lines.push_back("Progress Invoices Only");
  return lines;
}

}  // namespace kv
