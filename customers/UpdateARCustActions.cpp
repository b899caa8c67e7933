// The customer form's buttons and the fields that act when accepted: copying
// a name and address, the map, envelope and e-mail, formatting phone and zip,
// the look-ups, the alternate return address, the list buttons, cards,
// statements, sending a list's contents, the wizard and the help.
//
// Procedures of other subsystems are called by name through the procedure
// registry; while one is not in the library the user is told so and the
// form changes nothing.
#include <cstdlib>

#include "receivables/CustomerBalance.h"
#include "cards/ExpressCardTransaction.h"
#include "customers/UpdateARCust.h"
#include "frame/ReadOnlyRefusal.h"
#include "platform/data/FileErrors.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARCCARD.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARZIPTAX.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/dictionary/GLMASTER.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/kits/CardTokens.h"
#include "platform/kits/SendToWindow.h"
#include "platform/kits/ZunMisc.h"
#include "platform/ui/CALENDARCLASS.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateARCustActionsInternal {

// These numbers tell Run which pick list to open. lookUpField and lookUpByButton both use them, so
// a typed entry and its button lead to the same list.
constexpr int TaxCodePickList = 1;
constexpr int IncomeAccountPickList = 2;
constexpr int ReceivablesAccountPickList = 3;

// The values are the button positions in the "Vendor|Contact|Employee|Cancel" message, counted
// from 1, so the order there and the numbers here must change together. Cancel comes back as 4 and
// matches none of them.
enum CopySource { FromVendor = 1, FromContact = 2, FromEmployee = 3 };

bool readOnly() { return ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable); }

std::string customerNumber() { return std::to_string(ARC.CustomerID); }

// Where the send-to window offers to save a list: the user's data folder.
}  // namespace UpdateARCustActionsInternal

// ---- rules ----

std::string HelpTopicOfPage(int page) {
  // Indexed by page number less 1. Pages 2 and 3 share a topic, and the repeated entry keeps the
  // pages after them in step.
  static const char* const topics[] = {
      "html/AR_Customers.htm#ar_customer_general_information", "html/AR_Customers.htm#ar_terms_and_miscellaneous_tab",
      "html/AR_Customers.htm#ar_terms_and_miscellaneous_tab",  "html/AR_Customers.htm#ar_user_defined_tab",
      "html/AR_Customers.htm#ar_invoice_history_tab",          "html/AR_Customers.htm#ar_cust_ship_to_tab"};
  // Pages run from 1 to 6. Anything else, such as 0 or 7, gives an empty text, which
  // showHelpOfPage replaces with the form's general topic.
  if (page < 1 || page > static_cast<int>(std::size(topics))) return {};
  return topics[page - 1];
}

// Both parts are clipped first, so a contact field holding only blanks counts as no contact. The
// address then stands alone instead of following an empty name in angle brackets.
std::string EmailRecipients(std::string_view contact, std::string_view email) {
  std::string to = CLIP(email);
  std::string name = CLIP(contact);
  return name.empty() ? "Email to " + to : "Email to " + name + " <" + to + ">";
}

// Builds the key under which taxCodeFromZip looks up a zip. A code of ten characters is used
// whole, as "64101-2233"; any other length keeps at most its first five, so "64101" and
// "641012233" both become "64101-0000". An empty zip gives "-0000" and does not fail.
std::string ZipTaxKey(std::string_view zip) {
  std::string code = CLIP(zip);
  if (code.size() == 10) return code;
  return code.substr(0, 5) + "-0000";
}

// copyFromEmployee passes the last name, suffix, first name and middle name in that order.
// "Smith", "Jr", "John" and "Q" give "Smith, Jr; John Q"; with a blank suffix the comma goes too,
// as in "Smith; John Q". The result is cut at 50 characters, so a long name loses its end, the
// middle name first.
std::string EmployeeCustomerName(std::string_view part44, std::string_view part84, std::string_view part24,
                                 std::string_view part64) {
  std::string name = CLIP(part44);
  if (!CLIP(part84).empty()) name += ", " + CLIP(part84);
  name += "; " + CLIP(part24) + " " + CLIP(part64);
  return name.substr(0, 50);
}

