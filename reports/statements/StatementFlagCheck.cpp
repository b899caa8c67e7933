/*
 * Looks up the PRINTSTATEMENTS flag of the customers a statement format selects and answers
 * whether the caller may go on. A single customer with the flag off is refused, a list with such
 * customers leads to a question the user can answer with Yes, and any other selection passes
 * unchecked. The format is taken from the ARLIMITS buffer; the checks reuse the ARCUST and LIMLIST
 * buffers, so a caller must not count on a record it held there.
 */
#include "reports/statements/StatementFlagCheck.h"

#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace {

constexpr std::size_t MostText = 1000;

// A one-customer range: by ID when the format sorts by ID, by name when it
// sorts by name.
bool oneCustomerRange() {
  if (ARL.PRINTORDER == "N") return ARL.NameFrom == ARL.NameTo;
  return ARL.CUSTOMERFROM == ARL.CUSTOMERTO;
}

// Fetches by the same key whose range oneCustomerRange compared. On success the customer is in the
// ARCUST buffer, where checkOneCustomer reads its flag; on failure ERRORCODE tells a missing
// record from a failed read.
bool readRangeCustomer() {
  CLEAR(ARCUST);
  if (ARL.PRINTORDER == "N") {
    ARC.CustomerName = ARL.NameFrom.view();
    return ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERNAME) == Level::Benign;
  }
  ARC.CustomerID = ARL.CUSTOMERFROM;
  return ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERID) == Level::Benign;
}

bool checkOneCustomer() {
  if (!oneCustomerRange()) return true;
  if (!readRangeCustomer()) {
    // A customer that does not exist has no flag to warn about, so the format passes.
    if (ERRORCODE() == ErrorCode::RecordNotFound) return true;
    // Unread, the customer may be one without statements: nothing is saved.
    MESSAGE(CLIP(ERROR()) + " Reading ARCust");
    return false;
  }
  if (ARC.PRINTSTATEMENTS != 0) return true;
  MESSAGE("No statement will be printed for the selected customer, |since the 'Print Statements' flag has been "
          "unchecked in  |their customer record.",
          "No Statement for Selected Customr.", Icon::Asterisk);
  return false;
}

// The customers of the format's list whose statements are switched off;
// false when the list could not be read.
bool listCustomersWithoutStatements(std::vector<NoStatementCustomer>& customers) {
  ULONG limitId = ARL.LimitID;
  CLEAR(LIMLIST);
  LL.Source = ARLimitsSource;
  LL.LimitID = limitId;
  LL.ListName = "CustomerID";
  // Starts at the front of this format's customer list in key order, the value itself being still
  // cleared; NEXT then walks through the list.
  SET(LL.KEYLIMIT, LL.KEYLIMIT);
  while (true) {
    NEXT(LIMLIST);
    // The list may be the last in the file, so running out of records is a normal end.
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) return true;
    if (ERRORCODE() != 0) return false;
    // The first record of another source, format or list name marks the end of this list.
    if (CLIP(LL.Source.view()) != ARLimitsSource || LL.LimitID != limitId || CLIP(LL.ListName.view()) != "CustomerID") {
      return true;
    }
    CLEAR(ARCUST);
    ARC.CustomerID = LL.NumericValue;
    if (ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERID) != Level::Benign) {
      // A listed ID without a customer record is skipped; any other failure ends the check, its
      // error still set for the message in checkCustomerList.
      if (ERRORCODE() == ErrorCode::RecordNotFound) continue;
      return false;
    }
    if (ARC.PRINTSTATEMENTS == 0) customers.push_back({ARC.CustomerID, CLIP(ARC.CustomerName.view())});
  }
}

bool checkCustomerList() {
  std::vector<NoStatementCustomer> customers;
  if (!listCustomersWithoutStatements(customers)) {
    // Without the whole list the check cannot say who would be left out.
    MESSAGE(CLIP(ERROR()) + " Reading the customer list");
    return false;
  }
  std::string lines = NoStatementLines(customers);
  if (lines.empty()) return true;
  // MESSAGE answers the number of the button pressed, so 1 is Yes and anything else keeps the form
  // open.
  return MESSAGE("It has been determined that the following customer(s)  |in your list will not have a statement "
                 "printed because  |the 'Print Statements' flag has been unchecked in their |customer record:||" +
                     lines + "|Do you still wish to proceed?",
                 "Some Statements Will Not Print", Icon::Question, "&Yes|&No") == 1;
}

}  // namespace

std::string NoStatementLines(const std::vector<NoStatementCustomer>& customers) {
  std::string text;
  for (const NoStatementCustomer& c : customers) text += "      (" + std::to_string(c.id) + ") " + c.name + "|";
  // The cut counts characters, not customers. Customer 12 named "Acme" takes 16, so 62 such lines
  // fit in 992 and the next is cut after 8.
  return text.substr(0, MostText);
}

bool StatementFlagCheckPasses() {
  switch (ARL.SELECTEDCUSTOMERS) {
    case 1: return checkOneCustomer();
    case 2: return checkCustomerList();
    default: return true;
  }
}

}  // namespace kv
