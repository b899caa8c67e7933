/*
 * Checks typed customers, jobs and accounts against their files and lets the user pick a record
 * when one is not found. The Check functions try a keyed read first and fall back to the Pick
 * functions, which put the value into the file's global buffer, run a list by name and read the
 * choice back from that buffer. Even a plain check therefore overwrites ARC, JCH or GLM. Jobs pass
 * through a text search in between, which shares RXQUEUE with its selection window.
 */
#include "reports/formats/FormatLookups.h"

#include <algorithm>

#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/GLMASTER.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "siblings/JobSearch.h"

namespace kv {

namespace {

// A read that fails for whatever reason counts as not on file, which leads the caller to the pick
// list. The job and account checks work the same way.
bool customerOnFile(ULONG customer) {
  CLEAR(ARCUST);
  ARC.CustomerID = customer;
  return ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERID) == Level::Benign;
}

bool jobOnFile(const STRING<10>& job) {
  CLEAR(JCHEADER);
  JCH.JobID = job.view();
  return ACCESS::JCHEADER.TryFetch(JCH.KEYJOBID) == Level::Benign;
}

bool accountOnFile(const DECIMAL<15, 2>& account) {
  CLEAR(GLMASTER);
  GLM.Account = AccountAsText(account);
  return ACCESS::GLMASTER.TryFetch(GLM.KEYACCOUNT) == Level::Benign;
}

// The job the search takes for the typed text: "" when none matched (the
// pick list then opens) or the user picked none of several.
std::string searchJob(std::string_view typed, Window& window, int entry, bool& matched) {
  std::vector<std::string> lines = JobSearchLines(EveryJobToSearch(), typed);
  matched = !lines.empty();
  // Emptied before the early returns too, so no lines of an earlier search remain.
  RXQUEUE.Free();
  if (lines.empty()) return {};
  if (lines.size() == 1) return lines.front();
  for (const std::string& line : lines) {
    RXQUEUE.Line = line;
    RXQUEUE.Add();
  }
  const Control& at = window[entry];
  // Packs the screen position into one number: x before the decimal point, y in thousandths. With
  // x adding up to 145 and y to 110 it is 145.110, so y must stay below 1000.
  GLO.INCREMENT = (window.x + at.x + 5) + (window.y + at.y + 30) / 1000.0;
  // Blanked so that leaving the window without a choice reads as "".
  RXQUEUE.Line = "";
  SELECTJOBBYNAME();
  return CLIP(RXQUEUE.Line.view());
}

}  // namespace

bool PickFromList(std::string_view procedure) {
  GLOBALREQUEST = SelectRecord;
  // Preset, so a list that ends without an answer counts as no pick.
  GLOBALRESPONSE = RequestCancelled;
  CallProcedure(procedure);
  return GLOBALRESPONSE == RequestCompleted;
}

// The typed number is placed in the buffer before the list opens. On a cancelled pick the caller's
// value is left unchanged; PickJob and PickAccount keep the same rule.
bool PickCustomer(ULONG& customer) {
  CLEAR(ARCUST);
  ARC.CustomerID = customer;
  if (!PickFromList("BrowseARCust")) return false;
  customer = ARC.CustomerID;
  return true;
}

bool PickJob(STRING<10>& job) {
  CLEAR(JCHEADER);
  JCH.JobID = job.view();
  if (!PickFromList("BrowseJCHeader")) return false;
  job = JCH.JobID.view();
  return true;
}

bool PickAccount(DECIMAL<15, 2>& account) {
  CLEAR(GLMASTER);
  GLM.Account = AccountAsText(account);
  REPORTFILTER = ReceivableAccounts;
  if (!PickFromList("BrowseGLMaster")) return false;
  account = AccountAsNumber(GLM.Account.view());
  return true;
}

bool CheckTypedCustomer(ULONG& customer) { return customer == 0 || customerOnFile(customer) || PickCustomer(customer); }

bool CheckTypedAccount(DECIMAL<15, 2>& account) {
  // Set before the tests, so the filter is in place even when the account is zero, which counts as
  // blank, or on file.
  REPORTFILTER = ReceivableAccounts;
  return Decimal(account).isZero() || accountOnFile(account) || PickAccount(account);
}

bool CheckTypedJob(STRING<10>& job, Window& window, int entry) {
  if (job.empty() || jobOnFile(job)) return true;
  bool matched = false;
  std::string taken = searchJob(job.view(), window, entry, matched);
  if (matched) {
    // The job ID is the start of the search line. With JOBIDLEN 6, "A-1042 Main St" gives
    // "A-1042"; a JOBIDLEN of 0 means 10 characters.
    job = SUB(taken, 1, JOBIDLEN ? JOBIDLEN : 10);
    // Several jobs matched and the user took none: the entry is now blank and the full pick list
    // does not open.
    if (job.empty()) return false;
    if (jobOnFile(job)) return true;
  }
  // Reached when the search found nothing, or when the ID it gave is not on file.
  return PickJob(job);
}

// "1200-00" becomes "1200.00" and then 1200.00. Text that is no number gives 0, which
// CheckTypedAccount treats as blank.
DECIMAL<15, 2> AccountAsNumber(std::string_view account) {
  std::string text = TRIM(account);
  std::replace(text.begin(), text.end(), '-', '.');
  std::optional<Decimal> number = Decimal::parse(text);
  DECIMAL<15, 2> result;
  result = number ? *number : Decimal(0);
  return result;
}

std::string AccountAsText(const DECIMAL<15, 2>& account) {
  // The two fixed places matter for the key: 1200.5 must become "1200-50", not "1200-5".
  std::string text = Decimal(account).toString(2);
  std::replace(text.begin(), text.end(), '.', '-');
  return text;
}

}  // namespace kv
