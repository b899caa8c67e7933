// ARP13006Formatted: progress and retention billings on plain Letter paper
// for form "13006PF": the page form draws the whole form on every page.
#include "invoices/layouts/FormBillingRun.h"
#include "platform/runtime/Procedures.h"

namespace kv {

void ARP13006Formatted() {
  FormBillingRun report("ARP13006Formatted", "zunar$zunarinv", 389);
  report.Run();
}

KV_EXPORTED_PROCEDURE(ARP13006Formatted);

}  // namespace kv
