/*
 * Turns a form's request into its window title, its permission to start and, for the controls the
 * caller names, the read-only state.
 */
#include "siblings/SiblingForms.h"

#include "platform/data/Levels.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WINDOWMANAGER.h"
#include "platform/ui/Window.h"

namespace kv {

std::string FormTitle(int request, std::string_view what) {
  switch (request) {
    case InsertRecord: return "Adding " + std::string(what);
    case ChangeRecord: return "Changing " + std::string(what);
    case DeleteRecord: return "Deleting " + std::string(what);
    case ViewRecord: return "View Record";
    default: return {};
  }
}

bool PrimeForm(WINDOWMANAGER& form) {
  // A view returns before PRIMEUPDATE, so it primes nothing and cannot fail here.
  if (form.Request == ViewRecord) {
    form.CanInsert = form.CanChange = form.CanDelete = false;
    form.CancelAsks = false;
    return true;
  }
  return form.PRIMEUPDATE() == Level::Benign;
}

void ShowReadOnly(Window& window, std::initializer_list<int> controls) {
  ShowReadOnly(window, std::vector<int>(controls));
}

void ShowReadOnly(Window& window, const std::vector<int>& controls) {
  for (int number : controls) {
    // A number without a control in the window is skipped, so one list can serve differing
    // windows.
    if (Control* c = window.find(number)) c->readOnly = true;
  }
}

}  // namespace kv
