// ARPQuelby: progress and retention billings on the Quelby firm's own form
// (the form of its trade invoices), drawn whole on plain Letter paper. Each
// billing prints its heading with the job and its project manager, then one
// band that ends its page: the contract, the work completed by the end of
// the billing's month, the retainage and the prior billings down to the
// amount due, or for a retention billing the retainage now due. The taxes
// are part of the amount due without a line of their own.
#include <string>

#include "invoices/layouts/FirmLayouts.h"
#include "invoices/layouts/FormBillingRun.h"
#include "invoices/layouts/QuelbyManager.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/JCMANAGER.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/kits/ZunMisc.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Procedures.h"
#include "receivables/InvoiceLayoutFigures.h"

namespace kv {

namespace ARPQuelbyInternal {

// The amounts besides the amount due that take the currency's picture.
constexpr const char* otherAmounts[] = {
    "?JCH:OriginalContract", "?CHANGEORDER",   "?JCH:CurrentContract",   "?ARIP:CurrentTotalBilling",
    "?TOTALRETENTION",       "?TOTALPRIORBILLINGS", "?JCH:OriginalContract:2", "?CHANGEORDER2",
    "?JCH:CurrentContract:2", "?ARIP:PriorBillings", "?TOTALRETENTION2"};

class QuelbyBillingReport : public FormBillingRun {
public:
  QuelbyBillingReport() : FormBillingRun("ARPQuelby", "zunar$zunarinv", 616) {
    OffersExport = false;
    AmountDueControls = {"?TOTALAMT", "?TOTALAMT2", "?TOTALAMT3"};
    AddFile(RELATE::JCMANAGER);
    AddFile(RELATE::PREMP);
    Names.bindVariable("PRE:FULLNAME", PRE.FullName);
    Names.bindVariable("ARIP:INVOICENO:2", ARIP.InvoiceNo);
    Names.bindVariable("TOTALRETENTION", totalRetention_);
    Names.bindVariable("TOTALRETENTION2", totalRetention_);
    Names.bindVariable("TOTALPRIORBILLINGS", totalPriorBillings_);
    Names.bindVariable("CUTOFFDATE", cutOffDate_);
    Names.bindVariable("CUTOFFDATE2", cutOffDate_);
  }

protected:
  void PrintInvoice() override {
    if (!picturesSet_) setOtherAmountPictures();
    ReadProjectManager(ManagerRow::First);
    bool retention = WorkOutFigures();
    cutOffDate_ = LastDayOfMonth(ARIP.InvoiceDate);
    totalRetention_ = Decimal(ARIP.Retention) + Decimal(ARIP.PriorRetention);
    totalPriorBillings_ = Decimal(ARIP.PriorBillings) - Decimal(ARIP.PriorRetention);
    report().print("?INVOICEHDR");
    report().print(retention ? "?RETENTIONDET" : "?INVOICEDET");
  }

  // This form is never exported.
  void ExportTail() override {}

  bool TellNothingToPrint() override { return TellNothingToPreview(previewing(), prompts()); }

private:
  // Once per run, as the frame sets the amount due's picture.
  void setOtherAmountPictures() {
    picturesSet_ = true;
    if (SYS.CurrencyPictures == 0) return;
    std::string picture = EDITCURRENCY(Decimal(), "Token", "n$15.2");
    for (const char* use : otherAmounts) {
      if (ReportControl* c = report().find(use)) c->text = picture;
    }
  }

  bool picturesSet_ = false;
  DECIMAL<15, 2> totalRetention_;
  DECIMAL<15, 2> totalPriorBillings_;
  LONG cutOffDate_ = 0;
};

}  // namespace ARPQuelbyInternal

void ARPQuelby() {
  ARPQuelbyInternal::QuelbyBillingReport report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(ARPQuelby);

}  // namespace kv
