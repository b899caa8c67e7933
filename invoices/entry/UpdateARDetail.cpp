// UpdateARDetail: the form on one line of a trade invoice (an ARDETB
// record). A line is a text line, an item line, a cost-code billing line, an
// equipment rental line or, on a draw invoice of a company that bills draws
// through receivable invoices, a draw line; the form shows the fields of the
// line's kind and computes its amounts.
//
// GLOBALREQUEST: 1 add, 2 change, 6 view. The caller has the invoice header
// in the ARINVB buffer, its customer in ARCUST, its batch in ARBATCH and,
// for change or view, the line in ARDETB. GLOBALRESPONSE answers 1 when the
// line was saved, 2 otherwise. The values the form hands back to the invoice
// form (the repeat-add and tax-code focus flags, the remembered date, ticket
// and job location) are those of InvoiceEntryShared.h.
#include <optional>
#include <vector>

#include "frame/CompanySetUp.h"
#include "frame/FrameWindowManager.h"
#include "frame/ReadOnlyRefusal.h"
#include "invoices/entry/ImportantNotes.h"
#include "invoices/entry/InvoiceEntryShared.h"
#include "invoices/entry/InvoiceLineAmounts.h"
#include "invoices/entry/ItemBarCode.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/EQHEADER.h"
#include "platform/dictionary/GLMASTER.h"
#include "platform/dictionary/INASMBLY.h"
#include "platform/dictionary/INBIN.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INLOC.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPRICE.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/dictionary/JCCOST.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/FieldLimits.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/CALENDARCLASS.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/InvoiceEntryAmounts.h"

namespace kv {

namespace UpdateARDetailInternal {

// The pick lists the form runs, by their numbers.
constexpr int CostCodePickList = 1;
constexpr int EquipmentPickList = 2;
constexpr int ItemPickList = 3;
constexpr int AccountPickList = 4;
constexpr int LocationPickList = 7;
constexpr int AreaPickList = 8;

constexpr const char* pickListNames[] = {"",
                                         "BROWSEJCCOST",
                                         "BROWSEEQHEADER",
                                         "BROWSEINMASTER",
                                         "BROWSEGLMASTER",
                                         "BROWSEJCCOST",
                                         "BROWSEGLMASTER",
                                         "BROWSEINLOC",
                                         "BROWSEINBINQ"};

// The last line this form saved on the thread, for the history key.
thread_local std::vector<unsigned char> savedLine;

// The button beside a field that F2 presses.
struct FieldLookup {
  const char* field;
  const char* button;
};
constexpr FieldLookup fieldLookups[] = {
    {"?ARDB:TEXT", "?LOOKUPTEXT"},           {"?ARDB:ITEMID", "?CALLLOOKUP:ARDB:ItemID"},
    {"?ARDB:EQUIPMENTID", "?CALLLOOKUP:ARDB:EquipmentID"},
    {"?ARDB:ITEMID:2", "?CALLLOOKUP:ARDB:ItemID:2"},
    {"?ARDB:INCOMEACCOUNT", "?CALLLOOKUP:7"}, {"?ARDB:COSTCODE", "?CALLLOOKUP:6"},
    {"?ARDB:GLACCOUNT", "?CALLLOOKUP:2"},     {"?ARDB:LOCATIONID", "?CALLLOOKUP:4"},
    {"?ARDB:BINID", "?CALLLOOKUP:5"},
};

constexpr const char* itemControls[] = {"?ARDB:ITEMID:PROMPT", "?ARDB:ITEMID", "?CALLLOOKUP:ARDB:ItemID"};
constexpr const char* equipmentControls[] = {"?ARDB:EQUIPMENTID:PROMPT", "?ARDB:EQUIPMENTID",
                                             "?CALLLOOKUP:ARDB:EquipmentID"};
constexpr const char* incomeAccountControls[] = {"?ARDB:INCOMEACCOUNT:PROMPT", "?ARDB:INCOMEACCOUNT", "?CALLLOOKUP:7"};
constexpr const char* inventoryAccountControls[] = {"?ARDB:GLACCOUNT:PROMPT", "?ARDB:GLACCOUNT", "?CALLLOOKUP:2",
                                                    "?ACCOUNTDESC"};
constexpr const char* costCodeControls[] = {"?ARDB:COSTCODE:PROMPT", "?ARDB:COSTCODE", "?CALLLOOKUP:6"};
constexpr const char* textControls[] = {"?ARDB:TEXT", "?LOOKUPTEXT", "?ARDB:ITEMID:3:PROMPT", "?ARDB:ITEMID:3"};
constexpr const char* ticketControls[] = {"?ARDB:DATE:PROMPT", "?ARDB:DATE", "?CALENDAR",
                                          "?ARDB:TICKETNUMBER:PROMPT", "?ARDB:TICKETNUMBER",
                                          "?ARDB:JOBLOCATION:PROMPT", "?ARDB:JOBLOCATION"};
// The fields the history key restores from the last saved line.
constexpr const char* historyControls[] = {
    "?ARDB:ITEMID:3",     "?ARDB:TEXTFLAG",      "?ARDB:TEXT",           "?ARDB:ITEMID",
    "?ARDB:EQUIPMENTID",     "?ARDB:ITEMID:2",      "?ARDB:EQUIPMENTRENTAL", "?ARDB:RELIEVEINVENTORY",
    "?ARDB:COSTCODEBILLING", "?ARDB:DESCRIPTION",   "?ARDB:QUANTITY",       "?ARDB:UNITNAME",
    "?ARDB:UNITPRICE",       "?ARDB:AMOUNT",        "?ARDB:TAXABLE",        "?ARDB:INCOMEACCOUNT",
    "?ARDB:COSTCODE",        "?ARDB:GLACCOUNT",     "?ARDB:COSTOFGOODSSOLD", "?ARDB:LOCATIONID",
    "?ARDB:BINID",           "?ARDB:DATE",          "?ARDB:TICKETNUMBER",   "?ARDB:JOBLOCATION",
    "?ARDB:DESCRIPTION:2",   "?ARDB:CONTRACTAMOUNT", "?ARDB:CURRENTPERCENT", "?ARDB:PRIORPERCENT",
    "?ARDB:PERCENTCOMPLETE", "?ARDB:AMOUNT:2",      "?ARDB:SUPPRESSPRINT"};

constexpr const char* setUpSection = "Blenmar Korvane";

// The field name a control shows: "?ARDB:ITEMID:2" shows ItemID.
std::string fieldOfControl(std::string_view use) {
  std::string name(use.substr(6));
  std::size_t colon = name.find(':');
  return colon == std::string::npos ? name : name.substr(0, colon);
}

// A serial-numbered unit at the line's location and area: tagged ("*")
// when the line is to hold it.
struct SerialRow {
  STRING<1> Mark;
  STRING<20> SerialNumber;
  ULONG RecordID = 0;
  std::vector<FieldRef> kvFields() { return {fieldRef(Mark), fieldRef(SerialNumber), fieldRef(RecordID)}; }
};

class ThisWindow : public FrameWindowManager {
public:
  using FrameWindowManager::Run;

  ThisWindow(Window& window, NextTabStopClass& navigation)
      : FrameWindowManager("UpdateARDetail"), QuickWindow(window), Navigation(navigation) {
    EditPopup = true;
    F10AcceptsOk = true;
    RemembersPosition = true;
    Names.bindVariable("ACCOUNTDESC", AccountDescription);
    Names.bindVariable("MANUALCOSTOFGOODSSOLD", SpecifyCost);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    HistoryKey = KeyCode::CtrlQuote;
    AddHistoryFile(savedLine);
    AddItem(control("?CANCEL"), RequestCancelled);
    if (!openFiles()) return Level::Notify;
    AddUpdateFile(RELATE::ARDETB);
    OkControl = control("?OK");
    if (Request == ViewRecord) {
      CanInsert = CanChange = CanDelete = false;
      CancelAsks = false;
    } else if (PRIMEUPDATE() != Level::Benign) {
      return Level::Notify;
    }
    OpenFrameWindow(QuickWindow, &Names);
    registerHistoryFields();
    RememberEntries({"?ARDB:BinID", "?ARDB:CostCode", "?ARDB:Description", "?ARDB:Description:2",
                     "?ARDB:EquipmentID", "?ARDB:GLAccount", "?ARDB:IncomeAccount", "?ARDB:ItemID",
                     "?ARDB:ItemID:2", "?ARDB:ItemID:3", "?ARDB:JobLocation", "?ARDB:LocationID",
                     "?ARDB:TicketNumber", "?ARDB:UnitName"});
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    for (const FieldLookup& l : fieldLookups) QuickWindow[l.field].alerts.insert(KeyCode::F2);
    QuickWindow["?ARDB:DATE"].alerts.insert(KeyCode::F2);
    QuickWindow["?SERIALLIST"].alerts.insert(KeyCode::Space);
    QuickWindow["?SERIALLIST"].alerts.insert(KeyCode::MouseLeft2);
    for (int key : DateKeys()) QuickWindow["?ARDB:DATE"].alerts.insert(key);
    SetUpHelp("html/AR_Invoices.htm#ar_ti_lidtab_insert_or_change_a_line_item_detail_screen");
    SetUpNavigation(Navigation, {control("?OK")});
    open();
    keepAmounts();
    OpenedLine = ARDB;
    return Level::Benign;
  }

