/*
 * Opens the calculator with the focused control's value and hands the result to that control and
 * to GCALCReturnField.
 */
#include "platform/ui/GCALC.h"

#include "platform/ui/UiSession.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowGlobals.h"

namespace kv {

std::optional<std::string> GCALC(Window& window) {
  Control* focused = window.find(window.focus());
  std::string value;
  if (focused) {
    focused->display();
    value = focused->variable ? focused->variable->get().toString() : focused->screen;
  }
  std::optional<std::string> result = AskCalculator({window.title, value});
  GCALCReturnField = result.value_or("");
  // An empty result or a read-only control leaves the control's content unchanged.
  if (result && !result->empty() && focused && !focused->readOnly) focused->takeInput(*result);
  return result;
}

}  // namespace kv
