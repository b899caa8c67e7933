// ART9050: trade invoices on the pre-printed form "9050", 8.5 by 7 inches.
// The form's own printing (the company block, the date and number boxes,
// the rules and the grey bar) is drawn only when the user previews for
// e-mail or PDF; on the stock the invoice's data alone prints. This form
// prints its totals with its own pictures whatever the company's currency
// pictures.
#include "invoices/layouts/SmallFormTradeRun.h"
#include "platform/runtime/Procedures.h"

namespace kv {

void ART9050() {
  SmallFormTradeRun report("ART9050", "zunar$zunarinv", 298, true);
  report.Run();
}

KV_EXPORTED_PROCEDURE(ART9050);

}  // namespace kv
