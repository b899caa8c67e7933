// BrowseOrder: "Sales Orders", the list of sales orders (ORHEADER) in order
// number order, paged by key, with a fill and a billing icon on each row.
// With "Include Fully Billed Orders" cleared, an order billed in full is
// hidden once it is also filled in full; the box is kept per workstation
// (Korvane.ini, entry "Orders"). With request 4 the list is the order pick
// list (Select); with request 6 it opens no form. Add, Change, Delete and a
// double click open UpdateOrder; Fulfillment, Create Invoice, Shipping,
// Create Job, Create POs and the three print buttons work on the
// highlighted order through the procedures of their own. A right click on
// a print button chooses between the previewer and the printer.
//
// Where orders belong to the users who enter them (PerUserOrders), the list
// shows one user's orders, fully billed ones too, or "All" orders by the
// box; it opens on the signed-in user's.
#include <cstdlib>
#include <optional>
#include <string>

#include "frame/CompanySetUp.h"
#include "frame/PrintDestinationPopup.h"
#include "frame/ReadOnlyRefusal.h"
#include "orders/entry/JobHandOver.h"
#include "orders/entry/OrderBilling.h"
#include "orders/entry/OrderListWindow.h"
#include "orders/entry/OrderPrintCalls.h"
#include "orders/entry/PurchaseOrderHandOver.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace BrowseOrderInternal {

// The icons of the list's first two columns, as the rows number them.
constexpr LONG NotFilled = 1;
constexpr LONG Filled = 2;
constexpr LONG PartlyFilled = 3;
constexpr LONG NotBilled = 4;
constexpr LONG FullyBilled = 5;
constexpr LONG PartlyBilled = 6;
constexpr int ListColumns = 9;

struct OrderRow {
  LONG FillIcon = 0;
  LONG BilledIcon = 0;
  STRING<20> OrderNumber;
  ULONG CUSTOMERID = 0;
  STRING<50> CustName;
  STRING<20> PurchaseOrder;
  DATE OrderDate = 0;
  STRING<200> Description;
  DECIMAL<15, 2> AMOUNT;
  BYTE TYPE = 0;
  STRING<20> ShipVia;
  ULONG ORDERID = 0;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(FillIcon),    fieldRef(BilledIcon), fieldRef(OrderNumber), fieldRef(CUSTOMERID),
            fieldRef(CustName),    fieldRef(PurchaseOrder), fieldRef(OrderDate), fieldRef(Description),
            fieldRef(AMOUNT),      fieldRef(TYPE),       fieldRef(ShipVia),     fieldRef(ORDERID)};
  }
};

const OrderListKind& orderListKind() {
  static const OrderListKind kind{
      .procedure = "BrowseOrder",
      .form = "UpdateOrder",
      .headerFile = []() -> RELATIONMANAGER& { return RELATE::ORHEADER; },
      .help = "html/SO_Sales_Orders.htm",
      .sendToFolder = "Sales Orders",
      .number = [] { return ORH.OrderNumber.str(); },
      .documentName = "Sales Order",
      .hiddenWhen = "an order billed and filled in full is listed only with|Include Fully Billed Orders ticked.",
  };
  return kind;
}

std::string settingsFile() { return CLIP(INIPATH.view()) + "\\Korvane.ini"; }

LONG fillIcon(BYTE status) { return status <= 1 ? NotFilled : status == 2 ? PartlyFilled : Filled; }

LONG billedIcon(BYTE billed) { return billed == 1 ? PartlyBilled : billed == 2 ? FullyBilled : NotBilled; }

// Fully billed orders show only when asked for, or while not filled in full.
bool orderListed(BYTE includeBilled, BYTE billed, BYTE status) {
  return includeBilled == 1 || billed < 2 || (billed == 2 && status < 3);
}

// One user's orders: every order that user entered; blank or "All" is no
// one user.
bool oneUser(const std::string& user) { return !user.empty() && user != "All"; }

class OrderBrowse : public BROWSECLASS {
public:
  OrderBrowse(const BYTE& includeBilled, const std::string& currentUser, OrderRow& row)
      : includeBilled_(includeBilled), currentUser_(currentUser), row_(row) {}

  int VALIDATERECORD() override {
    if (oneUser(currentUser_)) {
      return UPPER(CLIP(ORH.ShipVia.view())) == UPPER(currentUser_) ? RecordOK : RecordFiltered;
    }
    return orderListed(includeBilled_, ORH.Billed, ORH.Status) ? RecordOK : RecordFiltered;
  }

