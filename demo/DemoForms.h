// For demo steps that give the company user-designed forms: the form files
// written into its "forms" folder, as a clerk's designer would save them.
#pragma once

#include <initializer_list>
#include <string_view>

#include "demo/Demo.h"

namespace kv {

struct DemoFormFile {
  const char* name;  // "QuilletInvoice.rpt"
  const char* text;  // the form's layout text
};

// Writes the forms in order into the folder, making it when missing; false
// (told after `what`) when the folder or a form cannot be written.
bool WriteDemoForms(DemoContext& demo, std::string_view what, std::initializer_list<DemoFormFile> forms);

}  // namespace kv
