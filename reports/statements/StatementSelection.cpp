/*
 * Decides which customers, receipts, accounts and jobs a statement format takes, working through
 * the shared ARCUST, ARLIMITS and LIMLIST buffers. The customer scan reads the format's list
 * first, then walks ARCUST in key order and calls the visitor while the customer is still in the
 * buffer. The run's scan wraps that one and adds the format's conditions and the print box. A
 * visitor that reads another ARCUST record changes what the caller sees as the current customer.
 */
#include "reports/statements/StatementSelection.h"

#include "frame/FileErrorWarning.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/runtime/Strings.h"
#include "reports/formats/FormatJobSelection.h"
#include "reports/statements/StatementRun.h"
#include "siblings/USERDEFTEST.h"

namespace kv {

namespace StatementSelectionInternal {

// Walks the LIMLIST rows that agree on the first three key parts, so source, format ID and list
// name must be set before the scan starts. The callback reads its value from the LL buffer, which
// holds the row just read.
bool readList(ULONG formatId, std::string_view listName, const std::function<void()>& take) {
  CLEAR(LIMLIST);
  LL.Source = ARLimitsSource;
  LL.LimitID = formatId;
  LL.ListName = listName;
  ScanResult scan = ScanMatching(LL.KEYLIMIT, 3, [&] { take(); });
  if (!scan.failed()) return true;
  FileErrorWarningText(35, NAME(LIMLIST));
  return false;
}

}  // namespace StatementSelectionInternal

ScanResult ScanStatementCustomers(const ARLIMITSRecord& f, const ScanVisitor& visit) {
  bool byId = f.PRINTORDER.str() == "I";
  std::set<ULONG> listed;
  // An unreadable list ends the scan as failed before any customer is read; going on with an empty
  // set would look like a format that selects nobody.
  if (f.SELECTEDCUSTOMERS == 2 &&
      !StatementSelectionInternal::readList(f.LimitID, "CustomerID", [&] { listed.insert(LL.NumericValue); })) {
    ScanResult failed;
    failed.end = ScanResult::End::Failed;
    return failed;
  }
  bool range = f.SELECTEDCUSTOMERS == 1;
  std::string nameTo = UPPER(CLIP(f.NameTo.view()));
  std::string nameFrom = UPPER(CLIP(f.NameFrom.view()));
  auto take = [&] {
    // Stopping at the upper end is right only because the walk follows the same key as the
    // comparison. By ID with a range of 100 to 200, customer 99 is passed over and 201 ends the
    // scan. By name, an upper end of "B" already stops at "BAKER", which sorts after it.
    if (range) {
      if (byId && ARC.CustomerID < f.CUSTOMERFROM) return ScanStep::Next;
      if (byId && ARC.CustomerID > f.CUSTOMERTO) return ScanStep::Stop;
      std::string name = UPPER(CLIP(ARC.CustomerName.view()));
      if (!byId && name < nameFrom) return ScanStep::Next;
      if (!byId && name > nameTo) return ScanStep::Stop;
    }
    if (f.SELECTEDCUSTOMERS == 2 && listed.count(ARC.CustomerID) == 0) return ScanStep::Next;
    return visit();
  };
  CLEAR(ARCUST);
  SET(byId ? ARC.KEYCUSTOMERID : ARC.KEYCUSTOMERNAME);
  ScanResult result;
  while (true) {
    NEXT(ARCUST);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) break;
    if (ERRORCODE() != 0) {
      result.end = ScanResult::End::Failed;
      return result;
    }
    // Counts every record read, including those the range or the list then passes over.
    ++result.visited;
    ScanStep step = take();
    if (step == ScanStep::Stop) {
      result.end = ScanResult::End::Stopped;
      break;
    }
    if (step == ScanStep::Fail) {
      result.end = ScanResult::End::Failed;
      break;
    }
  }
  return result;
}

void SetSingleCustomerSelection(ARLIMITSRecord& f, ULONG customerId) {
  f.SELECTEDCUSTOMERS = 1;
  f.CUSTOMERFROM = customerId;
  f.CUSTOMERTO = customerId;
  // Order by ID makes the scan compare the two ID bounds set above; by name it would use the name
  // range instead.
  f.PRINTORDER = "I";
  f.STATEMENTPROCESS = "U";
  f.ORIENTATION = "P";
  f.SORTDETAILBYJOB = 0;
  f.HISTORICALAGING = 0;
  f.SELECTEDJOBS = 0;
  f.TMRECEIPTS = 1;
}

void StartSingleCustomerFormat(ULONG customerId) {
  // The ID is saved first because CLEAR empties the whole buffer.
  ULONG formatId = ARL.LimitID;
  CLEAR(ARLIMITS);
  ARL.LimitID = formatId;
  SetSingleCustomerSelection(ARL, customerId);
}

void SetStatementRecipient(const ARCUSTRecord& customer) {
  StatementEmailAddress = TRIM(customer.Email.view()).empty() ? std::string("...") : CLIP(customer.Email.view());
  StatementEmailName = customer.CustomerName;
}

bool ReadSingleStatementCustomer(ULONG customerId) {
  CLEAR(ARCUST);
  ARC.CustomerID = customerId;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  if (ERRORCODE() != 0) return false;
  SetStatementRecipient(ARC);
  return true;
}

ScanResult ScanStatementRunCustomers(const ARLIMITSRecord& format, bool customerConditions,
                                     const std::function<void()>& skipped, const ScanVisitor& visit) {
  return ScanStatementCustomers(format, [&] {
    // The conditions come before the print box, so a customer that fails them is not reported
    // through the skipped callback.
    if (customerConditions && !USERDEFTEST("ARCustUD", ARLimitsSource, format.LimitID)) return ScanStep::Next;
    if (ARC.PRINTSTATEMENTS == 0) {
      skipped();
      return ScanStep::Next;
    }
    return visit();
  });
}

bool StatementAccountSelected(const ARLIMITSRecord& f, std::string_view account) {
  if (f.SELECTEDREF != 1) return true;
  // Accounts are compared as numbers, not as text: "900" lies below a range of 1000 to 1999,
  // though as text it would sort after it.
  Decimal number = Decimal::parse(TRIM(account)).value_or(Decimal());
  return !(number < Decimal(f.REFFROM)) && !(Decimal(f.REFTO) < number);
}

bool StatementReceiptSelected(const ARLIMITSRecord& f, const std::set<std::string>& jobList,
                              const ARRCPTRecord& receipt) {
  if (receipt.Posted != 1 || receipt.MiscReceipt != 0) return false;
  if (f.SELECTEDJOBS == 1 || f.SELECTEDJOBS == 2) {
    if (receipt.ProgressBillingReceipt == 0) return false;
    bool hasJob = !TRIM(receipt.JobID.view()).empty();
    if (hasJob && !FormatJobSelected(f, jobList, receipt.JobID.view())) return false;
    if (!hasJob && f.PROGRESSBILLINGRECEIPTS == 0) return false;
  }
  if (f.TMRECEIPTS == 1 && receipt.VoidID != 0) return false;
  return StatementAccountSelected(f, receipt.ARAccount.view());
}

bool ReadFormatJobList(const ARLIMITSRecord& f, std::set<std::string>& jobs) {
  // Emptied even when the format has no job list, so jobs from an earlier format cannot linger.
  jobs.clear();
  if (f.SELECTEDJOBS != 2) return true;
  return StatementSelectionInternal::readList(f.LimitID, "JobID",
                                              [&] { jobs.insert(FormatJobListKey(LL.TextValue.view())); });
}

}  // namespace kv
