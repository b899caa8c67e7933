// BrowseARCust: "Customer Entry", the customer list, and with request 4
// "Select a Customer", the customer pick list of the other subsystems.
//
// The customers are listed in name order through the filter of the Show
// Active and Show Inactive boxes, a page at a time: the browse pages by key
// (BROWSECLASS), so its work grows with the rows shown, never with the
// customers on file. Sorting by a column that no key orders holds every row
// while it lasts. Send To hands the list to the send-to window, which reads
// it a page at a time in the order shown; the list keeps paging.
// Select ends the window with GLOBALRESPONSE 1 and the chosen customer in
// the ARCUST buffer; Close answers 2 in select mode and 1 otherwise. Add,
// Change and Delete go through the customer form UpdateARCust; a user
// without the customer-file right changes nothing, and neither recalculates
// balances nor deactivates customers.
#include <algorithm>

#include "customers/BrowseARCust.h"
#include "customers/RecalculateARBalances.h"
#include "customers/SearchARCust.h"
#include "customers/UpdateARCust.h"
#include "frame/ReadOnlyRefusal.h"
#include "frame/RecordListWindow.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/ui/Events.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/LOCATORCLASS.h"
#include "platform/ui/POPUPCLASS.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace BrowseARCustInternal {

// The customer form, the one procedure the list's actions call.
constexpr int CustomerForm = 1;
// What GLOBALREPORTLIMIT holds when a caller asks the list to answer 1 there.
constexpr LONG ListProbe = 1492;
// Text colour of an inactive customer's row.
constexpr long InactiveText = 0x008000;
constexpr int AltI = KeyCode::Alt + 'I';

struct CustomerListRow {
  LONG AttachmentIcon = 0;  // 1 "~attach.ico", 2 "~checkoff.ico"
  ULONG CustomerID = 0;
  STRING<50> CustomerName;
  STRING<50> Address;
  STRING<20> ExternalID;
  DECIMAL<15, 2> CurrentBalance;
  STRING<20> Phone;
  STRING<40> Contact;
  STRING<60> Email;
  BYTE Active = 0;  // carried, not shown

  std::vector<FieldRef> kvFields() {
    return {fieldRef(AttachmentIcon), fieldRef(CustomerID), fieldRef(CustomerName), fieldRef(Address),
            fieldRef(ExternalID),     fieldRef(CurrentBalance), fieldRef(Phone),    fieldRef(Contact),
            fieldRef(Email),          fieldRef(Active)};
  }
};

// Columns of the list (1-based) and the column of the carried active flag.
constexpr int IdColumn = 2;
constexpr int NameColumn = 3;
constexpr int ExternalIdColumn = 5;
constexpr std::size_t ActiveValue = 9;
constexpr int ListColumns = 9;

// The sort orders of the browse, by the keys of ARCUST.
constexpr int NameOrder = 1;
constexpr int IdOrder = 2;
constexpr int ExternalIdOrder = 3;

// The list's browse: the Show boxes choose the customers, a row shows
// whether the customer has attachments, and an inactive customer's row is
// written in green.
class CustomerBrowse : public BROWSECLASS {
public:
  CustomerBrowse(const CustomerListSettings& settings, CustomerListRow& row) : settings_(settings), row_(row) {}

  int VALIDATERECORD() override { return CustomerListed(settings_, ARC.Active) ? RecordOK : RecordFiltered; }

  void SETQUEUERECORD() override {
    BROWSECLASS::SETQUEUERECORD();
    row_.AttachmentIcon = ARC.ATTACHMENTS == 1 ? 1 : 2;
  }

  CellColors ROWCOLORS(int row, int column) const override {
    CellColors colors;
    if (row >= 1 && row <= Records() && RowValues(row)[ActiveValue].toInt64() == 0) colors.foreground = InactiveText;
    if (row % 2 == 1 && column >= 1 && column <= ListColumns) colors.background = GLO.LISTBOXGREENBAR;
    return colors;
  }

private:
  const CustomerListSettings& settings_;
  CustomerListRow& row_;
};

