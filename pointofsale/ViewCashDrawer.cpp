// ViewCashDrawer: "Cash Drawer Summary", what the drawer of the register in
// the CSBATCH buffer should hold and how the register's unposted sales
// break down by tender. The sale the sale screen has open and suspended
// sales are left out; cash movements count in and out but not again in the
// drawer total, which holds the float they already changed. Change handed
// back to customers is shown and taken out of the drawer total, as the
// window says. The figures are the register listings' (RegisterListingTotals.h).
#include "frame/FrameWindowManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/CSBATCH.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"
#include "pointofsale/SaleHandOver.h"
#include "receivables/RegisterListingTotals.h"

namespace kv {

namespace ViewCashDrawerInternal {

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("ViewCashDrawer"), Form(window) {
    bind("LOC:GrossSales", GrossSales);
    bind("LOC:Returns", Returns);
    bind("LOC:NonTaxable", NonTaxable);
    bind("LOC:CashSales", CashSales);
    bind("LOC:CardSales", CardSales);
    bind("LOC:GiftSales", GiftSales);
    bind("LOC:Checks", Checks);
    bind("LOC:Change", Change);
    bind("LOC:CashIn", CashIn);
    bind("LOC:CashOut", CashOut);
    bind("LOC:DrawerFloat", DrawerFloat);
    bind("LOC:DrawerTotal", DrawerTotal);
    bind("LOC:AverageSale", AverageSale);
    Names.bindVariable("LOC:SaleCount", SaleCount);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    gather();
    OpenFrameWindow(Form, &Names);
    AlertFrameKeys();
    SetUpHelp("ViewCashDrawer");
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    if (ACCEPTED() == Form.number("?Close")) POST(Event::CloseWindow);
    return Level::Benign;
  }

  using FrameWindowManager::Run;

private:
  void bind(const char* name, DECIMAL<15, 2>& value) { Names.bindVariable(name, value); }

  void gather() {
    OpenedFor rows(ACCESS::CSHEADBALIAS);
    RegisterFigures figures;
    const ULONG openSale = CurrentSaleHandOver().CurrentSaleRecordID;
    const ULONG registerID = CSB.BatchID;
    CLEAR(CSHEADBALIAS);
    CSHA.BATCHID = registerID;
    const ScanResult scan = ScanMatching(CSHA.KEYBATCHID, 1, [&] {
      if (CSHA.RECORDID == openSale || CSHA.Suspended) return;
      AddRegisterRow(figures, RegisterRowFiguresOf(CSHA));
    });
    if (scan.failed()) MESSAGE(ERROR() + " Reading CSHeadB");
    GrossSales = figures.totalSales;
    Returns = figures.returns;
    NonTaxable = figures.nonTaxable;
    CashSales = figures.cashSales;
    CardSales = figures.cardSales;
    GiftSales = figures.giftSales;
    Checks = figures.checks;
    Change = figures.change;
    CashIn = figures.cashIn;
    CashOut = figures.cashOut;
    DrawerFloat = CSB.FLOATAMOUNT;
    DrawerTotal = ::kv::DrawerTotal(figures, CSB.FLOATAMOUNT);
    AverageSale = ::kv::AverageSale(figures);
    SaleCount = static_cast<LONG>(figures.sales);
  }

  Window& Form;
  Bindings Names;
  DECIMAL<15, 2> GrossSales, Returns, NonTaxable, CashSales, CardSales, GiftSales, Checks, Change, CashIn, CashOut;
  DECIMAL<15, 2> DrawerFloat, DrawerTotal, AverageSale;
  LONG SaleCount = 0;
};

}  // namespace ViewCashDrawerInternal

void ViewCashDrawer() {
  using namespace ViewCashDrawerInternal;
  Window window("zunar$zunarpos", "ViewCashDrawer$WINDOW");
  ThisWindow manager(window);
  manager.Run();
}

KV_EXPORTED_PROCEDURE(ViewCashDrawer);

}  // namespace kv
