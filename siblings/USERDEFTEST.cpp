#include "siblings/USERDEFTEST.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace USERDEFTESTInternal {

struct UserDefinedRow {
  ULONG field = 0;
  std::string value;
};

// The rows of the group, in their order; false when LIMLIST could not be
// read, which no record passes.
bool readRows(std::string_view group, std::string_view source, ULONG formatId, std::vector<UserDefinedRow>& rows) {
  CLEAR(LIMLIST);
  LL.Source = source;
  LL.LimitID = formatId;
  LL.ListName = group;
  ScanResult scan = ScanMatching(LL.KEYLIMIT, 3, [&] { rows.push_back({LL.NumericValue, UPPER(CLIP(LL.TextValue.view()))}); });
  return !scan.failed();
}

// The customer's user-defined field of number 1 to 15; nullptr otherwise.
const STRING<40>* customerField(ULONG number) {
  const std::array<STRING<40> ARCUSTRecord::*, 15> fields{
      &ARCUSTRecord::UD1,  &ARCUSTRecord::UD2,  &ARCUSTRecord::UD3,  &ARCUSTRecord::UD4,  &ARCUSTRecord::UD5,
      &ARCUSTRecord::UD6,  &ARCUSTRecord::UD7,  &ARCUSTRecord::UD8,  &ARCUSTRecord::UD9,  &ARCUSTRecord::UD10,
      &ARCUSTRecord::UD11, &ARCUSTRecord::UD12, &ARCUSTRecord::UD13, &ARCUSTRecord::UD14, &ARCUSTRecord::UD15};
  if (number < 1 || number > fields.size()) return nullptr;
  return &(ARC.*fields[number - 1]);
}

// The job's user-defined field of number 1 to 15; nullptr otherwise.
const STRING<40>* jobField(ULONG number) {
  const std::array<STRING<40> JCHEADERRecord::*, 15> fields{
      &JCHEADERRecord::UD1,  &JCHEADERRecord::UD2,  &JCHEADERRecord::UD3,  &JCHEADERRecord::UD4,
      &JCHEADERRecord::UD5,  &JCHEADERRecord::UD6,  &JCHEADERRecord::UD7,  &JCHEADERRecord::UD8,
      &JCHEADERRecord::UD9,  &JCHEADERRecord::UD10, &JCHEADERRecord::UD11, &JCHEADERRecord::UD12,
      &JCHEADERRecord::UD13, &JCHEADERRecord::UD14, &JCHEADERRecord::UD15};
  if (number < 1 || number > fields.size()) return nullptr;
  return &(JCH.*fields[number - 1]);
}

// The contact's user-defined field of number 1 to 15; nullptr otherwise.
const STRING<40>* contactField(ULONG number) {
  const std::array<STRING<40> CMMASTERRecord::*, 15> fields{
      &CMMASTERRecord::UD1,  &CMMASTERRecord::UD2,  &CMMASTERRecord::UD3,  &CMMASTERRecord::UD4,
      &CMMASTERRecord::UD5,  &CMMASTERRecord::UD6,  &CMMASTERRecord::UD7,  &CMMASTERRecord::UD8,
      &CMMASTERRecord::UD9,  &CMMASTERRecord::UD10, &CMMASTERRecord::UD11, &CMMASTERRecord::UD12,
      &CMMASTERRecord::UD13, &CMMASTERRecord::UD14, &CMMASTERRecord::UD15};
  if (number < 1 || number > fields.size()) return nullptr;
  return &(CMM.*fields[number - 1]);
}

// The field of the group's own record: the customer's for "ARCustUD", the
// job's for "JCHeaderUD", the contact's for "CMMasterUD"; nullptr for any
// other group.
const STRING<40>* groupField(std::string_view group, ULONG number) {
  std::string name = UPPER(std::string(group));
  if (name == "ARCUSTUD") return customerField(number);
  if (name == "CMMASTERUD") return contactField(number);
  if (name == "JCHEADERUD") return jobField(number);
  return nullptr;
}

}  // namespace USERDEFTESTInternal

bool HasUserDefinedLimits(std::string_view group, std::string_view source, ULONG formatId) {
  std::vector<USERDEFTESTInternal::UserDefinedRow> rows;
  return !USERDEFTESTInternal::readRows(group, source, formatId, rows) || !rows.empty();
}

bool USERDEFTEST(std::string_view group, std::string_view source, ULONG formatId) {
  using namespace USERDEFTESTInternal;
  std::vector<UserDefinedRow> rows;
  if (!readRows(group, source, formatId, rows)) return false;
  std::map<ULONG, std::set<std::string>> wanted;
  for (const UserDefinedRow& row : rows) wanted[row.field].insert(row.value);
  for (const auto& [number, values] : wanted) {
    const STRING<40>* field = groupField(group, number);
    if (!field || values.count(UPPER(CLIP(field->view()))) == 0) return false;
  }
  return true;
}

}  // namespace kv
