/*
 * Gathers the backordered lines of the orders a set of bounds takes, sorts them for one of three
 * print orders, and walks them into a sink as headings, lines and item totals. CollectBackorders
 * fills the queue, SortBackorders arranges it, and WalkBackorders starts a group wherever the key
 * changes, so the sort must run before the walk and with the same print order. Collecting reads
 * through the shared ORDETAIL and ORHEADER buffers and leaves them changed.
 */
#include "orders/printing/BackorderQueue.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/ScanMatchingAny.h"
#include "platform/data/ViewManager.h"
#include "platform/data/ViewTotals.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace BackorderQueueInternal {

// Item IDs are cut to this length before the bounds test, so "ABCDEFGHIJKL" is tested as
// "ABCDEFGHIJ" and passes an upper bound of "ABCDEFGHIJ".
constexpr std::size_t ItemBoundLength = 10;

// A negative value becomes 0, which BackorderBounds::Of treats as an open end when it is the upper
// bound.
ULONG wholeNumber(const DECIMAL<15, 2>& value) {
  long long n = Decimal(value).toInt64();
  return n < 0 ? 0 : static_cast<ULONG>(n);
}

std::string customerString(ULONG customerId, std::string_view name) {
  if (customerId == 0) return CLIP(name);
  return "(" + std::to_string(customerId) + ") " + CLIP(name);
}

// The key that tells one group from the next.
std::string groupKey(const BackorderQueueRow& row, std::string_view printOrder) {
  // The unit is part of the key, so one item sold in two units makes two groups and their
  // quantities are not added together. The line break keeps "AB" with "C" apart from "A" with
  // "BC".
  if (printOrder == "I") return CLIP(row.QITEMID.view()) + '\n' + CLIP(row.QUNITNAME.view());
  if (printOrder == "N") return std::to_string(row.QCUSTOMERID);
  return CLIP(row.QCUSTOMERNAME.view());
}

// An order the listing takes, as its lines print it.
struct TakenOrder {
  // The values are copies, because the ORHEADER buffer they come from is overwritten by the next
  // order read.
  ULONG id;
  ULONG customer;
  std::string customerName;
  LONG date;
  std::string salesRep;
  std::string description;
};

// A backordered line found, with its place among the orders and its
// sequence within its order.
struct FoundLine {
  std::size_t place;
  ULONG sequence;
  BackorderQueueRow row;
};

// The row of the line in the ORDETAIL buffer, of `order`.
BackorderQueueRow lineRow(const TakenOrder& order) {
  // The item fields and the quantity come from the ORDETAIL buffer, so the caller must load the
  // line there first; the order's fields come from the argument.
  BackorderQueueRow row;
  row.QORDERID = order.id;
  row.QCUSTOMERID = order.customer;
  row.QCUSTOMERNAME = order.customerName;
  row.QCUSTOMERSTRING = customerString(order.customer, order.customerName);
  row.QDATE = order.date;
  row.QITEMID = ORD.ITEMID.view();
  row.QDESCRIPTION = ORD.Description.view();
  row.QUNITNAME = ORD.UnitName.view();
  row.QQUANTITY = Decimal::fromDouble(ORD.QUANTITYBACKORDERED, 4);
  row.QSALESREP = order.salesRep;
  row.QORDERDESCRIPTION = order.description;
  return row;
}

}  // namespace BackorderQueueInternal


// An upper bound of zero or blank means no upper limit: REFFROM 100 with REFTO 0 takes every order
// from 100 up. The lower bounds need no such flag, as zero or blank already lies below everything.
BackorderBounds BackorderBounds::Of(const ARLIMITSRecord& f) {
  BackorderBounds b;
  b.customers = f.SELECTEDCUSTOMERS != 0;
  b.customerFrom = f.CUSTOMERFROM;
  b.customerTo = f.CUSTOMERTO;
  b.customerToOpen = f.CUSTOMERTO == 0;
  b.orders = f.SELECTEDREF != 0;
  b.orderFrom = BackorderQueueInternal::wholeNumber(f.REFFROM);
  b.orderTo = BackorderQueueInternal::wholeNumber(f.REFTO);
  b.orderToOpen = b.orderTo == 0;
  b.items = f.SELECTEDJOBS != 0;
  b.itemFrom = CLIP(f.JobFrom.view());
  b.itemTo = CLIP(f.JobTo.view());
  b.itemToOpen = b.itemTo.empty();
  return b;
}

