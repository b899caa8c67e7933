// SearchARCust: "Search the Customer File", the customer list's search by
// any part of a customer's external ID, name or address.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Types.h"

namespace kv {

// One customer the search can find, as the window builds it when it opens.
struct CustomerSearchCandidate {
  ULONG CustomerID = 0;
  std::string ExternalID;
  std::string CustomerName;
  std::string Address;     // up to 200 characters
  std::string SearchText;  // external ID, name and address, up to 280
};

// The address as the search shows it: "Address, Address2, City, State Zip",
// leaving out blank parts.
std::string CustomerSearchAddress(std::string_view address, std::string_view address2, std::string_view city,
                                  std::string_view state, std::string_view zip);
// A candidate from the customer in the ARCUST buffer.
CustomerSearchCandidate CustomerSearchCandidateOf();
// Every customer the customer list shows with these boxes, in name order,
// leaving out a record numbered 0, read one by one. ARCUST must be open.
std::vector<CustomerSearchCandidate> ReadCustomerSearchCandidates(BYTE showActive, BYTE showInactive);
// Whether the typed text (trailing blanks off, any letter case) occurs in the
// candidate's search text; a blank text matches every candidate.
bool CustomerSearchMatches(const CustomerSearchCandidate& candidate, std::string_view typed);
// The candidates of ReadCustomerSearchCandidates that CustomerSearchMatches
// keeps, in the same order, with the database choosing them: only the
// customers whose stored text can hold the typed text are read, and of them
// only the fields a candidate shows and tests (the ARCUST buffer is left
// with the last one read so, which cannot be written back). ARCUST must be
// open; an empty list with the error state set when the query fails.
std::vector<CustomerSearchCandidate> FindCustomers(BYTE showActive, BYTE showInactive, std::string_view typed);

// A LIKE pattern, a backslash its escape, that finds the typed text
// anywhere. LIKE folds ASCII letters only, as UPPER folds them; any other
// character matches any one character, so that the database keeps every
// row whose letters of code page 1252 might match and an exact test
// settles them.
std::string ContainsLikePattern(std::string_view wanted);
// A text as a key of any letter case (NoCase) orders it in the database:
// its UTF-8 bytes, ASCII letters without regard to case (the NOCASE
// collation).
std::string NoCaseKeyOrder(const std::string& text);

// The columns the matches sort by, and how.
enum class CustomerSearchColumn { CustomerID = 1, ExternalID, CustomerName, Address };
void SortCustomerMatches(std::vector<CustomerSearchCandidate>& matches, CustomerSearchColumn column, bool descending);

// Runs the window with the customer list's Show Active and Show Inactive;
// answers the chosen customer's ID, 0 when none was chosen.
ULONG SearchARCust(BYTE showActive, BYTE showInactive);

}  // namespace kv
