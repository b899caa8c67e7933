/*
 * Gathers a quote's header and the IDs of its lines, bundles and components into one per-thread
 * QuoteCopy. FillQuoteCopy scans the lines, then the bundles, then each bundle's components, and
 * empties everything if a scan fails.
 */
#include "orders/entry/QuoteCopy.h"

#include <string>

#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ORQASHD.h"
#include "platform/dictionary/ORQDET.h"
#include "platform/runtime/Message.h"

namespace kv {

QuoteCopy& QuoteCopyLists() {
  thread_local QuoteCopy lists;
  return lists;
}

bool FillQuoteCopy() {
  QuoteCopy& copy = QuoteCopyLists();
  copy = {};
  copy.header = ORQH;
  const ULONG quote = ORQH.QUOTEID;
  CLEAR(ORQDET);
  ORQD.QUOTEID = quote;
  bool read = !ScanMatching(ORQDETRecord::KEYQUOTEID, 1, [&] { copy.lines.push_back(ORQD.DETAILID); }).failed();
  CLEAR(ORQASHD);
  ORQA.QUOTEID = quote;
  read = read && !ScanMatching(ORQASHDRecord::KEYQUOTEID, 1, [&] { copy.bundles.push_back(ORQA.ASSEMBLYID); }).failed();
  // A failed scan stops all later ones, so ERROR() below is asked before another scan runs.
  for (std::size_t i = 0; read && i < copy.bundles.size(); ++i) {
    const ULONG bundle = copy.bundles[i];
    CLEAR(ORQDET);
    ORQD.ASSEMBLYID = bundle;
    read = !ScanMatching(ORQDETRecord::KEYASSEMBLYID, 1, [&] {
              copy.components.emplace_back(bundle, ORQD.DETAILID);
            }).failed();
  }
  if (read) return true;
  MESSAGE(ERROR() + " Getting ORQDet");
  copy = {};
  return false;
}

}  // namespace kv
