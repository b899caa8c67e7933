// UpdateARInvImportItem: "Changing an Import Item", one row of the import source form's
// header list (ImportItemWindow.h).
#include "invoices/import/ImportItemWindow.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Window.h"

namespace kv {

void UpdateARInvImportItem() {
  Window Form("zunar$zunarimp", "UPDATEARINVIMPORTITEM$WINDOW");
  RunImportItemWindow(Form, LayoutPart::Header);
}

KV_INTERNAL_PROCEDURE(UpdateARInvImportItem);

}  // namespace kv
