#include "contacts/MergeValues.h"

#include <array>

#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/dictionary/PREMP.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace MergeValuesInternal {

std::string clipped(std::string_view value) { return CLIP(value); }

// {USD:U1} ... {USD:U15}: the user-defined fields by number.
void addUserDefined(std::vector<MergeValue>& values, const std::array<const STRING<40>*, 15>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i)
    values.push_back({"USD:U" + std::to_string(i + 1), clipped(fields[i]->view())});
}

std::vector<MergeValue> contactValues() {
  std::vector<MergeValue> values{{"Company Name", clipped(CMM.Name.view())},
                                 {"Contact Name", clipped(CMM.Contact.view())},
                                 {"Contact First Name", clipped(CMM.ContactFirstName.view())},
                                 {"Contact Last Name", clipped(CMM.ContactLastName.view())},
                                 {"Contact", clipped(CMM.Contact.view())},
                                 {"Address 1", clipped(CMM.Address1.view())},
                                 {"Address 2", clipped(CMM.Address2.view())},
                                 {"City", clipped(CMM.City.view())},
                                 {"State", clipped(CMM.State.view())},
                                 {"Zip", clipped(CMM.Zip.view())},
                                 {"Phone", clipped(CMM.Phone.view())},
                                 {"Fax", clipped(CMM.Fax.view())},
                                 {"Email", clipped(CMM.Email.view())},
                                 {"Web", clipped(CMM.Web.view())},
                                 {"First Contact Date", MergeDateText(CMM.FirstContact)},
                                 {"Last Activity Date", MergeDateText(CMM.LastActivity)},
                                 {"Last Contact Date", MergeDateText(CMM.LastContact)},
                                 {"Next Contact Date", MergeDateText(CMM.NextContact)}};
  addUserDefined(values, {&CMM.UD1, &CMM.UD2, &CMM.UD3, &CMM.UD4, &CMM.UD5, &CMM.UD6, &CMM.UD7, &CMM.UD8, &CMM.UD9,
                          &CMM.UD10, &CMM.UD11, &CMM.UD12, &CMM.UD13, &CMM.UD14, &CMM.UD15});
  return values;
}

std::vector<MergeValue> employeeValues() {
  return {{"Full Name", clipped(PRE.FullName.view())},     {"First Name", clipped(PRE.FirstName.view())},
          {"Middle Name", clipped(PRE.MiddleName.view())}, {"Last Name", clipped(PRE.LastName.view())},
          {"Address 1", clipped(PRE.Address1.view())},     {"Address 2", clipped(PRE.Address2.view())},
          {"City", clipped(PRE.City.view())},              {"State", clipped(PRE.State.view())},
          {"Zip", clipped(PRE.Zip.view())},                {"Home Phone", clipped(PRE.Phone.view())},
          {"Mobile Phone", clipped(PRE.Phone2.view())},    {"Email", clipped(PRE.Email.view())}};
}

std::vector<MergeValue> vendorValues() {
  return {{"Company Name", clipped(APV.VendorName.view())}, {"Contact", clipped(APV.Contact.view())},
          {"Address 1", clipped(APV.Address.view())},       {"Address 2", clipped(APV.Address2.view())},
          {"City", clipped(APV.City.view())},               {"State", clipped(APV.State.view())},
          {"Zip", clipped(APV.Zip.view())},                 {"Phone", clipped(APV.Phone.view())},
          {"Fax", clipped(APV.Fax.view())},                 {"Email", clipped(APV.Email.view())}};
}

std::vector<MergeValue> customerValues() {
  std::vector<MergeValue> values{
      {"Company Name", clipped(ARC.CustomerName.view())}, {"Contact", clipped(ARC.Contact.view())},
      {"Address 1", clipped(ARC.Address.view())},         {"Address 2", clipped(ARC.Address2.view())},
      {"City", clipped(ARC.City.view())},                 {"State", clipped(ARC.State.view())},
      {"Zip", clipped(ARC.Zip.view())},                   {"Phone", clipped(ARC.Phone.view())},
      {"Fax", clipped(ARC.Fax.view())},                   {"Email", clipped(ARC.Email.view())}};
  addUserDefined(values, {&ARC.UD1, &ARC.UD2, &ARC.UD3, &ARC.UD4, &ARC.UD5, &ARC.UD6, &ARC.UD7, &ARC.UD8, &ARC.UD9,
                          &ARC.UD10, &ARC.UD11, &ARC.UD12, &ARC.UD13, &ARC.UD14, &ARC.UD15});
  return values;
}

}  // namespace MergeValuesInternal

std::string MergeDateText(LONG date) { return date == 0 ? std::string() : FORMAT(date, "@d01"); }

std::vector<MergeValue> MergeValuesOf(std::string_view sourceWord) {
  namespace in = MergeValuesInternal;
  std::string word = CLIP(sourceWord);
  if (word == "Contacts") return in::contactValues();
  if (word == "Employees") return in::employeeValues();
  if (word == "Vendors") return in::vendorValues();
  if (word == "Customers") return in::customerValues();
  return {};
}

}  // namespace kv
