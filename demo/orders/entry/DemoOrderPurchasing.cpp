// What the order desk buys and builds from its orders: the vendors the
// stocked items are bought from, each with its own cost and the preferred
// one first (purchase orders made from an order), and the company's next
// job ID and purchase order number (a job or purchase orders made from an
// order or quote).
#include "demo/Demo.h"
#include "frame/CompanySetUp.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/INVENDOR.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Decimal.h"

namespace kv {

namespace DemoOrderPurchasingInternal {

struct DemoItemVendor {
  const char* item;
  ULONG vendor;
  BYTE preference;
  const char* vendorItem;
  const char* unit;
  const char* cost;
};

// Vendors 1 "Alamo Lumber Company" and 2 "Gulf Coast Roofing Supply".
const DemoItemVendor itemVendors[] = {
    {"CU-L-075", 1, 1, "AL-CT-L34", "EA", "38.4200"},
    {"CU-L-075", 2, 2, "GC-3420", "EA", "39.1000"},
    {"PAD-3636", 1, 1, "AL-PAD36", "EA", "21.0000"},
    {"PAD-CLIP", 2, 1, "GC-HC12", "EA", "3.2000"},
    {"HP-3T-16", 2, 1, "GC-HP316", "EA", "1685.0000"},
    {"LS-3875-50", 1, 1, "AL-LS50", "EA", "96.1000"},
};

bool makeItemVendors(DemoContext& demo) {
  if (!RefreshDemoFile(INVENDOR, demo)) return false;
  bool added = true;
  ULONG id = 0;
  for (const DemoItemVendor& v : itemVendors) {
    CLEAR(INVENDOR);
    INV.RECORDID = ++id;
    INV.ITEMID = v.item;
    INV.VENDORID = v.vendor;
    INV.PREFERENCE = v.preference;
    INV.VENDORITEMID = v.vendorItem;
    INV.UNITNAME = v.unit;
    INV.UNITCOST = *Decimal::parse(v.cost);
    if (!(added = AddDemoRecord(INVENDOR, demo))) break;
  }
  CLOSE(INVENDOR);
  if (added) demo.out << "  item vendors: " << std::size(itemVendors) << '\n';
  return added;
}

// Jobs are numbered on from 100500 by 100, as the demo's jobs are;
// purchase orders from 5001.
bool numberJobsAndPurchaseOrders(DemoContext& demo) {
  OPEN(SYSTEMS);
  bool kept = ReadCompanySetUpRecord() == SetUpRecord::Read;
  if (kept) {
    SYS.NextJobID = "100500";
    SYS.JobIDIncrement = 100;
    SYS.AutoPONumbers = 1;
    SYS.NextPONumber = 5001;
    PUT(SYSTEMS);
    kept = ERRORCODE() == 0;
  }
  if (!kept) demo.out << "  " << SYSTEMS.label() << ": " << ERROR() << '\n';
  CLOSE(SYSTEMS);
  return kept;
}

bool makePurchasing(DemoContext& demo) { return makeItemVendors(demo) && numberJobsAndPurchaseOrders(demo); }

}  // namespace DemoOrderPurchasingInternal

const DemoStep orderPurchasingStep{356, "item vendors, next job ID and purchase order number",
                                   DemoOrderPurchasingInternal::makePurchasing};

}  // namespace kv
