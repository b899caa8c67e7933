// ARP66L: progress and retention billings on a blank page (the "Blank
// Page" format). Each billing's heading draws the letterhead with the logo,
// the title and every value beside its own caption; a caption whose value
// is missing (sales rep, phone, fax) prints nothing. Progress billings
// follow each other on a page as far as they fit; a retention billing ends
// its page. The note of a billing stands in its last band.
#include "invoices/layouts/FormBillingRun.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "receivables/InvoiceLayoutFigures.h"

namespace kv {

namespace ARP66LInternal {

// A centred logo with its letterhead below it stands this far down.
constexpr int LogoTop = 450;

class BlankPageBillingReport : public FormBillingRun {
public:
  BlankPageBillingReport() : FormBillingRun("ARP66L", "zunar$zunarinv", 218) {
    LogoTopAboveLetterhead = LogoTop;
    EachInvoiceEndsItsPage = false;
    AmountDueControls = {"?TOTALAMT2", "?TOTALAMT3"};
    Names.bindVariable("NQBODY2", NoteText);
    Names.bindVariable("ARIP:MEMO:2", ARIP.Memo);
  }

protected:
  void PrintInvoice() override {
    fillCaptions();
    FormBillingRun::PrintInvoice();
    if (IsRetentionBillingType(ARIP.Type)) report().endPage();
  }

  void ExportHeading() override { ExportCaptionedHeader("BILLING"); }

private:
  void fillCaptions() {
    report()["?SALESREPPROMPT"].hidden = TRIM(ARIP.SalesRep.view()).empty();
    // The phone and fax print bare beside captions of their own.
    bool phone = !InvoicePhone.empty();
    bool fax = !InvoiceFax.empty();
    InvoicePhone = phone ? CLIP(ARC.Phone.view()) : "";
    InvoiceFax = fax ? CLIP(ARC.Fax.view()) : "";
    report()["?PHONEPROMPT"].hidden = !phone;
    report()["?FAXPROMPT"].hidden = !fax;
    // The note stands in the retention band as well as in the summary.
    for (const char* use : {"?NOTEIMAGE:2", "?NQBODY2"}) report()[use].hidden = !InvoiceHasNote();
  }
};

}  // namespace ARP66LInternal

void ARP66L() {
  ARP66LInternal::BlankPageBillingReport report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(ARP66L);

}  // namespace kv
