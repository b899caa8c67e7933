/*
 * Keeps the names a form may use, grouped by file with the variables apart, and gives each a
 * caption and a picture. A procedure adds its groups and names first; bind then hands the fields
 * to the expression bindings, and fieldTree writes the same names as text for the designer. The
 * two use different orders: binding goes by rank, the tree by the order in which files were added.
 */
#include "platform/reportbuilder/FormNames.h"

#include <algorithm>
#include <cctype>

#include <stdexcept>

#include "platform/data/File.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Strings.h"

namespace kv {

// The match is exact in letter case and the first entry wins. An empty result can go straight to
// FormNameList::add, which then applies its own rule.
std::string OwnTextOf(std::span<const OwnText> table, std::string_view name) {
  for (const OwnText& entry : table)
    if (name == entry.name) return entry.text;
  return "";
}

const NamedField& FileFieldNamed(const File& file, const std::vector<NamedField>& named, std::string_view field) {
  const NamedField* found = nullptr;
  // The loop runs on after a match, so a later field of the same name replaces an earlier one.
  for (const NamedField& f : named)
    if (UPPER(f.name) == UPPER(field)) found = &f;
  if (!found) throw std::logic_error(file.label() + " has no field " + std::string(field));
  return *found;
}

namespace FormNamesInternal {

bool isUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool isLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool isLetter(char c) { return isUpper(c) || isLower(c); }

// Writes one entry, for instance "Invoice No|5|2|ARIP:InvoiceNo|@s15|". The closing "|" belongs to
// the form, as entries follow each other with nothing else between them.
void entry(std::string& tree, std::string_view caption, int kind, int level, std::string_view name,
           std::string_view picture) {
  tree.append(caption).append("|").append(std::to_string(kind)).append("|").append(std::to_string(level));
  tree.append("|").append(name).append("|").append(picture).append("|");
}

}  // namespace FormNamesInternal

std::string CaptionOfName(std::string_view name) {
  using namespace FormNamesInternal;
  std::size_t colon = name.find(':');
  // Drops everything up to the first colon; a name without one is used whole.
  if (colon != std::string_view::npos) name.remove_prefix(colon + 1);
  std::string caption;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (i > 0) {
      char before = name[i - 1];
      bool blank = (isUpper(c) && (isLower(before) || isDigit(before))) || (isDigit(c) && isLetter(before));
      // The last capital of a run of two or more starts the next word only
      // after the run: "GLAccount" keeps "GLA" together.
      if (isLower(c) && i >= 2 && isUpper(before) && isUpper(name[i - 2])) blank = true;
      if (blank) caption += ' ';
    }
    caption += c;
  }
  return caption;
}

std::string PictureOfField(const FieldRef& field) {
  switch (field.type) {
    case FieldType::String:
    case FieldType::CString: return "@s" + std::to_string(std::min<std::uint32_t>(field.size, 255));
    case FieldType::Byte: return "@n3";
    case FieldType::Date: return "@d17";
    case FieldType::Short: return "@n-7";
    case FieldType::UShort: return "@n5";
    case FieldType::Long: return "@n-11";
    case FieldType::ULong: return "@n13";
    case FieldType::Time: return "@t7";
    case FieldType::Real: return "@n-15.4";
    case FieldType::Decimal: {
      // For 15 digits with 2 places, 13 whole digits take (13 - 1) / 3 = 4 separators, and 15 + 4
      // + 1 for the sign + 1 for the point gives 21.
      int whole = field.digits - field.places;
      int separators = whole > 0 ? (whole - 1) / 3 : 0;
      int width = field.digits + separators + 1 + (field.places > 0 ? 1 : 0);
      std::string picture = "@n-" + std::to_string(width);
      if (field.places > 0) picture += "." + std::to_string(field.places);
      return picture;
    }
    case FieldType::Bytes: return "";
  }
  return "";
}

// The returned reference points into a vector, so it holds until the next addFile, which may move
// the groups. Add a file's names before adding another file.
FormNameGroup& FormNameList::addFile(std::string caption, int kind, std::string name, int bindRank) {
  files_.push_back(FormNameGroup{std::move(caption), kind, std::move(name), bindRank, {}});
  return files_.back();
}

// There is one group of variables; a further call returns the same group and changes its rank.
FormNameGroup& FormNameList::variables(int bindRank) {
  variables_.bindRank = bindRank;
  return variables_;
}

void FormNameList::add(FormNameGroup& group, std::string name, const FieldRef& field, std::string caption,
                       std::string picture) {
  // Must run before the name is moved into the list below, as the caption is made from it.
  if (caption.empty()) caption = CaptionOfName(name);
  if (picture.empty()) picture = PictureOfField(field);
  group.names.push_back(FormName{std::move(name), field, std::move(caption), std::move(picture)});
}

void FormNameList::bind(Bindings& names) const {
  // Sorts pointers so that files_ keeps the tree's order. The sort is stable: groups of equal rank
  // bind in the order added, variables last.
  std::vector<const FormNameGroup*> groups;
  for (const FormNameGroup& group : files_) groups.push_back(&group);
  groups.push_back(&variables_);
  std::stable_sort(groups.begin(), groups.end(),
                   [](const FormNameGroup* a, const FormNameGroup* b) { return a->bindRank < b->bindRank; });
  for (const FormNameGroup* group : groups)
    for (const FormName& name : group->names) names.bindField(name.name, name.field);
}

std::size_t FormNameList::size() const {
  std::size_t count = variables_.names.size();
  for (const FormNameGroup& group : files_) count += group.names.size();
  return count;
}

// Searches the files in their order and then the variables, so the first match wins. The pointer
// leads into the list and may dangle once names or files are added.
const FormName* FormNameList::find(std::string_view name) const {
  std::string wanted = UPPER(name);
  for (const FormNameGroup& group : files_)
    for (const FormName& n : group.names)
      if (UPPER(n.name) == wanted) return &n;
  for (const FormName& n : variables_.names)
    if (UPPER(n.name) == wanted) return &n;
  return nullptr;
}

std::string FormNameList::fieldTree(std::string_view reportType) const {
  using namespace FormNamesInternal;
  std::string tree;
  entry(tree, "@ProcessedFiles", 1, 0, reportType, "");
  bool primary = true;
  for (const FormNameGroup& group : files_) {
    // A depth of 0 means the default: 1 for the first file, whatever its kind, and 2 for later
    // ones. With depth 2 the file stands at level -2 and its fields at 3.
    int depth = group.depth != 0 ? group.depth : primary ? 1 : 2;
    entry(tree, group.caption, group.kind, -depth, group.name, "");
    for (const FormName& name : group.names) entry(tree, name.caption, 5, depth + 1, name.name, name.picture);
    primary = false;
  }
  // Both headings are written even when there are no variables, with a single blank as their name.
  entry(tree, "@Others", 1, 0, " ", "");
  entry(tree, "@Data", 2, -1, " ", "");
  for (const FormName& name : variables_.names) entry(tree, name.caption, 5, 2, name.name, name.picture);
  return tree;
}

}  // namespace kv
