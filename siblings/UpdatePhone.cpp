// UpdatePhone: the form of an additional phone number of a customer (PHONE).
//
// GLOBALREQUEST: 1 add, 2 change, 3 delete, 6 view; the number to change,
// delete or view is in the PHONE buffer. A new number belongs to the
// customer that PHO:CUSTOMERID names when the caller set it, else to the
// customer in the ARCUST buffer (the customer form the list stands on).
// The number is shown as EDITPHONENUM formats it. GLOBALRESPONSE answers 1
// when the request was carried out, 2 when it was cancelled or viewed.
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/PHONE.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "siblings/SiblingForms.h"
#include "siblings/SiblingRecordForm.h"
#include "platform/kits/ZunMisc.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdatePhoneInternal {

// Controls of the window "P4$QUICKWINDOW".
constexpr int TypeEntry = 2;
constexpr int NumberEntry = 4;
constexpr int ExtensionEntry = 5;
constexpr int OkButton = 6;
constexpr int CancelButton = 7;

class ThisWindow : public SiblingRecordForm {
public:
  // The owner is taken before priming clears the buffer.
  explicit ThisWindow(Window& window)
      : SiblingRecordForm(window, RELATE::PHONE,
                          {"UpdatePhone", "a Phone Number", TypeEntry, OkButton, CancelButton,
                           {TypeEntry, NumberEntry, ExtensionEntry}}),
        owner_(PHO.CUSTOMERID ? PHO.CUSTOMERID : ARC.CustomerID) {}

  void PRIMEFIELDS() override { PHO.CUSTOMERID = owner_; }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (ACCEPTED() == NumberEntry) {
      PHO.NUMBER = EDITPHONENUM(PHO.NUMBER.view());
      DISPLAY(NumberEntry);
    }
    return level;
  }

private:
  ULONG owner_;
};

}  // namespace UpdatePhoneInternal

void UpdatePhone() {
  using namespace UpdatePhoneInternal;
  Window QuickWindow("zunmisc$zunmisc", "P4$QUICKWINDOW");
  ThisWindow manager(QuickWindow);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(UpdatePhone);

}  // namespace kv
