// ConvertToInvoice: "Converting a Sales Order to an Invoice". What has been
// shipped and not yet billed on the sales order in the ORHEADER buffer
// becomes an unposted trade invoice in the invoice batch the user chooses,
// and the order's lines, bundles and header record what it billed, in one
// transaction (OrderInvoice.h): an order is billed once, whatever happens
// while the invoice is open, and a second conversion, here or at another
// station, finds nothing left to bill. The invoice then opens in the trade
// invoice form, in its batch, for the user to check and finish; cancelled,
// the invoice goes again and the order's marks are put back.
//
// An order without a customer record first asks for one (PickCustomer): a
// new customer made from the order's customer fields, or one on file. The
// customer and the order's link to it are written in the transaction that
// writes the invoice, so they stay together whatever the user does with the
// invoice; cancelling the question cancels the conversion.
//
// Only batches the user may add invoices to are offered (a batch secured by
// another user is not). The choice of batch is kept for the next conversion
// (OrderInvoiceBatch); InvoiceAddedFlag tells the caller whether an invoice
// was added and kept.
#include <optional>
#include <string>
#include <vector>

#include "frame/CompanySetUp.h"
#include "frame/FrameWindowManager.h"
#include "invoices/batches/BatchShared.h"
#include "orders/entry/DocumentCustomer.h"
#include "orders/entry/OrderInvoice.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARTITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/PRSTATE.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/CALENDARCLASS.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace ConvertToInvoiceInternal {

