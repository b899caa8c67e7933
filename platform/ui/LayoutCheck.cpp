/*
 * Compares the controls and list columns of one layout definition with the globals and record
 * fields they name, and gathers the mismatches as text instead of stopping at the first.
 * CheckLayoutBindings makes a Checker for a single run, which walks the controls once in order. A
 * bound control's name is tried as a global, then as a local name, then as a file's field, and the
 * first step that settles it ends the check. Columns skip the globals and the type comparison.
 * File::all() must already list the data files, or their prefixes are reported as unknown.
 */
#include "platform/ui/LayoutCheck.h"

#include <map>

#include "platform/data/File.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/FieldNames.h"

namespace kv {

namespace {

// Drops one leading ?, so that "?ARS:Name" and "ARS:Name" give the same name. Letter case is kept;
// run() applies UPPER itself before comparing.
std::string bareName(std::string_view use) {
  if (!use.empty() && use.front() == '?') use.remove_prefix(1);
  return std::string(use);
}

bool isFilePrefix(std::string_view prefix) {
  std::string wanted = UPPER(prefix);
  for (const File* file : File::all()) {
    if (UPPER(file->prefix()) == wanted) return true;
  }
  return false;
}

// Prefixes of a window's own variables and queues, which bind in the
// procedure rather than in a data file (IPQ: the customer form's queue of
// items purchased; MOD: the draw printout figures the draw form shows;
// MSQ: the register's list of items to insert).
bool isLocalPrefix(std::string_view prefix) {
  // Names under these prefixes skip the file and field checks, so adding a prefix here also stops
  // any data file of that prefix from being compared.
  std::string upper = UPPER(prefix);
  return upper == "LOC" || upper == "QUEUE" || upper == "BRW" || upper == "TAG" || upper == "IPQ" || upper == "RQ" ||
         upper == "MOD" || upper == "MSQ" || upper == "LFQ" || upper == "PHQ";
}

// Gives the type without size or digits; checkVariable adds the size of strings where it needs it.
// A code without a case keeps its number: 25 gives "type 25".
std::string typeName(int varType) {
  switch (varType) {
    case VarType::Byte: return "BYTE";
    case VarType::Short: return "SHORT";
    case VarType::UShort: return "USHORT";
    case VarType::Date: return "DATE";
    case VarType::Time: return "TIME";
    case VarType::Long: return "LONG";
    case VarType::ULong: return "ULONG";
    case VarType::Real: return "REAL";
    case VarType::Decimal: return "DECIMAL";
    case VarType::PDecimal: return "PDECIMAL";
    case VarType::String: return "STRING";
    case VarType::CString: return "CSTRING";
    default: return "type " + std::to_string(varType);
  }
}

std::string fieldTypeName(const FieldRef& f) {
  switch (f.type) {
    case FieldType::Byte: return "BYTE";
    case FieldType::Short: return "SHORT";
    case FieldType::UShort: return "USHORT";
    case FieldType::Long: return "LONG";
    case FieldType::ULong: return "ULONG";
    case FieldType::Real: return "REAL";
    case FieldType::Decimal: return "DECIMAL(" + std::to_string(f.digits) + "," + std::to_string(f.places) + ")";
    case FieldType::String: return "STRING(" + std::to_string(f.size) + ")";
    case FieldType::CString: return "CSTRING(" + std::to_string(f.size) + ")";
    case FieldType::Date: return "DATE";
    case FieldType::Time: return "TIME";
    case FieldType::Bytes: return "RESERVED";
  }
  return "?";
}

// Strings must agree in size too, so STRING(40) does not match a field of 30. Both decimal kinds
// match the one Decimal field type, by digits and places rather than by bytes. A code without a
// case matches nothing.
bool sameType(const LayoutControl& c, const FieldRef& f) {
  switch (c.varType) {
    case VarType::String: return f.type == FieldType::String && f.size == static_cast<std::uint32_t>(c.varSize);
    case VarType::CString: return f.type == FieldType::CString && f.size == static_cast<std::uint32_t>(c.varSize);
    case VarType::Decimal:
    case VarType::PDecimal: return f.type == FieldType::Decimal && f.digits == c.varDigits && f.places == c.varPlaces;
    case VarType::Byte: return f.type == FieldType::Byte;
    case VarType::Short: return f.type == FieldType::Short;
    case VarType::UShort: return f.type == FieldType::UShort;
    case VarType::Date: return f.type == FieldType::Date;
    case VarType::Time: return f.type == FieldType::Time;
    case VarType::Long: return f.type == FieldType::Long;
    case VarType::ULong: return f.type == FieldType::ULong;
    case VarType::Real: return f.type == FieldType::Real;
    default: return false;
  }
}

class Checker {
public:
  Checker(const LayoutModule& module, const LayoutDefinition& definition) : module_(module), definition_(definition) {}