// Both tests must pass, and one that is switched off ignores its bounds. The ends are included: 5
// to 9 takes 5 and 9.
bool BackorderBounds::takesOrder(ULONG customerId, ULONG orderId) const {
  if (customers && (customerId < customerFrom || (!customerToOpen && customerId > customerTo))) return false;
  if (orders && (orderId < orderFrom || (!orderToOpen && orderId > orderTo))) return false;
  return true;
}

bool BackorderBounds::takesItem(std::string_view itemId) const {
  if (!items) return true;
  std::string item = CLIP(itemId.substr(0, std::min(itemId.size(), BackorderQueueInternal::ItemBoundLength)));
  // The comparison is of text, not numbers: "10" sorts before "9".
  return item >= itemFrom && (itemToOpen || item <= itemTo);
}

// Two reads that take only the fields the listing prints, rather than one
// keyed read of lines per order: the backordered lines, which the database
// picks out of every line, then the orders they belong to, by their
// numbers in one statement, kept when the listing takes them. The lines
// are then put in the order the keyed reads gave them: their orders'
// stored order, then each order's lines by sequence (and by stored order
// within one sequence).
ScanResult CollectBackorders(const BackorderBounds& bounds, BackorderQueue& queue) {
  using namespace BackorderQueueInternal;
  // Rows are added only after both reads succeed, so a failed collection leaves the queue empty.
  queue.clear();
  ScanResult result;
  struct Backordered {
    ULONG order;
    ULONG sequence;
    decltype(ORDETAILRecord::ITEMID) item;
    decltype(ORDETAILRecord::Description) description;
    decltype(ORDETAILRecord::UnitName) unit;
    REAL quantity;
  };
  std::vector<Backordered> lines;
  {
    VIEWMANAGER view(ORDETAIL);
    view.ReadFields({&ORD.ORDERID, &ORD.SEQUENCENO, &ORD.QUANTITYBACKORDERED, &ORD.ITEMID, &ORD.Description,
                     &ORD.UnitName});
    view.AddCondition(SqlColumnOf(ORDETAIL, &ORD.QUANTITYBACKORDERED, "p.") + " <> 0", {});
    if (view.Open() != Level::Benign) {
      result.end = ScanResult::End::Failed;
      result.error = SaveError();
      return result;
    }
    while (view.Next() == Level::Benign) {
      // Customer and order bounds wait for the second read, since the customer is taken from the
      // order header.
      if (ORD.QUANTITYBACKORDERED == 0 || !bounds.takesItem(ORD.ITEMID.view())) continue;
      lines.push_back({ORD.ORDERID, ORD.SEQUENCENO, ORD.ITEMID, ORD.Description, ORD.UnitName, ORD.QUANTITYBACKORDERED});
    }
    // Next stops the loop both at the end of the records and on a failure; only the error code
    // tells them apart. After a failure the lines read so far are dropped.
    if (ERRORCODE() != ErrorCode::RecordNotAvailable) {
      result.end = ScanResult::End::Failed;
      result.error = SaveError();
      return result;
    }
    // Reaching the end left an error code set, which is cleared so that later checks don't see it.
    ClearError();
  }
  std::vector<std::int64_t> ids;
  ids.reserve(lines.size());
  for (const Backordered& line : lines) ids.push_back(line.order);
  // unique removes only neighbouring repeats, so the sort must come first: 7, 3, 7 becomes 3, 7.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  // Each order taken, with its place among the stored orders.
  std::unordered_map<ULONG, std::pair<std::int64_t, TakenOrder>> taken;
  ScanResult scan = ScanMatchingAny(
      ORH.KEYORDERID, ids,
      {&ORH.ORDERID, &ORH.CUSTOMERID, &ORH.Status, &ORH.CustName, &ORH.OrderDate, &ORH.SalesRep, &ORH.Description},
      [&](std::int64_t position) {
        // The position kept with each order is what later restores the stored order of the orders.
        if (ORH.Status <= 2 && bounds.takesOrder(ORH.CUSTOMERID, ORH.ORDERID))
          taken.try_emplace(ORH.ORDERID, position,
                            TakenOrder{ORH.ORDERID, ORH.CUSTOMERID, ORH.CustName.str(), ORH.OrderDate, ORH.SalesRep.str(),
                                       ORH.Description.str()});
        return ScanStep::Next;
      });
  if (scan.failed()) return scan;
  std::vector<FoundLine> found;
  found.reserve(lines.size());
  for (const Backordered& line : lines) {
    auto order = taken.find(line.order);
    // Lines whose order was refused or not found drop out here.
    if (order == taken.end()) continue;
    // lineRow reads the buffer, so the saved fields go back into it before each call.
    ORD.ITEMID = line.item;
    ORD.Description = line.description;
    ORD.UnitName = line.unit;
    ORD.QUANTITYBACKORDERED = line.quantity;
    found.push_back({static_cast<std::size_t>(order->second.first), line.sequence, lineRow(order->second.second)});
  }
  // Lines given as place and sequence (5, 2), (3, 9), (5, 1) come out as (3, 9), (5, 1), (5, 2).
  std::stable_sort(found.begin(), found.end(), [](const FoundLine& a, const FoundLine& b) {
    return a.place != b.place ? a.place < b.place : a.sequence < b.sequence;
  });
  queue.reserve(found.size());
  for (FoundLine& line : found) queue.push_back(std::move(line.row));
  return scan;
}