// Chooses the title, the proposed file, the list control and its options from the button that was
// pressed. The button's name is compared in capitals, so its spelling in the window may differ in
// case. A button not listed here gives an empty target, so a new send-to button needs a branch
// here as well as a row in takeAction.
SendToTarget SendToTargetOf(std::string_view button, ULONG customer, std::string_view name,
                            std::string_view dataFolder) {
  std::string who = "(" + std::to_string(customer) + ") " + std::string(name);
  std::string folder = CLIP(dataFolder) + "\\Blenmar\\";
  std::string use = UPPER(button);
  if (use == "?SENDTO") return {"Notes for Customer " + who, folder + "Customer Notes", false, "?LIST:2"};
  if (use == "?SENDTO:2") {
    return {"Invoices for Customer " + who, folder + "Customer Invoice History", true, "?BROWSE:2", {8, 9}};
  }
  if (use == "?SENDTO:4") {
    return {"Receipts from Customer " + who, folder + "Customer Receipt History", true, "?RECEIPTLIST", {10}};
  }
  if (use == "?SENDTO:ITEMLIST") {
    return {"Items Sold to Customer (" + std::to_string(customer) + ") " + CLIP(name),
            folder + "Customer Item Purchase History", false, "?ITEMLIST"};
  }
  // The ship-to list alone has no proposed file name; its path stays empty.
  if (use == "?SENDTO:3") return {"Ship-To Addresses for Customer " + who, "", false, "?LIST:3"};
  return {};
}

// ---- the buttons ----

// Whether the control is one of the form's own buttons or fields that act
// when accepted; the framework takes the control afterwards as any other.
bool UpdateARCustWindow::takeAction(int field) {
  using namespace UpdateARCustActionsInternal;
  // One row of the dispatch table: the control's name, whether a read-only user is turned away,
  // and the method to run. Handlers take no argument, so one that serves several controls must
  // find out for itself which was accepted, as sendListContents does.
  struct Action {
    const char* use;
    bool refusedWhenReadOnly;
    void (UpdateARCustWindow::*handler)();
  };
  static const Action actions[] = {
      {"?MAPADDRESS", false, &UpdateARCustWindow::mapAddress},
      {"?COPYFROM", false, &UpdateARCustWindow::copyNameAndAddress},
      {"?ARC:Zip", false, &UpdateARCustWindow::formatZip},
      {"?ARC:Phone", false, &UpdateARCustWindow::formatPhone},
      {"?ARC:Fax", false, &UpdateARCustWindow::formatFax},
      {"?SENDEMAIL", false, &UpdateARCustWindow::sendEmail},
      {"?PRINTENVELOPE", false, &UpdateARCustWindow::printEnvelope},
      {"?ALTADDRESSBUTTON", false, &UpdateARCustWindow::pickAlternateAddress},
      {"?LOC:ALTERNATEADDRESSSELECTOR", false, &UpdateARCustWindow::chooseAlternateAddress},
      {"?POPCALENDAR", false, &UpdateARCustWindow::pickPermitExpiry},
      {"?RECALC", false, &UpdateARCustWindow::recalculateBalance},
      {"?INSERTCREDITCARD", true, &UpdateARCustWindow::insertCard},
      {"?DELETECREDITCARD", true, &UpdateARCustWindow::deleteCard},
      {"?SENDTO", false, &UpdateARCustWindow::sendListContents},
      {"?SENDTO:2", false, &UpdateARCustWindow::sendListContents},
      {"?SENDTO:3", false, &UpdateARCustWindow::sendListContents},
      {"?SENDTO:4", false, &UpdateARCustWindow::sendListContents},
      {"?SENDTO:ITEMLIST", false, &UpdateARCustWindow::sendListContents},
      {"?DASTAG", false, &UpdateARCustWindow::tagNote},
      {"?DASTAGALL", false, &UpdateARCustWindow::tagAllNotes},
      {"?EDITUSERDEFINED", false, &UpdateARCustWindow::editUserDefined},
      {"?REPRINT", false, &UpdateARCustWindow::reprintInvoices},
      {"?PRINTSTATEMENT", false, &UpdateARCustWindow::printStatement},
      {"?VIEWINVOICE", false, &UpdateARCustWindow::viewHighlightedDocument},
      {"?PRINTCASHREGISTERRECEIPT", false, &UpdateARCustWindow::printRegisterReceipt},
      {"?SEARCHBUTTON", false, &UpdateARCustWindow::searchHistory},
      {"?SEARCHDATE", false, &UpdateARCustWindow::searchHistory},
      {"?SEARCHAMOUNT", false, &UpdateARCustWindow::searchHistory},
      {"?SEARCHTEXT", false, &UpdateARCustWindow::searchHistory},
      {"?SEARCHTYPE", false, &UpdateARCustWindow::chooseSearchType},
      {"?POPCALENDAR:SEARCHDATE", false, &UpdateARCustWindow::pickSearchDate},
      {"?ENTRYWIZARD", false, &UpdateARCustWindow::SetDisplay},
      {"?BACK", false, &UpdateARCustWindow::WizardBack},
      {"?NEXT", false, &UpdateARCustWindow::WizardNext},
      {"?HELP", false, &UpdateARCustWindow::showHelpOfPage},
  };
  // The first row whose control matches decides, and true is returned even when the handler was
  // refused or did nothing. The order between this table, the list buttons and the look-up buttons
  // matters only if a control were named in more than one of them.
  for (const Action& action : actions) {
    if (field != control(action.use)) continue;
    // The read-only question is put last, after the control has matched and only for rows that ask
    // for it, so that accepting an unrelated control never triggers a refusal.
    if (!action.refusedWhenReadOnly || !readOnly()) (this->*action.handler)();
    return true;
  }
  if (takeListButton(field)) return true;
  if (field == control("?CALLLOOKUP") || field == control("?CALLLOOKUP:2") || field == control("?CALLLOOKUP:3")) {
    lookUpByButton(field);
    return true;
  }
  return false;
}

