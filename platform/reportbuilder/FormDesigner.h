// The designer of user-designed forms, as far as it goes here: a window
// that lists the names the form may use (the field tree), edits the form's
// name, filter and order, saves the form, and starts a new form of the
// procedure's report type. Bands are edited in the form file's text
// (docs/forms.md).
//
// One designer is open at a time in the process: the first call claims the
// designer for its thread by an atomic test-and-set, a call on any other
// thread meanwhile returns at once without a window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Types.h"

namespace kv {

class RuntimeForm;

// One entry of a field-tree text (FormNames.h tells its form).
struct FieldTreeEntry {
  std::string caption;
  int kind = 0;
  int level = 0;
  std::string name;
  std::string picture;
};

// The entries of a field-tree text, in its order; a last entry that lacks
// fields is left out.
std::vector<FieldTreeEntry> ParseFieldTree(std::string_view tree);

// The designer's claim: true when this call took it for the calling
// thread, false when a designer is open already (on any thread).
bool ClaimFormDesigner();
void ReleaseFormDesigner();
// The thread whose designer is open; 0 when none is.
LONG FormDesignerThread();

// Opens the designer on `form` (a loaded form, or a new one of
// `reportType`); the form's RESPONSE becomes 1 when it was saved at least
// once, else 2. The caller claims and releases the designer around it.
void EditFormInDesigner(RuntimeForm& form, const std::string& reportType);

}  // namespace kv