  void SETQUEUERECORD() override {
    BROWSECLASS::SETQUEUERECORD();
    row_.FillIcon = fillIcon(ORH.Status);
    row_.BilledIcon = billedIcon(ORH.Billed);
  }

  CellColors ROWCOLORS(int row, int column) const override {
    CellColors colors;
    if (row % 2 == 1 && column >= 1 && column <= ListColumns) colors.background = GLO.LISTBOXGREENBAR;
    return colors;
  }

private:
  const BYTE& includeBilled_;
  const std::string& currentUser_;
  OrderRow& row_;
};

class ThisWindow : public OrderListWindow {
public:
  ThisWindow(Window& window, Queue<OrderRow>& queue)
      : OrderListWindow(orderListKind(), window, ORHEADER, Orders), Rows(queue) {}

protected:
  void setUpRows(int list) override {
    IB = std::atol(CLIP(GETINI("Blenmar Korvane", "Orders", "", settingsFile())).c_str()) != 0 ? 1 : 0;
    Orders.Init(list, Rows, View, *this);
    Orders.AddSortOrder(ORHEADERRecord::KEYORDERNUMBER);
    Orders.InitSortHeader();
    Orders.AddField(fieldRef(ORH.OrderNumber), fieldRef(Rows.OrderNumber));
    Orders.AddField(fieldRef(ORH.CUSTOMERID), fieldRef(Rows.CUSTOMERID));
    Orders.AddField(fieldRef(ORH.CustName), fieldRef(Rows.CustName));
    Orders.AddField(fieldRef(ORH.PurchaseOrder), fieldRef(Rows.PurchaseOrder));
    Orders.AddField(fieldRef(ORH.OrderDate), fieldRef(Rows.OrderDate));
    Orders.AddField(fieldRef(ORH.Description), fieldRef(Rows.Description));
    Orders.AddField(fieldRef(ORH.AMOUNT), fieldRef(Rows.AMOUNT));
    Orders.AddField(fieldRef(ORH.TYPE), fieldRef(Rows.TYPE));
    Orders.AddField(fieldRef(ORH.ShipVia), fieldRef(Rows.ShipVia));
    Orders.AddField(fieldRef(ORH.ORDERID), fieldRef(Rows.ORDERID));
  }

  void bindOwnNames(Bindings& names) override {
    names.bindVariable("IB", IB);
    names.bindVariable("USERLIST", UserChoice);
  }

  // A company that names its orders otherwise (work orders) sees its name.
  void afterOpen() override {
    FormName = "Sales Order";
    if (ACCESS::SYSTEMS.Open() == Level::Benign) {
      if (ReadCompanySetUpRecord() == SetUpRecord::Read) {
        OrderFormat = CLIP(SYS.OrderFormat.view());
        OrderFormFile = CLIP(SYS.OrderFormFile.view());
        PickTicketFormat = CLIP(SYS.PickTicketForm.view());
        PickTicketFile = CLIP(SYS.PickTicketFormFile.view());
        PackSlipFormat = CLIP(SYS.PackSlipForm.view());
        PackSlipFile = CLIP(SYS.PackSlipFormFile.view());
        if (!CLIP(SYS.OrderFormTitle.view()).empty()) {
          FormName = CLIP(SYS.OrderFormTitle.view());
          QuickWindow.title = FormName + "s";
          window->title = QuickWindow.title;
          (*window)[window->number("?PRINTORDER")].text = "Print " + FormName + "s";
        }
      }
      ACCESS::SYSTEMS.Close();
    }
    for (const char* button : {"?PRINTORDER", "?PRINTPICKTICKET", "?PRINTPACKSLIP"}) {
      (*window)[window->number(button)].alerts.insert(KeyCode::MouseRight);
    }
    if (PerUserOrders) showUsers();
  }