// The buttons of the phone, contact, card, lien, register sale and ship-to
// lists: refused when read-only, otherwise the list's own action through
// its form. Change and delete need a highlighted row.
bool UpdateARCustWindow::takeListButton(int field) {
  using namespace UpdateARCustActionsInternal;
  // One button of a list: the list it works on and the request passed to that list's form.
  struct ListButton {
    const char* use;
    BROWSECLASS* list;
    int request;
    const char* reportFilter;  // set before the form is called; nullptr leaves it
  };
  // Unlike the table in takeAction this one is not static, because it holds the addresses of this
  // window's own lists. A static table would keep pointing at the lists of the first window
  // opened.
  const ListButton buttons[] = {
      {"?INSERTPHONE", &PhoneBrowse, InsertRecord, nullptr},
      {"?CHANGEPHONE", &PhoneBrowse, ChangeRecord, nullptr},
      {"?DELETEPHONE", &PhoneBrowse, DeleteRecord, nullptr},
      {"?INSERTCONTACT", &ContactBrowse, InsertRecord, nullptr},
      {"?CHANGECONTACT", &ContactBrowse, ChangeRecord, nullptr},
      {"?DELETECONTACT", &ContactBrowse, DeleteRecord, nullptr},
      {"?CHANGECREDITCARD", &CardBrowse, ChangeRecord, nullptr},
      {"?INSERTSHIPTO", &ShipToBrowse, InsertRecord, "AR"},
      {"?CHANGESHIPTO", &ShipToBrowse, ChangeRecord, "AR"},
      {"?DELETESHIPTO", &ShipToBrowse, DeleteRecord, nullptr},
      {"?INSERTLIEN", &LienBrowse, InsertRecord, nullptr},
      {"?CHANGELIEN", &LienBrowse, ChangeRecord, nullptr},
      {"?DELETELIEN", &LienBrowse, DeleteRecord, nullptr},
      {"?CHANGE:CSHEADER", &SaleBrowse, ChangeRecord, nullptr},
  };
  for (const ListButton& button : buttons) {
    if (field != control(button.use)) continue;
    // Refusal still returns true: the button has been dealt with, and the caller must not try it
    // as a look-up.
    if (readOnly()) return true;
    if (button.reportFilter) REPORTFILTER = button.reportFilter;
    // An insert is allowed in an empty list, while change and delete stop here when no row is
    // highlighted, which Choice reports as 0.
    if (!button.list || (button.request != InsertRecord && button.list->Choice() == 0)) return true;
    button.list->Ask(button.request);
    return true;
  }
  return false;
}

