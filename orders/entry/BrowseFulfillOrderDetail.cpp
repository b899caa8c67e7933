// BrowseFulfillOrderDetail: "Browse the ORShip File", every shipment of
// every sales order line in the order of their lines, paged by key. View
// and Change open the fulfilment form of the highlighted shipment's own
// line (FulfillOrderDetail), where its shipments are added and changed;
// Delete removes the highlighted shipment, giving back what it committed
// (FulfillOrderShipDetail). Add and Delete are refused to a user who may
// only read the sales order module. GLOBALRESPONSE answers 1 when closed.
#include "frame/FrameWindowManager.h"
#include "frame/ReadOnlyRefusal.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORSHIP.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace BrowseFulfillOrderDetailInternal {

// Shows shipment records in a browse and sends the work on the highlighted one to other
// procedures. Init opens the files and ties the queue, view and buttons to the browse; the
// browse's own buttons come back through Run, while View goes straight from TAKEACCEPTED to
// openLine. Both routes end in openLine, which reloads the shipment and its line into the shared
// file buffers, sets GLOBALREQUEST and calls the form. Kill closes the files that Init opened.
constexpr int LineForm = 1;

// RECORDID is what openLine needs to find the shipment again, so it must stay filled along with
// the columns.
struct Row {
  DATE Date = 0;
  REAL Quantity = 0;
  ULONG RECORDID = 0;
  ULONG DETAILID = 0;
  std::vector<FieldRef> kvFields() {
    return {fieldRef(Date), fieldRef(Quantity), fieldRef(RECORDID), fieldRef(DETAILID)};
  }
};

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, Queue<Row>& queue)
      : FrameWindowManager("BrowseFulfillOrderDetail"), Form(window), Rows(queue) {
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    const int list = Form.number("?BROWSE:1");
    FirstField = list;
    AddItem(Form.number("?CLOSE"), RequestCompleted);
    opened_ = ACCESS::ORSHIP.Open() == Level::Benign;
    if (!opened_) return Level::Notify;
    // Unlike ORSHIP, a failed open here does not stop the window; the flag keeps Kill from closing
    // a file that was never opened.
    linesOpened_ = ACCESS::ORDETAIL.Open() == Level::Benign;
    Browse.Init(list, Rows, View, *this);
    Browse.AddSortOrder(ORSHIPRecord::KEYDETAILID);
    Browse.AddField(fieldRef(ORS.Date), fieldRef(Rows.Date));
    Browse.AddField(fieldRef(ORS.QUANTITYSHIPPED), fieldRef(Rows.Quantity));
    Browse.AddField(fieldRef(ORS.RECORDID), fieldRef(Rows.RECORDID));
    Browse.AddField(fieldRef(ORS.DETAILID), fieldRef(Rows.DETAILID));
    Browse.InsertControl = Form.number("?INSERT");
    Browse.ChangeControl = Form.number("?CHANGE");
    Browse.DeleteControl = Form.number("?DELETE");
    // This number comes back as the first argument of Run, which cancels on a different one.
    Browse.AskProcedure = LineForm;
    OpenFrameWindow(Form);
    // Odd rows get the bar colour and even rows the default: 1, 3 and 5 are coloured, 2 and 4 are
    // not.
    Form[list].cellColors = [](int row, int) {
      return row % 2 == 1 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
    };
    Form.alert(KeyCode::Alt + 'I');
    Browse.PageByKey();
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("BrowseFulfillOrderDetail");
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (linesOpened_) ACCESS::ORDETAIL.Close();
    if (opened_) ACCESS::ORSHIP.Close();
    // Clearing both flags keeps a second Kill from closing the files twice.
    opened_ = linesOpened_ = false;
    return level;
  }

  int TAKEEVENT() override {
    if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::Alt + 'I') {
      POST(Event::Accepted, Form.number("?INSERT"));
      return Level::Notify;
    }
    return FrameWindowManager::TAKEEVENT();
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    if (ACCEPTED() == Form.number("?VIEW")) openLine(ViewRecord);
    return Level::Benign;
  }

  using FrameWindowManager::Run;
  // Change passes without the read-only check here; insert and delete stop before a record is
  // fetched.
  int Run(int number, int request) override {
    if (number != LineForm) return RequestCancelled;
    if ((request == InsertRecord || request == DeleteRecord) &&
        ReadOnlyRefusal(ORREADONLY, ModuleText::SalesOrder)) {
      return RequestCancelled;
    }
    return openLine(request);
  }

private:
  // The highlighted shipment and its line go into their buffers; a new
  // shipment is added on that line's own form.
  int openLine(int request) {
    const int chosen = Browse.Choice();
    // An empty list or no highlighted row ends here, before the queue is read.
    if (chosen < 1 || chosen > Rows.Records()) return RequestCancelled;
    Rows.Get(chosen);
    CLEAR(ORSHIP);
    ORS.RECORDID = Rows.RECORDID;
    // The record is read afresh by its ID, so a shipment that can no longer be fetched cancels
    // quietly.
    if (ACCESS::ORSHIP.TryFetch(ORS.KEYRECORDID) != Level::Benign) return RequestCancelled;
    CLEAR(ORDETAIL);
    ORD.DETAILID = ORS.DETAILID;
    if (ACCESS::ORDETAIL.TryFetch(ORD.KEYDETAILID) != Level::Benign) {
      MESSAGE(ERROR() + " Getting ORDetail");
      return RequestCancelled;
    }
    if (request == DeleteRecord && MESSAGE("Are you sure you want to delete this record?", "Confirm Delete",
                                           Icon::Question, "&Yes|&No") != 1) {
      return RequestCancelled;
    }
    // An insert is turned into a change: InsertRecord matches neither test and falls to
    // ChangeRecord, because the line already exists and the new shipment is added inside its form.
    GLOBALREQUEST = static_cast<BYTE>(request == DeleteRecord ? DeleteRecord
                                      : request == ViewRecord ? ViewRecord
                                                              : ChangeRecord);
    // Set beforehand so that a form that leaves the response alone counts as cancelled, not as an
    // earlier call's success.
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure(request == DeleteRecord ? "FulfillOrderShipDetail" : "FulfillOrderDetail");
    return GLOBALRESPONSE;
  }

  Window& Form;
  Queue<Row>& Rows;
  VIEWMANAGER View{ORSHIP};
  BROWSECLASS Browse;
  bool opened_ = false;
  bool linesOpened_ = false;
};

}  // namespace BrowseFulfillOrderDetailInternal

void BrowseFulfillOrderDetail() {
  using namespace BrowseFulfillOrderDetailInternal;
  // The queue and window are declared before the manager, which holds references to both, so they
  // outlive it.
  Queue<Row> rows;
  Window Form("zunar$zunarso", "P16$QUICKWINDOW");
  ThisWindow manager(Form, rows);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(BrowseFulfillOrderDetail);

}  // namespace kv
