/*
 * Checks a form's names and expressions against the vocabulary of its report type without running
 * the form. Registrations fill one shared map of binders, keyed by upper-case type. The command
 * loads the file, finds the binder by the type the form states, lets it fill an empty Bindings,
 * and hands both to CheckForm, which gathers faults as text instead of stopping at the first.
 */
#include "platform/reportbuilder/FormCheck.h"

#include <iostream>
#include <map>

#include "platform/expression/Expression.h"
#include "platform/runtime/Commands.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace FormCheckInternal {

// The map is built on first call, so a registration made during static initialisation in another
// source file finds it ready, whatever the order of initialisation.
std::map<std::string, FormNameBinder>& formTypes() {
  static std::map<std::string, FormNameBinder> types;
  return types;
}

// Compiles the text against the names: empty when it parses and names only
// bound names, else the evaluator's text.
std::string faultOf(std::string_view text, const Bindings& names) {
  try {
    Expression::compile(text, names);
  } catch (const ExpressionError& error) {
    return error.what();
  }
  return "";
}

void checkText(std::vector<std::string>& faults, const std::string& where, std::string_view text,
               const Bindings& names) {
  std::string fault = faultOf(text, names);
  if (!fault.empty()) faults.push_back(where + ": " + fault + " in \"" + std::string(text) + "\"");
}

const CommandRegistration formCommand{"form", "form check FILE", [](const CommandArgs& args) {
                                        return RunFormCheck(args, std::cout, std::cerr);
                                      }};

}  // namespace FormCheckInternal

FormTypeRegistration::FormTypeRegistration(std::string reportType, FormNameBinder bind) {
  // A second registration of the same type replaces the first. The lookup trims its argument but
  // this key is not trimmed, so register types without surrounding blanks.
  FormCheckInternal::formTypes()[UPPER(reportType)] = std::move(bind);
}

const FormNameBinder* FindFormType(std::string_view reportType) {
  auto& types = FormCheckInternal::formTypes();
  auto found = types.find(UPPER(TRIM(reportType)));
  return found == types.end() ? nullptr : &found->second;
}

std::vector<std::string> CheckForm(const FormDefinition& form, const Bindings& names) {
  using namespace FormCheckInternal;
  std::vector<std::string> faults;
  std::string_view filter = form.filter;
  // Only one leading "=" is dropped: "=A > 1" is compiled, and quoted in a fault, as "A > 1". A
  // blank filter is no fault.
  if (!filter.empty() && filter.front() == '=') filter.remove_prefix(1);
  if (!TRIM(filter).empty()) checkText(faults, "filter", filter, names);
  try {
    for (const OrderTerm& term : ParseOrder(form.order)) {
      // Each term reports just its first unbound name, so another may show up once that one is
      // mended. An order that does not parse gives a single fault for the whole text.
      std::string unbound = term.expression.firstUnboundName(names);
      if (!unbound.empty()) faults.push_back("order: Unbound name: " + unbound);
    }
  } catch (const ExpressionError& error) {
    faults.push_back(std::string("order: ") + error.what() + " in \"" + form.order + "\"");
  }
  for (std::size_t b = 0; b < form.bands.size(); ++b) {
    const FormBand& band = form.bands[b];
    // Positions count from 1 in the messages: bands[0] is "band 1".
    std::string where = "band " + std::to_string(b + 1) + " (" + std::string(FormBandKeyword(band.kind)) + ")";
    if (!band.on.empty()) checkText(faults, where + " on", band.on, names);
    for (std::size_t i = 0; i < band.items.size(); ++i) {
      const FormItem& item = band.items[i];
      std::string at = where + " item " + std::to_string(i + 1) + " (" + std::string(FormItemKeyword(item.kind)) + ")";
      // A field's text is looked up as a plain name, not compiled. An image's text is compiled
      // only after a leading "="; otherwise it is not checked.
      if (item.kind == FormItemKind::Field && !names.find(item.text))
        faults.push_back(at + ": Unbound name: " + item.text);
      if (item.kind == FormItemKind::Expression) checkText(faults, at, item.text, names);
      if (item.kind == FormItemKind::Image && !item.text.empty() && item.text.front() == '=')
        checkText(faults, at, std::string_view(item.text).substr(1), names);
    }
  }
  return faults;
}

int RunFormCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2 || args[0] != "check") {
    err << "usage: korvane form check FILE\n";
    return 2;
  }
  FormDefinition form;
  try {
    form = LoadFormFile(args[1]);
  } catch (const FormFileError& error) {
    err << error.what() << '\n';
    return 2;
  }
  const FormNameBinder* bind = FindFormType(form.reportType);
  if (!bind) {
    err << args[1] << ": no procedure prints forms of type \"" << form.reportType << "\"\n";
    return 2;
  }
  Bindings names;
  (*bind)(names);
  std::vector<std::string> faults = CheckForm(form, names);
  for (const std::string& fault : faults) out << fault << '\n';
  if (faults.empty()) out << args[1] << ": every name is bound and every expression parses\n";
  return faults.empty() ? 0 : 1;
}

}  // namespace kv
