/*
 * Asks whether a printed new invoice is kept, and sets a window's controls for the entry wizard.
 * ShowWizardStep opens one group and locks the others, while ShowWizardSwitch changes the captions
 * and buttons and, when switching off, unlocks every group again. Neither keeps any state: the
 * current step belongs to the caller, who passes it in.
 */
#include "invoices/entry/InvoiceFormControls.h"


#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Control.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"
#include "siblings/JobSearch.h"

namespace kv {

namespace InvoiceFormControlsInternal {

constexpr int boldWeight = 700;
constexpr int normalWeight = 400;

void showControl(Window& window, const char* use, bool shown) {
  // A control that the window lacks is passed over.
  if (Control* c = window.find(use)) c->hidden = !shown;
}

}  // namespace InvoiceFormControlsInternal

// ---- a printed new invoice ----

bool KeepPrintedInvoice(std::string_view invoiceNo) {
  std::string number = CLIP(invoiceNo);
  // Only the second button deletes; whatever else the question returns keeps the invoice.
  return MESSAGE("Invoice " + number + " has already been printed or e-mailed.|Do you want to keep invoice " + number +
                     " (it is saved as it is now) or delete it?|The number of a deleted invoice is not used again.",
                 "Delete Printed Invoice?", Icon::Question, "&Keep|&Delete", 1) != 2;
}

// ---- the entry wizard ----

bool ShowWizardStep(Window& window, std::span<const char* const> groups, int step, int plainStep) {
  using namespace InvoiceFormControlsInternal;
  int last = static_cast<int>(groups.size());
  // Tested before any control is touched, so a refused step leaves the window as it was. With no
  // groups every step is refused.
  if (step < 1 || step > last) return false;
  for (int i = 0; i < last; ++i) {
    Control& group = window[groups[i]];
    // Steps count from 1 and groups from 0: of three groups, step 2 opens groups[1] and leaves
    // Back and Next on and OK off.
    bool current = i + 1 == step;
    group.disabled = !current;
    group.font.style = current && step != plainStep ? boldWeight : normalWeight;
  }
  window["?BACK"].disabled = step == 1;
  window["?NEXT"].disabled = step == last;
  window["?OK"].disabled = step != last;
  window.select(window.number(groups[step - 1]));
  return true;
}

void ShowWizardSwitch(Window& window, bool on, std::span<const char* const> groups, const char* notesTab,
                      bool viewing) {
  using namespace InvoiceFormControlsInternal;
  showControl(window, "?BACK", on);
  showControl(window, "?NEXT", on);
  showControl(window, "?REQUIREDPROMPT", on);
  window["?OK"].text = on ? "&Finish" : "&OK";
  window[notesTab].text = on ? "Notes" : "&Notes";
  // When switching on, the groups and OK are left for ShowWizardStep to set.
  if (on) return;
  window["?OK"].disabled = viewing;
  for (const char* group : groups) {
    window[group].disabled = false;
    window[group].font.style = normalWeight;
  }
}

}  // namespace kv
