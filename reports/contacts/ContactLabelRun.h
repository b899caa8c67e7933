// The run the five contact label procedures share: it finds the contact
// listing format whose ID REPORTFILTER holds and prints one label cell for
// each contact the format selects (its range or group and its user-defined
// limits; the date limit is the listing's alone), across the sheet and then
// down, a new page when the sheet is full. The five-line labels carry the
// company, the contact person, the two address lines and "Columbus,OH
// 43215"; the contact and address lines close up when blank. The rotary
// card (5385) adds the phone, fax, e-mail, web and contact lines; the 5366
// file-folder label the company alone. The preview follows the user's
// setting; the previewer offers the PDF ("Contact Labels.pdf") and the
// mail.
//
// A sheet is one row of the geometry table, in thousandths of an inch.
#pragma once

#include <string_view>

#include "reports/customers/LabelRun.h"

namespace kv {

// The sheet of a contact label procedure ("CMAvery5160Alpha"); nullptr for
// another name.
const LabelStock* FindContactLabelSheet(std::string_view procedure);

// Runs the labels of the procedure's sheet from its report in the layout
// module `module`; GLOBALRESPONSE 1 after a completed run.
void RunContactLabels(std::string_view procedure, std::string_view module);

}  // namespace kv
