// LoadFieldLists: the filterable fields and merge fields of one contact
// source, with the captions its users gave the user-defined fields.
#include "contacts/LoadFieldLists.h"

#include <array>
#include <string>

#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"

namespace kv {

Queue<FilterQueueRow> FilterQ;
Queue<MergeFieldRow> MergeField;
STRING<10> ContactModule::FieldListFile;
STRING<10> ContactModule::SourceFile;
STRING<1> SType;
STRING<1> SendMode;
STRING<255> SentSubject;
STRING<1000> SendAttachment;
bool EmailWentOut = false;

std::vector<FieldRef> FilterQueueRow::kvFields() {
  return {fieldRef(FQNAME),      fieldRef(FQNAME_NFG), fieldRef(FQNAME_NBG),
          fieldRef(FQNAME_SFG),  fieldRef(FQNAME_SBG), fieldRef(FQREALNAME)};
}

std::vector<FieldRef> MergeFieldRow::kvFields() { return {fieldRef(MQNAME), fieldRef(MQREALNAME)}; }

namespace LoadFieldListsInternal {

struct Field {
  const char* caption;
  const char* name;
};

struct Source {
  const char* label;   // "CMMaster"
  const char* prefix;  // "CMM"
  std::vector<Field> filterFields;
  std::vector<Field> mergeFields;  // before the user-defined ones
};

const std::array<Source, 4>& sources() {
  static const std::array<Source, 4> table{{
      {"CMMaster",
       "CMM",
       {{"Company Name", "CMM:Name"},
        {"Contact Name", "CMM:Contact"},
        {"Address 1", "CMM:Address1"},
        {"Address 2", "CMM:Address2"},
        {"City", "CMM:City"},
        {"State", "CMM:State"},
        {"Zip", "CMM:Zip"},
        {"Phone", "CMM:Phone"},
        {"Fax", "CMM:Fax"},
        {"Email", "CMM:Email"},
        {"Web", "CMM:Web"},
        {"First Contact Date", "CMM:FirstContact"},
        {"Last Activity Date", "CMM:LastActivity"},
        {"Last Contact Date", "CMM:LastContact"},
        {"Next Contact Date", "CMM:NextContact"}},
       {{"Date", "TODAY()"},
        {"Company Name", "CMM:Name"},
        {"Contact Name", "CMM:Contact"},
        {"Address 1", "CMM:Address1"},
        {"Address 2", "CMM:Address2"},
        {"City", "CMM:City"},
        {"State", "CMM:State"},
        {"Zip", "CMM:Zip"},
        {"Phone", "CMM:Phone"},
        {"Fax", "CMM:Fax"},
        {"Email", "CMM:Email"},
        {"Web", "CMM:Web"},
        {"Salutation", "CMM:Salutation"},
        {"Contact", "CMM:Contact"},
        {"Contact First Name", "CMM:ContactFirstName"},
        {"Contact Last Name", "CMM:ContactLastName"},
        {"First Contact Date", "CMM:FirstContact"},
        {"Last Activity Date", "CMM:LastActivity"},
        {"Last Contact Date", "CMM:LastContact"},
        {"Next Contact Date", "CMM:NextContact"},
        {"User Name", "USR:FullName"}}},
      {"PREmp",
       "PRE",
       {{"Full Name", "PRE:FullName"},
        {"First Name", "PRE:FirstName"},
        {"Middle Name", "PRE:Middle"},
        {"Last Name", "PRE:LastName"},
        {"Address 1", "PRE:Address1"},
        {"Address 2", "PRE:Address2"},
        {"City", "PRE:City"},
        {"State", "PRE:State"},
        {"Zip", "PRE:Zip"},
        {"Home Phone", "PRE:Phone"},
        {"Mobile Phone", "PRE:Phone2"},
        {"Email", "PRE:Email"},
        {"Active", "PRE:Status"}},
       {{"Full Name", "PRE:FullName"},
        {"First Name", "PRE:FirstName"},
        {"Middle Name", "PRE:Middle"},
        {"Last Name", "PRE:LastName"},
        {"Address 1", "PRE:Address1"},
        {"Address 2", "PRE:Address2"},
        {"City", "PRE:City"},
        {"State", "PRE:State"},
        {"Zip", "PRE:Zip"},
        {"Home Phone", "PRE:Phone"},
        {"Mobile Phone", "PRE:Phone2"},
        {"Email", "PRE:Email"},
        {"Active", "PRE:Status"},
        {"Date", "TODAY()"},
        {"User Name", "USR:FullName"}}},
      {"APVendor",
       "APV",
       {{"Vendor Name", "APV:VendorName"},
        {"Contact Name", "APV:Contact"},
        {"Address 1", "APV:Address"},
        {"Address 2", "APV:Address2"},
        {"City", "APV:City"},
        {"State", "APV:State"},
        {"Zip", "APV:Zip"},
        {"Phone", "APV:Phone"},
        {"Fax", "APV:Fax"},
        {"Email", "APV:Email"},
        {"Active", "APV:Active"}},
       {{"Date", "TODAY()"}, {"User Name", "USR:FullName"}}},
      {"ARCust",
       "ARC",
       {{"Customer Name", "ARC:CustomerName"},
        {"Contact Name", "ARC:Contact"},
        {"Address 1", "ARC:Address"},
        {"Address 2", "ARC:Address2"},
        {"City", "ARC:City"},
        {"State", "ARC:State"},
        {"Zip", "ARC:Zip"},
        {"Phone", "ARC:Phone"},
        {"Fax", "ARC:Fax"},
        {"Email", "ARC:Email"},
        {"Active", "ARC:Active"}},
       {{"Date", "TODAY()"}, {"User Name", "USR:FullName"}}},
  }};
  return table;
}

const Source* sourceLabelled(std::string_view label) {
  for (const Source& source : sources()) {
    if (CLIP(label) == source.label) return &source;
  }
  return nullptr;
}

std::array<const STRING<40>*, 15> captionsOf(const USERDEFRecord& row) {
  return {&row.U1, &row.U2,  &row.U3,  &row.U4,  &row.U5,  &row.U6,  &row.U7, &row.U8,
          &row.U9, &row.U10, &row.U11, &row.U12, &row.U13, &row.U14, &row.U15};
}

void addFilterRow(std::string_view caption, std::string_view name) {
  FilterQ.FQNAME = std::string(CLIP(caption)).substr(0, 30);
  FilterQ.FQNAME_NFG = FilterQ.FQNAME_NBG = FilterQ.FQNAME_SFG = FilterQ.FQNAME_SBG = 0;
  FilterQ.FQREALNAME = std::string(name);
  FilterQ.Add();
}

void addMergeRow(std::string_view caption, std::string_view name) {
  MergeField.MQNAME = std::string(CLIP(caption)).substr(0, 30);
  MergeField.MQREALNAME = std::string(name);
  MergeField.Add();
}

// The source's caption row, made with the default captions when it is
// missing. A USERDEF that could not be opened gives the defaults.
USERDEFRecord captionRow(const Source& source, bool captionsOpen) {
  CLEAR(USERDEF);
  USD.File = source.label;
  if (captionsOpen && ACCESS::USERDEF.TryFetch(USERDEFRecord::KEYFILE) == Level::Benign) return USD;
  CLEAR(USERDEF);
  if (captionsOpen) ACCESS::USERDEF.PrimeRecord();
  USD.File = source.label;
  STRING<40>* captions[] = {&USD.U1, &USD.U2,  &USD.U3,  &USD.U4,  &USD.U5,  &USD.U6,  &USD.U7, &USD.U8,
                            &USD.U9, &USD.U10, &USD.U11, &USD.U12, &USD.U13, &USD.U14, &USD.U15};
  for (std::size_t i = 0; i < std::size(captions); ++i) *captions[i] = "User Defined " + std::to_string(i + 1);
  // A row that cannot be inserted now is made at a later load; the lists
  // show the default captions meanwhile.
  if (captionsOpen) ACCESS::USERDEF.TryInsert();
  return USD;
}

void addUserDefinedRows(const Source& source, const USERDEFRecord& row, void (*add)(std::string_view, std::string_view)) {
  auto captions = captionsOf(row);
  for (std::size_t i = 0; i < captions.size(); ++i) {
    add(captions[i]->view(), std::string(source.prefix) + ":UD" + std::to_string(i + 1));
  }
}

void stripeFilterRows() {
  for (long row = 1; row <= FilterQ.Records(); ++row) {
    FilterQ.Get(row);
    FilterQ.FQNAME_NBG = row % 2 == 1 ? GLO.LISTBOXGREENBAR : -1;
    FilterQ.Put();
  }
}

}  // namespace LoadFieldListsInternal

void LoadFieldLists() {
  using namespace LoadFieldListsInternal;
  bool captionsOpen = ACCESS::USERDEF.Open() == Level::Benign;
  if (!captionsOpen) MESSAGE(ERROR() + " Accessing UserDef");
  FilterQ.Free();
  MergeField.Free();
  addMergeRow("", "");
  if (const Source* source = sourceLabelled(ContactModule::FieldListFile.view())) {
    for (const Field& field : source->filterFields) addFilterRow(field.caption, field.name);
    addUserDefinedRows(*source, captionRow(*source, captionsOpen), addFilterRow);
    // Only the contacts' merge list begins with the empty row.
    if (std::string_view(source->label) != "CMMaster") MergeField.Free();
    for (const Field& field : source->mergeFields) addMergeRow(field.caption, field.name);
    addUserDefinedRows(*source, captionRow(*source, captionsOpen), addMergeRow);
  }
  stripeFilterRows();
  if (captionsOpen) ACCESS::USERDEF.Close();
}

bool FieldListsNeedLoading() {
  if (FilterQ.Records() == 0) return true;
  FilterQ.Get(1);
  return FilterQ.FQREALNAME.view().substr(0, 3) != ContactModule::FieldListFile.view().substr(0, 3);
}

void CopyContactCaptionsToFilterQ(const USERDEFRecord& captions) {
  using namespace LoadFieldListsInternal;
  auto texts = captionsOf(captions);
  for (std::size_t i = 0; i < 10; ++i) {
    std::string name = "CMM:UD" + std::to_string(i + 1);
    for (long row = 1; row <= FilterQ.Records(); ++row) {
      FilterQ.Get(row);
      if (CLIP(FilterQ.FQREALNAME.view()) != name) continue;
      std::string caption = std::string(CLIP(texts[i]->view())).substr(0, 30);
      if (CLIP(FilterQ.FQNAME.view()) != caption) {
        FilterQ.FQNAME = caption;
        FilterQ.Put();
      }
      break;
    }
  }
}

}  // namespace kv