class ThisWindow : public RecordListWindow {
public:
  ThisWindow(Window& window, Queue<CustomerListRow>& queue)
      : RecordListWindow("BrowseARCust", Customers, {.locator = "?CUSTOMERLOCATOR", .movingKeys = true}),
        QuickWindow(window), Rows(queue) {
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    Settings = ReadCustomerListSettings();
    bindNames();
    openFiles();
    setUpList();
    OpenFrameWindow(QuickWindow, &Names);
    findControls();
    findOwnControls();
    AddItem(closeButton, Request == SelectRecord ? RequestCancelled : RequestCompleted);
    if (Request == SelectRecord) QuickWindow.title = "Select a Customer";
    else (*window)[selectButton].hidden = true;
    if (Request == ViewRecord) {
      for (int button : {insertButton, changeButton, deleteButton}) (*window)[button].disabled = true;
    }
    RememberEntries({"?CustomerLocator"});
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    if (GLO.RECORDCOUNTS) (*window)[countDisplay].hidden = false;
    SetUpHelp("html/AR_Customers.htm");
    readUserRights();
    if (GLOBALREPORTLIMIT == ListProbe) GLOBALREPORTLIMIT = 1;
    alertListKeys();
    for (int key : {KeyCode::F2, KeyCode::F10, AltI}) window->alert(key);
    FirstField = list;
    Browse.PageByKey();
    Browse.ReadFirstPage();
    afterRefill();
    SELECT(list);
    return Level::Benign;
  }

  int Kill() override {
    WriteCustomerListSettings(Settings);
    int level = RecordListWindow::Kill();
    if (customerFilesOpened_) RELATE::ARCUST.Close();
    if (userFileOpened_) ACCESS::USERFILE.Close();
    return level;
  }

  using RecordListWindow::Run;
  int Run(int number, int request) override {
    if (number != CustomerForm || Request == ViewRecord) return RequestCancelled;
    GLOBALREQUEST = static_cast<BYTE>(request);
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("UpdateARCust");
    return GLOBALRESPONSE;
  }

  bool takeOwnButton(int field) override {
    if (field == searchButton) {
      searchCustomers();
    } else if (field == envelopeButton) {
      printEnvelope();
    } else if (field == emailButton) {
      sendEmail();
    } else if (field == activeBox || field == inactiveBox) {
      Browse.FETCH();
      afterRefill();
    } else if (field == trainingButton) {
      PLAYTRAINING("ARCust");
      PRESSKEY(KeyCode::Tab);
    } else if (field == recalculateButton) {
      recalculateBalances();
    } else if (field == deactivateButton) {
      deactivateCustomers();
    } else {
      return false;
    }
    return true;
  }

  bool selectHighlighted() override { return Browse.UpdateViewRecord(); }

  int TAKESELECTED() override {
    // The locator only shows what was typed on the list.
    if (FIELD() == locatorEntry) {
      SELECT(list);
      return Level::Notify;
    }
    return RecordListWindow::TAKESELECTED();
  }

  int TAKEWINDOWEVENT() override {
    if (EVENT() == Event::AlertKey && takeWindowKey(KEYCODE())) return Level::Notify;
    return RecordListWindow::TAKEWINDOWEVENT();
  }

  int TAKEFIELDEVENT() override {
    if (FIELD() == list && EVENT() == Event::HeaderPressed) {
      sortByHeader(window->headerColumn());
      return Level::Notify;
    }
    if (FIELD() == list && EVENT() == Event::AlertKey && takeListKey(KEYCODE())) return Level::Notify;
    return RecordListWindow::TAKEFIELDEVENT();
  }

private:
  // ---- set-up ----

  void bindNames() {
    Names.bindVariable("SHOWACTIVE", Settings.ShowActive);
    Names.bindVariable("SHOWINACTIVE", Settings.ShowInactive);
    Names.bindVariable("LOC:RECORDCOUNTDISPLAY", RecordCountDisplay);
    Names.bindVariable("CUSTOMERLOCATOR", LocatorText);
    Names.bindVariable("PERCENTCOMPLETE", PercentComplete);
  }

  void openFiles() {
    RELATE::ARCUST.SETOPENRELATED();
    customerFilesOpened_ = RELATE::ARCUST.Open() == Level::Benign;
    userFileOpened_ = ACCESS::USERFILE.Open() == Level::Benign;
  }

  void setUpList() {
    Browse.Init(listNumber(), Rows, View, *this);
    Browse.AddSortOrder(ARCUSTRecord::KEYCUSTOMERNAME);
    Browse.AddSortOrder(ARCUSTRecord::KEYCUSTOMERID);
    Browse.AddSortOrder(ARCUSTRecord::KEYEXTERNALID);
    Browse.AddField(fieldRef(ARC.CustomerID), fieldRef(Rows.CustomerID));
    Browse.AddField(fieldRef(ARC.CustomerName), fieldRef(Rows.CustomerName));
    Browse.AddField(fieldRef(ARC.Address), fieldRef(Rows.Address));
    Browse.AddField(fieldRef(ARC.ExternalID), fieldRef(Rows.ExternalID));
    Browse.AddField(fieldRef(ARC.CurrentBalance), fieldRef(Rows.CurrentBalance));
    Browse.AddField(fieldRef(ARC.Phone), fieldRef(Rows.Phone));
    Browse.AddField(fieldRef(ARC.Contact), fieldRef(Rows.Contact));
    Browse.AddField(fieldRef(ARC.Email), fieldRef(Rows.Email));
    Browse.AddField(fieldRef(ARC.Active), fieldRef(Rows.Active));
  }

