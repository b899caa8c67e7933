// PrintFormLetter: one letter template printed once per recipient, its
// merge fields replaced by the recipient's data, on pages with the
// template's margins. DECIMALVARIABLE names the template (CML:LETTERID);
// REPORTFILTER names one contact, or is blank for every recipient in
// GLOGroupQue; MOD:SourceFile says which file the recipients are in.
#pragma once

#include <string>
#include <string_view>

#include "platform/dictionary/CMLETTER.h"
#include "platform/runtime/Types.h"

namespace kv {

// The template's text with its merge fields ("\{Company Name\}" as the
// editor keeps them) replaced by the values of the recipient in the
// buffer of the file `sourceWord` names ("Contacts", "Employees",
// "Customers", "Vendors"). Values are escaped, so that they print as
// written; a field the source does not know stays as it is.
std::string MergeLetterFields(std::string_view text, std::string_view sourceWord, LONG today,
                              std::string_view userName);

// "\line" and the character after it, as the rich-text control writes a
// line break, become a paragraph end "\par" with CR LF.
std::string LineBreaksAsParagraphs(std::string_view text);

void PrintFormLetter();

// The letter as its editor holds it (its text, unsaved changes and all,
// with its margins), merge fields unmerged: previewed or printed as
// GLO:PRINTPREVIEW says. The report's response.
int PrintLetterAsItStands(const CMLETTERRecord& letter);

}  // namespace kv
