// The entry wizard of the trade invoice form: it walks the user through the
// form one group at a time (the customer, the invoice header, the tab sheet
// of lines, the totals), with Back, Next and Finish.
#include "invoices/entry/UpdateARInv.h"
#include "platform/ui/Events.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateARInvWizardInternal {

constexpr int boldWeight = 700;
constexpr int normalWeight = 400;
constexpr int lastStep = 4;

// The group each step opens, in step order.
constexpr const char* stepGroups[lastStep] = {"?GROUP1", "?GROUP2", "?SHEET1", "?TOTALGROUP"};

}  // namespace UpdateARInvWizardInternal

void UpdateARInvWindow::applyWizardSwitch() {
  using namespace UpdateARInvWizardInternal;
  // The legend and the marks of the fields a save cannot do without show
  // only while the wizard leads the user.
  for (const char* shownWithWizard :
       {"?BACK", "?NEXT", "?REQUIREDLEGEND", "?CUSTOMERMARKER", "?INVOICEDATEMARKER"}) {
    QuickWindow[shownWithWizard].hidden = !EntryWizard;
  }
  if (EntryWizard) {
    QuickWindow["?OK"].text = "&Finish";
    QuickWindow["?TAB6"].text = "Notes";
    wizardToStep(WizardStep);
    return;
  }
  QuickWindow["?OK"].text = "&OK";
  QuickWindow["?OK"].disabled = Request == ViewRecord;
  QuickWindow["?TAB6"].text = "&Notes";
  for (const char* group : stepGroups) {
    QuickWindow[group].disabled = false;
    QuickWindow[group].font.style = normalWeight;
  }
}

// Each step opens its group, draws its caption bold and gives it the focus;
// the tab sheet keeps its captions normal. The lines' step of an invoice
// without lines opens the line form at once. A step out of range changes
// nothing.
void UpdateARInvWindow::wizardToStep(int step) {
  using namespace UpdateARInvWizardInternal;
  if (!EntryWizard || step < 1 || step > lastStep) return;
  WizardStep = step;
  for (int i = 0; i < lastStep; ++i) {
    Control& group = QuickWindow[stepGroups[i]];
    bool current = i + 1 == step;
    group.disabled = !current;
    group.font.style = current && step != 3 ? boldWeight : normalWeight;
  }
  QuickWindow["?BACK"].disabled = step == 1;
  QuickWindow["?NEXT"].disabled = step == lastStep;
  QuickWindow["?OK"].disabled = step != lastStep;
  SELECT(control(stepGroups[step - 1]));
  if (step != 3) return;
  QuickWindow["?SHEET1"].selected = 1;
  if (Request == ViewRecord || LineRows.records() > 0 || DrawRows.records() > 0) return;
  const char* add = QuickWindow["?INSERT:ARDETB"].hidden ? "?INSERT:ARDETB:DRAW" : "?INSERT:ARDETB";
  if (!QuickWindow[add].disabled) POST(Event::Accepted, control(add));
}

}  // namespace kv
