// The customer list BrowseARCust: the pieces of its work that stand on their
// own, shared by the files BrowseARCust*.cpp. Internal to the list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Types.h"
#include "receivables/CustomerDeleteChecks.h"

namespace kv {
class File;
class FILEMANAGER;
}  // namespace kv

namespace kv {

// ---- which customers the list shows ----

// Show Active and Show Inactive, remembered in "\Korvane.ini" of INIPATH,
// section "Blenmar Korvane", entry "ARCustomers" ("10": active only).
struct CustomerListSettings {
  BYTE ShowActive = 1;
  BYTE ShowInactive = 1;
};
// The entry's two digits; an empty entry shows both kinds.
CustomerListSettings ParseCustomerListSettings(std::string_view entry);
std::string CustomerListSettingsText(const CustomerListSettings& settings);
CustomerListSettings ReadCustomerListSettings();
void WriteCustomerListSettings(const CustomerListSettings& settings);
// Whether a customer with this ARC:Active is listed.
bool CustomerListed(const CustomerListSettings& settings, BYTE active);

// ---- deleting a customer ----

// Whether the customer may go is CheckCustomerDelete's to say
// (receivables/CustomerDeleteChecks.h). This tells the user why not, with
// the message of each refusal (and the file error of an Unreadable one);
// nothing for None.
void TellDeleteRefusal(const CustomerDeleteCheck& check);
// What belongs to a customer besides its record: its ship-to addresses,
// cards on file, notes, contacts, lien releases and attachments. They are
// removed in the transaction that deletes the customer, so that the customer
// and its belongings go together or not at all.
class CustomerBelongings {
public:
  // Opens the files they are kept in (closed again when this goes).
  CustomerBelongings();
  ~CustomerBelongings();
  CustomerBelongings(const CustomerBelongings&) = delete;
  CustomerBelongings& operator=(const CustomerBelongings&) = delete;

  // Whether every file they are kept in could be opened.
  bool opened() const { return opened_.size() == files().size(); }
  // The files they are kept in, for the transaction that removes them.
  std::vector<File*> files() const;
  // Finds the customer's belongings and deletes them, inside the running
  // transaction; false at the first failure.
  bool remove(ULONG customer);
  // Removes the attachments' stored copies; only once the transaction that
  // removed their rows has been committed.
  void removeStoredCopies() const;

private:
  bool findStoredCopies(ULONG customer);

  std::vector<FILEMANAGER*> opened_;
  std::vector<ULONG> storedCopies_;
};

// ---- e-mail ----

// REPORTFILTER for the mail form: "Email to Name <address>", or "Email to
// address" without a contact.
std::string EmailRecipientFilter(std::string_view contact, std::string_view email);

// ---- refusals ----

// "Your user access level is insufficient|to make changes to the Customer
// File." with `separator` between "insufficient" and the bar, as each
// button words it.
void TellNoCustomerRights(std::string_view separator);

}  // namespace kv
