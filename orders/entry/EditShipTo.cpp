// EditShipTo: "Edit Ship-to Address", the ship-to address of the sales
// order in the ORHEADER buffer, or of the price quote in the ORQHEAD buffer
// when REPORTFILTER begins with "Q". The window changes the buffer's
// ship-to fields (and, from a stored address with a tax code, its tax code)
// in place; the order or quote form saves its record.
//
// "Retrieve..." takes one of the customer's stored ship-to addresses
// (ARSHIPTO). OK offers to store an address the customer does not have yet;
// the comparison is made on what a stored address can hold (the first 40
// characters of the name and address lines), in upper case and without
// trailing blanks, so that an address once stored matches again. A blank
// address is not offered, nor is anything stored for a user who may only
// read the sales order module.
#include <algorithm>
#include <string>
#include <string_view>

#include "frame/FrameWindowManager.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARSHIPTO.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORQHEAD.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace EditShipToInternal {

// The ship-to fields of the header being edited, order or quote.
struct ShipToFields {
  STRING<50>& name;
  STRING<50>& address1;
  STRING<50>& address2;
  STRING<20>& city;
  STRING<2>& state;
  STRING<10>& zip;
  STRING<20>& contact;
  STRING<20>& phone;
  STRING<10>& taxCode;
  ULONG customerID;
  const char* prefix;  // of the letter-case keys: "ORH" or "ORQH"
};

ShipToFields orderFields() {
  return {ORH.ShipToName, ORH.ShipToAdd1, ORH.ShipToAdd2,   ORH.ShipToCity, ORH.ShipToState, ORH.ShipToZip,
          ORH.ShipToContact, ORH.ShipToPhone, ORH.TaxCode, ORH.CUSTOMERID, "ORH"};
}

ShipToFields quoteFields() {
  return {ORQH.ShipToName,    ORQH.ShipToAdd1,  ORQH.ShipToAdd2, ORQH.ShipToCity,  ORQH.ShipToState, ORQH.ShipToZip,
          ORQH.ShipToContact, ORQH.ShipToPhone, ORQH.TaxCode,    ORQH.CUSTOMERID, "ORQH"};
}

bool quoteMode() { return !REPORTFILTER.empty() && REPORTFILTER.view().front() == 'Q'; }

// A text as a stored address keeps it and compares it: cut to the stored
// width, upper case, without trailing blanks.
std::string comparable(std::string_view text, std::size_t storedWidth) {
  return UPPER(CLIP(text.substr(0, std::min(text.size(), storedWidth))));
}

bool sameText(std::string_view typed, std::string_view stored, std::size_t storedWidth) {
  return comparable(typed, storedWidth) == comparable(stored, storedWidth);
}

// Whether the stored address in the ARSHIPTO buffer is the typed one.
bool storedMatches(const ShipToFields& f) {
  return sameText(f.name.view(), ARS.Name.view(), 40) && sameText(f.address1.view(), ARS.Address1.view(), 40) &&
         sameText(f.address2.view(), ARS.Address2.view(), 40) && sameText(f.city.view(), ARS.City.view(), 25) &&
         sameText(f.state.view(), ARS.State.view(), 2) && sameText(f.zip.view(), ARS.Zip.view(), 10);
}

