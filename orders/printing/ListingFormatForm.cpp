/*
 * Runs the forms that edit a listing format: it primes a new format, enables the range entries by
 * their check boxes and checks typed bounds against the files. An accepted control reaches
 * OwnAccepted, which offers it to the ID, number and item handlers in turn. A bound that is not on
 * file opens a pick list, and the picked key is copied from the file's record buffer into ARL.
 * Orders and quotes differ only in the function pointers of their ListedDocuments. The record
 * buffers and GLOBALRESPONSE are shared state that lookups overwrite, so a picked key has to be
 * taken before the next lookup.
 */
#include "orders/printing/ListingFormatForm.h"

#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORQHEAD.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace ListingFormatFormInternal {

// The controls each range check box enables.
constexpr std::string_view NumberRange[] = {"?ARL:NAMEFROM:PROMPT", "?ARL:NameFrom", "?LookupNumberFrom",
                                            "?ARL:NAMETO:PROMPT",   "?ARL:NameTo",   "?LookupNumberTo"};
constexpr std::string_view DateRange[] = {"?ARL:DATEFROM:PROMPT", "?ARL:DATEFROM", "?CalendarFrom",
                                          "?ARL:DATETO:PROMPT",   "?ARL:DATETO",   "?CalendarTo"};

// Runs a pick list with request 4; true when the user picked a record.
bool pick(std::string_view procedure) {
  GLOBALREQUEST = SelectRecord;
  // Set beforehand so that a pick list that ends without giving an answer counts as no pick.
  GLOBALRESPONSE = RequestCancelled;
  CallProcedure(procedure);
  return GLOBALRESPONSE == RequestCompleted;
}

// The lookup works in the shared ORHEADER buffer: what stood there is lost, and a hit leaves the
// found order in it.
bool orderIdOnFile(ULONG id) {
  CLEAR(ORHEADER);
  ORH.ORDERID = id;
  return ACCESS::ORHEADER.TryFetch(ORH.KEYORDERID) == Level::Benign;
}
bool orderNumberOnFile(std::string_view number) {
  CLEAR(ORHEADER);
  // A bound can hold 50 characters, but the lookup uses the first 20. Starting at 0, substr is
  // also valid for an empty text.
  ORH.OrderNumber = number.substr(0, 20);
  return ACCESS::ORHEADER.TryFetch(ORH.KEYORDERNUMBER) == Level::Benign;
}
bool quoteIdOnFile(ULONG id) {
  CLEAR(ORQHEAD);
  ORQH.QUOTEID = id;
  return ACCESS::ORQHEAD.TryFetch(ORQH.KEYQUOTEID) == Level::Benign;
}
bool quoteNumberOnFile(std::string_view number) {
  CLEAR(ORQHEAD);
  ORQH.QuoteNumber = number.substr(0, 20);
  return ACCESS::ORQHEAD.TryFetch(ORQH.KEYQUOTENUMBER) == Level::Benign;
}

bool itemOnFile(const STRING<10>& item) {
  CLEAR(INMASTER);
  INM.ItemID = item.view();
  return ACCESS::INMASTER.TryFetch(INM.KEYITEMID) == Level::Benign;
}

// The ID bounds are decimals with two places while the files are keyed by ULONG, so both the
// lookup and the start of the pick list go through this conversion.
ULONG wholeNumber(const DECIMAL<15, 2>& value) { return static_cast<ULONG>(Decimal(value).toInt64()); }

}  // namespace ListingFormatFormInternal


// The lambdas capture nothing, which is what lets them stand as plain function pointers. They pass
// values through the ORH buffer: the start functions set only the key field before the list opens,
// and the picked functions read the same buffer afterwards.
const ListedDocuments SalesOrders{
    .pickList = "BrowseOrder",
    .idOnFile = ListingFormatFormInternal::orderIdOnFile,
    .numberOnFile = ListingFormatFormInternal::orderNumberOnFile,
    .startAtId = [](ULONG id) { ORH.ORDERID = id; },
    .startAtNumber = [](std::string_view number) { ORH.OrderNumber = number.substr(0, 20); },
    .pickedId = [] { return ORH.ORDERID; },
    .pickedNumber = [] { return CLIP(ORH.OrderNumber.view()); },
};