  int listNumber() const { return QuickWindow.number("?BROWSE:1"); }

  void findOwnControls() {
    searchButton = window->number("?SEARCH");
    envelopeButton = window->number("?PRINTENVELOPE");
    emailButton = window->number("?SENDEMAIL");
    activeBox = window->number("?SHOWACTIVE");
    inactiveBox = window->number("?SHOWINACTIVE");
    trainingButton = window->number("?TRAINING");
    recalculateButton = window->number("?RECALCULATE");
    progressBar = window->number("?PERCENTCOMPLETE");
    deactivateButton = window->number("?DEACTIVATE");
  }

  // The user's right to change the customer file, read once.
  void readUserRights() {
    CLEAR(USERFILE);
    USR.USERID = UserID.view();
    GET(USERFILE, USR.KEYUSERID);
    if (ERRORCODE() != 0) {
      MESSAGE(ERROR() + " Getting User Record");
      CLEAR(USERFILE);
    }
    MayChangeCustomers = USR.CustomerRights != 0;
  }

  // ---- the list ----

  // F2 searches, Alt+I adds, F10 closes.
  bool takeWindowKey(int key) {
    int button = key == KeyCode::F2 ? searchButton : key == KeyCode::F10 ? closeButton : key == AltI ? insertButton : 0;
    if (button) POST(Event::Accepted, button);
    return button != 0;
  }

  void listPopup() override {
    POPUPCLASS popup;
    popup.AddItem("SendTo", "SendTo");
    if (popup.Ask() == "SendTo") sendTo();
  }

  // A click on a heading: ascending, then descending, then back to name
  // order. Columns with a key of their own stay page-loaded.
  void sortByHeader(int column) {
    if (column < 1 || column > ListColumns) return;
    if (HeaderColumn == column && !HeaderDescending) {
      HeaderDescending = true;
    } else if (HeaderColumn == column) {
      HeaderColumn = 0;
    } else {
      HeaderColumn = column;
      HeaderDescending = false;
    }
    Locators.Reset();
    LocatorText = "";
    DISPLAY(locatorEntry);
    int shown = HeaderColumn ? HeaderColumn : NameColumn;
    bool descending = HeaderColumn && HeaderDescending;
    int keyed = keyedOrder(shown);
    if (keyed) {
      Browse.SetColumnSort(0, false);
      Browse.SetReverse(descending);
      Browse.SETSORT(keyed, true);
    } else {
      // The rows in name order, then sorted by the column.
      Browse.SetReverse(false);
      Browse.SETSORT(NameOrder);
      Browse.SetColumnSort(shown, descending);
      Browse.FETCH();
    }
    showHeadings();
    afterRefill();
  }

  // The sort order of the key that orders a column; 0 when no key does.
  static int keyedOrder(int column) {
    switch (column) {
      case IdColumn: return IdOrder;
      case NameColumn: return NameOrder;
      case ExternalIdColumn: return ExternalIdOrder;
      default: return 0;
    }
  }

