/*
 * Links a contact to its customer, vendor or employee through shared record buffers: CMM holds the
 * contact, and ARC, APV or PRE the linked record. ContactLinkOf turns the contact's type into a
 * link, ReadLinkedRecord loads the matching buffer, and CopyLinkedRecordToContact copies that
 * buffer onto CMM, so the read has to come first. WriteContactBack goes the other way: it rereads
 * the linked record, lays over it the fields that differ between CMM and the earlier copy, and
 * saves if there were some. Unsaved values must not be kept in the linked buffer, since a read
 * clears it.
 */
#include "contacts/ContactLinks.h"

#include "customers/UpdateARCustContact.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace ContactLinksInternal {

// A blank person leaves the contact's present name and its parts alone. Without split only Contact
// is set, and the first, middle and last names keep what they held.
void takeContactPerson(std::string_view person, bool split) {
  if (CLIP(person).empty()) return;
  CMM.Contact = person;
  if (!split) return;
  ContactNameParts parts = SplitContactName(person);
  CMM.ContactFirstName = parts.first;
  CMM.ContactMiddleName = parts.middle;
  CMM.ContactLastName = parts.last;
}

// Copies a contact field the user changed into the linked record's field.
class ChangedFields {
public:
  explicit ChangedFields(const CMMASTERRecord& before) : before_(before) {}

  // Compares the contact now with the contact before, not with the linked record. If the phone
  // stays "555-0100" on the contact while someone has put "555-0199" on the customer, nothing is
  // taken and the customer keeps "555-0199".
  template <std::size_t N, std::size_t M>
  void take(STRING<N> CMMASTERRecord::*field, STRING<M>& target) {
    if (CMM.*field == before_.*field) return;
    target = (CMM.*field).view();
    any = true;
  }

  bool any = false;

private:
  // A reference, so the earlier contact must outlive this object.
  const CMMASTERRecord& before_;
};

int writeLinked(FILEMANAGER& file, const char* failure) {
  if (file.TryUpdate() == Level::Benign) return Level::Benign;
  MESSAGE(ERROR() + failure);
  return Level::Notify;
}

}  // namespace ContactLinksInternal

// Only the first character counts, in either case: "customer" gives Customer. A blank type matches
// no letter and gives Unknown.
ContactLink ContactLinkOf(std::string_view type) {
  std::string first = UPPER(SUB(type, 1, 1));
  if (first == "N") return ContactLink::Plain;
  if (first == "C") return ContactLink::Customer;
  if (first == "V") return ContactLink::Vendor;
  if (first == "E") return ContactLink::Employee;
  return ContactLink::Unknown;
}

// Unknown also gives "N", so a type does not always survive the trip through ContactLinkOf and
// back.
const char* ContactTypeOf(ContactLink link) {
  switch (link) {
    case ContactLink::Customer: return "C";
    case ContactLink::Vendor: return "V";
    case ContactLink::Employee: return "E";
    default: return "N";
  }
}

LinkedRead ReadLinkedRecord(ContactLink link, ULONG entityId) {
  FILEMANAGER* file = nullptr;
  const Key* key = nullptr;
  switch (link) {
    case ContactLink::Customer:
      CLEAR(ARCUST);
      ARC.CustomerID = entityId;
      file = &ACCESS::ARCUST;
      key = &ARCUSTRecord::KEYCUSTOMERID;
      break;
    case ContactLink::Vendor:
      CLEAR(APVENDOR);
      APV.VendorID = entityId;
      file = &ACCESS::APVENDOR;
      key = &APVENDORRecord::KEYVENDORID;
      break;
    case ContactLink::Employee:
      CLEAR(PREMP);
      PRE.EmployeeID = entityId;
      file = &ACCESS::PREMP;
      key = &PREMPRecord::KEYEMPLOYEEID;
      break;
    default: return LinkedRead::Missing;
  }
  // Zero means no linked record. The test comes after the switch, so the kind's buffer is left
  // cleared and shows no earlier record.
  if (entityId == 0) return LinkedRead::Missing;
  if (file->TryFetch(*key) == Level::Benign) return LinkedRead::Found;
  // The level alone does not tell a deleted record from a read error; the error code does, and it
  // must be read before another file call replaces it.
  return ERRORCODE() == ErrorCode::RecordNotFound ? LinkedRead::Missing : LinkedRead::Failed;
}

void CopyLinkedRecordToContact(ContactLink link) {
  using namespace ContactLinksInternal;
  switch (link) {
    case ContactLink::Customer:
      CMM.EntityID = ARC.CustomerID;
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
      takeContactPerson(ARC.Contact.view(), true);
      break;
    case ContactLink::Vendor:
      CMM.EntityID = APV.VendorID;
      CMM.Name = APV.VendorName;
      CMM.Address1 = APV.Address;
      CMM.Address2 = APV.Address2;
      CMM.City = APV.City;
      CMM.State = APV.State;
      CMM.Zip = APV.Zip;
      CMM.Phone = APV.Phone;
      CMM.Fax = APV.Fax;
      CMM.Email = APV.Email;
      CMM.Web = APV.WebSite;
      takeContactPerson(APV.Contact.view(), true);
      break;
    case ContactLink::Employee:
      CMM.EntityID = PRE.EmployeeID;
      CMM.Name = PRE.FullName;
      CMM.Address1 = PRE.Address1;
      CMM.Address2 = PRE.Address2;
      CMM.City = PRE.City;
      CMM.State = PRE.State;
      CMM.Zip = PRE.Zip;
      CMM.Phone = PRE.Phone;
      // An employee's second phone fills the fax field, and WriteContactBack puts a changed fax
      // back into Phone2, so the two must stay paired.
      CMM.Fax = PRE.Phone2;
      CMM.Email = PRE.Email;
      takeContactPerson(PRE.FullName.view(), false);
      break;
    default: break;
  }
}

