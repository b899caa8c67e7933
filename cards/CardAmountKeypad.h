// What the gift-card windows (ProcessGiftCard, ProcessGiftCardCIP) and the
// card amount window (GetCardAmount) share: the title of the gift-card
// operation in CardTranCode, the taller window of an operation that takes
// an amount, and the keypad that keys DECIMALVARIABLE as cents.
#pragma once

namespace kv {

class Window;

// The title for CardTranCode ("Issuing a Gift Card" ...); for any other
// word the layout's title stays.
void SetGiftCardTitle(Window& window);

// "Issue", "Reload" and "Sale" take an amount: the window rises 80 units
// and grows to a height of 205, where its keypad shows; true when it grew.
bool PlaceAmountWindow(Window& window);

// A keypad button of the window: a digit is the amount's new last cent,
// "<--" drops the last cent; the amount field is shown again. False for
// any other control. An amount past DECIMALVARIABLE's nine whole digits
// keeps its value.
bool PressAmountKey(Window& window, int control);

}  // namespace kv
