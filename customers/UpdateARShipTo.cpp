// UpdateARShipTo: the form of one alternate ship-to address of a customer,
// or of a payables vendor's remit-to address.
//
// GLOBALREQUEST: 1 insert, 2 change, 3 delete, 6 view; the record to change,
// view or delete is in the ARSHIPTO buffer. REPORTFILTER holds the mode word:
// "AR" ship-to use for the customer in the ARCUST buffer, "AP" remit-to use
// for the vendor in GLOBALREPORTLIMIT; any other word takes remit-to titles
// and priming but keeps the tax-code controls. GLOBALRESPONSE answers 1 when
// the record was saved, 2 when cancelled or viewed; GLOBALREPORTLIMIT is 0
// once the window has closed.
#include <vector>

#include "frame/FileByLabel.h"
#include "frame/FrameWindowManager.h"
#include "frame/ReadOnlyRefusal.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARSHIPTO.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateARShipToInternal {

// Controls of the window "P23$QUICKWINDOW".
constexpr int NamePrompt = 1;
constexpr int NameEntry = 2;
constexpr int Address1Entry = 4;
constexpr int Address2Entry = 6;
constexpr int CityEntry = 8;
constexpr int PhoneEntry = 14;
constexpr int TaxCodePrompt = 16;
constexpr int TaxCodeEntry = 17;
constexpr int LookupButton = 18;
constexpr int TaxCodeDescription = 19;
constexpr int MapButton = 20;
constexpr int EnvelopeButton = 21;
constexpr int OkButton = 22;
constexpr int CancelButton = 23;

// The tax-code pick list, the one procedure this window calls by number.
constexpr int TaxCodePickList = 1;

// The saved copy of the last record this form saved, for the history key;
// once per thread, empty until the thread's first save.
thread_local std::vector<unsigned char> savedShipTo;

bool shipToMode() { return REPORTFILTER == "AR"; }

class ThisWindow : public FrameWindowManager {
public:
  using FrameWindowManager::Run;

  ThisWindow(Window& window, NextTabStopClass& navigation)
      : FrameWindowManager("UpdateARShipTo"), QuickWindow(window), Navigation(navigation) {
    EditPopup = true;
    F10AcceptsOk = true;
    Names.bindVariable("TAXCODEDESC", TAXCODEDESC);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    FirstField = NamePrompt;
    // A user who may only read receivables adds, changes and deletes no
    // ship-to address, whoever calls the form.
    if (Request != ViewRecord && shipToMode() && ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) {
      return Level::Notify;
    }
    AddItem(CancelButton, RequestCancelled);
    openFiles();
    HistoryKey = KeyCode::CtrlQuote;
    AddHistoryFile(savedShipTo);
    for (auto [control, field] : {std::pair{2, 6}, {4, 7}, {6, 8}, {8, 9}, {9, 10}, {10, 11}, {12, 24}, {14, 17},
                                  {15, 18}, {17, 16}}) {
      AddHistoryField(control, field);
    }
    AddUpdateFile(RELATE::ARSHIPTO);
    OkControl = OkButton;
    if (Request == ViewRecord) {
      CanInsert = CanChange = CanDelete = false;
      CancelAsks = false;
    } else if (PRIMEUPDATE() != Level::Benign) {
      return Level::Notify;
    }
    OpenFrameWindow(QuickWindow, &Names);
    RememberEntries({"?ARS:Address1", "?ARS:Address2", "?ARS:City", "?ARS:Contact", "?ARS:Extension", "?ARS:Name",
                     "?ARS:Phone", "?ARS:State", "?ARS:TaxCode", "?ARS:Zip"});
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    QuickWindow[TaxCodeEntry].alerts.insert(KeyCode::F2);
    SetUpLetterCase({NameEntry, Address1Entry, Address2Entry, CityEntry});
    showMode();
    SetUpHelp("UpdateARShipTo");
    SetUpNavigation(Navigation, {OkButton});
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (level) return level;
    for (FileByLabel* file : {&APVENDOR, &ARTCODE}) file->Close();
    if (filesOpened_) RELATE::ARSHIPTO.Close();
    if (customerFileOpenedHere_) ACCESS::ARCUST.Close();
    return Level::Benign;
  }

  // The title follows the request and the mode word.
  int Ask() override {
    switch (Request) {
      case ViewRecord: QuickWindow.title = "View Record"; break;
      case InsertRecord: QuickWindow.title = shipToMode() ? "Adding a Ship To Address" : "Adding a Remit To Address"; break;
      case ChangeRecord:
        QuickWindow.title = shipToMode() ? "Changing a Ship To Address" : "Changing a Remit To Address";
        break;
      default: QuickWindow.title.clear(); break;
    }
    return FrameWindowManager::Ask();
  }

