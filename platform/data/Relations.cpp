/*
 * Collects each declared relation into one process-wide list, in order of construction, and turns
 * a link's stored byte offsets into field indexes through the two files' layouts.
 */
#include "platform/data/Relations.h"

namespace kv {

namespace {

// Built on first call, so a declaration constructed during another source file's static
// initialization still finds a live list.
std::vector<Relation>& declaredRelations() {
  static std::vector<Relation> relations;
  return relations;
}

}  // namespace

std::size_t Relation::parentField(std::size_t link) const {
  return static_cast<std::size_t>(parent->layout().fieldAtOffset(links[link].first));
}

std::size_t Relation::childField(std::size_t link) const {
  return static_cast<std::size_t>(child->layout().fieldAtOffset(links[link].second));
}

RelationDeclaration::RelationDeclaration(File& parent, File& child, const Key& childKey,
                                         std::vector<std::pair<std::size_t, std::size_t>> links,
                                         RelationAction onUpdate, RelationAction onDelete) {
  // Only addresses of the files and key are kept, so they must outlive the list.
  declaredRelations().push_back({&parent, &child, &childKey, std::move(links), onUpdate, onDelete});
}

const std::vector<Relation>& AllRelations() { return declaredRelations(); }

}  // namespace kv
