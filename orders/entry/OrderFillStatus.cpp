/*
 * Works out an order's fill status by running one counting rule over its own lines and then over
 * each bundle's components, which the scan by order does not reach. It overwrites the ORD and ORA
 * buffers.
 */
#include "orders/entry/OrderFillStatus.h"

#include <vector>

#include "frame/FileErrorWarning.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"

namespace kv {

std::optional<BYTE> OrderFillStatus(ULONG orderID) {
  bool complete = true;
  bool started = false;
  const auto count = [&] {
    if (ORD.TEXTFLAG == 1) return;
    if (ORD.Status < 2 && !ORD.LOCATIONID.empty()) complete = false;
    if (ORD.Status > 0) started = true;
  };
  CLEAR(ORDETAIL);
  ORD.ORDERID = orderID;
  if (ScanMatching(ORD.KEYORDERID, 1, count).failed()) {
    FileErrorWarningText(35, NAME(ORDETAIL));
    return std::nullopt;
  }
  std::vector<ULONG> bundles;
  CLEAR(ORASHD);
  ORA.ORDERID = orderID;
  if (ScanMatching(ORA.KEYORDERID, 1, [&] { bundles.push_back(ORA.ASSEMBLYID); }).failed()) {
    FileErrorWarningText(35, NAME(ORASHD));
    return std::nullopt;
  }
  for (ULONG bundle : bundles) {
    CLEAR(ORDETAIL);
    ORD.ASSEMBLYID = bundle;
    if (ScanMatching(ORD.KEYASSEMBLYID, 1, count).failed()) {
      FileErrorWarningText(35, NAME(ORDETAIL));
      return std::nullopt;
    }
  }
  // Statuses 2 and 0, both with a location, give 2. An order without lines or components gives 3,
  // since nothing cleared complete.
  if (complete) return BYTE{3};
  return started ? BYTE{2} : BYTE{1};
}

}  // namespace kv
