/*
 * Turns an invoice's ARINVC records into printable lines in two passes. PostedCommissionLines
 * first copies the posted records during the scan, then looks up each employee and lets
 * CommissionLineOf choose the amount and status. The lookups load the shared PREMP and PRTIMHD
 * buffers, so whatever a caller held there is lost.
 */
#include "reports/aging/CommissionLines.h"

#include "frame/FileErrorWarning.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/PRTIMHD.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace CommissionLinesInternal {

std::string employeeName(ULONG employee) {
  CLEAR(PREMP);
  PRE.EmployeeID = employee;
  GET(PREMP, PRE.KEYEMPLOYEEID);
  return ERRORCODE() == 0 ? CLIP(PRE.FullName.view()) : std::string();
}

std::string timesheetBatch(ULONG timesheet) {
  CLEAR(PRTIMHD);
  PRTH.TimesheetID = timesheet;
  GET(PRTIMHD, PRTH.KEYTIMESHEETID);
  return ERRORCODE() == 0 ? CLIP(PRTH.BatchNo.view()) : std::string();
}

}  // namespace CommissionLinesInternal

CommissionLine CommissionLineOf(const ARINVCRecord& line, const std::string& employeeName) {
  CommissionLine c;
  c.employee = "(" + std::to_string(line.EmployeeID) + ") " + employeeName;
  // The first match wins, so a paid line shows its released amount even if a selected amount
  // remains. An unpaid line with 20.00 selected and 50.00 released shows 20.00 and the timesheet's
  // batch.
  if (line.Paid) {
    c.amount = line.AmountReleased;
    c.status = "Paid";
  } else if (!Decimal(line.AmountSelected).isZero()) {
    c.amount = line.AmountSelected;
    c.status = "Selected for payment using timesheet in Batch " + CommissionLinesInternal::timesheetBatch(line.TimesheetID);
  } else if (!Decimal(line.AmountReleased).isZero()) {
    c.amount = line.AmountReleased;
    c.status = "Ready to be paid on next paycheck run";
  } else {
    c.amount = line.COMMISSIONAMOUNT;
    c.status = "Unpaid";
  }
  return c;
}

std::vector<CommissionLine> PostedCommissionLines(ULONG invoiceId) {
  std::vector<ARINVCRecord> posted;
  CLEAR(ARINVC);
  ARIC.INVOICEID = invoiceId;
  ScanResult scan = ScanMatching(ARIC.KEYINVOICEID, 1, [&] {
    if (ARIC.InvoicePosted == 1) posted.push_back(ARIC);
  });
  // After a failed scan the user is warned, and the records read before the failure are still
  // returned.
  if (scan.failed()) FileErrorWarningText(35, NAME(ARINVC));
  std::vector<CommissionLine> lines;
  for (const ARINVCRecord& line : posted) {
    lines.push_back(CommissionLineOf(line, CommissionLinesInternal::employeeName(line.EmployeeID)));
  }
  return lines;
}

}  // namespace kv
