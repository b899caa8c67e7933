/*
 * Translates between control types and their layout names, and sorts types into report bands and
 * input controls. One table serves both directions of the translation, except for Rtf, which each
 * function handles before searching it.
 */
#include "platform/ui/ControlType.h"

#include <array>

#include "platform/runtime/Strings.h"

namespace kv {

namespace {

struct TypeName {
  ControlType type;
  std::string_view name;
};

// The count is part of the type: one entry too many does not compile, but a count set too high
// leaves a blank entry whose empty name ParseControlType would match.
constexpr std::array<TypeName, 33> typeNames{{
    {ControlType::SString, "SSTRING"}, {ControlType::String, "STRING"},     {ControlType::Image, "IMAGE"},
    {ControlType::Region, "REGION"},   {ControlType::Line, "LINE"},         {ControlType::Box, "BOX"},
    {ControlType::Ellipse, "ELLIPSE"}, {ControlType::Entry, "ENTRY"},       {ControlType::Button, "BUTTON"},
    {ControlType::Prompt, "PROMPT"},   {ControlType::Option, "OPTION"},     {ControlType::Check, "CHECK"},
    {ControlType::Group, "GROUP"},     {ControlType::List, "LIST"},         {ControlType::Combo, "COMBO"},
    {ControlType::Spin, "SPIN"},       {ControlType::Text, "TEXT"},         {ControlType::Custom, "CUSTOM"},
    {ControlType::Menu, "MENU"},       {ControlType::Item, "ITEM"},         {ControlType::Radio, "RADIO"},
    {ControlType::Toolbar, "TOOLBAR"}, {ControlType::Sheet, "SHEET"},       {ControlType::Tab, "TAB"},
    {ControlType::Panel, "PANEL"},     {ControlType::DropList, "DROPLIST"}, {ControlType::DropCombo, "DROPCOMBO"},
    {ControlType::Progress, "PROGRESS"},
    {ControlType::Header, "HEADER"},   {ControlType::Footer, "FOOTER"},     {ControlType::Detail, "DETAIL"},
    {ControlType::Form, "FORM"},       {ControlType::Break, "BREAK"},
}};

}  // namespace

// A type not in the table gives "CONTROL", a name ParseControlType does not accept, so that result
// cannot be turned back into a type.
std::string_view ControlTypeName(ControlType type) {
  if (type == ControlType::Rtf) return "RTF";
  for (const TypeName& t : typeNames) {
    if (t.type == type) return t.name;
  }
  return "CONTROL";
}

// The name is raised to capitals before the comparison, so "entry" and "ENTRY" both give Entry.
// Table names must therefore be in capitals.
std::optional<ControlType> ParseControlType(std::string_view name) {
  std::string upper = UPPER(name);
  if (upper == "RTF") return ControlType::Rtf;
  for (const TypeName& t : typeNames) {
    if (t.name == upper) return t.type;
  }
  return std::nullopt;
}

bool IsReportBand(ControlType type) {
  return type == ControlType::Header || type == ControlType::Footer || type == ControlType::Detail ||
         type == ControlType::Form || type == ControlType::Break;
}

// Radio is absent because its Option holds the variable for the whole group. A new type counts as
// taking no input until it is listed here.
bool TakesInput(ControlType type) {
  switch (type) {
    case ControlType::Entry:
    case ControlType::Option:
    case ControlType::Check:
    case ControlType::Combo:
    case ControlType::Spin:
    case ControlType::Text:
    case ControlType::DropList:
    case ControlType::DropCombo:
    case ControlType::Rtf:
      return true;
    default:
      return false;
  }
}

}  // namespace kv