  void PRIMEFIELDS() override {
    ARS.CUSTOMERID = ARC.CustomerID;
    if (shipToMode()) {
      ARS.VendorID = 0;
    } else {
      ARS.VendorID = GLOBALREPORTLIMIT;
      ARS.CUSTOMERID = 0;
    }
  }

  int Run(int number, int request) override {
    if (number != TaxCodePickList) return RequestCancelled;
    GLOBALREQUEST = static_cast<BYTE>(request);
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("BROWSETAXCODES");
    return GLOBALRESPONSE;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    switch (ACCEPTED()) {
      case PhoneEntry:
        ARS.Phone = EDITPHONENUM(ARS.Phone.view());
        DISPLAY(PhoneEntry);
        break;
      case TaxCodeEntry:
        if (!QuickWindow.acceptingAll() && !lookUpTypedTaxCode()) return Level::Notify;
        fillTaxCodeDescription();
        break;
      case LookupButton:
        Update();
        ARTCODE.Set("TAXCODE", Value(ARS.TaxCode.view()));
        if (Run(TaxCodePickList, SelectRecord) == RequestCompleted) ARS.TaxCode = ARTCODE.Get("TAXCODE").toString();
        fillTaxCodeDescription();
        break;
      case MapButton:
        Update();
        if (!ARS.Address1.empty()) {
          JOBFIELD = "ShipTo";
          DISPLAYMAP();
        }
        SELECT(Address1Entry);
        break;
      case EnvelopeButton:
        Update();
        REPORTFILTER = "ARShipTo  " + std::to_string(ARS.RECORDID);
        BROWSEENVELOPE();
        break;
      default:
        break;
    }
    return level;
  }

  int TAKEFIELDEVENT() override {
    if (FIELD() == TaxCodeEntry && EVENT() == Event::AlertKey && KEYCODE() == KeyCode::F2) {
      POST(Event::Accepted, LookupButton);
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

  int TAKEWINDOWEVENT() override {
    if (EVENT() == Event::CloseWindow || EVENT() == Event::CloseDown) GLOBALREPORTLIMIT = 0;
    return FrameWindowManager::TAKEWINDOWEVENT();
  }

private:
  void openFiles() {
    APVENDOR.Open(true);
    ARTCODE.Open(true);
    // The customer file is only put to use: a caller that has it open keeps it so.
    customerFileOpenedHere_ = ACCESS::ARCUST.OpenCount() == 0 && ACCESS::ARCUST.UseFile() == Level::Benign;
    filesOpened_ = RELATE::ARSHIPTO.Open() == Level::Benign;
  }

  // Remit-to use shows the vendor's icon and prompt and no tax code.
  void showMode() {
    if (REPORTFILTER == "AP") {
      QuickWindow.icon = "ap.ico";
      QuickWindow[NamePrompt].text = "Remit-To Name";
      for (int control : {TaxCodePrompt, TaxCodeEntry, TaxCodeDescription, LookupButton}) QuickWindow[control].hidden = true;
    } else {
      fillTaxCodeDescription();
    }
  }

  // A typed tax code must be in the tax-code file; else the pick list
  // offers the codes. False when the user chose none: the field is
  // selected again and the accept goes no further.
  bool lookUpTypedTaxCode() {
    if (ARS.TaxCode.empty() && !QuickWindow[TaxCodeEntry].required) return true;
    ARTCODE.Set("TAXCODE", Value(ARS.TaxCode.view()));
    if (ARTCODE.TryFetch("KEYTAXCODE") == Level::Benign) return true;
    if (Run(TaxCodePickList, SelectRecord) == RequestCompleted) {
      ARS.TaxCode = ARTCODE.Get("TAXCODE").toString();
      return true;
    }
    SELECT(TaxCodeEntry);
    return false;
  }

  void fillTaxCodeDescription() {
    ARTCODE.Set("TAXCODE", Value(ARS.TaxCode.view()));
    bool found = !ARS.TaxCode.empty() && ARTCODE.TryFetch("KEYTAXCODE") == Level::Benign;
    TAXCODEDESC = found ? ARTCODE.Get("DESCRIPTION").toString() : std::string();
    DISPLAY();
  }

  Window& QuickWindow;
  NextTabStopClass& Navigation;
  Bindings Names;
  STRING<30> TAXCODEDESC;
  FileByLabel APVENDOR{"APVENDOR"};
  FileByLabel ARTCODE{"ARTCODE"};
  bool filesOpened_ = false;
  bool customerFileOpenedHere_ = false;
};

}  // namespace UpdateARShipToInternal

void UpdateARShipTo() {
  using namespace UpdateARShipToInternal;
  NextTabStopClass navigation;
  Window QuickWindow("zunar$zunardb", "P23$QUICKWINDOW");
  ThisWindow manager(QuickWindow, navigation);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateARShipTo);

}  // namespace kv