  int Kill() override {
    if (int level = FrameWindowManager::Kill()) return level;
    // A window closed without a completed OK hands nothing back.
    if (!Completed) REPORTFILTER = "";
    files_.reset();
    return Level::Benign;
  }

  int Ask() override {
    QuickWindow.title = Request == ViewRecord     ? "View Record"
                        : Request == InsertRecord ? "Adding a Line Item"
                                                  : "Changing a Line Item";
    return FrameWindowManager::Ask();
  }

  // A new line: quantity 1, the invoice's income account and taxable mark,
  // the place the invoice form chose, and the ticket values remembered from
  // the last line.
  void PRIMEFIELDS() override {
    InvoiceEntryShared& shared = SharedInvoiceEntry();
    ARDB.INVOICEID = ARIB.InvoiceID;
    ARDB.QUANTITY = Decimal(1);
    shared.TaxCodeFocus = true;
    ARDB.IncomeAccount = ARIB.IncomeAccount;
    ARDB.SEQUENCENO = shared.NextLineSequenceNo;
    ARDB.TAXABLE = ARIB.TAXABLE;
    ARDB.TicketNumber = shared.LineTicketNumber;
    ARDB.JobLocation = shared.LineJobLocation;
  }

  int Run(int number, int request) override {
    using namespace UpdateARDetailInternal;
    if (Request == ViewRecord || number < 1 || number > 8) return RequestCancelled;
    GLOBALREQUEST = static_cast<BYTE>(request);
    GLOBALRESPONSE = RequestCancelled;
    if (!CallProcedure(pickListNames[number])) return RequestCancelled;
    return GLOBALRESPONSE;
  }

  void Reset(bool force = false) override {
    FrameWindowManager::Reset(force);
    if (QuickWindow.acceptingAll() || Request != InsertRecord || ARDB.TEXTFLAG) return;
    QuickWindow["?ARDB:TEXT"].hidden = true;
    QuickWindow[drawLines() ? "?DRAWGROUP" : "?NONTEXTGROUP"].hidden = false;
  }

  int TAKEACCEPTED() override {
    int field = ACCEPTED();
    if (field == control("?CANCEL")) SharedInvoiceEntry().RepeatAdd = 0;
    if (field == OkControl && !QuickWindow.acceptingAll() && Request != ViewRecord) {
      switch (okChecks()) {
        case OkOutcome::Stop: return Level::Notify;
        case OkOutcome::Discard: SETRESPONSE(RequestCancelled); return Level::Notify;
        case OkOutcome::Save: break;
      }
    }
    if (int level = takeFieldAccepted(field); level >= 0) {
      if (level == Level::Benign) keepAmounts();
      return level;
    }
    int level = FrameWindowManager::TAKEACCEPTED();
    InvoiceEntryShared& shared = SharedInvoiceEntry();
    if (field == OkControl && shared.RepeatAdd == 1) shared.RepeatAdd = 2;
    return level;
  }

