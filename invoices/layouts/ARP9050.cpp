// ARP9050: progress and retention billings on the pre-printed form "9050",
// 8.5 by 7 inches. The form's own printing (the company block, the date and
// number boxes, the rules and the grey bar) is drawn only when the user
// previews for e-mail or PDF; on the stock the billing's data alone prints.
#include "invoices/layouts/SmallFormBillingRun.h"
#include "platform/runtime/Procedures.h"

namespace kv {

void ARP9050() {
  SmallFormBillingRun report("ARP9050", "zunar$zunarinv", 247);
  report.Run();
}

KV_EXPORTED_PROCEDURE(ARP9050);

}  // namespace kv
