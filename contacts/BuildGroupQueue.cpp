// BuildGroupQueue: the members of a filter group, found by testing the
// group's filter on every record of its source file.
//
// The filter is anybody's text, stored with the group and run in every
// session that opens it, so it is evaluated against names bound here alone:
// the source file's listed fields and the company constants. No other name
// of the session is visible to it, and the language has no function that
// reaches beyond the values it is given.
#include "contacts/BuildGroupQueue.h"

#include <array>
#include <cctype>
#include <optional>

#include "contacts/GroupSources.h"
#include "contacts/LoadFieldLists.h"
#include "frame/CompanySetUp.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/CMGROUP.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/expression/Bindings.h"
#include "platform/expression/Expression.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace BuildGroupQueueInternal {

using Fields = std::vector<std::pair<std::string, std::string>>;

// A translation step either rewrites the text or names the problem.
struct Step {
  std::string text;
  std::string problem;
};

std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

// Replaces every exact occurrence, going on after each replacement.
std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  if (from.empty()) return text;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The position of `word` (given in capitals) in any letter case, from `from` on.
std::size_t findAnyCase(const std::string& text, std::string_view word, std::size_t from) {
  return upper(text).find(word, from);
}

std::string constants(std::string text) {
  static const std::array<std::pair<const char*, const char*>, 11> table{{
      {"{CurFP}", "CurrentFiscalPeriod"},
      {"{Seg1}", "SYS:Segment1Digits"},
      {"{Seg2}", "SYS:Segment2Digits"},
      {"{Seg3}", "SYS:Segment3Digits"},
      {"{DepSeg}", "SYS:DepartmentSegment"},
      {"{RetEarn}", "CLIP(SYS:RetainedEarnings)"},
      {"{CurEarn}", "CLIP(SYS:CurrentEarnings)"},
      {"{MAcct}", "CLIP(SYS:MissingAccounts)"},
      {"{JNL}", "SYS:JobNumberDigits"},
      {"{CCL}", "SYS:CostCodeDigits"},
      {"{CCMethod}", "SYS:EstimatedCompletionMethod"},
  }};
  for (const auto& [from, to] : table) text = replaceAll(std::move(text), from, to);
  return text;
}

// Double quotes become the language's single quotes; the parentheses,
// counted inside quotes too, must pair up.
Step quotesAndParentheses(std::string text) {
  int depth = 0;
  for (char& c : text) {
    if (c == '"') c = '\'';
    if (c == '(') ++depth;
    if (c == ')') --depth;
  }
  if (depth != 0) return {text, "PROBLEM: Missing Parenthesis"};
  return {text, ""};
}

// The closing parenthesis of the one at `open`; npos when it has none.
std::size_t closingParenthesis(const std::string& text, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && --depth == 0) return i;
  }
  return std::string::npos;
}

// LEN(x) counts without the blanks a fixed-length field is padded with.
std::string lengthsWithoutPadding(std::string text) {
  for (std::size_t at = findAnyCase(text, "LEN(", 0); at != std::string::npos;
       at = findAnyCase(text, "LEN(", at + 4)) {
    std::size_t open = at + 3;
    std::size_t close = closingParenthesis(text, open);
    if (close == std::string::npos) break;
    text.insert(close, ")");
    text.insert(open + 1, "CLIP(");
  }
  return text;
}

std::string midAsSub(std::string text) {
  for (std::size_t at = findAnyCase(text, "MID(", 0); at != std::string::npos;
       at = findAnyCase(text, "MID(", at + 4)) {
    text.replace(at, 4, "SUB(");
  }
  return text;
}

std::string listAsInList(std::string text) {
  for (std::size_t at = findAnyCase(text, "LIST(", 0); at != std::string::npos;
       at = findAnyCase(text, "LIST(", at + 5)) {
    if (at >= 2 && upper(text.substr(at - 2, 2)) == "IN") continue;
    text.replace(at, 5, "INLIST(");
    at += 2;
  }
  return text;
}