// The map is shown only when there is an address, with JOBFIELD set before the call. The focus
// goes to the address field in both cases, so a user without an address lands where one is to be
// typed.
void UpdateARCustWindow::mapAddress() {
  if (!ARC.Address.empty()) {
    JOBFIELD = "Customer";
    DISPLAYMAP();
  }
  SELECT(control("?ARC:Address"));
}

// ---- copying a name and address ----

void UpdateARCustWindow::copyNameAndAddress() {
  using namespace UpdateARCustActionsInternal;
  // The answer is the position of the pressed button. Vendor is the default, and Cancel falls
  // through to the empty default branch, leaving the form as it was.
  int source = MESSAGE("Copy name and address information from which file?", "Select File", Icon::Question,
                       "Vendor|Contact|Employee|Cancel", 1);
  switch (source) {
    case FromVendor: copyFromVendor(); break;
    case FromContact: copyFromContact(); break;
    case FromEmployee: copyFromEmployee(); break;
    default: break;
  }
}

// Lets the user pick a vendor and copies its name, address and contact details to the customer on
// the form. Nothing is copied when the list is missing, the user cancels or the vendor cannot be
// read.
void UpdateARCustWindow::copyFromVendor() {
  GLOBALREQUEST = SelectRecord;
  // Set to cancelled before the call, since a completed response left by an earlier window would
  // otherwise be taken for a choice. The other select calls in this form do the same.
  GLOBALRESPONSE = RequestCancelled;
  if (!CallProcedure("BROWSEAPVENDOR") || GLOBALRESPONSE != RequestCompleted) return;
  bool opened = RELATE::APVENDOR.Open() == Level::Benign;
  // No key value is assigned here: the fetch relies on the APV buffer still holding the key of the
  // vendor picked in the list, so nothing may clear that buffer in between.
  bool found = ACCESS::APVENDOR.TryFetch(APV.KEYVENDORID) == Level::Benign;
  if (found) {
    ARC.CustomerName = APV.VendorName;
    ARC.Address = APV.Address;
    ARC.Address2 = APV.Address2;
    ARC.City = APV.City;
    ARC.State = APV.State;
    ARC.Zip = APV.Zip;
    ARC.Phone = APV.Phone;
    ARC.Fax = APV.Fax;
    ARC.Email = APV.Email;
    ARC.WebSite = APV.WebSite;
    ARC.Contact = APV.Contact;
    DISPLAY();
  }
  // Closes the file only if the open above succeeded, keeping opens and closes in pairs whether or
  // not the vendor was found.
  if (opened) RELATE::APVENDOR.Close();
}

// Works like copyFromVendor but tells the contact list through REPORTFILTER how it was called.
// There is no early return, so the filter is emptied on every path and cannot reach the next
// procedure that reads it.
void UpdateARCustWindow::copyFromContact() {
  GLOBALREQUEST = SelectRecord;
  GLOBALRESPONSE = RequestCancelled;
  REPORTFILTER = "Called From APVendor";
  if (CallProcedure("BrowseCMMaster") && GLOBALRESPONSE == RequestCompleted &&
      ACCESS::CMMASTER.TryFetch(CMM.KEYRECORDID) == Level::Benign) {
    ARC.CustomerName = CMM.Name;
    ARC.Address = CMM.Address1;
    ARC.Address2 = CMM.Address2;
    ARC.City = CMM.City;
    ARC.State = CMM.State;
    ARC.Zip = CMM.Zip;
    ARC.Phone = CMM.Phone;
    ARC.Fax = CMM.Fax;
    ARC.Email = CMM.Email;
    // The contact's web address is cut to 40 characters before it goes into the customer's field.
    ARC.WebSite = CLIP(CMM.Web.view()).substr(0, 40);
    ARC.Contact = CMM.Contact;
    DISPLAY();
  }
  REPORTFILTER = "";
}