// The same set on the ORQH buffer. The entries have to stay in the order in which ListedDocuments
// declares them, as designated initialisers require.
const ListedDocuments PriceQuotes{
    .pickList = "BrowseQuote",
    .idOnFile = ListingFormatFormInternal::quoteIdOnFile,
    .numberOnFile = ListingFormatFormInternal::quoteNumberOnFile,
    .startAtId = [](ULONG id) { ORQH.QUOTEID = id; },
    .startAtNumber = [](std::string_view number) { ORQH.QuoteNumber = number.substr(0, 20); },
    .pickedId = [] { return ORQH.QUOTEID; },
    .pickedNumber = [] { return CLIP(ORQH.QuoteNumber.view()); },
};

// The design is held by reference and has to outlive the form. The base takes the procedure name
// from the parameter because design_ is not yet set when the base is built.
ListingFormatForm::ListingFormatForm(const ListingFormDesign& design, Window& window, NextTabStopClass& navigation,
                                     std::vector<unsigned char>& savedFormat)
    : FormatFormWindow(design.procedure, window, navigation, savedFormat), design_(design) {}

int ListingFormatForm::Ask() {
  const std::string named = "  (" + CLIP(ARL.ReportTitle.view()) + ")";
  // The ends_with test keeps the name from being added twice if Ask runs again: "Delete Format"
  // becomes "Delete Format  (Monthly)" once and then stays so.
  if (Request == DeleteRecord && design_.deleteNamesFormat && !CLIP(FormWindow.title).ends_with(named))
    FormWindow.title = CLIP(FormWindow.title) + named;
  return FormatFormWindow::Ask();
}

void ListingFormatForm::PrimeKindDefaults() {
  FormatRecord(ARL).Kind() = design_.kind;
  ARL.PRINTORDER = "A";
  // Only a form with states gets a first state and a report format here; for the others both
  // fields stay as they were.
  if (design_.firstStateByDefault) {
    DocumentListingFormat(ARL).FirstState() = 1;
    ARL.REPORTFORMAT = "D";
  }
}

bool ListingFormatForm::RunReport() { return CallProcedure(design_.report); }

std::vector<FILEMANAGER*> ListingFormatForm::OwnFiles() const {
  // The three files are listed for every design, since the lookups above can reach any of them
  // depending on the documents and the layout.
  return {&ACCESS::ORHEADER, &ACCESS::ORQHEAD, &ACCESS::INMASTER};
}

void ListingFormatForm::FormOpened() {
  if (ARL.ORIENTATION.empty()) ARL.ORIENTATION = "P";
  DateField("?ARL:DATEFROM", "?CalendarFrom", ARL.DATEFROM);
  DateField("?ARL:DATETO", "?CalendarTo", ARL.DATETO);
  LookupKey("?ARL:NameFrom", "?LookupNumberFrom");
  LookupKey("?ARL:NameTo", "?LookupNumberTo");
  RememberEntries({"?ARL:ReportTitle", "?ARL:NameFrom", "?ARL:NameTo", "?ARL:JobFrom", "?ARL:JobTo"});
  // A saved format can open with its boxes already ticked, so the entries have to be matched to
  // them before the user touches a box.
  enableGroups();
}

// Load Defaults leaves the orientation empty (such a format prints in
// portrait), and the groups follow the cleared check boxes at once.
void ListingFormatForm::DefaultsLoaded() {
  ARL.ORIENTATION = "";
  enableGroups();
}

// Works from the record and not from the control that changed, so it can be called after any
// change to ARL and gives the same result when repeated.
void ListingFormatForm::enableGroups() {
  for (std::string_view use : ListingFormatFormInternal::NumberRange) Enable({use}, DocumentListingFormat(ARL).NumbersSelected() != 0);
  for (std::string_view use : ListingFormatFormInternal::DateRange) Enable({use}, ARL.SELECTEDDATES != 0);
}

