#include "cards/CardAmountKeypad.h"

#include <string>

#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Window.h"
#include "receivables/RegisterTotals.h"

namespace kv {

namespace CardAmountKeypadInternal {

bool takesAmount(const std::string& operation) {
  return operation == "Issue" || operation == "Reload" || operation == "Sale";
}

// The largest amount DECIMALVARIABLE holds: eleven digits, two of them
// after the point.
const Decimal Largest = Decimal::fromScaled(99'999'999'999LL, 2);

}  // namespace CardAmountKeypadInternal

void SetGiftCardTitle(Window& window) {
  const std::string operation = CLIP(CardTranCode.view());
  if (operation == "Issue") window.title = "Issuing a Gift Card";
  else if (operation == "Reload") window.title = "Reloading a Gift Card";
  else if (operation == "Balance") window.title = "Checking Gift Card Balance";
  else if (operation == "Sale") window.title = "Reduce Gift Card Balance";
}

bool PlaceAmountWindow(Window& window) {
  using namespace CardAmountKeypadInternal;
  if (!takesAmount(CLIP(CardTranCode.view()))) return false;
  window.y -= 80;
  window.height = 205;
  return true;
}

bool PressAmountKey(Window& window, int control) {
  using namespace CardAmountKeypadInternal;
  char key = 0;
  for (char digit = '0'; digit <= '9'; ++digit)
    if (control == window.number(std::string("?Key") + digit)) key = digit;
  if (control == window.number("?KeyBack")) key = '<';
  if (key == 0) return false;
  const Decimal keyed = KeypadAmount(Decimal(DECIMALVARIABLE), key);
  if (keyed <= Largest && keyed >= -Largest) DECIMALVARIABLE = keyed;
  window.display(window.number("?DECIMALVARIABLE"));
  return true;
}

}  // namespace kv
