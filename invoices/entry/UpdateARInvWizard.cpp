// The entry wizard of the trade invoice form: it walks the user through the
// form one group at a time (the customer, the invoice header, the tab sheet
// of lines, the totals), with Back, Next and Finish.
#include "invoices/entry/InvoiceFormControls.h"
#include "invoices/entry/UpdateARInv.h"
#include "platform/ui/Events.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateARInvWizardInternal {

constexpr int lastStep = 4;

// The group each step opens, in step order.
constexpr const char* stepGroups[lastStep] = {"?GROUP1", "?GROUP2", "?SHEET1", "?TOTALGROUP"};

}  // namespace UpdateARInvWizardInternal

void UpdateARInvWindow::applyWizardSwitch() {
  using namespace UpdateARInvWizardInternal;
  ShowWizardSwitch(QuickWindow, EntryWizard != 0, stepGroups, "?TAB6", Request == ViewRecord);
  // The marks of the fields a save cannot do without show with the legend.
  for (const char* mark : {"?CUSTOMERMARKER", "?INVOICEDATEMARKER"}) QuickWindow[mark].hidden = !EntryWizard;
  if (EntryWizard) wizardToStep(WizardStep);
}

// Each step opens its group, draws its caption bold and gives it the focus;
// the tab sheet keeps its captions normal. The lines' step of an invoice
// without lines opens the line form at once. A step out of range changes
// nothing.
void UpdateARInvWindow::wizardToStep(int step) {
  using namespace UpdateARInvWizardInternal;
  if (!EntryWizard || !ShowWizardStep(QuickWindow, stepGroups, step, 3)) return;
  WizardStep = step;
  if (step != 3) return;
  QuickWindow["?SHEET1"].selected = 1;
  if (Request == ViewRecord || LineRows.records() > 0 || DrawRows.records() > 0) return;
  const char* add = QuickWindow["?INSERT:ARDETB"].hidden ? "?INSERT:ARDETB:DRAW" : "?INSERT:ARDETB";
  if (!QuickWindow[add].disabled) POST(Event::Accepted, control(add));
}

}  // namespace kv