  int TAKEFIELDEVENT() override {
    using namespace UpdateARDetailInternal;
    int field = FIELD();
    if (EVENT() == Event::AlertKey) {
      int key = KEYCODE();
      if (field == control("?ARDB:DATE")) {
        if (key == KeyCode::F2) {
          POST(Event::Accepted, control("?CALENDAR"));
        } else {
          ARDB.DATE = EDITDATE(ARDB.DATE, key);
          DISPLAY(field);
        }
        return Level::Notify;
      }
      // The space bar and a double click tag or untag a serial number.
      if (field == control("?SERIALLIST") && (key == KeyCode::Space || key == KeyCode::MouseLeft2)) {
        tagPressed();
        return Level::Notify;
      }
      if (key == KeyCode::F2) {
        for (const FieldLookup& l : fieldLookups) {
          if (field == control(l.field)) {
            POST(Event::Accepted, control(l.button));
            return Level::Notify;
          }
        }
      }
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

private:
  int control(std::string_view use) const { return QuickWindow.number(use); }
  void show(std::initializer_list<const char*> uses, bool shown) {
    for (const char* use : uses) QuickWindow[use].hidden = !shown;
  }
  template <std::size_t N>
  void show(const char* const (&uses)[N], bool shown) {
    for (const char* use : uses) QuickWindow[use].hidden = !shown;
  }

  bool drawLines() const { return ARIB.AIADRAW == 1 && SYS.AIABillType == 1; }
  bool inventoryLedger() const { return INPURCHASE == 1; }
  bool costCodesBilled() const {
    return SYS.CostCodeBilling == 1 && !ARIB.JobID.empty() && !ARDB.RELIEVEINVENTORY && !ARDB.EQUIPMENTRENTAL;
  }

  bool openFiles() {
    files_.emplace({&RELATE::ARDETB, &RELATE::SYSTEMS, &RELATE::GLMASTER, &RELATE::NOTES, &RELATE::INMASTER,
                    &RELATE::INMASTERALIAS, &RELATE::INPRICE, &RELATE::INASMBLY, &RELATE::JCHEADER, &RELATE::JCCOST,
                    &RELATE::INITEM, &RELATE::INLOC, &RELATE::INBIN, &RELATE::INPURCH, &RELATE::EQHEADER});
    return files_->opened();
  }

  // Every field shown on the form comes back from the last saved line with
  // the history key.
  void registerHistoryFields() {
    using namespace UpdateARDetailInternal;
    const RecordLayout& layout = ARDETB.layout();
    for (const char* use : historyControls) {
      int field = layout.fieldIndex(fieldOfControl(use));
      if (field >= 0) AddHistoryField(control(use), field + 1);
    }
  }

  // ---- opening ----

  void open() {
    ReadCompanySetUp();
    if (Decimal(ARDB.COSTOFGOODSSOLD) != Decimal(0)) SpecifyCost = 1;
    textLayout();
    rentalLayout();
    specifyLayout();
    JOBFIELD = ARIB.JobID;
    Completed = false;
    if (ARIB.TAXABLE == 0) {
      ARDB.TAXABLE = 0;
      QuickWindow["?ARDB:TAXABLE"].disabled = true;
    }
    if (!drawLines()) showControlsOfInvoice();
    if (Request == InsertRecord) {
      openNewLine();
    } else {
      openExistingLine();
    }
    if (!drawLines() && ARDB.RELIEVEINVENTORY) {
      reliefLayout();
      if (Request != InsertRecord && inventoryLedger()) openReliefLine();
    }
    SetUpLetterCase({control("?ARDB:DESCRIPTION")}, "DEF");
    showTicketFields();
    SELECT(control(firstFocus()));
    DISPLAY();
  }

  void showControlsOfInvoice() {
    using namespace UpdateARDetailInternal;
    if (inventoryLedger()) QuickWindow["?ARDB:RELIEVEINVENTORY"].hidden = false;
    if (!ARIB.JobID.empty()) {
      if (!SharedInvoiceEntry().IncomeAccountOption) show(incomeAccountControls, false);
      show(equipmentControls, false);
      show({"?ARDB:EQUIPMENTRENTAL", "?ACCOUNTDESC"}, false);
    } else {
      showAccountDescription();
    }
    if (costCodesBilled()) {
      if (Request == InsertRecord && ARB.BILLCOSTCODE == 1) ARDB.COSTCODEBILLING = 1;
      QuickWindow["?ARDB:COSTCODEBILLING"].hidden = false;
    }
    if (ARDB.COSTCODEBILLING == 1) QuickWindow["?ARDB:ITEMID:PROMPT"].text = "Cost Code";
  }

  void openNewLine() {
    if (drawLines()) {
      showDrawGroup();
    } else if (inventoryLedger()) {
      ARDB.RELIEVEINVENTORY = ARB.RELIEVEINVENTORY;
    }
  }

  void openExistingLine() {
    using namespace UpdateARDetailInternal;
    if (ARDB.TEXTFLAG) {
      show({"?ARDB:TEXT:PROMPT", "?ARDB:TEXT", "?LOOKUPTEXT"}, true);
      show({"?NONTEXTGROUP", "?DRAWGROUP"}, false);
      return;
    }
    if (drawLines()) {
      showDrawGroup();
      return;
    }
    if (ARDB.EQUIPMENTRENTAL) {
      show(itemControls, false);
      show(incomeAccountControls, false);
      QuickWindow["?ACCOUNTDESC"].hidden = true;
      show(equipmentControls, true);
      QuickWindow["?ARDB:RELIEVEINVENTORY"].disabled = true;
    } else if (!(ARDB.RELIEVEINVENTORY && inventoryLedger())) {
      showAccountDescription();
    }
    // A finance-charge line stays what it is.
    if (ARDB.FinanceChargeLine == 1) {
      for (const char* box : {"?ARDB:TEXTFLAG", "?ARDB:RELIEVEINVENTORY", "?ARDB:EQUIPMENTRENTAL"}) {
        QuickWindow[box].disabled = true;
      }
    }
  }

  void showDrawGroup() {
    QuickWindow["?NONTEXTGROUP"].hidden = true;
    QuickWindow["?DRAWGROUP"].hidden = false;
  }

  void showTicketFields() {
    using namespace UpdateARDetailInternal;
    bool enabled = GETINI(setUpSection, "LineTicketFieldsEnabled", "0", SetUpIniFile()) == "1";
    if (!enabled || SYS.AIABillType != 0) return;
    show(ticketControls, true);
    if (Request == InsertRecord) {
      LONG remembered = SharedInvoiceEntry().LineDate;
      ARDB.DATE = remembered == 0 ? LONG(TODAY()) : remembered;
    }
  }

  const char* firstFocus() const {
    if (drawLines()) return "?ARDB:DESCRIPTION:2";
    if (ARDB.EQUIPMENTRENTAL) return "?ARDB:EQUIPMENTID";
    if (ARDB.RELIEVEINVENTORY) return "?ARDB:ITEMID:2";
    if (ARDB.TEXTFLAG) return "?ARDB:TEXT";
    return "?ARDB:ITEMID";
  }

  // ---- the layout routines ----

  void textLayout() {
    using namespace UpdateARDetailInternal;
    if (ARDB.TEXTFLAG) show({"?NONTEXTGROUP", "?DRAWGROUP"}, false);
    show(textControls, ARDB.TEXTFLAG != 0);
  }

  void rentalLayout() {
    using namespace UpdateARDetailInternal;
    bool rental = ARDB.EQUIPMENTRENTAL != 0;
    show(equipmentControls, rental);
    show(itemControls, !rental);
    show(inventoryAccountControls, !rental);
    if (!rental) return;
    ARDB.RELIEVEINVENTORY = 0;
    ARDB.COSTOFGOODSSOLD = Decimal(0);
    show({"?ARDB:ITEMID:2", "?CALLLOOKUP:ARDB:ItemID:2", "?INVGROUP", "?MANUALCOSTOFGOODSSOLD",
          "?ARDB:COSTOFGOODSSOLD"},
         false);
  }

  // The cost of goods sold is typed only when the user says so.
  void specifyLayout() { QuickWindow["?ARDB:COSTOFGOODSSOLD"].disabled = SpecifyCost == 0; }

  // A line that relieves inventory shows its item in the relief entry with
  // the location, area and inventory account; one that does not loses them.
  void reliefLayout() {
    using namespace UpdateARDetailInternal;
    bool relief = ARDB.RELIEVEINVENTORY != 0;
    bool job = !ARIB.JobID.empty();
    show(itemControls, !relief);
    QuickWindow["?ARDB:ITEMID:PROMPT"].hidden = false;
    show({"?ARDB:ITEMID:2", "?CALLLOOKUP:ARDB:ItemID:2", "?INVGROUP"}, relief);
    show({"?ARDB:GLACCOUNT:PROMPT", "?ARDB:GLACCOUNT", "?CALLLOOKUP:2"}, relief);
    if (relief) {
      show({"?MANUALCOSTOFGOODSSOLD", "?ARDB:COSTOFGOODSSOLD", "?ARDB:COSTOFGOODSSOLD:PROMPT"},
           SYS.SpecifyCostOfGoodsSold == 1);
      QuickWindow["?ARDB:COSTCODEBILLING"].hidden = true;
      ARDB.COSTCODEBILLING = 0;
      QuickWindow["?ARDB:ITEMID:PROMPT"].text = "Item ID";
      show(costCodeControls, job);
      show(incomeAccountControls, !job);
      QuickWindow["?ACCOUNTDESC"].hidden = job;
      ARDB.EQUIPMENTRENTAL = 0;
      show(equipmentControls, false);
      return;
    }
    show({"?MANUALCOSTOFGOODSSOLD", "?ARDB:COSTOFGOODSSOLD", "?ARDB:COSTOFGOODSSOLD:PROMPT"}, false);
    show(costCodeControls, job && ARDB.COSTCODEBILLING == 1);
    if (SYS.CostCodeBilling == 1 && job && !ARDB.EQUIPMENTRENTAL) QuickWindow["?ARDB:COSTCODEBILLING"].hidden = false;
    ARDB.LocationID = "";
    ARDB.BinID = "";
    ARDB.InventoryType = "";
    ARDB.SerialID = 0;
  }

  // A relieving line opened for change offers its cost of goods sold when
  // the company always does, or when its area has less than the line takes.
  void openReliefLine() {
    CLEAR(INMASTER);
    INM.ItemID = ARDB.ItemID;
    if (ACCESS::INMASTER.TryFetch(INM.KEYITEMID) != Level::Benign) CLEAR(INMASTER);
    showSerialList(INM.Serialized == 1);
    QuickWindow["?ARDB:COSTOFGOODSSOLD:PROMPT"].text =
        ARDB.UnitName.empty() ? "per Unit" : "per " + CLIP(ARDB.UnitName.view());
    if (SYS.SpecifyCostOfGoodsSold == 1) {
      showCostOfGoodsSold();
      return;
    }
    if (availabilityChecked() && onHand() < Decimal(ARDB.QUANTITY)) {
      SpecifyCost = 1;
      showCostOfGoodsSold();
    }
  }

  void showCostOfGoodsSold() {
    show({"?MANUALCOSTOFGOODSSOLD", "?ARDB:COSTOFGOODSSOLD", "?ARDB:COSTOFGOODSSOLD:PROMPT"}, true);
    specifyLayout();
  }

  bool availabilityChecked() const { return SYS.CostingMethod == "L" || SYS.CostingMethod == "F"; }

  // What the line's area holds of its item (0 without a record there).
  bool readStock() {
    CLEAR(INITEM);
    INI.ItemID = ARDB.ItemID;
    INI.LocationID = ARDB.LocationID;
    INI.BinID = ARDB.BinID;
    if (ACCESS::INITEM.TryFetch(INI.KEYITEMLOCBIN) == Level::Benign) return true;
    CLEAR(INITEM);
    return false;
  }
  Decimal onHand() {
    readStock();
    return INI.QuantityOnHand;
  }
  // What the area can still give this invoice: the invoice open for a
  // change still commits what its lines held when it opened, and those
  // quantities are this invoice's to use again.
  Decimal available() {
    readStock();
    Decimal free = Decimal(INI.QuantityOnHand) - Decimal(INI.QuantityCommitted);
    const auto& committedByInvoice = SharedInvoiceEntry().CommittedByOpenInvoice;
    if (committedByInvoice) free += committedByInvoice(ARDB.ItemID.view(), ARDB.LocationID.view(), ARDB.BinID.view());
    return free;
  }

  // Before a pick that would leave the area negative the user confirms it;
  // false when the answer was No (the focus is then on the area).
  bool negativeAreaAccepted() {
    if (!ARDB.RELIEVEINVENTORY || QuickWindow.acceptingAll() || Decimal(ARDB.QUANTITY).isZero() ||
        ARDB.LocationID.empty() || ARDB.BinID.empty() || !availabilityChecked() || itemNotStocked()) {
      return true;
    }
    Decimal free = available();
    if (free >= Decimal(ARDB.QUANTITY)) return true;
    std::string text = "You have entered a quantity of " + plainQuantity(ARDB.QUANTITY) + ", but area " +
                       CLIP(ARDB.BinID.view()) + "|in location " + CLIP(ARDB.LocationID.view()) +
                       " shows an available quantity of |" + plainQuantity(free) +
                       ".  Picking from this area will result in a NEGATIVE|QUANTITY at this area!||If you decide to "
                       "continue, you will be required to |enter a Cost of Goods Sold value.||Are you CERTAIN you "
                       "wish to pick from this location |and area?.";
    if (MESSAGE(text, "Confirm Selection", Icon::Question, "&Yes|&No", 2) == 1) return true;
    SELECT(control("?ARDB:BINID"));
    return false;
  }

  static std::string plainQuantity(const Decimal& value) { return value.normalized().toString(); }

  bool itemNotStocked() {
    INMASTERRecord kept = INM;
    CLEAR(INMASTER);
    INM.ItemID = ARDB.ItemID;
    bool nonStock = ACCESS::INMASTER.TryFetch(INM.KEYITEMID) == Level::Benign && INM.NonStock != 0;
    INM = kept;
    return nonStock;
  }

  // ---- the fields ----

  // -1 when the control is not one the form handles, else the level.
  int takeFieldAccepted(int field) {
    if (field == control("?ARDB:TEXTFLAG")) return textLineSwitched();
    if (field == control("?LOOKUPTEXT")) return standardTextPressed();
    if (field == control("?ARDB:ITEMID")) return itemAccepted();
    if (QuickWindow.acceptingAll()) return -1;
    if (field == control("?ARDB:QUANTITY") || field == control("?ARDB:UNITPRICE")) return quantityOrPriceAccepted();
    if (field == control("?ARDB:AMOUNT")) return amountAccepted();
    if (field == control("?ARDB:CURRENTPERCENT")) return currentPercentAccepted();
    if (field == control("?ARDB:AMOUNT:2")) return drawAmountAccepted();
    if (field == control("?ARDB:EQUIPMENTRENTAL")) return rentalSwitched();
    if (field == control("?ARDB:EQUIPMENTID")) return equipmentAccepted();
    if (field == control("?CALLLOOKUP:ARDB:EquipmentID")) return equipmentLookupPressed();
    if (field == control("?ARDB:COSTCODEBILLING")) return costCodeBillingSwitched();
    if (field == control("?ARDB:RELIEVEINVENTORY")) return reliefSwitched();
    if (field == control("?MANUALCOSTOFGOODSSOLD")) return specifySwitched();
    if (field == control("?ARDB:INCOMEACCOUNT")) return accountAccepted(ARDB.IncomeAccount, field, false);
    if (field == control("?ARDB:GLACCOUNT")) return accountAccepted(ARDB.GLAccount, field, true);
    if (field == control("?CALLLOOKUP:7")) return accountLookupPressed(ARDB.IncomeAccount, "?ARDB:INCOMEACCOUNT");
    if (field == control("?CALLLOOKUP:2")) return accountLookupPressed(ARDB.GLAccount, "?ARDB:GLACCOUNT");
    if (field == control("?CALENDAR")) return calendarPressed();
    if (field == control("?CALLLOOKUP:ARDB:ItemID")) return itemLookupPressed();
    if (field == control("?CALLLOOKUP:ARDB:ItemID:2")) return reliefItemLookupPressed();
    if (field == control("?ARDB:ITEMID:2")) return reliefItemAccepted();
    if (field == control("?ARDB:COSTCODE")) return costCodeAccepted();
    if (field == control("?ARDB:LOCATIONID")) return locationAccepted();
    if (field == control("?CALLLOOKUP:4")) return locationLookupPressed();
    if (field == control("?ARDB:BINID")) return areaAccepted();
    if (field == control("?CALLLOOKUP:5")) return areaLookupPressed();
    if (field == control("?TAGUNTAG")) return tagPressed();
    if (field == control("?CALLLOOKUP:6")) return costCodeLookupPressed();
    if (field == control("?HELP")) {
      Help.ShowTopic();
      return Level::Notify;
    }
    return -1;
  }

  // ---- filling the line from its item or cost code ----

  int itemAccepted() {
    if (QuickWindow.acceptingAll()) {
      if (ARDB.COSTCODEBILLING) ShowImportantCostCodeNotes(ARIB.JobID.view(), CLIP(ARDB.ItemID.view()), 'B');
      return -1;
    }
    if (ARDB.COSTCODEBILLING) {
      if (!ARDB.ItemID.empty() || QuickWindow["?ARDB:ITEMID"].required) {
        if (!findCostLine(ARDB.ItemID.view(), control("?ARDB:ITEMID"))) return Level::Notify;
        ARDB.ItemID = JCC.CostCode;
      }
      Reset();
      fillFromCostLine();
    } else {
      takeItemOfBarCode();
      fillFromItem();
    }
    RememberedItem = std::string(ARDB.ItemID.view().substr(0, 15));
    if (ARDB.COSTCODEBILLING) ShowImportantCostCodeNotes(ARIB.JobID.view(), CLIP(ARDB.ItemID.view()), 'B');
    return Level::Benign;
  }

  // The job's cost line of a typed code (its code part, then its type); one
  // not found offers the cost code pick list. False when none was taken:
  // the focus is back in the entry.
  bool findCostLine(std::string_view typed, int entry) {
    using namespace UpdateARDetailInternal;
    std::size_t codeLength = std::min<std::size_t>(COSTCODELEN, typed.size());
    std::string code(typed.substr(0, codeLength));
    std::string type(typed.substr(codeLength, 4));
    code.resize(10, ' ');
    std::string job(ARIB.JobID.view());
    job.resize(10, ' ');
    CLEAR(JCCOST);
    JCC.RecordID = job + code + type;
    if (ACCESS::JCCOST.TryFetch(JCC.KEYRECORDID) == Level::Benign) return true;
    JOBFIELD = ARIB.JobID;
    if (Run(CostCodePickList, SelectRecord) == RequestCompleted) return true;
    SELECT(entry);
    return false;
  }

  // A number typed for the item may be the bar code of an item: the line
  // then takes that item's ID. A number that is no bar code stays as typed.
  void takeItemOfBarCode() {
    std::optional<Decimal> code = BarCodeOfEntry(ARDB.ItemID.view());
    if (!code) return;
    CLEAR(INMASTER);
    INM.UPCNumber = *code;
    if (ACCESS::INMASTER.TryFetch(INM.KEYUPC) == Level::Benign) ARDB.ItemID = INM.ItemID;
  }

  // The item's description, unit, price at the job's or customer's price
  // level, accounts, location and area; a bundle offers its components.
  void fillFromItem() {
    CLEAR(INMASTER);
    INM.ItemID = ARDB.ItemID;
    if (ARDB.ItemID.empty() || ACCESS::INMASTER.TryFetch(INM.KEYITEMID) != Level::Benign) return;
    ShowImportantItemNotes(ARDB.ItemID.view());
    if (INM.ItemType == "B") {
      if (offerBundle()) return;
      ARDB.ItemID = "";
    } else {
      takeItem();
    }
    ARDB.AMOUNT = LineAmount(ARDB.QUANTITY, ARDB.UNITPRICE);
    DISPLAY();
  }

  void takeItem() {
    ARDB.Description = std::string(INM.Description.view());
    ARDB.UnitName = INM.UnitName;
    QuickWindow["?ARDB:COSTOFGOODSSOLD:PROMPT"].text = INM.UnitName.empty() ? "per Unit" : "per " + CLIP(INM.UnitName.view());
    ARDB.LocationID = INM.DefaultLocationID;
    ARDB.BinID = INM.DefaultBinID;
    // A tax-exempt invoice keeps its lines not taxable.
    ARDB.TAXABLE = ARIB.TAXABLE == 0 ? 0 : INM.TAXABLE;
    CLEAR(INPRICE);
    INP.ItemID = INM.ItemID;
    INP.PriceLevel = priceLevel();
    if (ACCESS::INPRICE.TryFetch(INP.KEYITEMLEVEL) == Level::Benign) ARDB.UNITPRICE = INP.Price;
    if (Decimal(INM.DefaultSaleQuantity) != Decimal(0)) ARDB.QUANTITY = INM.DefaultSaleQuantity;
    if (!INM.IncomeAccount.empty()) ARDB.IncomeAccount = INM.IncomeAccount;
    if (!ARIB.JobID.empty() && !INM.DefaultCostCode.empty() && jobHasCostCode(INM.DefaultCostCode.view())) {
      ARDB.CostCode = INM.DefaultCostCode;
    }
    if (ARDB.RELIEVEINVENTORY) {
      ARDB.GLAccount = INM.InventoryAccount;
      showAccountDescription();
      showSerialList(INM.Serialized == 1);
    }
    SELECT(control("?ARDB:QUANTITY"));
  }

  // The job's price level comes before the customer's; 1 without either.
  BYTE priceLevel() {
    if (!ARIB.JobID.empty()) {
      JCHEADERRecord kept = JCH;
      CLEAR(JCHEADER);
      JCH.JobID = ARIB.JobID;
      long long level = ACCESS::JCHEADER.TryFetch(JCH.KEYJOBID) == Level::Benign ? Decimal(JCH.SquareFootage3).toInt64() : 0;
      JCH = kept;
      if (level > 0 && level < 256) return static_cast<BYTE>(level);
    }
    return ARC.PriceLevel != 0 ? ARC.PriceLevel : 1;
  }

  bool jobHasCostCode(std::string_view code) {
    JCCOSTRecord kept = JCC;
    CLEAR(JCCOST);
    JCC.JobID = ARIB.JobID;
    JCC.CostCode = code;
    SET(JCC.KEYJOBCODETYPE, JCC.KEYJOBCODETYPE);
    NEXT(JCCOST);
    bool found = ERRORCODE() == 0 && JCC.JobID == ARIB.JobID && JCC.CostCode == STRING<14>(code);
    JCC = kept;
    return found;
  }

  // The bundle prompt gets the bundle's components; true when the user
  // asked for them as lines: the form then closes without this line and
  // the invoice form adds them.
  bool offerBundle() {
    InvoiceEntryShared& shared = SharedInvoiceEntry();
    shared.BundleRequest = false;
    shared.BundleComponents.clear();
    CLEAR(INASMBLY);
    INA.ItemID = INM.ItemID;
    SET(INA.KEYITEMID, INA.KEYITEMID);
    for (NEXT(INASMBLY); ERRORCODE() == 0 && INA.ItemID == INM.ItemID; NEXT(INASMBLY)) {
      CLEAR(INMASTERALIAS);
      INMA.ItemID = INA.ComponentID;
      if (ACCESS::INMASTERALIAS.TryFetch(INMA.KEYITEMID) != Level::Benign) CLEAR(INMASTERALIAS);
      BundleComponent component;
      component.ItemID = std::string(INA.ComponentID.view().substr(0, 15));
      component.Description = std::string(INMA.Description.view().substr(0, 50));
      component.QuantityPerBundle = Decimal(INA.Quantity).rounded(2);
      component.UnitName = INMA.UnitName;
      shared.BundleComponents.push_back(component);
    }
    CallProcedure("GetPartsMessageAR");
    if (!shared.BundleRequest) return false;
    CancelAsks = false;
    SETRESPONSE(RequestCancelled);
    return true;
  }

  // The job's cost line of the line's code: its description, unit, price
  // and account.
  void fillFromCostLine() {
    CLEAR(JCCOST);
    JCC.JobID = ARIB.JobID;
    JCC.CostCode = std::string(ARDB.ItemID.view().substr(0, 14));
    SET(JCC.KEYJOBCODETYPE, JCC.KEYJOBCODETYPE);
    NEXT(JCCOST);
    if (ERRORCODE() == 0 && JCC.JobID == ARIB.JobID && JCC.CostCode == STRING<14>(ARDB.ItemID.view().substr(0, 14))) {
      ARDB.Description = std::string(JCC.Description.view());
      ARDB.UnitName = JCC.UnitName;
      ARDB.UNITPRICE = JCC.UnitCost;
      ARDB.GLAccount = JCC.GLAccount;
      SELECT(control("?ARDB:QUANTITY"));
    }
    ARDB.AMOUNT = LineAmount(ARDB.QUANTITY, ARDB.UNITPRICE);
    DISPLAY();
  }

  // The pick list's choice is taken only when the user chose one.
  int itemLookupPressed() {
    using namespace UpdateARDetailInternal;
    Update();
    if (ARDB.COSTCODEBILLING) {
      JOBFIELD = ARIB.JobID;
      if (Run(CostCodePickList, SelectRecord) != RequestCompleted) return Level::Benign;
      ARDB.ItemID = JCC.CostCode;
      fillFromCostLine();
      ShowImportantCostCodeNotes(ARIB.JobID.view(), CLIP(ARDB.ItemID.view()), 'A');
    } else {
      if (Run(ItemPickList, SelectRecord) != RequestCompleted) return Level::Benign;
      ARDB.ItemID = INM.ItemID;
      fillFromItem();
    }
    RememberedItem = std::string(ARDB.ItemID.view().substr(0, 15));
    return Level::Benign;
  }

  int reliefItemLookupPressed() {
    using namespace UpdateARDetailInternal;
    Update();
    if (Run(ItemPickList, SelectRecord) == RequestCompleted) ARDB.ItemID = INM.ItemID;
    Reset();
    POST(Event::Accepted, control("?ARDB:ITEMID:2"));
    return Level::Benign;
  }

  // The item of a relieving line must exist; one not stocked switches the
  // relief off.
  int reliefItemAccepted() {
    using namespace UpdateARDetailInternal;
    if (QuickWindow.acceptingAll()) return -1;
    if (!ARDB.ItemID.empty() || QuickWindow["?ARDB:ITEMID:2"].required) {
      CLEAR(INMASTER);
      INM.ItemID = ARDB.ItemID;
      if (ACCESS::INMASTER.TryFetch(INM.KEYITEMID) != Level::Benign) {
        if (Run(ItemPickList, SelectRecord) != RequestCompleted) {
          SELECT(control("?ARDB:ITEMID:2"));
          return Level::Notify;
        }
        ARDB.ItemID = INM.ItemID;
      }
    }
    Reset();
    if (itemNotStocked()) {
      ARDB.RELIEVEINVENTORY = 0;
      reliefLayout();
    }
    fillFromItem();
    RememberedItem = std::string(ARDB.ItemID.view().substr(0, 15));
    REPORTFILTER = ARDB.ItemID;
    return Level::Benign;
  }

  int costCodeAccepted() {
    if (QuickWindow.acceptingAll()) return -1;
    if (!ARDB.CostCode.empty() || QuickWindow["?ARDB:COSTCODE"].required) {
      if (!findCostLine(ARDB.CostCode.view(), control("?ARDB:COSTCODE"))) return Level::Notify;
      ARDB.CostCode = JCC.CostCode;
    }
    Reset();
    ShowImportantCostCodeNotes(ARIB.JobID.view(), CLIP(ARDB.CostCode.view()), 'B');
    return Level::Benign;
  }

  int costCodeLookupPressed() {
    using namespace UpdateARDetailInternal;
    Update();
    JOBFIELD = ARIB.JobID;
    if (Run(CostCodePickList, SelectRecord) == RequestCompleted) ARDB.CostCode = JCC.CostCode;
    Reset();
    POST(Event::Accepted, control("?ARDB:COSTCODE"));
    return Level::Benign;
  }

  // An item ID typed and left without being accepted is looked up when the
  // description gets the focus.
  int TAKESELECTED() override {
    int field = SELECTED();
    if (field == control("?ARDB:ITEMID") || field == control("?ARDB:ITEMID:2")) {
      RememberedItem = std::string(ARDB.ItemID.view().substr(0, 15));
    } else if (field == control("?ARDB:DESCRIPTION") && !ARDB.EQUIPMENTRENTAL &&
               UPPER(CLIP(ARDB.ItemID.view())) != UPPER(CLIP(RememberedItem.view()))) {
      POST(Event::Accepted, control("?ARDB:ITEMID"));
    }
    return FrameWindowManager::TAKESELECTED();
  }

  int textLineSwitched() {
    textLayout();
    Reset();
    if (ARDB.TEXTFLAG) return Level::Benign;
    QuickWindow[drawLines() ? "?DRAWGROUP" : "?NONTEXTGROUP"].hidden = false;
    if (inventoryLedger()) QuickWindow["?ARDB:RELIEVEINVENTORY"].hidden = false;
    return Level::Benign;
  }

  int standardTextPressed() {
    REPORTFILTER = "ARDetB";
    GLOBALREQUEST = SelectRecord;
    GLOBALRESPONSE = RequestCancelled;
    if (Request != ViewRecord && CallProcedure("BROWSETEXT") && GLOBALRESPONSE == RequestCompleted) {
      ARDB.TEXT = std::string(NOTE.NOTE.view());
      DISPLAY(control("?ARDB:TEXT"));
    }
    REPORTFILTER = "";
    return Level::Benign;
  }

  int quantityOrPriceAccepted() {
    Decimal amount = LineAmount(ARDB.QUANTITY, ARDB.UNITPRICE);
    if (!decltype(ARDB.AMOUNT)::holds(amount)) {
      return refuseAmounts("Quantity times unit price is " + amount.toString(2) +
                           ", more than a line's amount can hold.");
    }
    if (!negativeAreaAccepted()) return Level::Notify;
    if (ARDB.RELIEVEINVENTORY) showCostOfGoodsSold();
    ARDB.AMOUNT = amount;
    DISPLAY();
    return Level::Benign;
  }

  int amountAccepted() {
    ItemLineAmounts line = LineFromTypedAmount(ARDB.AMOUNT, ARDB.QUANTITY, ARDB.UNITPRICE);
    if (!decltype(ARDB.QUANTITY)::holds(line.quantity) || !decltype(ARDB.UNITPRICE)::holds(line.unitPrice)) {
      return refuseAmounts("An amount of " + Decimal(ARDB.AMOUNT).toString(2) +
                           " needs a quantity or unit price larger than the line can hold.");
    }
    ARDB.QUANTITY = line.quantity;
    ARDB.UNITPRICE = line.unitPrice;
    DISPLAY();
    return Level::Benign;
  }

  // Amounts that do not fit the line's fields are refused: the field typed
  // goes back to what it held, and the user stays on it to type another.
  int refuseAmounts(const std::string& why) {
    int field = ACCEPTED();
    ARDB.QUANTITY = keptAmounts_.quantity;
    ARDB.UNITPRICE = keptAmounts_.unitPrice;
    ARDB.AMOUNT = keptAmounts_.amount;
    ARDB.CURRENTPERCENT = keptCurrentPercent_;
    MESSAGE(why, "Amount Too Large", Icon::Exclamation);
    DISPLAY();
    SELECT(field);
    return Level::Notify;
  }

  // The line's amounts as they last stood whole, to go back to: a draw
  // line's percent this period with them, which its amount follows.
  void keepAmounts() {
    keptAmounts_ = {ARDB.QUANTITY, ARDB.UNITPRICE, ARDB.AMOUNT};
    keptCurrentPercent_ = ARDB.CURRENTPERCENT;
  }

  int currentPercentAccepted() {
    DrawInvoiceLineAmounts draw = DrawLineFromCurrentPercent(ARDB.CONTRACTAMOUNT, ARDB.CURRENTPERCENT, ARDB.PRIORPERCENT);
    return takeDrawAmounts(draw);
  }

  int drawAmountAccepted() {
    return takeDrawAmounts(DrawLineFromAmount(ARDB.CONTRACTAMOUNT, ARDB.AMOUNT, ARDB.PRIORPERCENT));
  }

  // A draw line's percents and amount, each within its field: an amount
  // of many times the contract has no percent the line can hold, and is
  // refused as a line's amounts too large are.
  int takeDrawAmounts(const DrawInvoiceLineAmounts& draw) {
    using Percent = decltype(ARDB.CURRENTPERCENT);
    using Amount = decltype(ARDB.AMOUNT);
    struct Computed {
      const char* name;
      const Decimal& value;
      bool fits;
      int digits, places;
    };
    for (const Computed& c : {Computed{"% This Period", draw.currentPercent, Percent::holds(draw.currentPercent),
                                       Percent::digits, Percent::places},
                              Computed{"% Complete", draw.percentComplete, Percent::holds(draw.percentComplete),
                                       Percent::digits, Percent::places},
                              Computed{"Amount", draw.amount, Amount::holds(draw.amount), Amount::digits, Amount::places}}) {
      if (!c.fits) return refuseAmounts(TooLargeForField(c.name, c.value.textAtMost(c.places), c.digits, c.places));
    }
    ARDB.CURRENTPERCENT = draw.currentPercent;
    ARDB.PERCENTCOMPLETE = draw.percentComplete;
    ARDB.AMOUNT = draw.amount;
    ARDB.TOTALAMOUNT = draw.amount;
    DISPLAY();
    return Level::Benign;
  }

  int rentalSwitched() {
    using namespace UpdateARDetailInternal;
    rentalLayout();
    Reset();
    if (ARDB.EQUIPMENTRENTAL) {
      QuickWindow["?ARDB:COSTCODEBILLING"].hidden = true;
      ARDB.COSTCODEBILLING = 0;
      show(costCodeControls, false);
      SELECT(control("?ARDB:EQUIPMENTID"));
    } else if (costCodesBilled()) {
      ARDB.COSTCODEBILLING = 1;
      QuickWindow["?ARDB:COSTCODEBILLING"].hidden = false;
      show(costCodeControls, true);
      QuickWindow["?ARDB:ITEMID:PROMPT"].text = "Cost Code";
      SELECT(control("?ARDB:ITEMID"));
    } else {
      SELECT(control("?ARDB:ITEMID"));
    }
    clearItemFields();
    return Level::Benign;
  }

  // ---- the equipment of a rental line ----

  // A unit not on file offers the equipment pick list; one marked inactive
  // is taken only when the user says so. The line is then priced at the
  // unit's rental rate.
  int equipmentAccepted() {
    using namespace UpdateARDetailInternal;
    int entry = control("?ARDB:EQUIPMENTID");
    if (!ARDB.EquipmentID.empty() || QuickWindow[entry].required) {
      CLEAR(EQHEADER);
      EQH.EquipmentID = ARDB.EquipmentID;
      if (ACCESS::EQHEADER.TryFetch(EQH.KEYEQUIPMENTID) != Level::Benign) {
        if (Run(EquipmentPickList, SelectRecord) != RequestCompleted) {
          SELECT(entry);
          return Level::Notify;
        }
        ARDB.EquipmentID = EQH.EquipmentID;
      }
    }
    Reset();
    if (ARDB.EquipmentID.empty()) return Level::Benign;
    CLEAR(EQHEADER);
    EQH.EquipmentID = ARDB.EquipmentID;
    if (ACCESS::EQHEADER.TryFetch(EQH.KEYEQUIPMENTID) != Level::Benign) return Level::Benign;
    if (EQH.Inactive && !inactiveEquipmentAccepted()) {
      ARDB.EquipmentID = "";
      DISPLAY(entry);
      SELECT(entry);
      return Level::Notify;
    }
    takeEquipment();
    return Level::Benign;
  }

  bool inactiveEquipmentAccepted() {
    return MESSAGE("Equipment " + CLIP(ARDB.EquipmentID.view()) + " has been marked |" +
                       "'Inactive', are you sure you want to assign this |" + "line item to this piece of equipment",
                   "Assign to Inactive Equipment?", Icon::Question, "&Yes|&No") == 1;
  }

  void takeEquipment() {
    ARDB.IncomeAccount = EQH.IncomeAccount;
    ARDB.UNITPRICE = EQH.RentalRate;
    ARDB.UnitName = EQH.RentalUnit;
    ARDB.Description = CLIP(EQH.Description.view()) + " Rental";
    ARDB.AMOUNT = LineAmount(ARDB.QUANTITY, ARDB.UNITPRICE);
    DISPLAY();
  }

  int equipmentLookupPressed() {
    using namespace UpdateARDetailInternal;
    Update();
    CLEAR(EQHEADER);
    EQH.EquipmentID = ARDB.EquipmentID;
    if (Run(EquipmentPickList, SelectRecord) == RequestCompleted) ARDB.EquipmentID = EQH.EquipmentID;
    Reset();
    POST(Event::Accepted, control("?ARDB:EQUIPMENTID"));
    return Level::Benign;
  }

  int costCodeBillingSwitched() {
    QuickWindow["?ARDB:ITEMID:PROMPT"].text = ARDB.COSTCODEBILLING ? "Cost Code" : "Item ID";
    if (ARDB.COSTCODEBILLING || !ARDB.ItemID.empty()) clearItemFields();
    SELECT(control("?ARDB:ITEMID"));
    return Level::Benign;
  }

  int reliefSwitched() {
    reliefLayout();
    Reset();
    SELECT(control(ARDB.RELIEVEINVENTORY ? "?ARDB:ITEMID:2" : "?ARDB:ITEMID"));
    clearItemFields();
    return Level::Benign;
  }

  // ---- location and area of a relieving line ----

  int locationAccepted() {
    using namespace UpdateARDetailInternal;
    if (!ARDB.LocationID.empty() || QuickWindow["?ARDB:LOCATIONID"].required) {
      CLEAR(INLOC);
      INL.LocationID = ARDB.LocationID;
      if (ACCESS::INLOC.TryFetch(INL.KEYLOCATIONID) != Level::Benign) {
        if (Run(LocationPickList, SelectRecord) != RequestCompleted) {
          SELECT(control("?ARDB:LOCATIONID"));
          return Level::Notify;
        }
        ARDB.LocationID = INL.LocationID;
      }
    }
    Reset();
    refillSerialList();
    return Level::Benign;
  }

  int locationLookupPressed() {
    using namespace UpdateARDetailInternal;
    Update();
    CLEAR(INLOC);
    INL.LocationID = ARDB.LocationID;
    if (Run(LocationPickList, SelectRecord) == RequestCompleted) ARDB.LocationID = INL.LocationID;
    Reset();
    POST(Event::Accepted, control("?ARDB:LOCATIONID"));
    return Level::Benign;
  }

  int areaAccepted() {
    using namespace UpdateARDetailInternal;
    if (!ARDB.BinID.empty() || QuickWindow["?ARDB:BINID"].required) {
      CLEAR(INBIN);
      INBN.LOCATIONID = ARDB.LocationID;
      INBN.BINID = ARDB.BinID;
      if (ACCESS::INBIN.TryFetch(INBN.KEYLOCBIN) != Level::Benign) {
        if (Run(AreaPickList, SelectRecord) != RequestCompleted) {
          SELECT(control("?ARDB:BINID"));
          return Level::Notify;
        }
        ARDB.BinID = INBN.BINID;
      }
    }
    Reset();
    if (!negativeAreaAccepted()) return Level::Notify;
    showCostOfGoodsSold();
    refillSerialList();
    return Level::Benign;
  }

  int areaLookupPressed() {
    using namespace UpdateARDetailInternal;
    JOBFIELD = ARDB.LocationID;
    REPORTFILTER = ARDB.ItemID;
    Update();
    CLEAR(INBIN);
    INBN.LOCATIONID = ARDB.LocationID;
    INBN.BINID = ARDB.BinID;
    if (Run(AreaPickList, SelectRecord) == RequestCompleted) ARDB.BinID = INBN.BINID;
    Reset();
    POST(Event::Accepted, control("?ARDB:BINID"));
    return Level::Benign;
  }

  int specifySwitched() {
    if (!SpecifyCost) ARDB.COSTOFGOODSSOLD = Decimal(0);
    specifyLayout();
    DISPLAY();
    return Level::Benign;
  }

  void clearItemFields() {
    ARDB.ItemID = "";
    ARDB.Description = "";
    ARDB.UnitName = "";
    ARDB.QUANTITY = Decimal(1);
    ARDB.UNITPRICE = Decimal(0);
    ARDB.AMOUNT = Decimal(0);
    ARDB.TaxAmount = Decimal(0);
    ARDB.TOTALAMOUNT = Decimal(0);
    DISPLAY();
  }

  // ---- accounts ----

  // The account in the company's format, looked up; one not found offers the
  // account pick list, and a cancelled pick list keeps the focus here.
  int accountAccepted(STRING<12>& account, int field, bool inventory) {
    using namespace UpdateARDetailInternal;
    account = EDITACCOUNTNUM(account.view());
    if (inventory) showAccountDescription();
    if (!account.empty() || QuickWindow[field].required) {
      CLEAR(GLMASTER);
      GLM.Account = account;
      if (ACCESS::GLMASTER.TryFetch(GLM.KEYACCOUNT) != Level::Benign) {
        if (Run(AccountPickList, SelectRecord) != RequestCompleted) {
          SELECT(field);
          return Level::Notify;
        }
        account = GLM.Account;
      }
    }
    Reset();
    showAccountDescription();
    return Level::Benign;
  }

  int accountLookupPressed(STRING<12>& account, const char* entry) {
    using namespace UpdateARDetailInternal;
    Update();
    CLEAR(GLMASTER);
    GLM.Account = account;
    if (Run(AccountPickList, SelectRecord) == RequestCompleted) account = GLM.Account;
    Reset();
    POST(Event::Accepted, control(entry));
    return Level::Benign;
  }

  // The description of the line's inventory account, or of its income
  // account when it has none.
  void showAccountDescription() {
    STRING<12> account = ARDB.GLAccount.empty() ? ARDB.IncomeAccount : ARDB.GLAccount;
    AccountDescription = "";
    if (account.empty()) return;
    GLMASTERRecord kept = GLM;
    CLEAR(GLMASTER);
    GLM.Account = account;
    if (ACCESS::GLMASTER.TryFetch(GLM.KEYACCOUNT) == Level::Benign) AccountDescription = GLM.Description;
    GLM = kept;
  }

  int calendarPressed() {
    Update();
    CALENDARCLASS calendar;
    if (calendar.Ask("Select a Date", ARDB.DATE) == RequestCompleted) {
      ARDB.DATE = DATE(static_cast<LONG>(calendar.SelectedDate));
    }
    DISPLAY();
    return Level::Benign;
  }

  // ---- OK ----

  // The checks before the framework saves the line. An empty line is not
  // saved, and ends the repeated adding of lines.
  enum class OkOutcome { Stop, Discard, Save };
  OkOutcome okChecks() {
    InvoiceEntryShared& shared = SharedInvoiceEntry();
    if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return OkOutcome::Stop;
    if (!ARDB.TEXTFLAG && ARDB.ItemID.empty() && ARDB.Description.empty() && Decimal(ARDB.AMOUNT) == Decimal(0)) {
      shared.TaxCodeFocus = true;
      shared.RepeatAdd = 0;
      CancelAsks = false;
      return OkOutcome::Discard;
    }
    if (ARDB.TEXTFLAG) {
      ARDB.QUANTITY = Decimal(0);
      ARDB.UNITPRICE = Decimal(0);
      ARDB.AMOUNT = Decimal(0);
    } else {
      if (!blankCostCodeAccepted()) return OkOutcome::Stop;
      if (ARDB.COSTCODEBILLING && ARDB.ItemID.empty()) {
        MESSAGE("Please enter a valid Cost Code.", "Invalid Entry");
        SELECT(control("?ARDB:ITEMID"));
        return OkOutcome::Stop;
      }
      SetLineTotal(ARDB);
    }
    if (!invoiceTakesLine()) return OkOutcome::Stop;
    REPORTFILTER = "";
    ARDB.SerialID = 0;
    if (ARDB.RELIEVEINVENTORY && !reliefChecksPass()) return OkOutcome::Stop;
    if (ARDB.RELIEVEINVENTORY && serialised()) {
      if (!serialCountMatches()) return OkOutcome::Stop;
      reserveSerialNumbers();
      if (Request == InsertRecord && shared.SerialNumberMode > 0) handOverSerialNumbers();
    }
    shared.LineDate = ARDB.DATE;
    shared.LineTicketNumber = ARDB.TicketNumber;
    shared.LineJobLocation = ARDB.JobLocation;
    shared.TaxCodeFocus = false;
    Completed = true;
    return OkOutcome::Save;
  }

  // The open invoice's totals must still fit their fields with the line as
  // it is now: a line that would take one past its limit is not saved.
  bool invoiceTakesLine() {
    InvoiceEntryShared& shared = SharedInvoiceEntry();
    if (!shared.LineRefusal) return true;
    std::string refusal = shared.LineRefusal(Request == ChangeRecord ? &OpenedLine : nullptr, ARDB);
    if (refusal.empty()) return true;
    MESSAGE(refusal + "|The line was not saved.", "Amount Too Large", Icon::Exclamation);
    return false;
  }

  // A relieving line of a job invoice without a cost code charges the
  // inventory to the cost of goods sold account: the user says so first.
  bool blankCostCodeAccepted() {
    if (!ARDB.RELIEVEINVENTORY || ARIB.JobID.empty() || !ARDB.CostCode.empty()) return true;
    if (MESSAGE("Since you are relieving Inventory and charging this billing to a job, |the cost of goods sold for this "
                "line item may be charged to a budgeted |cost code.  You have not indicated a cost code for this "
                "charge.  If you|leave the Cost Code field blank, the system will charge the inventory |to the Cost "
                "of Goods Sold GL Account. ||Are you sure you want to leave the Cost Code field blank and charge |"
                "this inventory to Cost of Goods Sold?",
                "Confirm Blank Cost Code Field", Icon::Question, "&Yes|&No") == 1) {
      return true;
    }
    SELECT(control("?ARDB:COSTCODE"));
    return false;
  }

  // An item not stocked relieves nothing; an area short of the quantity
  // needs the cost of goods sold per unit.
  bool reliefChecksPass() {
    CLEAR(INMASTER);
    INM.ItemID = ARDB.ItemID;
    if (ACCESS::INMASTER.TryFetch(INM.KEYITEMID) != Level::Benign) return true;
    if (INM.NonStock != 0) {
      ARDB.RELIEVEINVENTORY = 0;
      ARDB.LocationID = "";
      ARDB.BinID = "";
      ARDB.GLAccount = "";
      return true;
    }
    if (!availabilityChecked()) return true;
    bool stocked = readStock();
    if ((stocked && Decimal(INI.QuantityOnHand) >= Decimal(ARDB.QUANTITY)) || !Decimal(ARDB.COSTOFGOODSSOLD).isZero()) {
      return true;
    }
    MESSAGE("You have entered a quantity of " + plainQuantity(ARDB.QUANTITY) + ", |but area " +
                CLIP(ARDB.BinID.view()) + " in location " + CLIP(ARDB.LocationID.view()) +
                "| shows an available quantity of " + plainQuantity(INI.QuantityOnHand) +
                ".||You may want to pick from a different area|that has a sufficient quantity on hand||You may pick "
                "from this area, but if you|do, you will be required to enter the |Cost of Goods Sold value to be "
                "used in|relieving inventory.",
            "Insufficient Quantity");
    SpecifyCost = 1;
    showCostOfGoodsSold();
    SELECT(control("?ARDB:COSTOFGOODSSOLD"));
    return false;
  }

  // ---- serial numbers ----

  void showSerialList(bool shown) {
    show({"?INVGROUP2", "?SERIALLIST", "?TAGUNTAG"}, shown);
    if (shown) fillSerialList();
  }

  bool serialised() {
    INMASTERRecord kept = INM;
    CLEAR(INMASTER);
    INM.ItemID = ARDB.ItemID;
    bool serial = ACCESS::INMASTER.TryFetch(INM.KEYITEMID) == Level::Benign && INM.Serialized == 1;
    INM = kept;
    return serial;
  }

  // A new location or area lists the units there.
  void refillSerialList() {
    if (!QuickWindow.acceptingAll() && ARDB.RELIEVEINVENTORY && serialised()) fillSerialList();
  }

  // The free units of the item at the line's location and area, and those
  // the line holds there, by serial number.
  void fillSerialList() {
    SerialRows.Free();
    INPURCHRecord kept = INPU;
    CLEAR(INPURCH);
    INPU.ItemID = ARDB.ItemID;
    SET(INPU.KEYITEMID, INPU.KEYITEMID);
    for (NEXT(INPURCH); ERRORCODE() == 0 && INPU.ItemID == ARDB.ItemID; NEXT(INPURCH)) {
      if (INPU.SerialNo.empty() || INPU.LocationID != ARDB.LocationID || INPU.BinID != ARDB.BinID) continue;
      if (IsSoldUnit(INPU)) continue;
      // A register sale line's units carry line IDs of their own: the
      // letter tells an invoice line's hold from theirs.
      bool mine = INPU.Status == "I" && INPU.DetailID == ARDB.DETAILID;
      if (!Decimal(INPU.Quantity).isZero() && !mine) continue;
      SerialRows.Mark = mine ? "*" : "";
      SerialRows.SerialNumber = std::string(INPU.SerialNo.view().substr(0, 20));
      SerialRows.RecordID = INPU.RecordID;
      SerialRows.Add();
    }
    INPU = kept;
    SerialRows.Sort({ascending(&SerialRow::SerialNumber)});
    QuickWindow["?SERIALLIST"].queue = &SerialRows;
    DISPLAY(control("?SERIALLIST"));
  }

  int tagPressed() {
    int row = QuickWindow["?SERIALLIST"].selected;
    if (row < 1 || row > static_cast<int>(SerialRows.records())) return Level::Benign;
    SerialRows.Get(row);
    SerialRows.Mark = SerialRows.Mark == "*" ? "" : "*";
    SerialRows.Put();
    DISPLAY(control("?SERIALLIST"));
    return Level::Benign;
  }

  std::size_t taggedCount() const {
    std::size_t tagged = 0;
    for (std::size_t r = 1; r <= SerialRows.records(); ++r) {
      if (SerialRows.row(r).Mark == "*") ++tagged;
    }
    return tagged;
  }

  bool serialCountMatches() {
    if (Decimal(static_cast<long long>(taggedCount())) == Decimal(ARDB.QUANTITY)) return true;
    MESSAGE("For serialized inventory, you must tag the |same number of serial numbers as the number |entered in the "
            "Quantity field (in this case, |" +
                plainQuantity(ARDB.QUANTITY) +
                ").  If there are an insufficient |number of serial numbers listed, it is because |There are not "
                "enough serialized units at this |Location and Area.",
            "Quantity Mismatch", Icon::Exclamation);
    return false;
  }

  const SerialRow* rowOfUnit(ULONG recordID) const {
    for (std::size_t r = 1; r <= SerialRows.records(); ++r) {
      if (SerialRows.row(r).RecordID == recordID) return &SerialRows.row(r);
    }
    return nullptr;
  }

  // The tagged units are held for the line, the untagged ones let go. Units
  // the line held at a place it no longer takes from are let go too, so
  // that its holds move with it.
  void reserveSerialNumbers() {
    INPURCHRecord kept = INPU;
    CLEAR(INPURCH);
    INPU.ItemID = ARDB.ItemID;
    SET(INPU.KEYITEMID, INPU.KEYITEMID);
    for (NEXT(INPURCH); ERRORCODE() == 0 && INPU.ItemID == ARDB.ItemID; NEXT(INPURCH)) {
      if (INPU.SerialNo.empty() || IsSoldUnit(INPU)) continue;
      bool mine = INPU.Status == "I" && INPU.DetailID == ARDB.DETAILID;
      if (Decimal(INPU.Quantity) == Decimal(1) && !mine) continue;
      const SerialRow* row = rowOfUnit(INPU.RecordID);
      if (!row && !mine) continue;
      if (row && row->Mark == "*") {
        INPU.Quantity = Decimal(1);
        INPU.Status = "I";
        INPU.DetailID = ARDB.DETAILID;
        ARDB.SerialID = INPU.RecordID;
      } else {
        INPU.Quantity = Decimal(0);
        INPU.Status = "";
        INPU.DetailID = 0;
      }
      PUT(INPURCH);
      if (ERRORCODE() != 0) MESSAGE(CLIP(ERROR()) + " Saving INPurch");
    }
    INPU = kept;
  }

  // The serial numbers a new line holds go to the invoice form, which may
  // add a text line naming them.
  void handOverSerialNumbers() {
    INPURCHRecord kept = INPU;
    std::string numbers;
    CLEAR(INPURCH);
    INPU.ItemID = ARDB.ItemID;
    SET(INPU.KEYITEMID, INPU.KEYITEMID);
    for (NEXT(INPURCH); ERRORCODE() == 0 && INPU.ItemID == ARDB.ItemID; NEXT(INPURCH)) {
      if (INPU.Status == "I" && INPU.DetailID == ARDB.DETAILID) numbers = LEFT(CLIP(numbers) + "  " + CLIP(INPU.SerialNo.view()));
    }
    INPU = kept;
    REPORTFILTER = numbers;
  }

  Window& QuickWindow;
  NextTabStopClass& Navigation;
  Bindings Names;
  Queue<SerialRow> SerialRows;
  STRING<30> AccountDescription;
  STRING<15> RememberedItem;
  BYTE SpecifyCost = 0;
  bool Completed = false;
  ItemLineAmounts keptAmounts_;
  Decimal keptCurrentPercent_;
  ARDETBRecord OpenedLine{};  // the line as the form opened it
  std::optional<OpenedFor> files_;
};

}  // namespace UpdateARDetailInternal

void UpdateARDetail() {
  using namespace UpdateARDetailInternal;
  NextTabStopClass navigation;
  Window QuickWindow("zunar$zunarinv", "P210$QUICKWINDOW");
  ThisWindow manager(QuickWindow, navigation);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(UpdateARDetail);

}  // namespace kv
