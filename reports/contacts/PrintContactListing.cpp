// PrintContactListing: "Contact Listing", the contacts a contact listing
// format selects (REPORTFILTER holds its ID), in name order or a
// hand-picked group's order: a line per contact with its phone, e-mail and
// contact dates, then as the format asks its address, its user-defined
// fields and its activity history. A floating date range is counted from
// the day of the run; the format restated in the page footer.
//
// GLOBALRESPONSE 1 after a completed run.
#include <string>

#include "contacts/ContactExchange.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/CMACT.h"
#include "platform/dictionary/CMGROUP.h"
#include "platform/dictionary/CMGRPMEM.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "reports/contacts/ContactListSelection.h"
#include "reports/customers/CustomerListSelection.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/SavedFormatReport.h"

namespace kv {

namespace PrintContactListingInternal {

constexpr std::size_t Captions = 10;
constexpr std::size_t WebLength = 50;
constexpr int EmphasisedHeight = 200;
constexpr int EmphasisedRule = 15;
constexpr int Bold = 700;
constexpr const char* ContactBandFields[] = {"?CMM:Name",         "?CMM:Contact",     "?CMM:Phone",
                                             "?CMM:Email",        "?CMM:FirstContact", "?CMM:LastContact",
                                             "?CMM:NextContact"};

// The contact's address as the address band shows it.
struct AddressLines {
  std::string lineOne, lineTwo, fax, web;
};

AddressLines addressOfContact() {
  AddressLines a;
  std::string city = ListingCityLine(CMM.City.view(), CMM.State.view(), CMM.Zip.view());
  if (!TRIM(CMM.Address2.view()).empty()) {
    a.lineOne = CLIP(CMM.Address2.view());
    a.lineTwo = city;
  } else {
    a.lineOne = city;
  }
  if (!TRIM(CMM.Fax.view()).empty()) a.fax = "Fax: " + CLIP(CMM.Fax.view());
  if (!TRIM(CMM.Web.view()).empty()) a.web = ("Web: " + CLIP(CMM.Web.view())).substr(0, WebLength);
  return a;
}

class ContactListing : public SavedFormatReport {
public:
  ContactListing() : SavedFormatReport("PrintContactListing", "zunar$zunarcma", 640, "Contact Listing.pdf") {
    TurnsLandscapeFormats = false;
    AddFile(RELATE::CMMASTER);
    AddFile(RELATE::CMACT);
    AddFile(RELATE::CMGROUP);
    AddFile(RELATE::CMGRPMEM);
    AddFile(RELATE::LIMLIST);
    AddFile(RELATE::USERDEF);
    AddFile(RELATE::USERFILE);
    Names.bindVariable("LINEONE", lineOne_);
    Names.bindVariable("LINETWO", lineTwo_);
    Names.bindVariable("FAXLINE", fax_);
    Names.bindVariable("WEBLINE", web_);
    for (std::size_t i = 0; i < Captions; ++i) Names.bindVariable("LABEL" + std::to_string(i + 1), captions_[i]);
  }

protected:
  void TakeFormat() override {
    ARLIMITSRecord kept = format();
    ARLIMITSRecord f = ContactListResolvedDates(kept, TODAY());
    ContactListFormat options(f);
    setParameterLines(ContactListParameterLines(f, TODAY()));
    if (options.WithUserDefined() == 1) readCaptions();
    if (options.WithAddress() == 1 || options.WithActivities() == 1 || options.WithUserDefined() == 1) emphasise();
    SelectListContacts(f, ContactDateLimit::Applied, [&] { printContact(options); });
    ARL = kept;
  }

  long long RecordsAsked() override { return RECORDS(CMMASTER); }

private:
  void readCaptions() {
    CLEAR(USERDEF);
    USD.File = "CMMaster";
    GET(USERDEF, USERDEFRecord::KEYFILE);
    bool found = ERRORCODE() == 0;
    STRING<40>* captions[] = {&USD.U1, &USD.U2, &USD.U3, &USD.U4, &USD.U5,
                              &USD.U6, &USD.U7, &USD.U8, &USD.U9, &USD.U10};
    for (std::size_t i = 0; i < Captions; ++i) captions_[i] = found ? CLIP(captions[i]->view()) + ":" : ":";
  }

  // A listing with any option set stands each contact out: a taller band,
  // its fields bold, a heavier rule under the headings.
  void emphasise() {
    Report& r = report();
    r["?DETAIL"].height = EmphasisedHeight;
    for (const char* use : ContactBandFields) r[use].font.style = Bold;
    r["?HEADINGRULE"].lineWidth = EmphasisedRule;
  }

  void printContact(ContactListFormat& options) {
    AddressLines a = addressOfContact();
    lineOne_ = a.lineOne;
    lineTwo_ = a.lineTwo;
    fax_ = a.fax;
    web_ = a.web;
    print("DETAIL");
    if (options.WithAddress() == 1) {
      print("ADDRESS");
      if (options.WithUserDefined() != 1) print("FILLER");
    }
    if (options.WithUserDefined() == 1) print("USERDEFINED");
    if (options.WithActivities() == 1) printActivities();
    if (options.WithAddress() == 1 || options.WithActivities() == 1) print("SEPARATOR");
  }

  void printActivities() {
    ULONG contact = CMM.RecordID;
    bool headed = false;
    SetToContactActivities(contact);
    for (NEXT(CMACT); ERRORCODE() == 0 && CMA.CMMID == contact; NEXT(CMACT)) {
      if (!headed) print("ACTIVITYHEADING");
      headed = true;
      print("ACTIVITY");
    }
  }

  STRING<60> lineOne_, lineTwo_;
  STRING<25> fax_;
  STRING<50> web_;
  STRING<20> captions_[Captions];
};

}  // namespace PrintContactListingInternal

void PrintContactListing() {
  PrintContactListingInternal::ContactListing report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(PrintContactListing);

}  // namespace kv
