/*
 * Looks up a layout's fields by name or by byte offset and builds its keys on those look-ups; what
 * matches no field answers -1 to a caller, but throws while a layout is being declared.
 */
#include "platform/data/Layout.h"

#include <stdexcept>
#include <string>

#include "platform/runtime/Strings.h"

namespace kv {

int RecordLayout::fieldIndex(std::string_view name) const {
  std::string wanted = UPPER(name);
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (UPPER(fields_[i].name) == wanted) return static_cast<int>(i);
  }
  return -1;
}

// Works on a temporary and moves it out, so that it can be chained onto the layout's construction.
RecordLayout RecordLayout::keepSecret(std::string_view name) && {
  int index = fieldIndex(name);
  if (index < 0) throw std::logic_error("no field " + std::string(name) + " to keep secret");
  fields_[static_cast<std::size_t>(index)].secret = true;
  return std::move(*this);
}

int RecordLayout::fieldAtOffset(std::size_t offset) const {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i].offset == offset) return static_cast<int>(i);
  }
  return -1;
}

// component() throws before keys_ is touched, so a faulty key adds nothing; the answer is the
// key's place in keys_, 0 for the first.
std::size_t RecordLayout::addKey(std::string_view name, unsigned flags,
                                 const std::vector<std::pair<std::size_t, bool>>& components) {
  KeyDecl key{name, flags, {}};
  for (const auto& [offset, descending] : components) key.components.push_back(component(offset, descending));
  keys_.push_back(std::move(key));
  return keys_.size() - 1;
}

KeyComponent RecordLayout::component(std::size_t offset, bool descending) const {
  int index = fieldAtOffset(offset);
  // A member pointer of the record always names a listed field; anything
  // else is a declaration fault that must stop the program at start-up.
  if (index < 0) throw std::logic_error("key component is not a field of the record");
  return {static_cast<std::uint16_t>(index), descending};
}

}  // namespace kv