  void showHeadings() {
    Control& rows = (*window)[list];
    rows.headings.clear();
    const auto& columns = rows.layout().columns;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      std::string heading = columns[i].heading;
      if (HeaderColumn == static_cast<int>(i + 1)) heading += HeaderDescending ? "[-]" : "[+]";
      rows.headings.push_back(heading);
    }
  }

  // ---- buttons ----

  void searchCustomers() {
    ULONG chosen = SearchARCust(Settings.ShowActive, Settings.ShowInactive);
    if (!chosen) return;
    CLEAR(ARCUST);
    ARC.CustomerID = chosen;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    if (ERRORCODE() != 0) return;
    Browse.ShowRecord(POSITION(ARCUST));
  }

  // The send-to window reads every customer the Show boxes pass, a page at
  // a time in the order shown (a keyed heading either way round), and puts
  // the list's own page back; sorted by a column no key orders, the list
  // holds every row and the window takes them as they stand.
  void sendTo() override {
    SendListContents({"Customers", CLIP(ApplicationDataFolder()) + "\\Blenmar\\Customers", false, "?BROWSE:1"},
                     "BrowseARCust");
  }

  void printEnvelope() {
    Update();
    if (!Browse.UpdateViewRecord()) return;
    REPORTFILTER = "ARCust    " + std::to_string(ARC.CustomerID);
    BROWSEENVELOPE();
  }

  void sendEmail() {
    if (!Browse.UpdateViewRecord()) return;
    if (ARC.Email.view().find('@') == std::string_view::npos) {
      MESSAGE("Please enter a valid email address.", "Unable to Send Email", Icon::Asterisk);
      return;
    }
    REPORTFILTER = EmailRecipientFilter(ARC.Contact.view(), ARC.Email.view());
    CLEAR(USERFILE);
    USR.USERID = UserID.view();
    GET(USERFILE, USR.KEYUSERID);
    if (CLIP(USR.EMAILSERVERTYPE.view()) != "None") CallProcedure("SendMessage");
    else SENDVIAEMAILCLIENT(ARC.Email.view(), ARC.Contact.view());
  }

  bool refusedReadOnly() const { return ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable); }

  bool refusedNoRights(std::string_view separator) const {
    if (MayChangeCustomers) return false;
    TellNoCustomerRights(separator);
    return true;
  }

  void addRecord() override {
    if (Request == ViewRecord || refusedReadOnly() || refusedNoRights("")) return;
    // A customer record numbered 0 is left alone: it may be a real record
    // that another station is saving, and a new customer never takes 0.
    if (Run(CustomerForm, InsertRecord) != RequestCompleted) return;
    showCustomer(ARC.CustomerID);
  }

  void changeRecord() override {
    if (Request == ViewRecord || refusedNoRights(" ")) return;
    if (!Browse.UpdateViewRecord()) return;
    ULONG customer = ARC.CustomerID;
    if (Run(CustomerForm, ChangeRecord) != RequestCompleted) return;
    showCustomer(customer);
  }

  void deleteRecord() override {
    if (Request == ViewRecord || refusedReadOnly() || refusedNoRights(" ")) return;
    if (!Browse.UpdateViewRecord()) return;
    ULONG customer = ARC.CustomerID;
    CustomerDeleteCheck check = CheckCustomerDelete(customer);
    if (check.refusal != CustomerDeleteRefusal::None) {
      TellDeleteRefusal(check);
      return;
    }
    if (MESSAGE("Are you sure you want to delete this record?", "Confirm Delete", Icon::Question, "&Yes|&No") != 1) {
      return;
    }
    // The customer is read again: the checks above used other buffers only,
    // but the form deletes what the buffer holds, and its belongings with it.
    Browse.UpdateViewRecord();
    Run(CustomerForm, DeleteRecord);
    Browse.FETCH();
    afterRefill();
  }

  void showCustomer(ULONG customer) {
    CLEAR(ARCUST);
    ARC.CustomerID = customer;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    if (ERRORCODE() != 0 || !Browse.ShowRecord(POSITION(ARCUST))) Browse.FETCH();
    afterRefill();
  }

  void recalculateBalances() {
    if (refusedReadOnly() || refusedNoRights(" ")) return;
    if (MESSAGE("This process will recalculate the current balance for|all customers. It will also reset the date "
                "and amount|of the last payment received.|Do you wish to proceed?",
                "Confirm Recalculation", Icon::Question, "&Yes|&No") != 1) {
      return;
    }
    PercentComplete = 0;
    (*window)[progressBar].hidden = false;
    DISPLAY(progressBar);
    BalanceRecalculation result = RecalculateARBalances([this](int percent) {
      PercentComplete = percent;
      DISPLAY(progressBar);
    });
    Browse.FETCH();
    afterRefill();
    if (result.completed) {
      MESSAGE("The recalculation process has been completed.", "Finished", Icon::Success);
    } else {
      MESSAGE(result.failure, "Recalculate Balances", Icon::Hand);
    }
    (*window)[progressBar].hidden = true;
  }

  void deactivateCustomers() {
    if (refusedReadOnly() || refusedNoRights(" ")) return;
    CallProcedure("DeactivateCustomers");
    Browse.FETCH();
    afterRefill();
  }

  Window& QuickWindow;
  Queue<CustomerListRow>& Rows;
  Bindings Names;
  CustomerListSettings Settings;
  VIEWMANAGER View{ARCUST};
  CustomerBrowse Customers{Settings, Rows};
  LONG PercentComplete = 0;
  bool MayChangeCustomers = false;
  int HeaderColumn = 0;  // 0: the list's own name order
  bool HeaderDescending = false;
  bool customerFilesOpened_ = false;
  bool userFileOpened_ = false;

  int searchButton = 0, envelopeButton = 0, emailButton = 0, activeBox = 0, inactiveBox = 0, trainingButton = 0,
      recalculateButton = 0, progressBar = 0, deactivateButton = 0;
};

}  // namespace BrowseARCustInternal

void BrowseARCust() {
  using namespace BrowseARCustInternal;
  Queue<CustomerListRow> queue;
  Window QuickWindow("zunar$zunardb", "P1$QUICKWINDOW");
  ThisWindow manager(QuickWindow, queue);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(BrowseARCust);

}  // namespace kv
