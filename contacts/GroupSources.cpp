// GroupSources: the files contact groups draw on and the rows their records
// become.
#include "contacts/GroupSources.h"

#include <array>
#include <vector>

#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/dictionary/PREMP.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace GroupSourcesInternal {

// Built on the first call and kept for the rest of the run, so the pointers FindGroupSource hands
// out stay valid. The functions below also test the labels by name; a new row needs a branch in
// each, or it is treated as a vendor.
const std::array<GroupSource, 4>& sources() {
  static const std::array<GroupSource, 4> table{{
      {"CMMaster", "Contacts", &CMMASTER, &CMMASTERRecord::KEYRECORDID},
      {"PREmp", "Employees", &PREMP, &PREMPRecord::KEYEMPLOYEEID},
      {"ARCust", "Customers", &ARCUST, &ARCUSTRecord::KEYCUSTOMERID},
      {"APVendor", "Vendors", &APVENDOR, &APVENDORRecord::KEYVENDORID},
  }};
  return table;
}

// The string_view makes this compare characters; two const char pointers would compare addresses.
bool is(const GroupSource& source, const char* label) { return std::string_view(source.label) == label; }

// A recipient's name never carries a comma: "Smith, John" becomes "Smith John".
std::string withoutCommas(std::string_view name) {
  std::string kept;
  for (char c : name) {
    if (c != ',') kept += c;
  }
  return kept;
}

}  // namespace GroupSourcesInternal


// Trailing blanks are ignored but case is not: "PREmp   " is found, "premp" gives nullptr.
const GroupSource* FindGroupSource(std::string_view label) {
  std::string clipped = CLIP(label);
  for (const GroupSource& source : GroupSourcesInternal::sources()) {
    if (clipped == source.label) return &source;
  }
  return nullptr;
}

std::string GroupSourceWord(std::string_view label) {
  const GroupSource* source = FindGroupSource(label);
  return source ? source->word : "";
}

// Reads whichever record the source's buffer holds now, so the wanted record must be loaded first.
ULONG SourceRecordID(const GroupSource& source) {
  if (GroupSourcesInternal::is(source, "CMMaster")) return CMM.RecordID;
  if (GroupSourcesInternal::is(source, "PREmp")) return PRE.EmployeeID;
  if (GroupSourcesInternal::is(source, "ARCust")) return ARC.CustomerID;
  return APV.VendorID;
}

bool FetchSourceRecord(const GroupSource& source, ULONG id) {
  // Clearing first removes the previous record, so its fields cannot be taken for those of a
  // record that was not found.
  CLEAR(*source.file);
  if (GroupSourcesInternal::is(source, "CMMaster")) CMM.RecordID = id;
  else if (GroupSourcesInternal::is(source, "PREmp")) PRE.EmployeeID = id;
  else if (GroupSourcesInternal::is(source, "ARCust")) ARC.CustomerID = id;
  else APV.VendorID = id;
  GET(*source.file, *source.idKey);
  // False covers a missing record and a failed read alike.
  return ERRORCODE() == 0;
}

// Builds the row from the buffer alone, without reading the file. The `from` argument matters only
// for employees: Filter takes the first name as contact name, anything else the full name.
GroupQueueRow RecipientFromBuffer(const GroupSource& source, RecipientFrom from) {
  GroupQueueRow row;
  if (GroupSourcesInternal::is(source, "CMMaster")) {
    row.Company = CMM.Name.view();
    row.ContactName = GroupSourcesInternal::withoutCommas(CLIP(CMM.Contact.view()));
    row.Phone = CMM.Phone.view();
    row.Email = CMM.Email.view();
  } else if (GroupSourcesInternal::is(source, "PREmp")) {
    row.Company = PRE.FullName.view();
    row.ContactName = GroupSourcesInternal::withoutCommas(CLIP(from == RecipientFrom::Filter ? PRE.FirstName.view() : PRE.FullName.view()));
    row.Phone = PRE.Phone.view();
    row.Email = PRE.Email.view();
  } else if (GroupSourcesInternal::is(source, "ARCust")) {
    row.Company = ARC.CustomerName.view();
    row.ContactName = GroupSourcesInternal::withoutCommas(CLIP(ARC.Contact.view()));
    row.Phone = ARC.Phone.view();
    row.Email = ARC.Email.view();
  } else {
    row.Company = APV.VendorName.view();
    row.ContactName = GroupSourcesInternal::withoutCommas(CLIP(APV.Contact.view()));
    row.Phone = APV.Phone.view();
    row.Email = APV.Email.view();
  }
  row.RecordID = static_cast<LONG>(SourceRecordID(source));
  row.SourceFile = source.label;
  return row;
}

// The text after the first semicolon goes in front: "Baker; Ann" becomes "Ann Baker", LEFT
// dropping the blank after the semicolon. A name without one is returned as stored, less trailing
// blanks.
std::string TurnedName(std::string_view stored) {
  std::size_t semicolon = stored.find(';');
  if (semicolon == std::string_view::npos) return CLIP(stored);
  std::string after = CLIP(LEFT(stored.substr(semicolon + 1)));
  return after + " " + CLIP(stored.substr(0, semicolon));
}

// Gives the name to show and the text to sort by. A customer or vendor is shown turned but sorted
// as stored, so "Baker; Ann" reads "Ann Baker" and sorts under B.
SourceListNames SourceListNamesFromBuffer(const GroupSource& source) {
  if (GroupSourcesInternal::is(source, "CMMaster")) return {CLIP(CMM.Name.view()), CLIP(CMM.Name.view())};
  if (GroupSourcesInternal::is(source, "PREmp")) {
    // The full width of each part, so that "Lee" sorts before "Leeds".
    std::string sortName = std::string(PRE.LastName.view()) + std::string(PRE.FirstName.view()) +
                           std::string(PRE.MiddleName.view());
    return {CLIP(PRE.FullName.view()), sortName};
  }
  if (GroupSourcesInternal::is(source, "ARCust")) return {TurnedName(ARC.CustomerName.view()), CLIP(ARC.CustomerName.view())};
  return {TurnedName(APV.VendorName.view()), CLIP(APV.VendorName.view())};
}

// Can be called again: files already open are kept, and a set that did not open fully is dropped
// before all four are tried anew.
bool GroupSourceFiles::Open() {
  if (files_ && files_->opened()) return true;
  files_.reset();
  std::vector<FILEMANAGER*> managers;
  for (const GroupSource& source : GroupSourcesInternal::sources()) managers.push_back(&source.file->access());
  files_.emplace(managers);
  return files_->opened();
}

}  // namespace kv
