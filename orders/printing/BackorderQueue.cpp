#include "orders/printing/BackorderQueue.h"

#include <algorithm>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace BackorderQueueInternal {

constexpr std::size_t ItemBoundLength = 10;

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
  if (printOrder == "I") return CLIP(row.QITEMID.view()) + '\n' + CLIP(row.QUNITNAME.view());
  if (printOrder == "N") return std::to_string(row.QCUSTOMERID);
  return CLIP(row.QCUSTOMERNAME.view());
}

}  // namespace BackorderQueueInternal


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

bool BackorderBounds::takesOrder(ULONG customerId, ULONG orderId) const {
  if (customers && (customerId < customerFrom || (!customerToOpen && customerId > customerTo))) return false;
  if (orders && (orderId < orderFrom || (!orderToOpen && orderId > orderTo))) return false;
  return true;
}

bool BackorderBounds::takesItem(std::string_view itemId) const {
  if (!items) return true;
  std::string item = CLIP(itemId.substr(0, std::min(itemId.size(), BackorderQueueInternal::ItemBoundLength)));
  return item >= itemFrom && (itemToOpen || item <= itemTo);
}

ScanResult CollectBackorders(const BackorderBounds& bounds, BackorderQueue& queue) {
  queue.clear();
  return ScanFile(ORHEADER, [&]() -> ScanStep {
    if (ORH.Status > 2 || !bounds.takesOrder(ORH.CUSTOMERID, ORH.ORDERID)) return ScanStep::Next;
    const ORHEADERRecord order = ORH;
    CLEAR(ORDETAIL);
    ORD.ORDERID = order.ORDERID;
    ScanResult lines = ScanMatching(ORD.KEYORDERID, 1, [&] {
      if (ORD.QUANTITYBACKORDERED == 0 || !bounds.takesItem(ORD.ITEMID.view())) return;
      BackorderQueueRow row;
      row.QORDERID = order.ORDERID;
      row.QCUSTOMERID = order.CUSTOMERID;
      row.QCUSTOMERNAME = order.CustName.view();
      row.QCUSTOMERSTRING = BackorderQueueInternal::customerString(order.CUSTOMERID, order.CustName.view());
      row.QDATE = order.OrderDate;
      row.QITEMID = ORD.ITEMID.view();
      row.QDESCRIPTION = ORD.Description.view();
      row.QUNITNAME = ORD.UnitName.view();
      row.QQUANTITY = Decimal::fromDouble(ORD.QUANTITYBACKORDERED, 4);
      row.QSALESREP = order.SalesRep.view();
      row.QORDERDESCRIPTION = order.Description.view();
      queue.push_back(row);
    });
    return lines.failed() ? ScanStep::Fail : ScanStep::Next;
  });
}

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
    if (first || key != previous) {
      if (byItem) {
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
  if (byItem && !first) sink.itemTotal(totalTitle, total);
}

}  // namespace kv