// Where the left operand of "contains" starts, the operand ending at `last`:
// after a blank outside braces, after an opening parenthesis the operand
// does not close, or at the start of the text.
std::size_t leftOperandStart(const std::string& text, std::size_t last) {
  int braces = 0;
  int parentheses = 0;
  for (std::size_t i = last + 1; i-- > 0;) {
    char c = text[i];
    if (c == '}') ++braces;
    else if (c == '{') --braces;
    else if (c == ')') ++parentheses;
    else if (c == '(' && parentheses-- == 0) return i + 1;
    else if (c == ' ' && braces <= 0) return i + 1;
  }
  return 0;
}

// "a contains 'b'" becomes a case-blind substring test on a.
Step containsTests(std::string text) {
  static constexpr std::string_view word = "CONTAINS";
  for (std::size_t at = findAnyCase(text, word, 0); at != std::string::npos;
       at = findAnyCase(text, word, at)) {
    std::size_t last = at;
    while (last > 0 && text[last - 1] == ' ') --last;
    if (last == 0) return {text, "PROBLEM: \"contains\" function has incorrect format."};
    --last;
    std::size_t start = leftOperandStart(text, last);
    std::string left = CLIP(text.substr(start, last + 1 - start));
    std::size_t after = at + word.size();
    std::size_t firstQuote = text.find('\'', after);
    if (firstQuote == std::string::npos) return {text, "PROBLEM: \"contains\" function missing quotes."};
    std::size_t secondQuote = text.find('\'', firstQuote + 1);
    if (secondQuote == std::string::npos) return {text, "PROBLEM: \"contains\" function missing second quote."};
    // The right operand is the quoted text alone, so that it can only ever
    // be a text.
    std::string right = text.substr(firstQuote, secondQuote + 1 - firstQuote);
    std::string test = "INSTRING(UPPER(" + right + "),UPPER(" + left + "),1,1)";
    text.replace(start, secondQuote + 1 - start, test);
    at = start + test.size();
  }
  return {text, ""};
}

// The names each source's filter may use, as the field lists give them;
// "Middle" is the employee's middle name.
const std::vector<const char*>& boundFieldNames(std::string_view label) {
  static const std::vector<const char*> contacts{
      "RecordID", "Type", "EntityID", "Name", "Address1", "Address2", "City", "State", "Zip", "Phone", "Fax",
      "Email", "Web", "FirstContact", "LastActivity", "LastContact", "NextContact", "Contact"};
  static const std::vector<const char*> employees{"EmployeeID", "FullName", "FirstName", "Middle", "LastName",
                                                  "Address1", "Address2", "City", "State", "Zip",
                                                  "Phone", "Phone2", "Email", "Status"};
  static const std::vector<const char*> vendors{"VendorID", "VendorName", "Address", "Address2", "City", "State",
                                                "Zip", "Contact", "Phone", "Fax", "Email", "Active"};
  static const std::vector<const char*> customers{"CustomerID", "CustomerName", "Address", "Address2", "City", "State",
                                                  "Zip", "Contact", "Phone", "Fax", "Email", "Active"};
  static const std::vector<const char*> none;
  if (label == "CMMaster") return contacts;
  if (label == "PREmp") return employees;
  if (label == "APVendor") return vendors;
  if (label == "ARCust") return customers;
  return none;
}

std::optional<FieldRef> declaredField(const File& file, std::string_view name) {
  std::string wanted = upper(name == "Middle" ? std::string_view("MiddleName") : name);
  for (const NamedField& field : file.namedFields()) {
    if (upper(field.name) == wanted) return field.field;
  }
  return std::nullopt;
}

void bindSource(Bindings& names, const GroupSource& source) {
  const File& file = *source.file;
  std::vector<std::string> wanted;
  for (const char* name : boundFieldNames(source.label)) wanted.emplace_back(name);
  for (int i = 1; i <= 15; ++i) wanted.push_back("UD" + std::to_string(i));
  for (const std::string& name : wanted) {
    // A field this system does not keep for the source stays unbound: a
    // filter naming it fails to evaluate and says so.
    if (std::optional<FieldRef> field = declaredField(file, name)) names.bindField(file.prefix() + ":" + name, *field);
  }
}

