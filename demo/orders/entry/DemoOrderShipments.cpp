// The shipments of the demo's sales orders: SO-1001 shipped its ten copper
// tubes in one delivery and two of its four condenser pads, as its lines
// say; SO-1002 has shipped nothing yet.
#include "demo/Demo.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ORSHIP.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace DemoOrderShipmentsInternal {

bool makeShipments(DemoContext& demo) {
  if (!RefreshDemoFile(ORSHIP, demo)) return false;
  const struct {
    ULONG line;
    double quantity;
    const char* location;
    const char* area;
  } shipments[] = {{1, 10, "MAIN", "A-01"}, {2, 2, "YARD", "R-01"}};
  bool added = true;
  ULONG id = 0;
  for (const auto& s : shipments) {
    CLEAR(ORSHIP);
    ORS.RECORDID = ++id;
    ORS.DETAILID = s.line;
    ORS.Date = TODAY() - 5;
    ORS.QUANTITYSHIPPED = s.quantity;
    ORS.LocationID = s.location;
    ORS.BinID = s.area;
    if (!(added = AddDemoRecord(ORSHIP, demo))) break;
  }
  CLOSE(ORSHIP);
  if (added) demo.out << "  shipments of SO-1001: " << std::size(shipments) << '\n';
  return added;
}

}  // namespace DemoOrderShipmentsInternal

const DemoStep orderShipmentsStep{352, "shipments of the sales orders", DemoOrderShipmentsInternal::makeShipments};

}  // namespace kv
