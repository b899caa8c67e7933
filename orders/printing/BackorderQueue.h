// The road of the backorder listing without its pages: which order lines
// a backorder listing format takes (BackorderQueue), in which order they
// print, and the group headings, lines and item totals they make. The
// listing prints what the walk hands it; the benchmark counts it.
#pragma once

#include <string>
#include <vector>

#include "platform/data/Scan.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Types.h"

namespace kv {

// One backordered order line.
struct BackorderQueueRow {
  ULONG QORDERID = 0;
  ULONG QCUSTOMERID = 0;
  STRING<60> QCUSTOMERNAME;
  STRING<60> QCUSTOMERSTRING;  // "(7) Name", the name alone without a customer ID
  LONG QDATE = 0;
  STRING<25> QITEMID;
  STRING<50> QDESCRIPTION;
  STRING<10> QUNITNAME;
  DECIMAL<15, 4> QQUANTITY;
  STRING<50> QSALESREP;
  STRING<60> QORDERDESCRIPTION;
};
using BackorderQueue = std::vector<BackorderQueueRow>;

// The bounds a format sets for its run. An empty (or 0) "To" sets no upper
// bound, so that no ID or text, however large, falls outside an open
// range; a "From" of 0 or blank excludes nothing.
struct BackorderBounds {
  bool customers = false, orders = false, items = false;
  ULONG customerFrom = 0, customerTo = 0;
  ULONG orderFrom = 0, orderTo = 0;
  std::string itemFrom, itemTo;
  bool customerToOpen = false, orderToOpen = false, itemToOpen = false;

  static BackorderBounds Of(const ARLIMITSRecord& format);
  bool takesOrder(ULONG customerId, ULONG orderId) const;
  // Items compare as text by their first 10 characters, which is what the
  // format's item bounds hold.
  bool takesItem(std::string_view itemId) const;
};

// Reads the orders not completely filled (status 2 or less) and their lines
// into the queue: every line whose backordered quantity is not 0, within
// the bounds, the orders in stored order and each one's lines in
// ORD:KEYORDERID order. ORHEADER and ORDETAIL must be open; a read that
// fails ends the scan as failed.
ScanResult CollectBackorders(const BackorderBounds& bounds, BackorderQueue& queue);

// Sorts the queue for the grouping ("I" item, then unit; "N" customer ID;
// anything else customer name); rows of one group keep their order.
void SortBackorders(BackorderQueue& queue, std::string_view printOrder);

// "Backorder Listing by Item ID", "... by Customer ID", "... by Customer
// Name".
std::string BackorderListingTitle(std::string_view printOrder);

// What the listing prints, as the walk hands it over.
class BackorderListingSink {
public:
  virtual ~BackorderListingSink() = default;
  virtual void heading(const std::string& title) = 0;
  virtual void line(const BackorderQueueRow& row) = 0;
  virtual void itemTotal(const std::string& title, const Decimal& quantity) = 0;
};

// Walks the sorted queue: every group opens with its heading (the first
// row's group too, whatever its key); under the item grouping a group is
// one item in one unit, its heading names the unit, and it closes with its
// total. The item descriptions of the headings come from `describe`.
void WalkBackorders(const BackorderQueue& queue, std::string_view printOrder,
                    std::string (*describe)(const std::string& itemId), BackorderListingSink& sink);

// "(A) Anchor bolts     Unit: EA"; no unit part for a blank unit.
std::string BackorderItemHeading(std::string_view itemId, std::string_view description, std::string_view unit);

}  // namespace kv
