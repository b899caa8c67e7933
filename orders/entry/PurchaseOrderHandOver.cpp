/*
 * Turns one sales order into purchase orders by vendor, held in two thread-local lists.
 * FillPurchaseOrderHandOver has orderedItems gather what was ordered, asks preferredVendor who
 * supplies each item, and groups the lines. All reads go through the shared record buffers, so a
 * buffer is cleared and its key set before each lookup or scan.
 */
#include "orders/entry/PurchaseOrderHandOver.h"

#include <algorithm>
#include <optional>

#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INVENDOR.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Strings.h"

namespace kv {

thread_local std::vector<PurchaseOrderEntry> PurchaseOrderList;
thread_local std::vector<PurchaseOrderLineEntry> PurchaseOrderLineList;

namespace PurchaseOrderHandOverInternal {

struct OrderedItem {
  ULONG detailID;
  std::string itemID;
  Decimal quantity;
};

// The order's plain lines, then its bundles' components.
std::vector<OrderedItem> orderedItems(ULONG orderID) {
  std::vector<OrderedItem> items;
  std::vector<ULONG> bundles;
  // Shared by both scans, so components pass the same test as plain lines: TEXTFLAG 1 is left out.
  // The values are copied because the next record overwrites the buffer.
  auto take = [&] {
    if (ORD.TEXTFLAG != 1) items.push_back({ORD.DETAILID, CLIP(ORD.ITEMID.view()), Decimal::fromDouble(ORD.EXTQUANTITY, 4)});
  };
  CLEAR(ORDETAIL);
  ORD.ORDERID = orderID;
  (void)ScanMatching(ORDETAILRecord::KEYORDERID, 1, take);
  CLEAR(ORASHD);
  ORA.ORDERID = orderID;
  (void)ScanMatching(ORASHDRecord::KEYORDERID, 1, [&] { bundles.push_back(ORA.ASSEMBLYID); });
  for (ULONG bundle : bundles) {
    // Components are sought by bundle because they can carry ORDERID 0, as those UpdateOrder
    // copies from a quote do.
    CLEAR(ORDETAIL);
    ORD.ASSEMBLYID = bundle;
    (void)ScanMatching(ORDETAILRecord::KEYASSEMBLYID, 1, take);
  }
  return items;
}

// The item's preferred vendor record; nothing without one.
std::optional<INVENDORRecord> preferredVendor(const std::string& itemID) {
  std::optional<INVENDORRecord> chosen;
  CLEAR(INVENDOR);
  INV.ITEMID = itemID;
  (void)ScanMatching(INVENDORRecord::KEYITEMID, 1, [&] {
    // The strict comparison keeps the earlier record on a tie: preferences 2, 1, 1 choose the
    // second.
    if (!chosen || INV.PREFERENCE < chosen->PREFERENCE) chosen = INV;
  });
  return chosen;
}

}  // namespace PurchaseOrderHandOverInternal

bool FillPurchaseOrderHandOver(ULONG orderID) {
  using namespace PurchaseOrderHandOverInternal;
  // Emptied before the files are opened, so a failed open leaves no entries of an earlier order.
  PurchaseOrderList.clear();
  PurchaseOrderLineList.clear();
  OpenedFor files({&ACCESS::ORDETAIL, &ACCESS::ORASHD, &ACCESS::INMASTER, &ACCESS::INVENDOR, &ACCESS::APVENDOR});
  if (!files.opened()) return false;
  for (const OrderedItem& item : orderedItems(orderID)) {
    if (item.itemID.empty()) continue;
    CLEAR(INMASTER);
    INM.ItemID = item.itemID;
    if (ACCESS::INMASTER.TryFetch(INMASTERRecord::KEYITEMID) != Level::Benign) continue;
    const std::string description(INM.Description.view().substr(0, 50));
    const std::optional<INVENDORRecord> vendor = preferredVendor(item.itemID);
    if (!vendor) continue;
    CLEAR(APVENDOR);
    APV.VendorID = vendor->VENDORID;
    // Checked before an entry is made, so no purchase order is left without a line.
    if (ACCESS::APVENDOR.TryFetch(APVENDORRecord::KEYVENDORID) != Level::Benign) continue;
    // One entry per vendor: items from vendors 7, 9, 7 get sequences 1, 2, 1.
    auto po = std::find_if(PurchaseOrderList.begin(), PurchaseOrderList.end(),
                           [&](const PurchaseOrderEntry& e) { return e.vendorID == vendor->VENDORID; });
    if (po == PurchaseOrderList.end()) {
      PurchaseOrderList.push_back({static_cast<LONG>(PurchaseOrderList.size() + 1), vendor->VENDORID,
                                   CLIP(APV.VendorName.view()), TODAY()});
      // push_back may move the elements, so the iterator is taken anew.
      po = PurchaseOrderList.end() - 1;
    }
    PurchaseOrderLineList.push_back(
        {po->sequence, item.detailID, item.itemID, CLIP(description), item.quantity, Decimal(vendor->UNITCOST).rounded(4)});
  }
  return !PurchaseOrderList.empty();
}

}  // namespace kv
