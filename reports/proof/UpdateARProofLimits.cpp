// UpdateARProofLimits: the form of one invoice proof listing format
// ("Invoice Proof Listing"), on the frame of every format form: the title,
// owner and lock, the customer and job ranges or lists, the reference
// range, the print order, the invoice type and the orientation.
//
// GLOBALREQUEST 1 insert, 2 change, 3 delete, 6 view, the format in the
// ARLIMITS buffer; GLOBALRESPONSE 1 when saved, 2 when cancelled.
#include <string>
#include <vector>

#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/WindowRuntime.h"
#include "reports/formats/FormatFormWindow.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace UpdateARProofLimitsInternal {

// The last format this form saved on this thread, for the ditto key.
thread_local std::vector<unsigned char> savedFormat;

void primeInvoiceProofDefaults() {
  InvoiceProofFormat format(ARL);
  format.Kind() = InvoiceProofKind;
  ARL.PRINTORDER = "E";
  ARL.ORIENTATION = "P";
  format.InvoiceType() = "B";
}

class ThisWindow : public FormatFormWindow {
public:
  ThisWindow(Window& window, NextTabStopClass& navigation)
      : FormatFormWindow("UpdateARProofLimits", window, navigation, savedFormat) {}

protected:
  std::string InsertTitle() const override { return "Adding an Invoice Proof Listing"; }
  std::string ChangeTitle() const override { return "Changing an Invoice Proof Listing"; }
  std::string HelpTopic() const override {
    return "html/AR_Invoice_Proof_Listing.htm#ar_insert_or_change_an_invoice_proof_listing";
  }
  void PrimeKindDefaults() override { primeInvoiceProofDefaults(); }
  bool RunReport() override { return CallProcedure("PrintARIProof"); }
  bool FromJobFillsTo() const override { return true; }

  void FormOpened() override {
    if (ARL.ORIENTATION.empty()) ARL.ORIENTATION = "P";
  }

  // Load Defaults leaves the orientation empty; the listing prints such a
  // format in portrait.
  void DefaultsLoaded() override { ARL.ORIENTATION = ""; }

  // A reference To entered while it is 0 takes From; a typed To stays.
  int OwnSelected(int control) override {
    if (control == Use("?ARL:REFTO") && Decimal(ARL.REFTO).isZero()) {
      ARL.REFTO = ARL.REFFROM;
      DISPLAY(control);
    }
    return Level::Benign;
  }
};

}  // namespace UpdateARProofLimitsInternal

void UpdateARProofLimits() {
  RunFormatForm<UpdateARProofLimitsInternal::ThisWindow>("zunar$zunarrpt", "UPDATEARPROOFLIMITS$QUICKWINDOW");
}

KV_INTERNAL_PROCEDURE(UpdateARProofLimits);

}  // namespace kv