// An employee has no web site or contact to copy, so those two customer fields keep what they
// held. The employee's second phone goes into the fax field.
void UpdateARCustWindow::copyFromEmployee() {
  GLOBALREQUEST = SelectRecord;
  GLOBALRESPONSE = RequestCancelled;
  if (!CallProcedure("BROWSEPREMP") || GLOBALRESPONSE != RequestCompleted) return;
  bool opened = RELATE::PREMP.Open() == Level::Benign;
  if (ACCESS::PREMP.TryFetch(PRE.KEYEMPLOYEEID) == Level::Benign) {
    ARC.CustomerName =
        EmployeeCustomerName(PRE.LastName.view(), PRE.Suffix.view(), PRE.FirstName.view(), PRE.MiddleName.view());
    ARC.Address = PRE.Address1;
    ARC.Address2 = PRE.Address2;
    ARC.City = PRE.City;
    ARC.State = PRE.State;
    ARC.Zip = PRE.Zip;
    ARC.Phone = PRE.Phone;
    ARC.Fax = PRE.Phone2;
    ARC.Email = PRE.Email;
    DISPLAY();
  }
  if (opened) RELATE::PREMP.Close();
}

// ---- phone, zip and tax code ----

void UpdateARCustWindow::formatZip() {
  // The zip is put in its standard form first, because taxCodeFromZip builds its key from the
  // customer's field and depends on the length and hyphen.
  ARC.Zip = EDITZIPCODE(ARC.Zip.view());
  DISPLAY(control("?ARC:Zip"));
  taxCodeFromZip();
}

void UpdateARCustWindow::formatPhone() {
  ARC.Phone = EDITPHONENUM(ARC.Phone.view());
  DISPLAY(control("?ARC:Phone"));
}

void UpdateARCustWindow::formatFax() {
  ARC.Fax = EDITPHONENUM(ARC.Fax.view());
  DISPLAY(control("?ARC:Fax"));
}

// A zip or tax code that is not on file changes nothing.
void UpdateARCustWindow::taxCodeFromZip() {
  // Goes in two steps, from the zip to a tax code and from that code to its rate. The customer is
  // touched only after both reads succeed, so code and rate change together and never come from
  // different rows.
  CLEAR(ARZIPTAX);
  ARZ.ZIPCODE = ZipTaxKey(ARC.Zip.view());
  if (ACCESS::ARZIPTAX.TryFetch(ARZ.KEYZIPCODE) != Level::Benign) return;
  CLEAR(ARTCODE);
  ART.TAXCODE = ARZ.TAXCODE;
  if (ACCESS::ARTCODE.TryFetch(ART.KEYTAXCODE) != Level::Benign) return;
  ARC.TaxCode = ART.TAXCODE;
  ARC.TaxRate = ART.TOTALRATE;
  DISPLAY();
}

// ---- e-mail and envelope ----

void UpdateARCustWindow::sendEmail() {
  // The only test of the address is that it contains an "@"; a blank address fails it too, and
  // nothing is sent.
  if (ARC.Email.view().find('@') == std::string_view::npos) {
    MESSAGE("Please enter a valid email address.", "Unable to Send Email", Icon::Asterisk);
    return;
  }
  REPORTFILTER = EmailRecipients(ARC.Contact.view(), ARC.Email.view());
  CLEAR(USERFILE);
  USR.USERID = UserID;
  ACCESS::USERFILE.TryFetch(USR.KEYUSERID);
  // Only the server type "None" hands the message to the user's e-mail client; any other value,
  // blank included, goes to SendMessage. REPORTFILTER is filled beforehand, so it carries the
  // recipient when that procedure starts.
  if (CLIP(USR.EMAILSERVERTYPE.view()) != "None") {
    CallProcedure("SendMessage");
  } else {
    SENDVIAEMAILCLIENT(ARC.Email.view(), ARC.Contact.view());
  }
}

void UpdateARCustWindow::printEnvelope() {
  using namespace UpdateARCustActionsInternal;
  Update();
  // The owner kind is padded with four blanks to ten characters before the number, so customer 12
  // gives "ARCust    12". The blanks are part of the text passed on.
  REPORTFILTER = "ARCust    " + customerNumber();
  BROWSEENVELOPE();
}

// ---- the alternate return address ----