void bindCompany(Bindings& names) {
  names.bindVariable("CurrentFiscalPeriod", CurrentFiscalPeriod);
  for (const char* name : {"Segment1Digits", "Segment2Digits", "Segment3Digits", "DepartmentSegment",
                           "JobNumberDigits", "CostCodeDigits", "RetainedEarnings", "CurrentEarnings",
                           "MissingAccounts", "EstimatedCompletionMethod"}) {
    if (std::optional<FieldRef> field = declaredField(SYSTEMS, name)) names.bindField(std::string("SYS:") + name, *field);
  }
}

Fields filterFields() {
  Fields fields;
  for (long row = 1; row <= FilterQ.Records(); ++row) {
    FilterQ.Get(row);
    fields.emplace_back(CLIP(FilterQ.FQNAME.view()), CLIP(FilterQ.FQREALNAME.view()));
  }
  return fields;
}

void tellRefusal(const std::string& problem) {
  MESSAGE("Illegal Expression in Filter:||" + CLIP(CMG.FILTER.view()) + "||" + CLIP(problem), "ERROR",
          Icon::Exclamation);
}

void appendRecipient(const GroupSource& source) {
  static_cast<GroupQueueRow&>(GLOGroupQue) = RecipientFromBuffer(source, RecipientFrom::Filter);
  GLOGroupQue.Add();
}

// Whether the record in the buffer passes; on an evaluation fault the user
// admits it (Ignore) or ends the scan (Cancel, nullopt).
std::optional<bool> passes(const std::string& expression, const Bindings& names) {
  if (expression.empty()) return true;
  std::string answer = EVALUATE(expression, names);
  if (EvaluateErrorCode() != 0) {
    int choice = MESSAGE("Error" + std::to_string(EvaluateErrorCode()) + ", Illegal Expression:||" +
                             CLIP(CMG.FILTER.view()) + "||" + expression,
                         "ERROR", Icon::Exclamation, "&Ignore|&Cancel");
    if (choice == 1) return true;
    return std::nullopt;
  }
  std::string clipped = CLIP(answer);
  return !(clipped.empty() || clipped == "0");
}

// Reads the source file in record order; a Cancel empties the queue again,
// since letters and mail would otherwise go to part of the group.
void scan(const GroupSource& source, const std::string& expression, const Bindings& names) {
  File& file = *source.file;
  bool opened = !IsOpen(file);
  if (opened) OPEN(file);
  SET(file);
  for (NEXT(file); ERRORCODE() == 0; NEXT(file)) {
    std::optional<bool> admitted = passes(expression, names);
    if (!admitted) {
      GLOGroupQue.Free();
      break;
    }
    if (*admitted) appendRecipient(source);
  }
  if (opened) CLOSE(file);
}

}  // namespace BuildGroupQueueInternal

GroupFilterTranslation TranslateGroupFilter(std::string_view filter, const BuildGroupQueueInternal::Fields& fields) {
  namespace in = BuildGroupQueueInternal;
  std::string text = CLIP(filter);
  if (text.empty()) return {};
  for (const auto& [caption, name] : fields) text = in::replaceAll(std::move(text), "{" + caption + "}", name);
  text = in::constants(std::move(text));
  in::Step step = in::quotesAndParentheses(CLIP(text));
  if (!step.problem.empty()) return {"", step.problem};
  text = in::listAsInList(in::midAsSub(in::lengthsWithoutPadding(std::move(step.text))));
  step = in::containsTests(std::move(text));
  if (!step.problem.empty()) return {"", step.problem};
  // A longer text cannot be kept whole, and a cut one may mean something
  // else ("=50" cut to "=5").
  if (step.text.size() > GroupFilterWorkingLength) return {"", "PROBLEM: Filter is too long to evaluate."};
  return {CLIP(step.text), ""};
}

void BuildGroupQueue() {
  namespace in = BuildGroupQueueInternal;
  GLOGroupQue.Free();
  const GroupSource* source = FindGroupSource(ContactModule::FieldListFile.view());
  GroupFilterTranslation translation = TranslateGroupFilter(CMG.FILTER.view(), in::filterFields());
  if (!translation.problem.empty()) {
    in::tellRefusal(translation.problem);
    return;
  }
  if (!source) return;
  Bindings names;
  in::bindSource(names, *source);
  in::bindCompany(names);
  ReadCompanySetUpOpening();
  in::scan(*source, translation.expression, names);
}

}  // namespace kv