  // A right click on a print button: the print goes where the user chose.
  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::MouseRight) {
      const int field = FIELD();
      for (const char* button : {"?PRINTORDER", "?PRINTPICKTICKET", "?PRINTPACKSLIP"}) {
        if (field != window->number(button)) continue;
        if (PrintDestinationPopup()) POST(Event::Accepted, field);
        return Level::Notify;
      }
    }
    return OrderListWindow::TAKEFIELDEVENT();
  }

  void writeSettings() override {
    PUTINI("Blenmar Korvane", "Orders", std::to_string(IB), settingsFile());
  }

  bool takeOwnButton(int field) override {
    if (field == window->number("?IB")) {
      refill();
    } else if (field == window->number("?FULFILLMENT")) {
      fulfil();
    } else if (field == window->number("?INVOICE")) {
      createInvoice();
    } else if (field == window->number("?PRINTORDER")) {
      printOrder();
    } else if (field == window->number("?PRINTPICKTICKET")) {
      printPickTicket();
    } else if (field == window->number("?PRINTPACKSLIP")) {
      printPackSlip();
    } else if (field == window->number("?SHIPPING")) {
      CallProcedure("ShippingSwitchboard");
      refill();
    } else if (field == window->number("?CREATEJOB")) {
      createJob();
    } else if (field == window->number("?PURCHASEORDERS")) {
      createPurchaseOrders();
    } else if (field == window->number("?USERLIST")) {
      chooseUser();
    } else {
      return false;
    }
    return true;
  }

