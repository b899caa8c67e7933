// PrintARCustDetail: the detail listing of a customer-list format
// ("Customer Detail Listing"): a block per selected customer with its
// whole record, followed, as the format's switches ask, by its
// user-defined values, ship-to addresses, additional phone numbers,
// contacts and notes. Each customer prints as the selection reads it (by
// number for order "I", else by name); a section without rows prints no
// heading. Orientation "L" turns the page to landscape. No export.
//
// REPORTFILTER holds the format's ID; GLOBALRESPONSE 1 after a completed
// run.
#include <functional>
#include <string>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARSHIPTO.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/PHONE.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "reports/aging/LandscapeLayout.h"
#include "reports/customers/CustomerFormatRun.h"
#include "reports/customers/CustomerListSelection.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace PrintARCustDetailInternal {

constexpr std::size_t CaptionLength = 20;
constexpr std::size_t Captions = 15;

// The format's five detail switches.
struct DetailSwitches {
  bool userDefined, shipTo, phones, contacts, notes;
};

DetailSwitches switchesOf(const ARLIMITSRecord& f) {
  ARLIMITSRecord copy = f;
  CustomerListFormat format(copy);
  return {format.WithUserDefined() == 1, format.WithShipTo() == 1, format.WithPhones() == 1,
          format.WithContacts() == 1, format.WithNotes() == 1};
}

std::string includedLine(const std::string& what, bool included) {
  return what + (included ? " Included" : " NOT Included");
}

// The captions of the customers' user-defined fields, each with its colon,
// in 20 characters (a caption of 20 or more loses its colon). Without a
// record of captions every caption is ":" alone.
std::vector<std::string> userDefinedCaptions() {
  CLEAR(USERDEF);
  USD.File = "ARCust";
  GET(USERDEF, USD.KEYFILE);
  bool found = ERRORCODE() == 0;
  const STRING<40>* captions[] = {&USD.U1, &USD.U2,  &USD.U3,  &USD.U4,  &USD.U5,  &USD.U6,  &USD.U7, &USD.U8,
                                  &USD.U9, &USD.U10, &USD.U11, &USD.U12, &USD.U13, &USD.U14, &USD.U15};
  std::vector<std::string> out;
  for (const STRING<40>* caption : captions) {
    std::string text = (found ? CLIP(caption->view()) : std::string()) + ":";
    out.push_back(text.substr(0, std::min(text.size(), CaptionLength)));
  }
  return out;
}

// "Mary K. Jones"; "Mary Jones" without a middle initial.
std::string contactName() {
  std::string name = CLIP(CON.FirstName.view()) + " ";
  if (!TRIM(CON.MiddleInitial.view()).empty()) name += CLIP(CON.MiddleInitial.view()) + ". ";
  return name + CLIP(CON.LastName.view());
}

class DetailList : public CustomerFormatRun {
public:
  DetailList() : CustomerFormatRun("PrintARCustDetail", "zunar$zunarrpt", 437) {
    AddFile(RELATE::ARSHIPTO);
    AddFile(RELATE::PHONE);
    AddFile(RELATE::CONTACT);
    AddFile(RELATE::NOTES);
    Names.bindVariable("LINEONE", lineOne_);
    Names.bindVariable("LINETWO", lineTwo_);
    Names.bindVariable("FULLNAME2", contactName_);
    // The one sub-heading text, shown by the three heading bands.
    for (const char* heading : {"SUBHEADER", "SUBHEADER2", "SUBHEADER3"}) Names.bindVariable(heading, subHeading_);
    for (std::size_t i = 0; i < Captions; ++i) Names.bindVariable("U" + std::to_string(i + 1), captions_[i]);
  }

protected:
  std::vector<std::string> SwitchLines(const ARLIMITSRecord& f) const override {
    DetailSwitches on = switchesOf(f);
    return {includedLine("User-Defined Values", on.userDefined), includedLine("Ship-to Addresses", on.shipTo),
            includedLine("Additional Phone Numbers", on.phones), includedLine("Additional Contacts", on.contacts),
            includedLine("Notes", on.notes)};
  }

  void PrintCustomers(const ARLIMITSRecord& format, const FormatListRows& lists) override {
    if (format.ORIENTATION.str() == "L") TurnToLandscape(report());
    DetailSwitches on = switchesOf(format);
    SelectListCustomers(format, lists, [&] { printCustomer(on); });
  }

private:
  void printCustomer(const DetailSwitches& on) {
    Report& r = report();
    showAddressLines();
    std::vector<std::string> captions = userDefinedCaptions();
    for (std::size_t i = 0; i < Captions; ++i) captions_[i] = captions[i];
    r.print("?DETAILBAND");
    if (on.userDefined) r.print("?USERDEFINED");
    if (on.shipTo) printShipTo();
    if (on.phones) printPhones();
    if (on.contacts) printContacts();
    if (on.notes) printNotes();
  }

  // Address 2, when there is one, then the city line.
  void showAddressLines() {
    std::string city = ListingCityLine(ARC.City.view(), ARC.State.view(), ARC.Zip.view());
    bool second = !TRIM(ARC.Address2.view()).empty();
    lineOne_ = second ? CLIP(ARC.Address2.view()) : city;
    lineTwo_ = second ? city : "";
  }

  // Prints the heading before the first row of a section and one band per
  // row, the row in its file's buffer; a section without rows prints
  // nothing. A read that fails ends the section.
  void printSection(const Key& key, std::size_t components, const char* heading, const char* headingBand,
                    const char* rowBand, const std::function<void()>& showRow = {}) {
    bool headed = false;
    (void)ScanMatching(key, components, [&] {
      if (!headed) {
        subHeading_ = heading;
        report().print(headingBand);
        headed = true;
      }
      if (showRow) showRow();
      report().print(rowBand);
    });
  }

  void printShipTo() {
    CLEAR(ARSHIPTO);
    ARS.CUSTOMERID = ARC.CustomerID;
    printSection(ARS.KEYCUSTOMERID, 1, "Ship-To Addresses", "?NOTEHEAD", "?SHIPTO");
  }
  void printPhones() {
    CLEAR(PHONE);
    PHO.CUSTOMERID = ARC.CustomerID;
    printSection(PHO.KEYCUSTOMERID, 1, "Additional Phone Numbers", "?PHONEHEAD", "?PHONES");
  }
  void printContacts() {
    CLEAR(CONTACT);
    CON.CUSTOMERID = ARC.CustomerID;
    printSection(CON.KEYCUSTOMERID, 1, "Additional Contacts", "?CONTACTHEAD", "?CONTACTS",
                 [this] { contactName_ = contactName(); });
  }
  // The customer's notes are those filed under "ARCust" with its number.
  void printNotes() {
    CLEAR(NOTES);
    NOTE.Filename = "ARCust";
    NOTE.EntityID = std::to_string(ARC.CustomerID);
    printSection(NOTE.KEYENTITYID, 2, "Notes", "?NOTEHEAD", "?NOTES");
  }

  STRING<60> lineOne_;
  STRING<60> lineTwo_;
  STRING<20> captions_[Captions];
  STRING<30> subHeading_;
  STRING<40> contactName_;
};

}  // namespace PrintARCustDetailInternal

void PrintARCustDetail() {
  using namespace PrintARCustDetailInternal;
  DetailList report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(PrintARCustDetail);

}  // namespace kv
