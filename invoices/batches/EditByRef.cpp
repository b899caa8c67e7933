// EditByRef: "Edit Invoices by Record Number", the unposted invoices of the
// batch in the ARBATCH buffer in the order of their record numbers, so that
// a user who knows an invoice's number goes straight to it: typing on the
// list finds the first invoice at or above the number typed, and "&Change"
// opens it in the form of its kind (progress and retention billings in the
// billing form, every other kind in the trade invoice form).
#include <string>

#include "frame/PickListWindow.h"
#include "invoices/batches/BatchInvoices.h"
#include "invoices/batches/BatchShared.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/InvoiceType.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace EditByRefInternal {

// Controls of the window "EDITBYREF$QUICKWINDOW".
constexpr PickListControls InvoiceListControls{.list = 2, .select = 5, .close = 4};
constexpr int LookupEntry = 1;
constexpr int ChangeButton = 3;

struct InvoiceRow {
  ULONG InvoiceID = 0;
  ULONG CustomerID = 0;
  STRING<15> InvoiceNo;
  DECIMAL<15, 2> AMOUNT;
  STRING<10> BatchNo;  // carried
  std::vector<FieldRef> kvFields() {
    return {fieldRef(InvoiceID), fieldRef(CustomerID), fieldRef(InvoiceNo), fieldRef(AMOUNT), fieldRef(BatchNo)};
  }
};

// Only the batch's invoices, whatever the number typed.
class BatchInvoiceBrowse : public BROWSECLASS {
public:
  explicit BatchInvoiceBrowse(const std::string& batchNo) : batchNo_(batchNo) {}
  int VALIDATERECORD() override { return CLIP(ARIB.BatchNo.view()) == batchNo_ ? RecordOK : RecordFiltered; }

private:
  const std::string& batchNo_;
};

class ThisWindow : public PickListWindow {
public:
  explicit ThisWindow(Window& window)
      : PickListWindow("EditByRef", window, ARINVB, InvoiceListControls, &Invoices),
        BatchNo(BatchNoText(ARB.BatchID)),
        Invoices(BatchNo) {}

  using PickListWindow::Run;
  int Run(int number, int request) override {
    if (number != 1) return RequestCancelled;
    SharedBatchList().BillingKind = ARIB.TYPE;
    GLOBALREQUEST = static_cast<BYTE>(request);
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure(IsJobBilling(ARIB.TYPE) ? "UpdateARBill" : "UpdateARInv");
    return GLOBALRESPONSE;
  }

  int TAKEACCEPTED() override {
    if (ACCEPTED() == ChangeButton || ACCEPTED() == ListControls.list) {
      changeInvoice();
      return Level::Benign;
    }
    return PickListWindow::TAKEACCEPTED();
  }

  // The lookup field only shows what was typed on the list.
  int TAKESELECTED() override {
    if (FIELD() == LookupEntry) {
      SELECT(ListControls.list);
      return Level::Notify;
    }
    return PickListWindow::TAKESELECTED();
  }

private:
  void SetUpList() override {
    Invoices.AddSortOrder(ARINVBRecord::KEYINVOICEID);
    Locator.Init(fieldRef(ARIB.InvoiceID));
    Locator.Control = LookupEntry;
    Invoices.AddLocator(Locator);
    Invoices.AddField(fieldRef(ARIB.InvoiceID), fieldRef(Rows.InvoiceID));
    Invoices.AddField(fieldRef(ARIB.CustomerID), fieldRef(Rows.CustomerID));
    Invoices.AddField(fieldRef(ARIB.InvoiceNo), fieldRef(Rows.InvoiceNo));
    Invoices.AddField(fieldRef(ARIB.AMOUNT), fieldRef(Rows.AMOUNT));
    Invoices.AddField(fieldRef(ARIB.BatchNo), fieldRef(Rows.BatchNo));
  }


  void changeInvoice() {
    if (Invoices.Records() == 0 || !Invoices.UpdateViewRecord()) return;
    REPORTFILTER = "Invoice Entry";
    Run(1, ChangeRecord);
    Invoices.FETCH();
  }

  void InitBrowse() override { Browse.Init(ListControls.list, Rows, View, *this); }

  const std::string BatchNo;
  ::kv::Queue<InvoiceRow> Rows;
  BatchInvoiceBrowse Invoices;
  IncrementalLocatorClass Locator;
};

}  // namespace EditByRefInternal

void EditByRef() {
  using namespace EditByRefInternal;
  RunPickList<ThisWindow>("zunar$zunarinv", "EDITBYREF$QUICKWINDOW");
}

KV_EXPORTED_PROCEDURE(EditByRef);

}  // namespace kv