int ListingFormatForm::OwnAccepted(int control) {
  // Leaves before a zero control can be compared with the results of Use.
  if (control == 0) return Level::Benign;
  if (control == Use("?ARL:CHANGEORDERS") || control == Use("?ARL:SELECTEDDATES")) {
    enableGroups();
    DISPLAY();
    return Level::Notify;
  }
  if (control == Use("?ARL:DATEFROM")) {
    // Only an empty end date is filled: a start of 1 March alone gives the range 1 March to 1
    // March, while an end date already entered stays.
    if (ARL.DATETO == 0) ARL.DATETO = ARL.DATEFROM;
    DISPLAY();
    return Level::Notify;
  }
  // Each handler returns true only for a control of its own, so the first match ends the chain.
  // The redraw shows bounds that a handler filled or a pick changed.
  if (takeIdRange(control) || takeNumberRange(control) || takeItemRange(control)) {
    DISPLAY();
    return Level::Notify;
  }
  return Level::Benign;
}

// An entry of an ID or number "To" left empty takes its "From" as the
// cursor arrives (the ID not while OK accepts every field).
int ListingFormatForm::OwnSelected(int control) {
  if (control == 0) return Level::Benign;
  // The test runs whenever the cursor arrives, so a "To" that the user cleared is filled again on
  // the next visit.
  if (control == Use("?ARL:REFTO") && Decimal(ARL.REFTO).isZero() && !FormWindow.acceptingAll()) {
    ARL.REFTO = ARL.REFFROM;
    DISPLAY(control);
  } else if (control == Use("?ARL:NameTo") && ARL.NameTo.empty()) {
    ARL.NameTo = ARL.NameFrom.view();
    DISPLAY(control);
  }
  return Level::Benign;
}

// The order or quote IDs: the frame's account controls, which this form
// gives to its documents.
bool ListingFormatForm::takeIdRange(int control) {
  // While OK accepts all fields, typed bounds are not looked up, so no pick list opens in the
  // middle of saving.
  bool checking = !FormWindow.acceptingAll();
  if (control == Use("?ARL:REFFROM")) {
    // A refused entry still counts as handled, hence true after the comma. Returning here also
    // keeps the refused ID from being copied into "To".
    if (checking && !checkTypedId(ARL.REFFROM)) return SELECT(control), true;
    // An ID of 1200 with no end gives the range 1200 to 1200. An end that is already set is left
    // alone, even if it is lower.
    if (Decimal(ARL.REFTO).isZero()) ARL.REFTO = ARL.REFFROM;
  } else if (control == Use("?ARL:REFTO")) {
    if (checking && !checkTypedId(ARL.REFTO)) return SELECT(control), true;
  } else if (control == Use("?LookupAccountFrom")) {
    if (pickId(ARL.REFFROM)) DISPLAY();
    // Posted even when the pick was cancelled, so the entry goes through the same check and the
    // same filling of "To" as a typed one.
    POST(Event::Accepted, Use("?ARL:REFFROM"));
  } else if (control == Use("?LookupAccountTo")) {
    // The result can be ignored: a cancelled pick leaves the bound as it was, and OwnAccepted
    // redraws in either case.
    pickId(ARL.REFTO);
  } else {
    return false;
  }
  return true;
}

// Follows the steps of takeIdRange, with an empty text in place of a zero as the sign of an open
// bound.
bool ListingFormatForm::takeNumberRange(int control) {
  bool checking = !FormWindow.acceptingAll();
  if (control == Use("?ARL:NameFrom")) {
    if (checking && !checkTypedNumber(ARL.NameFrom)) return SELECT(control), true;
    if (ARL.NameTo.empty()) ARL.NameTo = ARL.NameFrom.view();
  } else if (control == Use("?ARL:NameTo")) {
    if (checking && !checkTypedNumber(ARL.NameTo)) return SELECT(control), true;
  } else if (control == Use("?LookupNumberFrom")) {
    if (pickNumber(ARL.NameFrom)) DISPLAY();
    POST(Event::Accepted, Use("?ARL:NameFrom"));
  } else if (control == Use("?LookupNumberTo")) {
    pickNumber(ARL.NameTo);
  } else {
    return false;
  }
  return true;
}

