/*
 * Brings a customer's contact record in line with the customer. It looks the contact up by type
 * and customer number, compares the shared fields, and copies and writes when one of them differs.
 * Both records travel through the global buffers, so the customer must be in ARC before the call,
 * and CMM is overwritten by it.
 */
#include "customers/UpdateARCustContact.h"

#include "platform/data/FileErrors.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace UpdateARCustContactInternal {

constexpr std::size_t partSize = 20;

std::string part(std::string_view text) { return std::string(text.substr(0, partSize)); }

bool contactMatchesCustomer() {
  return CMM.Name == ARC.CustomerName && CMM.Address1 == ARC.Address && CMM.Address2 == ARC.Address2 &&
         CMM.City == ARC.City && CMM.State == ARC.State && CMM.Zip == ARC.Zip && CMM.Phone == ARC.Phone &&
         CMM.Fax == ARC.Fax && CMM.Email == ARC.Email && CMM.Web == ARC.WebSite && CMM.Contact == ARC.Contact;
}

void copyCustomerToContact() {
  // Taken before the copy: once CMM.Contact holds the customer's contact, the two are equal and
  // the name would not be split again.
  bool contactChanged = !(CMM.Contact == ARC.Contact);
  CMM.Name = ARC.CustomerName;
  CMM.Address1 = ARC.Address;
  CMM.Address2 = ARC.Address2;
  CMM.City = ARC.City;
  CMM.State = ARC.State;
  CMM.Zip = ARC.Zip;
  CMM.Phone = ARC.Phone;
  CMM.Fax = ARC.Fax;
  CMM.Email = ARC.Email;
  CMM.Web = ARC.WebSite;
  CMM.Contact = ARC.Contact;
  // A change of phone or address alone leaves the stored first, middle and last names as they are.
  if (!contactChanged) return;
  ContactNameParts parts = SplitContactName(ARC.Contact.view());
  CMM.ContactFirstName = parts.first;
  CMM.ContactMiddleName = parts.middle;
  CMM.ContactLastName = parts.last;
}

}  // namespace UpdateARCustContactInternal

ContactNameParts SplitContactName(std::string_view contact) {
  using namespace UpdateARCustContactInternal;
  std::string name = CLIP(contact);
  std::size_t first = name.find(' ');
  if (first == std::string::npos) return {part(name), "", ""};
  std::size_t last = name.rfind(' ');
  std::string_view whole = name;
  if (first == last) return {part(whole.substr(0, first)), "", part(whole.substr(first + 1))};
  // In "Ann Marie Lee Brown" the first space is at 3 and the last at 13: the middle is the one
  // letter at 4, and "Lee" is dropped.
  return {part(whole.substr(0, first)), std::string(whole.substr(first + 1, 1)), part(whole.substr(last + 1))};
}

bool SyncCustomerContact() {
  using namespace UpdateARCustContactInternal;
  CLEAR(CMMASTER);
  CMM.Type = "C";
  CMM.EntityID = ARC.CustomerID;
  // No contact: none is made; the contact manager makes its own.
  if (ACCESS::CMMASTER.TryFetch(CMM.KEYENTITYID) != Level::Benign) return true;
  if (contactMatchesCustomer()) return true;
  copyCustomerToContact();
  if (ACCESS::CMMASTER.TryUpdate() == Level::Benign) return true;
  MESSAGE(ERROR() + " Saving CMMaster");
  return false;
}

}  // namespace kv