// The sorts are stable, so rows that compare equal keep the sequence CollectBackorders gave them.
void SortBackorders(BackorderQueue& queue, std::string_view printOrder) {
  auto byItem = [](const BackorderQueueRow& a, const BackorderQueueRow& b) {
    int items = a.QITEMID.view().compare(b.QITEMID.view());
    if (items != 0) return items < 0;
    return a.QUNITNAME.view() < b.QUNITNAME.view();
  };
  auto byCustomerId = [](const BackorderQueueRow& a, const BackorderQueueRow& b) {
    return a.QCUSTOMERID < b.QCUSTOMERID;
  };
  auto byName = [](const BackorderQueueRow& a, const BackorderQueueRow& b) {
    return a.QCUSTOMERNAME.view() < b.QCUSTOMERNAME.view();
  };
  if (printOrder == "I") std::stable_sort(queue.begin(), queue.end(), byItem);
  else if (printOrder == "N") std::stable_sort(queue.begin(), queue.end(), byCustomerId);
  else std::stable_sort(queue.begin(), queue.end(), byName);
}

std::string BackorderListingTitle(std::string_view printOrder) {
  if (printOrder == "I") return "Backorder Listing by Item ID";
  if (printOrder == "N") return "Backorder Listing by Customer ID";
  return "Backorder Listing by Customer Name";
}

std::string BackorderItemHeading(std::string_view itemId, std::string_view description, std::string_view unit) {
  std::string heading = "(" + CLIP(itemId) + ") " + CLIP(description);
  // Clipping the heading removes the blank left by an empty description: item "A1" with unit "EA"
  // starts "(A1)" and then the unit part.
  if (!CLIP(unit).empty()) heading = CLIP(heading) + "     Unit: " + CLIP(unit);
  return heading;
}

void WalkBackorders(const BackorderQueue& queue, std::string_view printOrder,
                    std::string (*describe)(const std::string& itemId), BackorderListingSink& sink) {
  bool byItem = printOrder == "I";
  bool first = true;
  std::string previous, totalTitle;
  Decimal total;
  for (const BackorderQueueRow& row : queue) {
    std::string key = BackorderQueueInternal::groupKey(row, printOrder);
    // The first flag is needed because a blank customer name gives an empty key, equal to the
    // initial previous, and that group would get no heading.
    if (first || key != previous) {
      if (byItem) {
        // The finished group's total must go out before total and totalTitle are reset for the new
        // one.
        if (!first) sink.itemTotal(totalTitle, total);
        total = Decimal();
        std::string item = CLIP(row.QITEMID.view());
        totalTitle = "Total for " + item + ":";
        sink.heading(BackorderItemHeading(item, describe(item), row.QUNITNAME.view()));
      } else {
        sink.heading(CLIP(row.QCUSTOMERSTRING.view()));
      }
    }
    sink.line(row);
    previous = key;
    first = false;
    total = total + Decimal(row.QQUANTITY);
  }
  // No key change follows the last group, so its total is sent here; an empty queue sends nothing.
  if (byItem && !first) sink.itemTotal(totalTitle, total);
}

}  // namespace kv