// The items of the backorder form: the frame's job controls, which this
// form gives to the item master.
bool ListingFormatForm::takeItemRange(int control) {
  bool checking = !FormWindow.acceptingAll();
  if (control == Use("?ARL:JobFrom")) {
    if (checking && !checkTypedItem(ARL.JobFrom)) return SELECT(control), true;
    // As with the other ranges, a single item typed in "From" becomes a range of that one item.
    if (ARL.JobTo.empty()) ARL.JobTo = ARL.JobFrom.view();
  } else if (control == Use("?ARL:JobTo")) {
    if (checking && !checkTypedItem(ARL.JobTo)) return SELECT(control), true;
  } else if (control == Use("?LookupJobFrom")) {
    if (pickItem(ARL.JobFrom)) DISPLAY();
    POST(Event::Accepted, Use("?ARL:JobFrom"));
  } else if (control == Use("?LookupJobTo")) {
    pickItem(ARL.JobTo);
  } else {
    return false;
  }
  return true;
}

bool ListingFormatForm::checkTypedId(DECIMAL<15, 2>& id) {
  // Zero means no bound and passes without a lookup. Otherwise the pick list opens only after the
  // lookup has failed, and a pick replaces the typed ID.
  if (Decimal(id).isZero() || design_.documents.idOnFile(ListingFormatFormInternal::wholeNumber(id))) return true;
  return pickId(id);
}

bool ListingFormatForm::checkTypedNumber(STRING<50>& number) {
  if (number.empty() || design_.documents.numberOnFile(CLIP(number.view()))) return true;
  return pickNumber(number);
}

bool ListingFormatForm::checkTypedItem(STRING<10>& item) {
  if (item.empty() || ListingFormatFormInternal::itemOnFile(item)) return true;
  return pickItem(item);
}

bool ListingFormatForm::pickId(DECIMAL<15, 2>& id) {
  // A format that is only viewed must not change, so no list opens and the bound stays.
  if (Request == ViewRecord) return false;
  design_.documents.startAtId(ListingFormatFormInternal::wholeNumber(id));
  if (!ListingFormatFormInternal::pick(design_.documents.pickList)) return false;
  // Read straight after the pick, while the buffer still holds the chosen document. A cancelled
  // pick has returned before this and leaves the ID untouched.
  id = Decimal(static_cast<long long>(design_.documents.pickedId()));
  return true;
}

bool ListingFormatForm::pickNumber(STRING<50>& number) {
  if (Request == ViewRecord) return false;
  design_.documents.startAtNumber(CLIP(number.view()));
  if (!ListingFormatFormInternal::pick(design_.documents.pickList)) return false;
  number = design_.documents.pickedNumber();
  return true;
}

// The item bounds hold the first 10 characters of an item ID.
bool ListingFormatForm::pickItem(STRING<10>& item) {
  if (Request == ViewRecord) return false;
  // Cleared first so that the list starts from the typed item alone, with nothing left over from
  // an item read earlier.
  CLEAR(INMASTER);
  INM.ItemID = item.view();
  if (!ListingFormatFormInternal::pick("BROWSEINMASTER")) return false;
  // An ID such as "ABCDEFGHIJKL" is kept as "ABCDEFGHIJ".
  item = CLIP(INM.ItemID.view()).substr(0, 10);
  return true;
}

void RunListingFormatForm(const ListingFormDesign& design, std::string_view module, std::string_view label,
                          std::vector<unsigned char>& savedFormat) {
  // The form keeps references to the navigation and the window, so both are declared before it and
  // are destroyed after it.
  NextTabStopClass navigation;
  Window window(module, label);
  ListingFormatForm manager(design, window, navigation, savedFormat);
  // Set last, because the pick lists opened inside the form use GLOBALRESPONSE for their own
  // answers.
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

}  // namespace kv
