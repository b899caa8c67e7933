// LimitPrintInvoices: "Invoice Printing Limits", the options of one print
// run over the batches tagged in the batch list. "Print" hands them to the
// print driver; "Print an Alignment Invoice" prints the two samples and
// leaves the window open. The sort is offered again at the next opening;
// the other options start afresh each time.
#include <optional>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "frame/PrintDestinationPopup.h"
#include "invoices/printing/InvoiceNumberCounter.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/data/FileManager.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace LimitPrintInvoicesInternal {

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("LimitPrintInvoices"), Form(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    Names.bindVariable("INVOICENUMBER", InvoiceNumber);
    Names.bindVariable("PRINTCONDITION", PrintCondition);
    Names.bindVariable("SETPRINTEDFLAG", SetPrintedFlag);
    Names.bindVariable("ASSIGNINVOICENUMBER", AssignInvoiceNumber);
    Names.bindVariable("INVOICESORT", InvoiceSort);
    if (!openFiles()) return Level::Notify;
    startingOptions();
    OpenFrameWindow(Form, &Names);
    alignmentButton = window->number("?ALIGNMENT");
    printButton = window->number("?OK");
    helpButton = window->number("?HELP");
    AddItem(window->number("?CANCEL"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    (*window)[printButton].alerts.insert(KeyCode::MouseRight);
    SetUpHelp("LimitPrintInvoices");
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
    int field = ACCEPTED();
    Update();
    if (field == alignmentButton) printAlignment();
    else if (field == printButton) print();
    else if (field == helpButton) PRESSKEY(KeyCode::F1);
    return Level::Benign;
  }

  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey && FIELD() == printButton && KEYCODE() == KeyCode::MouseRight) {
      if (PrintDestinationPopup()) POST(Event::Accepted, printButton);
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

private:
  bool openFiles() {
    files_.emplace({&ACCESS::ARBATCH, &ACCESS::ARINVB, &ACCESS::ARDETB, &ACCESS::ARINV, &ACCESS::SYSTEMS});
    return files_->opened();
  }

  void startingOptions() {
    InvoiceNumber = CompanyNextInvoiceNumber();
    PrintCondition = "A";
    SetPrintedFlag = 1;
    AssignInvoiceNumber = "N";
    InvoiceSort = RememberedChoices().InvoiceSort;
  }

  // The window's options become the run's, and the sort is remembered.
  void handOver() {
    PrintOptions& options = ThisThreadPrintRun().Options;
    options.PrintCondition = PrintCondition.view().empty() ? 'A' : PrintCondition.view()[0];
    options.SetPrintedFlag = SetPrintedFlag;
    options.AssignInvoiceNumber = AssignInvoiceNumber.view().empty() ? 'N' : AssignInvoiceNumber.view()[0];
    // A blank start is the company's next number.
    options.InvoiceNumber = InvoiceNumber == 0 ? CompanyNextInvoiceNumber() : InvoiceNumber;
    options.InvoiceSort = InvoiceSort;
    RememberedPrintChoices remembered = RememberedChoices();
    remembered.InvoiceSort = InvoiceSort;
    Remember(remembered);
  }

  void printAlignment() {
    handOver();
    DECIMALVARIABLE = Decimal(static_cast<long long>(AlignmentBothForms));
    CallProcedure("ARINVOICESERVER");
  }

  // Each number is taken from the company's counter as it is given, so the
  // counter is already past the numbers of this run; a start typed above
  // it moves it up, nothing moves it back.
  void print() {
    handOver();
    DECIMALVARIABLE = Decimal();
    CallProcedure("ARINVOICESERVER");
    ULONG next = ThisThreadPrintRun().Options.InvoiceNumber;
    if (next != CompanyNextInvoiceNumber()) RaiseNextInvoiceNumber(next);
    InvoiceNumber = next;
    if (GLO.PRINTPREVIEW == 0) GLO.PRINTPREVIEW = 1;
    SETRESPONSE(RequestCompleted);
  }

  Window& Form;
  Bindings Names;
  ULONG InvoiceNumber = 0;
  STRING<1> PrintCondition;
  BYTE SetPrintedFlag = 1;
  STRING<1> AssignInvoiceNumber;
  BYTE InvoiceSort = 0;
  std::optional<OpenedFor> files_;
  int alignmentButton = 0, printButton = 0, helpButton = 0;
};

}  // namespace LimitPrintInvoicesInternal

void LimitPrintInvoices() {
  using namespace LimitPrintInvoicesInternal;
  Window Form("zunar$zunarinv", "LIMITPRINTINVOICES$WINDOW");
  ThisWindow manager(Form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(LimitPrintInvoices);

}  // namespace kv
