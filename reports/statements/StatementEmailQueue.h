// The statement run's e-mail queue: for each customer whose statement the
// run produced, a row for the customer and one for each of its contacts
// that take statements by e-mail, each with the customer's pages in the
// run's PDF and the state of the recipient's address.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Types.h"

namespace kv {

struct StatementEmailRow {
  BYTE EQOK = 0;             // 1 tagged for e-mail
  SHORT EQOK_FLAG = 1;       // the tag icon: 2 tagged, 1 not
  ULONG EQCUSTID = 0;
  std::string EQCustName;
  std::string EQContact;
  std::string EQAddress;
  std::string EQPROBLEM;     // "Valid", "Invalid", "Missing"
  std::string EQPAGEFROM;
  std::string EQPAGETO;
  std::string EQPAGERANGE;   // "3-5", "2"
  std::string EQPDFFILENAME;
};

// One queue for the whole process, emptied by each run before it fills it.
extern std::vector<StatementEmailRow> StatementEmailQ;

// "Missing" for an empty address, else "Valid" or "Invalid" by the one
// mail address rule (IsMailableAddress).
std::string EmailAddressState(std::string_view address);

// Sets the tag of a row, and its icon with it; a row without a usable
// address is never tagged.
void SetStatementEmailTag(StatementEmailRow& row, bool tagged);

// The pages of one customer in the run's PDF: "n" for one page, else
// "from-to".
struct StatementPages {
  int from = 0, to = 0;
};
std::string PageRangeText(const StatementPages& pages);

// A recipient of a statement: the customer's own address, or a contact's.
struct StatementRecipient {
  std::string contact;
  std::string address;
  bool wantsStatements = false;
};

// Adds a customer's rows: its own first (tagged when its address is valid
// and it takes statements by e-mail), then its contacts (tagged when their
// address is valid), every row with the customer's pages.
// A user-designed form's run names its one page "n - n" (`range`).
void AddStatementRecipients(ULONG customerId, std::string_view customerName, const StatementRecipient& customer,
                            const std::vector<StatementRecipient>& contacts, const StatementPages& pages,
                            std::string_view range = "");

// The customer's own recipient and its contacts that take statements by
// e-mail, read from the ARCUST buffer and CONTACT (which must be open).
// False when the contacts could not be read; the user has been told.
bool ReadStatementRecipients(StatementRecipient& customer, std::vector<StatementRecipient>& contacts);

}  // namespace kv