bool MayChangeLinkedRecord(ContactLink link) {
  switch (link) {
    case ContactLink::Plain: return true;
    case ContactLink::Customer: return USR.CustomerRights != 0;
    case ContactLink::Vendor: return USR.VendorRights != 0;
    case ContactLink::Employee: return USR.EmployeeRights != 0;
    default: return false;
  }
}

WriteBack WriteContactBack(const CMMASTERRecord& before) {
  using namespace ContactLinksInternal;
  ContactLink link = ContactLinkOf(CMM.Type.view());
  if (link == ContactLink::Plain || link == ContactLink::Unknown) return WriteBack::Unchanged;
  LinkedRead read = ReadLinkedRecord(link, CMM.EntityID);
  // Missing is returned even when no field was changed, because the read comes before the
  // comparison.
  if (read == LinkedRead::Missing) return WriteBack::Missing;
  if (read == LinkedRead::Failed) {
    MESSAGE(ERROR() + (link == ContactLink::Customer ? " Accessing ARCust"
                       : link == ContactLink::Vendor ? " Accessing APVendor"
                                                     : " Accessing PREmp"));
    return WriteBack::Failed;
  }
  ChangedFields changed(before);
  int level = Level::Benign;
  switch (link) {
    case ContactLink::Customer:
      changed.take(&CMMASTERRecord::Name, ARC.CustomerName);
      changed.take(&CMMASTERRecord::Address1, ARC.Address);
      changed.take(&CMMASTERRecord::Address2, ARC.Address2);
      changed.take(&CMMASTERRecord::City, ARC.City);
      changed.take(&CMMASTERRecord::State, ARC.State);
      changed.take(&CMMASTERRecord::Zip, ARC.Zip);
      changed.take(&CMMASTERRecord::Phone, ARC.Phone);
      changed.take(&CMMASTERRecord::Fax, ARC.Fax);
      changed.take(&CMMASTERRecord::Email, ARC.Email);
      changed.take(&CMMASTERRecord::Web, ARC.WebSite);
      changed.take(&CMMASTERRecord::Contact, ARC.Contact);
      if (changed.any) level = writeLinked(ACCESS::ARCUST, " Saving ARCust");
      break;
    case ContactLink::Vendor:
      changed.take(&CMMASTERRecord::Name, APV.VendorName);
      changed.take(&CMMASTERRecord::Address1, APV.Address);
      changed.take(&CMMASTERRecord::Address2, APV.Address2);
      changed.take(&CMMASTERRecord::City, APV.City);
      changed.take(&CMMASTERRecord::State, APV.State);
      changed.take(&CMMASTERRecord::Zip, APV.Zip);
      changed.take(&CMMASTERRecord::Phone, APV.Phone);
      changed.take(&CMMASTERRecord::Fax, APV.Fax);
      changed.take(&CMMASTERRecord::Email, APV.Email);
      changed.take(&CMMASTERRecord::Web, APV.WebSite);
      changed.take(&CMMASTERRecord::Contact, APV.Contact);
      if (changed.any) level = writeLinked(ACCESS::APVENDOR, " Saving APVendor");
      break;
    case ContactLink::Employee:
      // Changes to Name, Contact or Web are not taken for an employee, so a contact on which only
      // those changed returns Unchanged.
      changed.take(&CMMASTERRecord::Address1, PRE.Address1);
      changed.take(&CMMASTERRecord::Address2, PRE.Address2);
      changed.take(&CMMASTERRecord::City, PRE.City);
      changed.take(&CMMASTERRecord::State, PRE.State);
      changed.take(&CMMASTERRecord::Zip, PRE.Zip);
      changed.take(&CMMASTERRecord::Phone, PRE.Phone);
      changed.take(&CMMASTERRecord::Fax, PRE.Phone2);
      changed.take(&CMMASTERRecord::Email, PRE.Email);
      if (changed.any) level = writeLinked(ACCESS::PREMP, " Saving PREmp");
      break;
    default: break;
  }
  // The level is still Benign when nothing was taken, so this test must come first or an untouched
  // record would count as Written.
  if (!changed.any) return WriteBack::Unchanged;
  return level == Level::Benign ? WriteBack::Written : WriteBack::Failed;
}

std::string CityStateZipLine(std::string_view city, std::string_view state, std::string_view zip) {
  std::string stateZip = std::string(state) + "  " + CLIP(zip);
  // Without a city LEFT also drops the blanks in front: a blank state and "74103" give "74103"
  // with no gap before it.
  if (CLIP(city).empty()) return CLIP(LEFT(stateZip));
  return CLIP(city) + ", " + stateZip;
}

}  // namespace kv
