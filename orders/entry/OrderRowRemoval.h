// Rows taken off a sales order or a price quote: the whole document, a
// line, a bundle with its components, or the components of a bundle whose
// kit is replaced.
//
// A row of a sales order that was billed stays: the invoice made from it
// names it. Such a removal is refused and the user told why. The shipments
// of the other rows are undone first, giving back the stock they committed
// and the serial units they held. Every removal is one transaction: a write
// that fails is told and nothing of the removal is kept.
#pragma once

#include <functional>
#include <vector>

#include "orders/entry/OrderFileSet.h"
#include "platform/runtime/Types.h"

namespace kv {

enum class RowRemoval { Removed, Refused, Failed };

// The document `ownerID` (the order or quote in the header buffer) with
// every line, bundle and component: their shipments are undone, then
// `deleteHeader` runs in the same transaction (the framework's delete of
// the header, whose relations take the rows along; false when it failed,
// told). Without `deleteHeader` (a new record not kept, whose header was
// never written) the rows are deleted here.
RowRemoval RemoveOrderDocument(const OrderFileSet& files, ULONG ownerID, const std::function<bool()>& deleteHeader);

// Lines (by detail ID: plain, text or component lines) and bundles (by
// bundle ID, with their components).
RowRemoval RemoveOrderRows(const OrderFileSet& files, const std::vector<ULONG>& lineIDs,
                           const std::vector<ULONG>& bundleIDs);

// The components of the bundle `bundleID`, which stays.
RowRemoval RemoveBundleComponents(const OrderFileSet& files, ULONG bundleID);

}  // namespace kv
