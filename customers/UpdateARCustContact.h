// Keeping a customer's contact-manager contact (CMMASTER, type "C") in step
// with the customer's name, address, phones and main contact.
#pragma once

#include <string>
#include <string_view>

namespace kv {

struct ContactNameParts {
  std::string first;
  std::string middle;  // one letter
  std::string last;
};

// "Ann Marie Lee Brown" gives Ann, M, Brown; "Ann Brown" Ann and Brown;
// "Ann" the first name alone. Each part is cut to 20 characters.
ContactNameParts SplitContactName(std::string_view contact);

// Copies the customer in the ARCUST buffer onto its contact, when it has one
// and something differs. A contact that cannot be written is reported
// (" Saving CMMaster"); false then, true otherwise.
bool SyncCustomerContact();

}  // namespace kv
