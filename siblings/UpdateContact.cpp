// UpdateContact: the form of another contact person of a customer (CONTACT).
//
// GLOBALREQUEST: 1 add, 2 change, 3 delete, 6 view; the contact to change,
// delete or view is in the CONTACT buffer. A new contact belongs to the
// customer that CON:CUSTOMERID names when the caller set it, else to the
// customer in the ARCUST buffer. A contact needs a first or a last name; the
// phone number is shown as EDITPHONENUM formats it. GLOBALRESPONSE answers 1
// when the request was carried out, 2 when it was cancelled or viewed.
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "siblings/SiblingForms.h"
#include "siblings/SiblingRecordForm.h"
#include "platform/kits/ZunMisc.h"
#include "platform/ui/Events.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateContactInternal {

// Controls of the window "P3$QUICKWINDOW".
constexpr int FirstNameEntry = 2;
constexpr int InitialEntry = 4;
constexpr int LastNameEntry = 6;
constexpr int TitleEntry = 8;
constexpr int PhoneEntry = 10;
constexpr int ExtensionEntry = 11;
constexpr int EmailEntry = 13;
constexpr int StatementCheck = 14;
constexpr int OkButton = 15;
constexpr int CancelButton = 16;

class ThisWindow : public SiblingRecordForm {
public:
  // The owner is taken before priming clears the buffer.
  explicit ThisWindow(Window& window)
      : SiblingRecordForm(window, RELATE::CONTACT,
                          {"UpdateContact", "a Contact", FirstNameEntry, OkButton, CancelButton,
                           {FirstNameEntry, InitialEntry, LastNameEntry, TitleEntry, PhoneEntry, ExtensionEntry,
                            EmailEntry, StatementCheck}}),
        owner_(CON.CUSTOMERID ? CON.CUSTOMERID : ARC.CustomerID) {}

  void PRIMEFIELDS() override { CON.CUSTOMERID = owner_; }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (ACCEPTED() == PhoneEntry) {
      CON.PHONE = EDITPHONENUM(CON.PHONE.view());
      DISPLAY(PhoneEntry);
    }
    return level;
  }

  // A contact without a name could not be told from another in the lists.
  int TAKECOMPLETED() override {
    bool saving = Request == InsertRecord || Request == ChangeRecord;
    if (saving && CLIP(CON.FirstName.view()).empty() && CLIP(CON.LastName.view()).empty()) {
      MESSAGE("Please enter the contact's first or last name.", "Contact", Icon::Exclamation);
      SELECT(FirstNameEntry);
      return Level::Notify;
    }
    return FrameWindowManager::TAKECOMPLETED();
  }

private:
  ULONG owner_;
};

}  // namespace UpdateContactInternal

void UpdateContact() {
  using namespace UpdateContactInternal;
  Window QuickWindow("zunmisc$zunmisc", "P3$QUICKWINDOW");
  ThisWindow manager(QuickWindow);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(UpdateContact);

}  // namespace kv