constexpr double LockWait = 5;

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("ConvertToInvoice"), Form(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    Names.bindVariable("INVOICEDATE", InvoiceDate);
    Names.bindVariable("MOD:BATCHID", OrderInvoiceBatch);
    Names.bindVariable("BATCHDESC", BatchDescription);
    Order = ORH;
    if (!openFiles()) return Level::Notify;
    OpenFrameWindow(Form, &Names);
    AddItem(Form.number("?CANCEL"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    Form["?INVOICEDATE"].alerts.insert(KeyCode::F2);
    SetUpHelp("ConvertToInvoice");
    InvoiceDate = TODAY();
    fillBatches();
    DISPLAY();
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    files_.reset();
    return level;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    const int field = ACCEPTED();
    Update();
    if (field == Form.number("?PROCEED")) proceed();
    else if (field == Form.number("?POPCALENDAR")) pickDate();
    else if (field == Form.number("?MOD:BATCHID")) showBatch();
    return Level::Benign;
  }

  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey && FIELD() == Form.number("?INVOICEDATE")) {
      if (KEYCODE() == KeyCode::F2) {
        POST(Event::Accepted, Form.number("?POPCALENDAR"));
      } else {
        Update();
        InvoiceDate = EDITDATE(InvoiceDate, KEYCODE());
        DISPLAY(FIELD());
      }
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

private:
  bool openFiles() {
    files_.emplace({&ACCESS::ARBATCH, &ACCESS::ARCUST, &ACCESS::ARDETB, &ACCESS::ARTCODE, &ACCESS::ARTITEM,
                    &ACCESS::INPURCH, &ACCESS::ORASHD, &ACCESS::PRSTATE, &ACCESS::SYSTEMS, &ACCESS::ORHEADER,
                    &ACCESS::ORDETAIL, &ACCESS::ARINVB, &ACCESS::INMASTER});
    return files_->opened();
  }

  // Every batch the user may add an invoice to, in record order; the last
  // choice stays when it is still offered.
  void fillBatches() {
    Control& list = Form["?MOD:BATCHID"];
    list.choices.clear();
    list.choiceValues.clear();
    Descriptions.clear();
    CLEAR(ARBATCH);
    SET(ARBATCH);
    for (NEXT(ARBATCH); ERRORCODE() == 0; NEXT(ARBATCH)) {
      if (BatchSecuredAgainst(ARB, UserID.view())) continue;
      list.choices.push_back(std::to_string(ARB.BatchID) + "  " + CLIP(ARB.Description.view()));
      list.choiceValues.push_back(std::to_string(ARB.BatchID));
      Descriptions.push_back(CLIP(ARB.Description.view()));
    }
    showBatch();
  }

  void showBatch() {
    const Control& list = Form["?MOD:BATCHID"];
    const std::string chosen = std::to_string(OrderInvoiceBatch);
    BatchDescription = "";
    bool offered = false;
    for (std::size_t i = 0; i < list.choiceValues.size(); ++i) {
      if (list.choiceValues[i] != chosen) continue;
      BatchDescription = Descriptions[i];
      offered = true;
    }
    if (!offered) OrderInvoiceBatch = 0;
    DISPLAY();
  }

  void pickDate() {
    CALENDARCLASS calendar;
    if (calendar.Ask("Select a Date", InvoiceDate) == RequestCompleted) {
      InvoiceDate = static_cast<LONG>(calendar.SelectedDate);
    }
    DISPLAY();
  }

  // ---- the conversion ----

  // What the user decides comes first, so that no other station waits on
  // the answers: the customer of an order without one, the bundles to
  // bill. Then the invoice and the order's marks in one transaction.
  void proceed() {
    if (OrderInvoiceBatch == 0) {
      SELECT(Form.number("?MOD:BATCHID"));
      return;
    }
    if (InvoiceDate == 0) {
      SELECT(Form.number("?INVOICEDATE"));
      return;
    }
    std::optional<CustomerChoice> choice = chooseCustomer();
    if (!choice) return;
    std::optional<std::vector<ULONG>> bundles = OrderBundlesToBill(Order.ORDERID);
    if (!bundles) return;
    std::optional<OrderInvoiceWritten> written = writeInvoice(*choice, *bundles);
    if (!written) return;
    finishInForm(*written);
    SETRESPONSE(RequestCompleted);
  }

  // The customer of an order without one: a customer on file (its ID) or a
  // new one made from the order (0). Nothing when the user cancelled.
  struct CustomerChoice {
    bool pick = false;
    ULONG existing = 0;
  };
  std::optional<CustomerChoice> chooseCustomer() {
    if (Order.CUSTOMERID != 0) return CustomerChoice{};
    DECIMALVARIABLE = Decimal(0);
    ORH = Order;
    CallProcedure("PickCustomer");
    if (GLOBALRESPONSE != RequestCompleted) return std::nullopt;
    return CustomerChoice{true, static_cast<ULONG>(Decimal(DECIMALVARIABLE).toDouble())};
  }

  // The order as it stands now, the customer it goes to, the invoice and
  // the order's marks, in one transaction; nothing when the order was
  // billed meanwhile (told), or a write failed (told).
  std::optional<OrderInvoiceWritten> writeInvoice(const CustomerChoice& choice, const std::vector<ULONG>& bundles) {
    Kept = Order;
    LOGOUT(LockWait, INPURCH, ORASHD, ORDETAIL, ORHEADER, ARINVB, ARDETB, ARCUST, SYSTEMS);
    if (ERRORCODE() != 0) {
      MESSAGE(CLIP(ERROR()) + " Adding ARInvB|The invoice was not made.", "Invoice Not Made", Icon::Hand);
      return std::nullopt;
    }
    std::optional<ARCUSTRecord> customer;
    std::optional<OrderInvoiceWritten> written;
    if (readOrderAsItStands() && notBilledInFull() && attachCustomer(choice, customer)) {
      written = WriteOrderInvoice(Order, customer, static_cast<USHORT>(OrderInvoiceBatch), InvoiceDate, TODAY(), bundles);
    }
    if (!written) {
      ROLLBACK();
      ORH = Order = Kept;
      return std::nullopt;
    }
    COMMIT();
    if (ERRORCODE() != 0) {
      MESSAGE(CLIP(ERROR()) + " Adding ARInvB|The invoice was not made.", "Invoice Not Made", Icon::Hand);
      ORH = Order = Kept;
      return std::nullopt;
    }
    return written;
  }

  // Another station may have billed or changed the order since it was
  // listed.
  bool readOrderAsItStands() {
    CLEAR(ORHEADER);
    ORH.ORDERID = Kept.ORDERID;
    GET(ORHEADER, ORHEADERRecord::KEYORDERID);
    if (ERRORCODE() != 0) {
      MESSAGE(CLIP(ERROR()) + " Getting ORHeader");
      return false;
    }
    Order = ORH;
    return true;
  }

  bool notBilledInFull() const {
    if (Order.Billed < 2) return true;
    MESSAGE("This Sales Order has already been fully billed.", "Cannot Create Invoice", Icon::Asterisk);
    return false;
  }

  // The order's customer; an order still without one gets the customer the
  // user chose or a new one, and the order is saved linked to it. False
  // when a write failed (told).
  bool attachCustomer(const CustomerChoice& choice, std::optional<ARCUSTRecord>& customer) {
    if (Order.CUSTOMERID != 0) {
      CLEAR(ARCUST);
      ARC.CustomerID = Order.CUSTOMERID;
      if (ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERID) == Level::Benign) customer = ARC;
      return true;
    }
    if (!choice.pick) return true;
    if (choice.existing != 0 ? !readChosenCustomer(choice.existing) : !addCustomerFromOrder()) return false;
    customer = ARC;
    Order.CUSTOMERID = ARC.CustomerID;
    return saveOrder();
  }

  bool readChosenCustomer(ULONG id) {
    CLEAR(ARCUST);
    ARC.CustomerID = id;
    GET(ARCUST, ARCUSTRecord::KEYCUSTOMERID);
    if (ERRORCODE() != 0) {
      MESSAGE(CLIP(ERROR()) + " Getting ARCust");
      return false;
    }
    Order.CustName = ARC.CustomerName;
    Order.CustAdd1 = ARC.Address;
    Order.CustAdd2 = ARC.Address2;
    Order.CustCity = ARC.City.view();
    Order.CustState = ARC.State;
    Order.CustZip = ARC.Zip;
    Order.CustPhone = ARC.Phone;
    Order.CustFax = ARC.Fax;
    Order.CustEmail = ARC.Email;
    return true;
  }

  bool addCustomerFromOrder() {
    // The new customer takes the company's default terms and rates: without
    // the set-up none is added.
    if (!ReadCompanySetUp()) {
      TellWriteFailure(CLIP(ERROR()) + " Getting Systems|The customer was not added.", "Invoice Not Made");
      return false;
    }
    ORH = Order;
    return AddCustomerFromBillTo(SalesOrderHeader(), true);
  }

  bool saveOrder() {
    CLEAR(ORHEADER);
    ORH.ORDERID = Order.ORDERID;
    GET(ORHEADER, ORHEADERRecord::KEYORDERID);
    if (ERRORCODE() == 0) {
      ORH = Order;
      PUT(ORHEADER);
    }
    if (ERRORCODE() == 0) return true;
    MESSAGE(CLIP(ERROR()) + " Saving ORHeader");
    return false;
  }

  // The invoice in the trade invoice form, in the batch it went to; a
  // cancel removes it again and puts the order's marks back.
  void finishInForm(const OrderInvoiceWritten& written) {
    const ULONG orderID = Order.ORDERID;
    CLEAR(ARBATCH);
    ARB.BatchID = static_cast<USHORT>(OrderInvoiceBatch);
    GET(ARBATCH, ARBATCHRecord::KEYBATCHID);
    CLEAR(ARINVB);
    ARIB.InvoiceID = written.invoiceID;
    GET(ARINVB, ARINVBRecord::KEYINVOICEID);
    GLOBALREQUEST = ChangeRecord;
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("UpdateARInv");
    InvoiceAddedFlag = GLOBALRESPONSE == RequestCompleted ? 1 : 0;
    if (InvoiceAddedFlag == 0) RemoveOrderInvoice(written, orderID);
    rereadOrder(orderID);
  }

  // The caller's buffer holds the order as the conversion left it.
  static void rereadOrder(ULONG orderID) {
    CLEAR(ORHEADER);
    ORH.ORDERID = orderID;
    GET(ORHEADER, ORHEADERRecord::KEYORDERID);
  }

  Window& Form;
  Bindings Names;
  LONG InvoiceDate = 0;
  STRING<40> BatchDescription;
  std::vector<std::string> Descriptions;
  ORHEADERRecord Order{};
  ORHEADERRecord Kept{};
  std::optional<OpenedFor> files_;
};

}  // namespace ConvertToInvoiceInternal

void ConvertToInvoice() {
  using namespace ConvertToInvoiceInternal;
  InvoiceAddedFlag = 0;
  Window window("zunar$zunarso", "ConvertToInvoice$WINDOW");
  ThisWindow manager(window);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(ConvertToInvoice);

}  // namespace kv
