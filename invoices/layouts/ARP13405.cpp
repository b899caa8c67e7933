// ARP13405: progress and retention billings on the pre-printed Letter form
// "13405". The form's own printing (the title, the company heading, the
// blue caption bars and rules, the captions, the footer message and the
// logo) is drawn only when the user previews for e-mail or PDF; on the
// stock the billing's data and its note alone print. Billings share a page
// as they fit; a retention billing ends its page.
#include "invoices/layouts/FormBillingRun.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Procedures.h"
#include "receivables/InvoiceLayoutFigures.h"

namespace kv {

namespace ARP13405Internal {

class LetterFormBillingReport : public FormBillingRun {
public:
  LetterFormBillingReport() : FormBillingRun("ARP13405", "zunar$zunarinv", 122) {
    PrintsOnPreprintedForm = true;
    EachInvoiceEndsItsPage = false;
    AmountDueControls = {"?FOOTERTOTAL", "?TOTALAMT3"};
    Names.bindVariable("FOOTERMEMO", footerMemo_);
    Names.bindVariable("FOOTERTOTAL", footerTotal_);
  }

protected:
  void PrintInvoice() override {
    FormBillingRun::PrintInvoice();
    if (IsRetentionBillingType(ARIP.Type)) report().endPage();
  }

  // The heading has printed: a page that ended because it did not fit
  // closed with the billing before it in its footer; from here on the
  // pages carry this billing's memo and total.
  void ExportHeading() override {
    footerMemo_ = ARIP.Memo;
    footerTotal_ = TotalAmount;
    FormBillingRun::ExportHeading();
  }

private:
  STRING<350> footerMemo_;
  DECIMAL<15, 2> footerTotal_;
};

}  // namespace ARP13405Internal

void ARP13405() {
  ARP13405Internal::LetterFormBillingReport report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(ARP13405);

}  // namespace kv
