/*
 * Holds the print run once per thread and the remembered choices once per process, the latter
 * behind a mutex.
 */
#include "invoices/printing/PrintRoad.h"

#include <mutex>

namespace kv {

namespace PrintRoadInternal {

std::mutex rememberedLock;
RememberedPrintChoices remembered;

}  // namespace PrintRoadInternal

bool IsTradeInvoiceType(int type) { return type < 2 || type == 4; }

PrintRun& ThisThreadPrintRun() {
  thread_local PrintRun run;
  return run;
}

// The copy is made under the lock; changes to it count only after Remember().
RememberedPrintChoices RememberedChoices() {
  std::lock_guard<std::mutex> hold(PrintRoadInternal::rememberedLock);
  return PrintRoadInternal::remembered;
}

void Remember(const RememberedPrintChoices& choices) {
  std::lock_guard<std::mutex> hold(PrintRoadInternal::rememberedLock);
  PrintRoadInternal::remembered = choices;
}

}  // namespace kv
