// The names a user-designed form may use: record fields and variables that
// the procedure running the form binds, in its order, each with the caption
// and display picture the designer offers for it, and the field-tree text
// the designer lists them from.
//
// Field-tree text: entries of five fields (caption, kind, level, name,
// picture), each field followed by "|". It starts with the root entry
// ("@ProcessedFiles", kind 1, level 0, the report type), then each file
// (the primary file at kind 2, level -1 with its fields at level 2; a joined
// file at kind 3, or 4 for a file of many rows per primary row, level -2,
// its fields at level 3), then "@Others" (kind 1, level 0) and "@Data"
// (kind 2, level -1) with the variables at level 2. Field entries have kind 5.
// A file given a depth of its own (a file joined to a joined file) stands at
// minus that depth, its fields at the depth plus 1.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/expression/Bindings.h"
#include "platform/runtime/Field.h"

namespace kv {

class File;

// The caption rule: the name without its prefix, split into words. A blank
// goes before a capital after a lower-case letter or a digit, before a digit
// after a letter, and between a run of two or more capitals and the
// lower-case letter after it: "ShipToName" "Ship To Name", "Comment1"
// "Comment 1", "GLAccount" "GLA ccount".
std::string CaptionOfName(std::string_view name);

// The picture rule by type: STRING "@s" and its size (at most 255), BYTE
// "@n3", DATE "@d17", SHORT "@n-7", USHORT "@n5", LONG "@n-11", ULONG "@n13",
// DECIMAL "@n-" with room for its digits, sign, point and thousands
// separators (15.2 "@n-21.2", 5.2 "@n-7.2"), REAL "@n-15.4".
std::string PictureOfField(const FieldRef& field);

// A name's caption or picture of its own, in a procedure's table of them.
struct OwnText {
  const char* name;
  const char* text;
};

// The text `table` gives `name`; empty when it gives none.
std::string OwnTextOf(std::span<const OwnText> table, std::string_view name);

// The field of `named` (the fields of `file`) called `field`, in any letter
// case; the last where several are. A field the file does not have is a
// fault of the program and throws std::logic_error.
const NamedField& FileFieldNamed(const File& file, const std::vector<NamedField>& named, std::string_view field);

struct FormName {
  std::string name;          // as bound: "ARIP:InvoiceNo", "UserID"
  FieldRef field;
  std::string caption;
  std::string picture;
};

struct FormNameGroup {
  std::string caption;       // "'ARInvPrt'"; empty for the variables
  int kind = 2;              // 2 primary, 3 joined, 4 joined with many rows
  std::string name;          // "ARInvPrt"
  int bindRank = 0;          // groups bind in this rank, lowest first
  std::vector<FormName> names;
  // Its depth in the tree (a file joined to a joined file lies at 3); 0
  // takes the primary file's 1 or a joined file's 2.
  int depth = 0;
};

class FormNameList {
public:
  // A file's group, in the tree's order; its fields are added with add().
  FormNameGroup& addFile(std::string caption, int kind, std::string name, int bindRank);
  // The variables, listed last in the tree.
  FormNameGroup& variables(int bindRank);
  // A name in a group, its caption and picture by the rules unless given.
  static void add(FormNameGroup& group, std::string name, const FieldRef& field, std::string caption = "",
                  std::string picture = "");

  // Binds every name to its storage in the groups' bind ranks.
  void bind(Bindings& names) const;
  std::size_t size() const;
  const FormName* find(std::string_view name) const;  // any letter case
  std::string fieldTree(std::string_view reportType) const;
  const std::vector<FormNameGroup>& files() const { return files_; }

private:
  std::vector<FormNameGroup> files_;
  FormNameGroup variables_;
};

}  // namespace kv
