// Who one queued invoice is mailed to: the customer's own address and its
// contacts', of which the user tags some and may type two more. The row's
// address lists come from the choice and go back into it.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Types.h"

namespace kv {

struct InvoiceEmailRow;

struct ContactCandidate {
  BYTE Tag = 0;
  std::string Name;     // 30 characters at most
  std::string Email;
  std::string Title;    // "Main Contact" for the customer's own address
};

struct RecipientChoice {
  std::vector<ContactCandidate> candidates;
  std::string addName[2];
  std::string addEmail[2];
};

// The candidates of the customer in the ARCUST buffer (its own address,
// then each contact, a repeated name and address once), tagged as the row's
// lists name them; an address of the row that no candidate has goes to the
// first free typed pair (a third and later one to the second pair).
RecipientChoice RecipientChoiceOf(const InvoiceEmailRow& row);

// Rewrites the row's full and short lists and its e-mail-to from the tagged
// candidates, in list order, and then the typed pairs with an address.
// Entries are separated by ", "; the row's tag and status stay.
void ApplyRecipientChoice(const RecipientChoice& choice, InvoiceEmailRow& row);

}  // namespace kv
