// A contact linked to a customer, vendor or employee (CMM:Type "C", "V",
// "E" and CMM:EntityID): reading the linked record, copying it onto the
// contact, and writing back to it what the user changed on the contact;
// and the address line the contact windows show.
#pragma once

#include <string>
#include <string_view>

#include "platform/dictionary/CMMASTER.h"

namespace kv {

enum class ContactLink { Plain, Customer, Vendor, Employee, Unknown };

// The kind the first character of a contact type names ("N" or blank
// plain; an imported contact has a blank type and is shown as stored).
ContactLink ContactLinkOf(std::string_view type);

// The type letter of a linked kind ("C", "V", "E"; "N" for Plain).
const char* ContactTypeOf(ContactLink link);

enum class LinkedRead { Found, Missing, Failed };

// Reads the record `entityId` of the kind's file into its buffer (ARCUST,
// APVENDOR or PREMP, which must be open). Missing for a plain contact.
LinkedRead ReadLinkedRecord(ContactLink link, ULONG entityId);

// Copies the linked record in its buffer onto the contact in the CMMASTER
// buffer: number, name, address, phones, e-mail, web address, and the
// contact person when the record names one (split into its parts for a
// customer or vendor; an employee is the contact person, not split).
void CopyLinkedRecordToContact(ContactLink link);

// Whether the signed-in user (USERFILE buffer read) may change records of
// the kind through a contact.
bool MayChangeLinkedRecord(ContactLink link);

enum class WriteBack { Unchanged, Written, Missing, Failed };

// Writes into the linked record the fields of the contact in the CMMASTER
// buffer that differ from `before` (the contact as the form showed it),
// and only those; an employee's name is never changed from a contact. The
// record is read again first, so that what others changed on it stays. A
// failed write is told (" Saving ARCust", " Saving APVendor", " Saving
// PREmp").
WriteBack WriteContactBack(const CMMASTERRecord& before);

// "Tulsa, OK  74103"; without a city "OK  74103".
std::string CityStateZipLine(std::string_view city, std::string_view state, std::string_view zip);

}  // namespace kv
