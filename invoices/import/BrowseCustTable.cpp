// BrowseCustTable: "Customer Numbers", the customer equivalency rows of the
// import source in the JCLIMITS buffer: the other program's customer
// number, the customer number here and that customer's name (blank when
// there is no such customer). Add, Change and Delete open UpdateCustTable,
// Add and Change after reloading the equivalency list it checks against.
// GLOBALRESPONSE answers 1 when closed.
#include "frame/FrameWindowManager.h"
#include "invoices/import/ImportDialogs.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/JCLIMITS.h"
#include "platform/dictionary/PRTIMX.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace BrowseCustTableInternal {

// Keeps the table that pairs another program's customer numbers with those here, for one import
// source. The source's id is copied from the JCLIMITS buffer when the window object is built, so
// that buffer must hold the source before the procedure is called. The browse pages through PRTIMX
// limited to that id and fills two columns itself, while SETQUEUERECORD works out the other two
// for each row. The edit buttons come back through Run with the form's number, and the shared
// request and response globals carry the order to UpdateCustTable and its answer back.
constexpr int EquivalencyForm = 1;

struct Row {
  STRING<50> ImportCode;
  LONG CustomerNumber = 0;
  STRING<50> CustomerName;
  ULONG RECORDID = 0;
  std::vector<FieldRef> kvFields() {
    return {fieldRef(ImportCode), fieldRef(CustomerNumber), fieldRef(CustomerName), fieldRef(RECORDID)};
  }
};

// Each row shows the name of the customer its number names.
class RowsBrowse : public BROWSECLASS {
public:
  explicit RowsBrowse(Queue<Row>& queue) : queue_(queue) {}
  void SETQUEUERECORD() override {
    BROWSECLASS::SETQUEUERECORD();
    // TYPE holds the number as text and strtol reads its leading digits: "00123" gives 123, while
    // blank or "A12" gives 0.
    const std::string digits = CLIP(PRTX.TYPE.view());
    queue_.CustomerNumber = digits.empty() ? 0 : static_cast<LONG>(std::strtol(digits.c_str(), nullptr, 10));
    // The queue's fields keep the values of the row before, so without this a row with no customer
    // would show the previous row's name.
    queue_.CustomerName = "";
    // Leaving here also keeps a negative number from turning into a huge unsigned CustomerID in
    // the cast below.
    if (queue_.CustomerNumber <= 0) return;
    CLEAR(ARCUST);
    ARC.CustomerID = static_cast<ULONG>(queue_.CustomerNumber);
    if (ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERID) == Level::Benign) queue_.CustomerName = ARC.CustomerName;
  }

private:
  Queue<Row>& queue_;
};

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, Queue<Row>& queue)
      : FrameWindowManager("BrowseCustTable"), Form(window), Rows(queue), Browse(queue), Source(JCL.LIMITID) {
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    const int list = Form.number("?BROWSE:1");
    FirstField = list;
    AddItem(Form.number("?CLOSE"), RequestCompleted);
    rowsOpened_ = RELATE::PRTIMX.Open() == Level::Benign;
    if (!rowsOpened_) return Level::Notify;
    customersOpened_ = ACCESS::ARCUST.Open() == Level::Benign;
    Browse.Init(list, Rows, View, *this);
    Browse.AddSortOrder(PRTIMXRecord::KEYPRLIMITID);
    // The range refers to the member Source, not to JCL.LIMITID, so later changes to the JCLIMITS
    // buffer do not move the list to another source.
    Browse.AddRange("PRTX:PRLIMITID", fieldRef(Source));
    Browse.AddField(fieldRef(PRTX.ImportCode), fieldRef(Rows.ImportCode));
    Browse.AddField(fieldRef(PRTX.RECORDID), fieldRef(Rows.RECORDID));
    Browse.InsertControl = Form.number("?INSERT");
    Browse.ChangeControl = Form.number("?CHANGE");
    Browse.DeleteControl = Form.number("?DELETE");
    Browse.AskProcedure = EquivalencyForm;
    OpenFrameWindow(Form);
    Form.alert(KeyCode::Alt + 'I');
    Browse.PageByKey();
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("BrowseCustTable");
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    // Each file is closed only if Init opened it, and clearing the flags afterwards keeps a second
    // Kill from closing it again.
    if (customersOpened_) ACCESS::ARCUST.Close();
    if (rowsOpened_) RELATE::PRTIMX.Close();
    rowsOpened_ = customersOpened_ = false;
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
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    if (ACCEPTED() == Form.number("?HELP")) Help.ShowTopic();
    return Level::Benign;
  }

  using FrameWindowManager::Run;
  // The form checks an added number against the source's rows as they are now.
  int Run(int number, int request) override {
    if (number != EquivalencyForm) return RequestCancelled;
    if (request == InsertRecord || request == ChangeRecord) {
      ImportCustomerName = "";
      if (!LoadImportEquivalencyList(Source)) {
        MESSAGE(ERROR() + " Getting PRTimX", "Customer Numbers", Icon::Hand);
        return RequestCancelled;
      }
    }
    // A new row gets the source's id before the form opens; without it the row would fall outside
    // the range this browse shows.
    if (request == InsertRecord) PRTX.PRLIMITID = Source;
    GLOBALREQUEST = static_cast<BYTE>(request);
    // Set beforehand, so a form that ends without giving an answer counts as cancelled.
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("UpdateCustTable");
    return GLOBALRESPONSE;
  }

private:
  Window& Form;
  Queue<Row>& Rows;
  VIEWMANAGER View{PRTIMX};
  RowsBrowse Browse;
  ULONG Source;
  bool rowsOpened_ = false;
  bool customersOpened_ = false;
};

}  // namespace BrowseCustTableInternal

void BrowseCustTable() {
  using namespace BrowseCustTableInternal;
  // Declared before the manager, which holds references to the queue and the window, so that both
  // outlive it.
  Queue<Row> rows;
  Window Form("zunar$zunarimp", "BROWSECUSTTABLE$WINDOW");
  ThisWindow manager(Form, rows);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(BrowseCustTable);

}  // namespace kv
