// RecallSale: "Select a Suspended Sale to Recall", the suspended sales of
// every register, for the sale screen to take one over. Select (F10, a
// double click) hands the highlighted sale's record ID back in
// MOD:RecalledSaleID; Cancel, F9 and the close box hand back 0, so that a
// value left by an earlier recall is never taken for a choice. Opened with
// REPORTFILTER "ViewOnly" (the register list) the list only shows:
// "Suspended Cash Register Sales", without Select. Receipt previews the
// highlighted sale's receipt; List prints the proof listing of every
// suspended sale. Nothing is written here.
#include <string>

#include "platform/dictionary/CSBATCH.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"
#include "pointofsale/RegisterSaleList.h"
#include "pointofsale/SaleHandOver.h"

namespace kv {

namespace RecallSaleInternal {

class ThisWindow : public RegisterSaleList {
public:
  ThisWindow(Window& window, bool viewOnly) : RegisterSaleList("RecallSale", window), ViewOnly(viewOnly) {}

  int Kill() override {
    int level = RegisterSaleList::Kill();
    if (registersOpened_) ACCESS::CSBATCH.Close();
    registersOpened_ = false;
    return level;
  }

protected:
  std::string saleFilter() const override { return "(CSHA:Suspended=1)"; }

  int setUpOwn() override {
    registersOpened_ = ACCESS::CSBATCH.Open() == Level::Benign;
    if (ViewOnly) QuickWindow.title = "Suspended Cash Register Sales";
    return Level::Benign;
  }

  void shownOwn() override { QuickWindow["?Select"].hidden = ViewOnly; }

  // Select is this window's own button, not the list's: the list's select
  // would complete the window before the sale is handed back. A double
  // click on a row selects as Select does.
  void takeButton(int control) override {
    if (control == QuickWindow.number("?Select") || control == FirstField) select();
    else if (control == QuickWindow.number("?Receipt")) previewReceipt();
    else if (control == QuickWindow.number("?List")) printSuspendedSales();
  }

private:
  void select() {
    if (ViewOnly || Browse.Records() == 0 || !Browse.UpdateViewRecord()) return;
    CurrentSaleHandOver().RecalledSaleID = CSHA.RECORDID;
    SETRESPONSE(RequestCompleted);
  }

  // The receipt of the highlighted sale, not of the sale on the screen.
  void previewReceipt() {
    if (Browse.Records() == 0 || !Browse.UpdateViewRecord()) return;
    SaleHandOver& handOver = CurrentSaleHandOver();
    handOver.ReceiptCopies = 1;
    handOver.ReceiptPreview = 1;
    REPORTFILTER = "PrintReceiptFromRecallSale";
    CallProcedure("PrintCashRegisterReceipt");
  }

  void printSuspendedSales() {
    REPORTFILTER = "Recall";
    CallProcedure("PrintCSProofList");
  }

  const bool ViewOnly;
  bool registersOpened_ = false;
};

}  // namespace RecallSaleInternal

void RecallSale() {
  using namespace RecallSaleInternal;
  const bool viewOnly = CLIP(REPORTFILTER.view()) == "ViewOnly";
  if (viewOnly) REPORTFILTER = "";
  // Only Select hands a sale back; the list selects unless it only shows.
  CurrentSaleHandOver().RecalledSaleID = 0;
  GLOBALREQUEST = viewOnly ? ViewRecord : SelectRecord;
  Window QuickWindow("zunar$zunarpos", "RecallSale$WINDOW");
  ThisWindow manager(QuickWindow, viewOnly);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(RecallSale);

}  // namespace kv
