// ARP9040: progress and retention billings on the pre-printed form "9040",
// 8.5 by 7 inches. The form's own printing (the company heading, the
// captions of its boxes and grey bands, the rules, the total box, "Thank
// You" and the footer message) is drawn only when the user previews for
// e-mail or PDF; on the stock the billing's data and its note alone print.
#include "invoices/layouts/SmallFormBillingRun.h"
#include "invoices/layouts/StandardLayoutRun.h"
#include "platform/runtime/Procedures.h"

namespace kv {

void ARP9040() {
  SmallFormBillingRun report("ARP9040", "zunar$zunarinv", 176);
  // Unlike the 9050 billing, this one names its export by the zoom.
  report.ExportCaption = ZoomedExportCaption();
  report.Run();
}

KV_EXPORTED_PROCEDURE(ARP9040);

}  // namespace kv
