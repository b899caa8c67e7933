// ART9040: trade invoices on the pre-printed form "9040", 8.5 by 7 inches.
// The form's own printing (the company heading, the captions of its boxes
// and grey bands, the rules, the total box and "Thank You") is drawn only
// when the user previews for e-mail or PDF; on the stock the invoice's
// data and the footer message alone print. The amount due follows the
// company's currency picture when it asks for one.
#include "invoices/layouts/SmallFormTradeRun.h"
#include "platform/runtime/Procedures.h"

namespace kv {

void ART9040() {
  SmallFormTradeRun report("ART9040", "zunar$zunarinv", 151, false);
  // This form names its export the same at any zoom.
  report.ExportCaption = "Export This Invoice";
  report.Run();
}

KV_EXPORTED_PROCEDURE(ART9040);

}  // namespace kv