bool blankAddress(const ShipToFields& f) {
  return f.name.empty() && f.address1.empty() && f.address2.empty() && f.city.empty() && f.state.empty() &&
         f.zip.empty();
}

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("EditShipTo"), Form(window) {
    F10AcceptsOk = true;
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    shipTosOpened_ = ACCESS::ARSHIPTO.Open() == Level::Benign;
    OpenFrameWindow(Form);
    okButton_ = window->number("?OK");
    retrieveButton_ = window->number("?Retrieve");
    const bool quote = quoteMode();
    Form[window->number("?OrderGroup")].hidden = quote;
    Form[window->number("?QuoteGroup")].hidden = !quote;
    Form[retrieveButton_].hidden = fields().customerID == 0;
    const char* prefix = quote ? "?ORQH:" : "?ORH:";
    FirstField = window->number(std::string(prefix) + "ShipToName");
    RememberEntries({"?ORH:ShipToName", "?ORH:ShipToAdd1", "?ORH:ShipToAdd2", "?ORH:ShipToCity", "?ORH:ShipToState",
                     "?ORH:ShipToZip", "?ORH:ShipToContact", "?ORH:ShipToPhone", "?ORQH:ShipToName",
                     "?ORQH:ShipToAdd1", "?ORQH:ShipToAdd2", "?ORQH:ShipToCity", "?ORQH:ShipToState",
                     "?ORQH:ShipToZip", "?ORQH:ShipToContact", "?ORQH:ShipToPhone"});
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpLetterCase({window->number(std::string(prefix) + "ShipToName"),
                     window->number(std::string(prefix) + "ShipToAdd1"),
                     window->number(std::string(prefix) + "ShipToAdd2"),
                     window->number(std::string(prefix) + "ShipToCity")});
    SetUpNavigation(Navigation, {okButton_});
    return Level::Benign;
  }

  int Kill() override {
    if (int level = FrameWindowManager::Kill()) return level;
    if (shipTosOpened_) ACCESS::ARSHIPTO.Close();
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    if (ACCEPTED() == retrieveButton_) {
      retrieve();
    } else if (ACCEPTED() == okButton_) {
      Update();
      offerToStore();
      SETRESPONSE(RequestCompleted);
    }
    return Level::Benign;
  }

private:
  static ShipToFields fields() { return quoteMode() ? quoteFields() : orderFields(); }

  void retrieve() {
    Update();
    ShipToFields f = fields();
    GLOBALREPORTLIMIT = static_cast<LONG>(f.customerID);
    GLOBALREQUEST = SelectRecord;
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("BrowseARShipTo");
    if (GLOBALRESPONSE != RequestCompleted) return;
    f.name = ARS.Name.view();
    f.address1 = ARS.Address1.view();
    f.address2 = ARS.Address2.view();
    f.city = ARS.City.view();
    f.state = ARS.State.view();
    f.zip = ARS.Zip.view();
    f.contact = ARS.Contact.view();
    f.phone = ARS.Phone.view();
    if (!ARS.TaxCode.empty()) f.taxCode = ARS.TaxCode.view();
    DISPLAY();
  }

  // Whether the customer has the typed address stored; true also when the
  // addresses cannot be read (told), so that nothing is offered twice.
  bool customerHasAddress(const ShipToFields& f) {
    bool found = false;
    CLEAR(ARSHIPTO);
    ARS.CUSTOMERID = f.customerID;
    ScanResult scan = ScanMatching(ARS.KEYCUSTOMERID, 1, ScanVisitor([&] {
                                     found = storedMatches(f);
                                     return found ? ScanStep::Stop : ScanStep::Next;
                                   }));
    if (scan.failed()) {
      MESSAGE(ERROR() + " Getting ARShipTo");
      return true;
    }
    return found;
  }

  void offerToStore() {
    const ShipToFields f = fields();
    if (f.customerID == 0 || blankAddress(f) || ORREADONLY != 0 || !shipTosOpened_) return;
    if (customerHasAddress(f)) return;
    if (MESSAGE("Would you like to add this ship-to address to the customer file for customer " +
                    std::to_string(f.customerID) + "?",
                "Store Ship-To Address?", Icon::Question, "&Yes|&No") != 1) {
      return;
    }
    CLEAR(ARSHIPTO);
    if (ACCESS::ARSHIPTO.TryPrimeAutoInc() != Level::Benign) {
      MESSAGE(ERROR() + " AutoIncrementing ARShipTo");
      return;
    }
    ARS.CUSTOMERID = f.customerID;
    ARS.Name = f.name.view().substr(0, 40);
    ARS.Address1 = f.address1.view().substr(0, 40);
    ARS.Address2 = f.address2.view().substr(0, 40);
    ARS.City = f.city.view();
    ARS.State = f.state.view();
    ARS.Zip = f.zip.view();
    if (ACCESS::ARSHIPTO.TryInsert() != Level::Benign) MESSAGE(ERROR() + " Inserting ARShipTo");
  }

  Window& Form;
  NextTabStopClass Navigation;
  int okButton_ = 0;
  int retrieveButton_ = 0;
  bool shipTosOpened_ = false;
};

}  // namespace EditShipToInternal

void EditShipTo() {
  using namespace EditShipToInternal;
  Window window("zunar$zunarso", "P2$QUICKWINDOW");
  ThisWindow manager(window);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(EditShipTo);

}  // namespace kv