  std::vector<std::string> run() {
    std::map<std::string, int> seen;
    for (const LayoutControl& c : definition_.controls) {
      if (!c.use.empty()) {
        // emplace() leaves an existing entry alone, so a third use of a name is still reported
        // against the line of the first. The key is in upper case: "?ars:name" repeats "ARS:Name".
        auto [it, fresh] = seen.emplace(UPPER(bareName(c.use)), c.line);
        if (!fresh) fault(c, "the USE name " + c.use + " is there already (line " + std::to_string(it->second) + ")");
      }
      if (c.boundToVariable()) checkVariable(c);
      for (const LayoutColumn& column : c.columns) checkColumn(c, column);
    }
    return faults_;
  }

private:
  void checkVariable(const LayoutControl& c) {
    std::string name = bareName(c.use);
    if (name.empty()) return fault(c, "a control bound to a variable needs its USE name");
    // Globals come first because their names may have no colon, and the test below would let such
    // a name pass without comparing its type.
    if (auto global = FindGlobal(name)) {
      if (!sameType(c, *global)) fault(c, c.use + " is a global of type " + fieldTypeName(*global) + ", not " + typeName(c.varType));
      return;
    }
    std::size_t colon = name.find(':');
    if (colon == std::string::npos || isLocalPrefix(name.substr(0, colon))) return;
    std::string prefix = name.substr(0, colon);
    // The prefix is tested before the field so that the message tells an unknown file from an
    // unknown field of a known file.
    if (!isFilePrefix(prefix)) return fault(c, c.use + " names no data file: there is no file with the prefix " + prefix);
    auto field = FindRecordField(name);
    if (!field) return fault(c, c.use + " is not a field of the file with the prefix " + prefix);
    if (!sameType(c, *field)) {
      fault(c, c.use + " is " + fieldTypeName(*field) + " in its file, not " + typeName(c.varType) +
                   (c.varType == VarType::String || c.varType == VarType::CString ? "(" + std::to_string(c.varSize) + ")" : ""));
    }
  }

  // Only the existence of the field is checked, since a column carries a picture but no variable
  // type. A field name without a colon is taken as local and passes.
  void checkColumn(const LayoutControl& c, const LayoutColumn& column) {
    std::size_t colon = column.field.find(':');
    if (colon == std::string::npos || isLocalPrefix(column.field.substr(0, colon))) return;
    std::string prefix = column.field.substr(0, colon);
    if (!isFilePrefix(prefix)) return fault(c, "the column \"" + column.heading + "\" names no data file: " + column.field);
    if (!FindRecordField(column.field)) fault(c, "the column \"" + column.heading + "\" names no field: " + column.field);
  }

  // The line given is that of the control, also for a fault in one of its columns, because
  // LayoutColumn keeps no line of its own.
  void fault(const LayoutControl& c, const std::string& what) {
    faults_.push_back(module_.file + ":" + std::to_string(c.line) + ": " + definition_.label + " control " +
                      std::to_string(c.number) + ": " + what);
  }

  const LayoutModule& module_;
  const LayoutDefinition& definition_;
  std::vector<std::string> faults_;
};

}  // namespace

std::vector<std::string> CheckLayoutBindings(const LayoutModule& module, const LayoutDefinition& definition) {
  return Checker(module, definition).run();
}

}  // namespace kv
