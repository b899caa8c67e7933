// UpdateARDetailImportItem: "Changing an Import Item", one row of the import source form's
// detail list (ImportItemWindow.h).
#include "invoices/import/ImportItemWindow.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Window.h"

namespace kv {

void UpdateARDetailImportItem() {
  Window Form("zunar$zunarimp", "UPDATEARINVIMPORTITEM$WINDOW");
  RunImportItemWindow(Form, LayoutPart::Detail);
}

KV_INTERNAL_PROCEDURE(UpdateARDetailImportItem);

}  // namespace kv
