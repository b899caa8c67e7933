// Relations between data files, as the dictionary declares them: a parent
// file, a child file, the child's key that finds a parent's children and the
// fields that link them, and what happens to the children when the parent's
// linking fields change or the parent is deleted.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/data/File.h"

namespace kv {

enum class RelationAction {
  None,      // the children are left as they are
  Restrict,  // refused while children exist
  Cascade,   // the children follow: their links change, or they are deleted too
  Clear,     // the children's linking fields are cleared
};

struct Relation {
  File* parent;
  File* child;
  const Key* childKey;  // its leading components are the child's linking fields
  // (parent field offset, child field offset) pairs, in the child key's order.
  std::vector<std::pair<std::size_t, std::size_t>> links;
  RelationAction onUpdate;
  RelationAction onDelete;

  // The linking fields as field indexes of the parent and of the child.
  std::size_t parentField(std::size_t link) const;
  std::size_t childField(std::size_t link) const;
};

// A link of two members: Link(&ARCUSTRecord::CustomerID, &ARSHIPTORecord::CUSTOMERID).
template <class P, class C, class T, class U>
std::pair<std::size_t, std::size_t> Link(T P::*parentMember, U C::*childMember) {
  return {layout_detail::offsetOfMember(parentMember), layout_detail::offsetOfMember(childMember)};
}

// Declares a relation (at start-up, from the dictionary).
struct RelationDeclaration {
  RelationDeclaration(File& parent, File& child, const Key& childKey,
                      std::vector<std::pair<std::size_t, std::size_t>> links, RelationAction onUpdate,
                      RelationAction onDelete);
};

const std::vector<Relation>& AllRelations();

}  // namespace kv
