// ARP13006: progress and retention billings on the pre-printed form
// "13006". The form's own printing (title, letterhead, captions, boxes and
// the logo) is drawn only when the user previews for e-mail or PDF; on the
// stock the billing's data alone prints into the form's spaces.
#include "invoices/layouts/FormBillingRun.h"
#include "platform/runtime/Procedures.h"

namespace kv {

namespace ARP13006Internal {

// A centred logo with its letterhead below it stands this near the top.
constexpr int LogoTop = 60;

class PreprintedBillingReport : public FormBillingRun {
public:
  PreprintedBillingReport() : FormBillingRun("ARP13006", "zunar$zunarinv", 93) {
    PrintsOnPreprintedForm = true;
    LogoTopAboveLetterhead = LogoTop;
  }
};

}  // namespace ARP13006Internal

void ARP13006() {
  ARP13006Internal::PreprintedBillingReport report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(ARP13006);

}  // namespace kv