void UpdateARCustWindow::pickAlternateAddress() {
  GLOBALREQUEST = SelectRecord;
  GLOBALRESPONSE = RequestCancelled;
  if (CallProcedure("BROWSEALTERNATELOGOS") && GLOBALRESPONSE == RequestCompleted) {
    // The chosen row is remembered as its LimitID in text form; an empty QualifierField means no
    // alternate address.
    ARC.QualifierField = std::to_string(ARL.LimitID);
    // Must be set before chooseAlternateAddress runs, which empties QualifierField while this is 0
    // and would drop the address just picked.
    AlternateAddressChosen = 1;
    DISPLAY();
    chooseAlternateAddress();
  }
  // Worked out from the record and not from the answer, so after a cancel the selector goes back
  // to what the customer really has: 1 with an address, 0 without.
  AlternateAddressSelector = ARC.QualifierField.empty() ? 0 : 1;
  DISPLAY(control("?LOC:ALTERNATEADDRESSSELECTOR"));
}

// "None" forgets the address unless one was on file or has been chosen.
void UpdateARCustWindow::chooseAlternateAddress() {
  if (!AlternateAddressChosen) ARC.QualifierField = "";
  ShowAlternateLogoCaption();
}

// The date is replaced only when the calendar was completed; a cancel keeps the old one. Reset
// follows either way.
void UpdateARCustWindow::pickPermitExpiry() {
  Update();
  CALENDARCLASS calendar;
  if (calendar.Ask("Select a Date", ARC.NonTaxPermitExpires) == RequestCompleted) {
    ARC.NonTaxPermitExpires = calendar.SelectedDate;
    DISPLAY(control("?ARC:NonTaxPermitExpires"));
  }
  Reset();
}

// ---- the balance ----

// The balance and the last payment are put on the form; they are written
// when the customer is saved. Figures that could not be worked out change
// nothing.
void UpdateARCustWindow::recalculateBalance() {
  if (MESSAGE("This process will recalculate the current balance for|this customer. It will also reset the date "
              "and amount|of the last payment received.|Do you wish to proceed?",
              "Confirm Recalculation", Icon::Question, Button::YES | Button::NO, Button::YES) != Button::YES) {
    return;
  }
  std::optional<ARValues> figures = CalcARValues(ARC.CustomerID, 0);
  // Leaves before any of the three fields is assigned, so the balance, date and amount on the form
  // either all come from one calculation or all stay as they were.
  if (!figures) {
    MESSAGE("The balance of this customer could not be recalculated.|" + ERROR(), "Recalculation Failed",
            Icon::Exclamation);
    return;
  }
  ARC.CurrentBalance = figures->balance;
  ARC.DateLastPayment = figures->lastReceiptDate;
  ARC.AmountLastPayment = figures->lastReceiptAmount;
  DISPLAY();
}

// ---- cards ----

void UpdateARCustWindow::insertCard() {
  // The set-up is read anew so that the choice below follows the card system now on file. System 0
  // uses the card form alone, 2 and 5 go through a processor, and any other value does nothing.
  ReadCompanySetUp();
  switch (SYS.CREDITCARDSYSTEM) {
    case 0:
      CardBrowse.Ask(InsertRecord);
      break;
    case 2:
      // The card client of the second processor keeps the card that is
      // shown at the device for this customer.
      DECIMALVARIABLE = Decimal();
      // These globals are the arguments of the call. Those that do not apply are emptied, so no
      // amount, invoice or token from an earlier card transaction goes along with the request to
      // save a card.
      CardInvoiceNo = "";
      REPORTFILTER = "";
      CardTranCode = "CreditSaveCard";
      SavedCardCustomerID = ARC.CustomerID;
      SavedCardToken = "";
      if (CallProcedure("CIPCARDAPPROVE")) {
        // The list is reloaded before its rows are counted, and the highlight is then put on the
        // last one. With 3 cards after the reload, row 3 is selected.
        CardBrowse.Reset(true);
        QuickWindow["?CREDITCARDLIST"].selected = static_cast<int>(CardRows.records());
      }
      break;
    case 5: {
      ExpressCardCall call;
      call.CustomerID = static_cast<LONG>(ARC.CustomerID);
      // REPORTFILTER brings back the outcome of the transaction. It is emptied first, so an
      // "Added" left from an earlier card cannot be mistaken for this one's result.
      REPORTFILTER = "";
      ProcessCardTransaction5(call);
      if (REPORTFILTER == "Added") CardBrowse.Reset(true);
      break;
    }
    default:
      break;
  }
}

