/*
 * Binds the bundle components to the file "INAsmbly". Its primary key joins bundle and component,
 * so a component stands once in a bundle, with its Quantity giving the count, and a bundle's
 * components are read together.
 */
#include "platform/dictionary/INASMBLY.h"

namespace kv {

namespace INASMBLYInternal {

RecordLayout inasmblyLayout{std::type_identity<INASMBLYRecord>{},
                            KV_RECORD_FIELDS(INASMBLYRecord, ItemID, ComponentID, Quantity, UnitName)};

}  // namespace INASMBLYInternal

KV_DEFINE_FILE(INASMBLY, INA, INASMBLYRecord, "INAsmbly", INASMBLYInternal::inasmblyLayout)

const Key INASMBLYRecord::KEYITEMID = INASMBLY.key("KEYITEMID", KeyFlag::Primary | KeyFlag::NoCase,
                                                   Asc(&INASMBLYRecord::ItemID), Asc(&INASMBLYRecord::ComponentID));

}  // namespace kv
