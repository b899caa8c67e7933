// The customer list BrowseARCust: the pieces of its work that stand on their
// own, shared by the files BrowseARCust*.cpp. Internal to the list.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Types.h"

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

// Why a customer may not be deleted yet, in the order the list tests it.
enum class CustomerDeleteRefusal {
  None,
  OpenInvoices,          // a posted invoice is still open
  PostedInvoices,        // posted invoices must be purged first
  UnreconciledReceipts,  // a posted receipt is not wholly applied
  PostedReceipts,        // posted receipts must be purged first
  UnpostedInvoices,      // an invoice batch holds an invoice of the customer
  UnpostedReceipts,      // a receipt batch holds a receipt of the customer
  Orders,                // a sales order is made out to the customer
  Quotes,                // a price quote is made out to the customer
};
// Reads the customer's documents; opens and closes the files it needs.
CustomerDeleteRefusal CheckCustomerDelete(ULONG customer);
// Tells the user why (with the message of each refusal); nothing for None.
void TellDeleteRefusal(CustomerDeleteRefusal refusal);
// Removes what belongs to a customer that has just been deleted: its
// ship-to addresses, cards on file, notes, contacts, lien releases and
// attachments, in one transaction, and then the attachments' stored copies.
// False (the user told) when the transaction failed; nothing is removed then.
bool RemoveCustomerBelongings(ULONG customer);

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
