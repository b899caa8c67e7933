// UpdateContact: the form of another contact person of a customer (CONTACT).
//
// GLOBALREQUEST: 1 add, 2 change, 3 delete, 6 view; the contact to change,
// delete or view is in the CONTACT buffer. A new contact belongs to the
// customer that CON:CUSTOMERID names when the caller set it, else to the
// customer in the ARCUST buffer. A contact needs a first or a last name; the
// phone number is shown as EDITPHONENUM formats it. GLOBALRESPONSE answers 1
// when the request was carried out, 2 when it was cancelled or viewed.
#include "frame/FrameWindowManager.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "siblings/SiblingForms.h"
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

class ThisWindow : public FrameWindowManager {
public:
  // The owner is taken before priming clears the buffer.
  explicit ThisWindow(Window& window)
      : FrameWindowManager("UpdateContact"), QuickWindow(window), owner_(CON.CUSTOMERID ? CON.CUSTOMERID : ARC.CustomerID) {
    F10AcceptsOk = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    FirstField = FirstNameEntry;
    AddItem(CancelButton, RequestCancelled);
    filesOpened_ = RELATE::CONTACT.Open() == Level::Benign;
    if (!filesOpened_) return Level::Notify;
    AddUpdateFile(RELATE::CONTACT);
    OkControl = OkButton;
    if (!PrimeForm(*this)) return Level::Notify;
    OpenFrameWindow(QuickWindow);
    if (Request == DeleteRecord || Request == ViewRecord) {
      ShowReadOnly(QuickWindow, {FirstNameEntry, InitialEntry, LastNameEntry, TitleEntry, PhoneEntry, ExtensionEntry,
                                 EmailEntry, StatementCheck});
    }
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("UpdateContact");
    return Level::Benign;
  }

  int Kill() override {
    if (int level = FrameWindowManager::Kill()) return level;
    if (filesOpened_) RELATE::CONTACT.Close();
    return Level::Benign;
  }

  int Ask() override {
    QuickWindow.title = FormTitle(Request, "a Contact");
    return FrameWindowManager::Ask();
  }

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
  Window& QuickWindow;
  ULONG owner_;
  bool filesOpened_ = false;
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