// With the processor that keeps cards, the processor forgets the card first;
// while it cannot be told, the card stays on file.
void UpdateARCustWindow::deleteCard() {
  if (CardBrowse.Choice() == 0) return;
  if (MESSAGE("Are you sure you want to delete the highlighted record?", "Confirm Delete", Icon::Question,
              Button::YES | Button::NO, Button::YES) != Button::YES) {
    return;
  }
  ReadCompanySetUp();
  if (SYS.CREDITCARDSYSTEM == 5) {
    // The token is taken from the ARCC buffer, so the highlighted row has to be brought into it
    // first. If that fails, neither the processor nor the file is touched.
    if (!CardBrowse.UpdateViewRecord()) return;
    ExpressCardCall call;
    call.CustomerID = static_cast<LONG>(ARC.CustomerID);
    call.TokenOrQuery = CardTokenOf(ARCC);
    REPORTFILTER = "";
    ProcessCardTransaction5(call);
    // Anything but "Deleted" counts as failure, an empty result included. Removing the row
    // regardless would lose the token while the processor might still hold the card.
    if (REPORTFILTER != "Deleted") {
      MESSAGE("The card processor did not delete the card, so it stays on file.", "Card Not Deleted",
              Icon::Exclamation);
      return;
    }
  }
  // Reached directly for every card system other than 5, and for 5 only once the processor has
  // confirmed.
  CardBrowse.Ask(DeleteRecord);
}

// ---- lists, statements, reprints ----

void UpdateARCustWindow::sendListContents() {
  using namespace UpdateARCustActionsInternal;
  // Five buttons share this handler, so the control just accepted tells which list is meant; its
  // name is the key SendToTargetOf works with.
  const Control& button = QuickWindow[ACCEPTED()];
  SendTo = SendToTargetOf(button.use(), ARC.CustomerID, ARC.CustomerName.view(), ApplicationDataFolder());
  SendListContents(SendTo, "UpdateARCust");
}

// Switches the user-defined page between entering the captions and showing them as text, according
// to EditUserDefined. The focus goes to the first caption when captions are edited, otherwise to
// the first of the customer's own values.
void UpdateARCustWindow::editUserDefined() {
  if (EditUserDefined) {
    showCaptionEntries();
  } else {
    showCaptionTexts();
  }
  Reset();
  SELECT(control(EditUserDefined ? "?USD:U1" : "?ARC:UD1"));
}

void UpdateARCustWindow::reprintInvoices() { CallProcedure("LimitReprintInvoices"); }

// The statement of this one customer, in the first saved format of kind
// "Statement" (a format of another kind would be read as a statement).
void UpdateARCustWindow::printStatement() {
  Update();
  // Passes the customer's number to the statement procedure. It is set back to zero after the
  // call, so a later procedure that reads this global does not pick up this customer.
  DECIMALVARIABLE = Decimal(static_cast<long long>(ARC.CustomerID));
  CLEAR(ARLIMITS);
  ARL.REPORT = "Statement";
  // Positions at the first row whose kind is "Statement" or sorts after it. NEXT may therefore
  // return a row of a later kind, or fail at the end of the file, and both have to be ruled out
  // below.
  SET(ARL.KEYREPORT, ARL.KEYREPORT);
  NEXT(ARLIMITS);
  bool found = ERRORCODE() == 0 && UPPER(CLIP(ARL.REPORT.view())) == "STATEMENT";
  // Without a saved format the filter is empty, and the statement procedure is called all the
  // same.
  REPORTFILTER = found ? std::to_string(ARL.LimitID) : std::string();
  CallProcedure("PRINTARSTATEMENTSERVER");
  DECIMALVARIABLE = Decimal();
}

void UpdateARCustWindow::printRegisterReceipt() {
  // The row count is tested first, so an empty list never gets as far as reading a highlighted
  // sale.
  if (SaleRows.records() == 0 || !fetchHighlightedSale()) return;
  REPORTFILTER = "PrintReceiptFromCustomerWindow";
  CallProcedure("PrintCashRegisterReceipt");
}

void UpdateARCustWindow::showHelpOfPage() {
  std::string topic = HelpTopicOfPage(QuickWindow["?CURRENTTAB"].selected);
  // HelpTopic stands in when the current tab has no topic of its own.
  Help.SetTopic(topic.empty() ? HelpTopic : topic);
  Help.ShowTopic();
}

