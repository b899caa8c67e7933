// "korvane form check FILE": what in a form file its procedure cannot run,
// found before the form is used: names its procedure does not bind and
// expressions that do not parse, in the filter, the order, the breaks and
// the items.
//
// Each procedure that runs forms makes its report type known here, with
// what binds its names, so the check knows a form's vocabulary by its type.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reportbuilder/FormFile.h"

namespace kv {

class Bindings;

using FormNameBinder = std::function<void(Bindings& names)>;

struct FormTypeRegistration {
  FormTypeRegistration(std::string reportType, FormNameBinder bind);
};

// The binder of a report type (any letter case); nullptr when none is known.
const FormNameBinder* FindFormType(std::string_view reportType);

// One line per fault: where it stands and what is wrong. Empty when the
// form's every name is bound and every expression parses.
std::vector<std::string> CheckForm(const FormDefinition& form, const Bindings& names);

// The command: the exit status (0 no fault, 1 faults, 2 the file or its
// type cannot be used).
int RunFormCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kv