private:
  // "All" and one entry a user: the ID, then the name; the signed-in
  // user's entry is chosen.
  void showUsers() {
    Control& users = (*window)[window->number("?USERLIST")];
    users.choices = {"All"};
    users.choiceValues = {"All"};
    if (ACCESS::USERFILE.Open() == Level::Benign) {
      CLEAR(USERFILE);
      SET(USERFILERecord::KEYUSERID);
      for (NEXT(USERFILE); ERRORCODE() == 0; NEXT(USERFILE)) {
        std::string entry = std::string(USR.USERID.view()) + " " + CLIP(USR.FirstName.view()) + " " +
                            std::string(USR.LastName.view());
        entry.resize(50, ' ');
        users.choices.push_back(CLIP(entry));
        users.choiceValues.push_back(CLIP(entry));
      }
      ACCESS::USERFILE.Close();
    }
    users.hidden = false;
    CurrentUser = CLIP(UserID.view());
    UserChoice = "All";
    for (const std::string& entry : users.choiceValues) {
      if (UPPER(CLIP(entry.substr(0, 3))) == UPPER(CLIP(UserID.view()))) {
        UserChoice = entry;
        break;
      }
    }
    DISPLAY();
    refill();
  }

  void chooseUser() {
    Update();
    const std::string chosen = CLIP(UserChoice.view());
    CurrentUser = chosen == "All" ? chosen : CLIP(chosen.substr(0, 3));
    refill();
  }

  // The print run takes the order by its ID; however it ends, reports go
  // to the previewer again.
  void handOrderToPrint() {
    DECIMALVARIABLE = static_cast<long long>(ORH.ORDERID);
    REPORTFILTER = "";
  }

  void afterPrint() {
    if (GLO.PRINTPREVIEW == 0) GLO.PRINTPREVIEW = 1;
    refill();
  }

  void printOrder() {
    if (!fetchHighlighted()) return;
    const int choice = MESSAGE("Would you prefer to print a " + FormName + " Form for |the highlighted order, or for "
                               "multiple orders?",
                               "Select Print Process", Icon::Question, "&Highlighted|&Multiple|&Cancel");
    if (choice == 2) {
      CallProcedure("LimitPrintOrder");
    } else if (choice == 1 && ReprintConfirmed(ORH.OrderFormCount,
                                "This " + FormName + " form has already been printed " +
                                    PrintedTimes(ORH.OrderFormCount) +
                                    ".|Are you sure you wish to reprint the order?",
                                "Re-Print Order?", 1)) {
      handOrderToPrint();
      PrintOrderOnLayout(OrderFormat, OrderFormFile);
    }
    afterPrint();
  }

  void printPickTicket() {
    if (!fetchHighlighted()) return;
    const int choice = MESSAGE("Would you prefer to print a Pick Ticket for the highlighted |order, or for multiple "
                               "orders?",
                               "Select Print Process", Icon::Question, "&Highlighted|&Multiple|&Cancel");
    if (choice == 2) {
      CallProcedure("LimitPrintPickTicket");
    } else if (choice == 1 &&
               ReprintConfirmed(ORH.PickTicketCount,
                                "The Pick Ticket for this order has already been |printed " +
                                    PrintedTimes(ORH.PickTicketCount) +
                                    ".  Are you sure you wish to reprint |the Pick Ticket?",
                                "Re-Print Pick Ticket", 2)) {
      handOrderToPrint();
      PrintOrderDocument(PickTicketFormat, PickTicketFile, "Pick Ticket", "PrintSOPickTicketQZ", "PrintPickTicket");
    }
    afterPrint();
  }

  void printPackSlip() {
    if (!fetchHighlighted()) return;
    if (ReprintConfirmed(ORH.PackSlipCount,
                         "The Packing Slip for this order has already been |printed " +
                             PrintedTimes(ORH.PackSlipCount) +
                             ".  Are you sure you wish to reprint |the Packing Slip?",
                         "Re-Print Packing Slip", 2)) {
      handOrderToPrint();
      PrintOrderDocument(PackSlipFormat, PackSlipFile, "Packing Slip", "PrintSOPackSlipQZ", "PrintPackSlip");
    }
    afterPrint();
  }

  // The order's lines summed into a job budget and its text lines as
  // notes, for the window that makes the job.
  void createJob() {
    if (refusedReadOnly() || !fetchHighlighted()) return;
    if (!FillJobHandOverFromOrder(ORH.ORDERID, ORH.CUSTOMERID, ORH.Description.view())) return;
    CallProcedure("CreateJob");
    refill();
  }

  // The order's goods bought from each item's preferred vendor, one
  // purchase order a vendor.
  void createPurchaseOrders() {
    if (refusedReadOnly() || !fetchHighlighted()) return;
    if (!FillPurchaseOrderHandOver(ORH.ORDERID)) {
      MESSAGE("Purchase Orders cannot be created from this sales order. There is not|enough vendor purchase "
              "information associated with the Item IDs on the|individual line items on this Sales Order.",
              "Unable to Generate Purchase Orders", Icon::Asterisk);
      return;
    }
    CallProcedure("PreviewPurchaseOrders");
    refill();
  }

  // An order filled in full, or billed in full, may leave the list.
  void fulfil() {
    if (!fetchHighlighted()) return;
    const std::string number = ORH.OrderNumber.str();
    GLOBALREQUEST = ChangeRecord;
    CallProcedure("FulfillOrder");
    refill();
    keepAskedFor(number);
  }

  // The filled and unbilled quantities of the highlighted order become an
  // invoice; the order must have some, and the user agrees to leave out
  // what is not filled.
  void createInvoice() {
    if (refusedReadOnly() || !fetchHighlighted()) return;
    const std::string number = ORH.OrderNumber.str();
    if (ORH.Billed >= 2) {
      MESSAGE("This Sales Order has already been fully billed.", "Cannot Create Invoice", Icon::Asterisk);
      return;
    }
    const std::optional<OrderBillingState> state = PrepareOrderBilling(ORH.ORDERID);
    if (!state) return;
    if (!state->billable) {
      MESSAGE("This Sales Order has no fulfilled line items that |have not yet been billed. An AR Invoice can only "
              "be |created for fulfilled line items.",
              "Cannot Create Invoice", Icon::Asterisk);
      refill();
      return;
    }
    if (state->unfilled &&
        MESSAGE("This Sales Order has some line items that are either |not fulfilled or are on backorder.|If you "
                "proceed, an AR Invoice will be created ONLY for |the fulfilled line items.",
                "Proceed?", Icon::Question, "&Proceed|&Cancel") != 1) {
      refill();
      return;
    }
    InvoiceAddedFlag = 0;
    CallProcedure("ConvertToInvoice");
    if (InvoiceAddedFlag == 1) {
      MESSAGE("The invoice has been successfully added to batch " + std::to_string(OrderInvoiceBatch) + ".  |" +
                  "The invoice can now be processed by selecting Enter, Print |and Post Invoices from the Invoices menu.",
              "Invoice Added", Icon::Asterisk);
    }
    refill();
    keepAskedFor(number);
  }

  Queue<OrderRow>& Rows;
  std::string FormName;
  std::string OrderFormat;
  std::string OrderFormFile;
  std::string PickTicketFormat;
  std::string PickTicketFile;
  std::string PackSlipFormat;
  std::string PackSlipFile;
  BYTE IB = 0;
  STRING<50> UserChoice;
  std::string CurrentUser;
  VIEWMANAGER View{ORHEADER};
  OrderBrowse Orders{IB, CurrentUser, Rows};
};

}  // namespace BrowseOrderInternal

void BrowseOrder() {
  using namespace BrowseOrderInternal;
  Queue<OrderRow> rows;
  Window QuickWindow("zunar$zunarso", "BrowseOrder$WINDOW");
  ThisWindow manager(QuickWindow, rows);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(BrowseOrder);

}  // namespace kv
