#include "invoices/entry/TaxBreakout.h"

#include <optional>
#include <string>

#include "frame/CompanySetUp.h"
#include "frame/FrameWindowManager.h"
#include "invoices/entry/StateNames.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARTITEM.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Window.h"
#include "receivables/InvoiceEntryAmounts.h"

namespace kv {

thread_local Queue<TaxBreakdownRow> TaxBreakdownQ;

namespace TaxBreakoutInternal {

void addRow(const std::string& type, REAL rate, const Decimal& amount) {
  TaxBreakdownQ.Type = type;
  TaxBreakdownQ.Rate = rate;
  TaxBreakdownQ.Amount = amount;
  TaxBreakdownQ.Add();
}

// Reads the invoice's tax code into the ARTCODE buffer; a code not on file
// leaves the buffer cleared (no state, no items).
void readTaxCode(const ARINVBRecord& invoice) {
  CLEAR(ARTCODE);
  if (ACCESS::ARTCODE.Open() != Level::Benign) return;
  ART.TAXCODE = invoice.TaxCode;
  if (ACCESS::ARTCODE.TryFetch(ART.KEYTAXCODE) != Level::Benign) CLEAR(ARTCODE);
  ACCESS::ARTCODE.Close();
}

// The GST at the company's rate; a rate that cannot be read is told and
// left blank (a rate of 0 shows as none), the amount still shown.
void addGSTRow(const ARINVBRecord& invoice) {
  const std::optional<REAL> rate = CompanyGSTRate();
  if (!rate) TellSetUpUnread("The company's GST rate could not be read: it is not shown.", "GST Rate Not Shown");
  addRow("Goods & Service Tax (GST)", rate.value_or(0.0), invoice.GST);
}

std::string stateRowText() {
  const std::string name = CLIP(StateName(ART.STATEID.view()));
  return name.empty() ? "State Sales Tax" : name + " State Sales Tax";
}

// One row for each local item of the code with a tax: the code's
// description and the item's (its ID when it has none). The first two items'
// rates are the invoice's own, the last two the items' current rates.
void addLocalRows(const ARINVBRecord& invoice) {
  const Decimal taxes[] = {invoice.Tax2, invoice.Tax3, invoice.Tax4, invoice.Tax5};
  if (taxes[0].isZero() && taxes[1].isZero() && taxes[2].isZero() && taxes[3].isZero()) return;
  const std::string ids[] = {ART.LOCAL1.str(), ART.LOCAL2.str(), ART.LOCAL3.str(), ART.LOCAL4.str()};
  const std::string code = ART.DESCRIPTION.str();
  if (ACCESS::ARTITEM.Open() != Level::Benign) return;
  for (int i = 0; i < 4; ++i) {
    if (taxes[i].isZero()) continue;
    CLEAR(ARTITEM);
    ARTI.LOCALID = ids[i];
    const bool found = !ids[i].empty() && ACCESS::ARTITEM.TryFetch(ARTI.KEYLOCALID) == Level::Benign;
    const std::string item = found && !ARTI.DESCRIPTION.empty() ? ARTI.DESCRIPTION.str() : ids[i];
    const REAL rate = i == 0 ? invoice.TaxRate2 : i == 1 ? invoice.TaxRate3 : found ? ARTI.RATE : 0.0;
    addRow(code + " - " + item, rate, taxes[i]);
  }
  ACCESS::ARTITEM.Close();
}

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("TaxBreakout"), Form(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    OpenFrameWindow(Form);
    Control& list = (*window)[window->number("?TAXLIST")];
    list.queue = &TaxBreakdownQ;
    list.selected = TaxBreakdownQ.Records() > 0 ? 1 : 0;
    AddItem(window->number("?OK"), RequestCompleted);
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("TaxBreakout");
    return Level::Benign;
  }

private:
  Window& Form;
};

}  // namespace TaxBreakoutInternal

void FillTaxBreakdown(const ARINVBRecord& invoice) {
  using namespace TaxBreakoutInternal;
  TaxBreakdownQ.Free();
  readTaxCode(invoice);
  if (!Decimal(invoice.GST).isZero()) addGSTRow(invoice);
  if (!Decimal(invoice.TAX1).isZero()) addRow(stateRowText(), invoice.TAXRATE1, invoice.TAX1);
  addLocalRows(invoice);
}

bool ShowTaxBreakdown(const ARINVBRecord& invoice) {
  FillTaxBreakdown(invoice);
  if (TaxBreakdownQ.Records() == 0) return false;
  TaxBreakout();
  return true;
}

void TaxBreakout() {
  using namespace TaxBreakoutInternal;
  Window Form("zunar$zunarinv", "TAXBREAKOUT$WINDOW");
  ThisWindow manager(Form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(TaxBreakout);

}  // namespace kv
