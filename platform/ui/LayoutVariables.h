// The variables that windows and reports keep for controls whose name the
// procedure did not bind: storage of the layout's type, owned by the window
// or report that made it.
#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/Field.h"
#include "platform/ui/Layout.h"

namespace kv {

// The field type of a layout's variable type code.
FieldType FieldTypeOfVariable(int varType);

// A new variable for the control, blank (strings) or zero, of the type its
// layout gives; its storage joins `storage`, which must outlive its use.
FieldRef MakeOwnVariable(const LayoutControl& control, std::vector<std::unique_ptr<unsigned char[]>>& storage);

}  // namespace kv
