/*
 * Collects the recipients of a customer's statement and turns them into rows of the process-wide
 * queue. ReadStatementRecipients takes the customer from the ARCUST buffer and its contacts from a
 * scan of CONTACT; AddStatementRecipients then appends the rows, built by rowOf. Nothing here
 * empties the queue, so rows gather until the caller clears it.
 */
#include "reports/statements/StatementEmailQueue.h"

#include "frame/FileErrorWarning.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/runtime/EmailAddress.h"
#include "platform/runtime/Strings.h"

namespace kv {

std::vector<StatementEmailRow> StatementEmailQ;

std::string EmailAddressState(std::string_view address) {
  if (TRIM(address).empty()) return "Missing";
  return IsMailableAddress(address) ? "Valid" : "Invalid";
}

void SetStatementEmailTag(StatementEmailRow& row, bool tagged) {
  bool usable = !TRIM(row.EQAddress).empty() && row.EQPROBLEM != "Invalid";
  row.EQOK = tagged && usable ? 1 : 0;
  row.EQOK_FLAG = row.EQOK ? 2 : 1;
}

std::string PageRangeText(const StatementPages& pages) {
  // Pages 3 to 5 give "3-5"; when the first page is not below the last, the last stands alone, so
  // 2 to 2 gives "2".
  if (pages.to > pages.from) return std::to_string(pages.from) + "-" + std::to_string(pages.to);
  return std::to_string(pages.to);
}

namespace StatementEmailQueueInternal {

StatementEmailRow rowOf(ULONG customerId, std::string_view name, const StatementRecipient& recipient,
                        const StatementPages& pages, std::string_view range, bool tagWhenValid) {
  StatementEmailRow row;
  row.EQCUSTID = customerId;
  row.EQCustName = CLIP(name);
  row.EQContact = CLIP(recipient.contact);
  row.EQAddress = CLIP(recipient.address);
  row.EQPROBLEM = EmailAddressState(recipient.address);
  row.EQPAGEFROM = std::to_string(pages.from);
  row.EQPAGETO = std::to_string(pages.to);
  row.EQPAGERANGE = range.empty() ? PageRangeText(pages) : std::string(range);
  // Must follow the address and its state, since SetStatementEmailTag reads both from the row to
  // decide whether the tag may be set.
  SetStatementEmailTag(row, row.EQPROBLEM == "Valid" && tagWhenValid);
  return row;
}

}  // namespace StatementEmailQueueInternal

void AddStatementRecipients(ULONG customerId, std::string_view customerName, const StatementRecipient& customer,
                            const std::vector<StatementRecipient>& contacts, const StatementPages& pages,
                            std::string_view range) {
  using namespace StatementEmailQueueInternal;
  StatementEmailQ.push_back(rowOf(customerId, customerName, customer, pages, range, customer.wantsStatements));
  for (const StatementRecipient& contact : contacts) {
    // The contact's own wantsStatements is not looked at: ReadStatementRecipients has already left
    // out contacts that take no statements.
    StatementEmailQ.push_back(rowOf(customerId, customerName, contact, pages, range, true));
  }
}

bool ReadStatementRecipients(StatementRecipient& customer, std::vector<StatementRecipient>& contacts) {
  customer = {CLIP(ARC.Contact.view()), CLIP(ARC.Email.view()), ARC.EMAILSTATEMENT != 0};
  contacts.clear();
  CLEAR(CONTACT);
  // Set after CLEAR, which would wipe it; the scan finds the contacts by this value in the buffer.
  CON.CUSTOMERID = ARC.CustomerID;
  ScanResult scan = ScanMatching(CON.KEYCUSTOMERID, 1, [&] {
    if (CON.EMAILSTATEMENT == 0) return;
    // LTRIM removes the joining blank when the contact has no first name.
    contacts.push_back({LTRIM(CLIP(CON.FirstName.view()) + " " + CLIP(CON.LastName.view())),
                        CLIP(CON.EMAIL.view()), true});
  });
  // A scan that breaks off can leave some contacts in the list, so on false the caller must not
  // use it.
  if (scan.failed()) {
    FileErrorWarningText(35, NAME(CONTACT));
    return false;
  }
  return true;
}

}  // namespace kv
