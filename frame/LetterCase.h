// Letter case of entry fields: a field's setting is kept by ZUNMISC's
// GETCASE under the field's name ("ARS:City"): "DEF" as typed, "CAP" a
// capital at the start of each word, "UPR" all capitals.
#pragma once

#include <string>
#include <string_view>

namespace kv {

class Control;

// The field's setting; "" when it has none.
std::string ReadLetterCase(std::string_view fieldName);
void StoreLetterCase(std::string_view setting, std::string_view fieldName);
// Puts a setting on a control; each setting sets its case alone.
void ApplyLetterCase(Control& control, std::string_view setting);
// The popup of the three settings with the current one marked; the chosen
// setting, or "" when the user chose none.
std::string AskLetterCase(std::string_view current);

}  // namespace kv
