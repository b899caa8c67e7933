// The customer list's remembered check boxes and its texts.
#include "customers/BrowseARCust.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace BrowseARCustSettingsInternal {

constexpr std::string_view settingsSection = "Blenmar Korvane";
constexpr std::string_view settingsEntry = "ARCustomers";

std::string settingsFile() { return CLIP(INIPATH.view()) + "\\Korvane.ini"; }

// The numeric value of one character of the entry, as the runtime reads a
// digit: anything but 0 to 9 counts as 0.
BYTE digitValue(char c) { return c >= '0' && c <= '9' ? static_cast<BYTE>(c - '0') : 0; }

}  // namespace BrowseARCustSettingsInternal

// Only the first two characters count, and each is read by itself: "10" gives ShowActive 1 and
// ShowInactive 0, "1" gives the same, and "x1" gives 0 and 1.
CustomerListSettings ParseCustomerListSettings(std::string_view entry) {
  using namespace BrowseARCustSettingsInternal;
  CustomerListSettings settings;
  // An empty entry, which is also what the GETINI default yields when nothing was stored, keeps
  // the defaults of CustomerListSettings instead of setting both boxes to 0.
  if (entry.empty()) return settings;
  settings.ShowActive = digitValue(entry[0]);
  settings.ShowInactive = entry.size() > 1 ? digitValue(entry[1]) : 0;
  return settings;
}

std::string CustomerListSettingsText(const CustomerListSettings& settings) {
  // The remainder keeps each value to one digit, so the second box stays at the position
  // ParseCustomerListSettings reads; a 12 would be stored as 2.
  return std::to_string(settings.ShowActive % 10) + std::to_string(settings.ShowInactive % 10);
}

CustomerListSettings ReadCustomerListSettings() {
  using namespace BrowseARCustSettingsInternal;
  return ParseCustomerListSettings(GETINI(settingsSection, settingsEntry, "", settingsFile()));
}

void WriteCustomerListSettings(const CustomerListSettings& settings) {
  using namespace BrowseARCustSettingsInternal;
  PUTINI(settingsSection, settingsEntry, CustomerListSettingsText(settings), settingsFile());
}

bool CustomerListed(const CustomerListSettings& settings, BYTE active) {
  // Both tests are exact: with both boxes at 0 no customer is listed, and a customer whose active
  // value is neither 0 nor 1 is listed under neither box.
  return (settings.ShowActive == 1 && active == 1) || (settings.ShowInactive == 1 && active == 0);
}

std::string EmailRecipientFilter(std::string_view contact, std::string_view email) {
  std::string address = TRIM(email);
  if (TRIM(contact).empty()) return "Email to " + address;
  return "Email to " + TRIM(contact) + " <" + address + ">";
}

void TellNoCustomerRights(std::string_view separator) {
  MESSAGE("Your user access level is insufficient" + std::string(separator) + "|to make changes to the Customer File.",
          "Access Denied", Icon::Exclamation);
}

}  // namespace kv