// ---- look-ups ----

// After the framework has taken the field: a typed tax code or account must
// be on file, else its pick list offers one.
void UpdateARCustWindow::takeLookupAfterAccept(int field) {
  if (field != control("?ARC:TaxCode") && field != control("?ARC:IncomeAccount") &&
      field != control("?ARC:ARAccount")) {
    return;
  }
  // On a cancelled pick list this returns before Reset, leaving the focus that lookUpField has
  // just put back on the field.
  if (!lookUpField(field)) return;
  if (field == control("?ARC:TaxCode")) fillTaxRate();
  Reset();
}

// False when the user cancelled the pick list: the field keeps the focus.
bool UpdateARCustWindow::lookUpField(int field) {
  using namespace UpdateARCustActionsInternal;
  Control& entry = QuickWindow[field];
  if (field == control("?ARC:TaxCode")) {
    // A blank entry passes unless the field is required; a required one goes on to the pick list
    // even when blank.
    if (ARC.TaxCode.empty() && !entry.required) return true;
    CLEAR(ARTCODE);
    ART.TAXCODE = ARC.TaxCode;
    if (ACCESS::ARTCODE.TryFetch(ART.KEYTAXCODE) == Level::Benign) return true;
    // A completed pick leaves the chosen row in the ART buffer, from which the code is taken. The
    // account branch does the same with GLM.
    if (Run(TaxCodePickList, SelectRecord) == RequestCompleted) {
      ARC.TaxCode = ART.TAXCODE;
      return true;
    }
  } else {
    bool income = field == control("?ARC:IncomeAccount");
    // A reference, so that the picked account is written straight into whichever of the two
    // customer fields is being checked.
    STRING<12>& account = income ? ARC.IncomeAccount : ARC.ARAccount;
    if (account.empty() && !entry.required) return true;
    CLEAR(GLMASTER);
    GLM.Account = account;
    if (ACCESS::GLMASTER.TryFetch(GLM.KEYACCOUNT) == Level::Benign) return true;
    if (Run(income ? IncomeAccountPickList : ReceivablesAccountPickList, SelectRecord) == RequestCompleted) {
      account = GLM.Account;
      return true;
    }
  }
  SELECT(field);
  return false;
}

void UpdateARCustWindow::lookUpByButton(int button) {
  using namespace UpdateARCustActionsInternal;
  Update();
  int chosen = RequestCancelled;
  if (button == control("?CALLLOOKUP")) {
    // The present code goes into the file's buffer before the list opens, and the accounts below
    // are handled likewise. Unlike lookUpField, a button opens its list even when the present
    // entry is valid.
    ART.TAXCODE = ARC.TaxCode;
    chosen = Run(TaxCodePickList, SelectRecord);
    if (chosen == RequestCompleted) ARC.TaxCode = ART.TAXCODE;
  } else {
    bool income = button == control("?CALLLOOKUP:2");
    if (income) REPORTFILTER = "Income Accounts";
    STRING<12>& account = income ? ARC.IncomeAccount : ARC.ARAccount;
    GLM.Account = account;
    chosen = Run(income ? IncomeAccountPickList : ReceivablesAccountPickList, SelectRecord);
    if (chosen == RequestCompleted) account = GLM.Account;
  }
  Reset();
  // Posting an acceptance makes the new tax code go through the same steps as a typed one, ending
  // in fillTaxRate, which brings the rate in line. The accounts have no dependent field and need
  // no such event.
  if (button == control("?CALLLOOKUP") && chosen == RequestCompleted) POST(Event::Accepted, control("?ARC:TaxCode"));
}

// A blank code, or one not on file, leaves the rate as it stands.
void UpdateARCustWindow::fillTaxRate() {
  if (ARC.TaxCode.empty()) return;
  CLEAR(ARTCODE);
  ART.TAXCODE = ARC.TaxCode;
  if (ACCESS::ARTCODE.TryFetch(ART.KEYTAXCODE) != Level::Benign) return;
  ARC.TaxRate = ART.TOTALRATE;
  DISPLAY(control("?ARC:TaxRate"));
}

}  // namespace kv
