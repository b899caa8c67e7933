// UpdateARReceiptProofLimits: the form of one receipt proof listing format
// ("Receipt Proof Listing"), on the frame of every format form: the title,
// the customer and job ranges or lists, the receipt-number range, the
// print order, the orientation and the receipt type. The form offers no
// owner and no lock; a format another user locked opens with every field
// disabled, and its OK changes nothing.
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

namespace UpdateARReceiptProofLimitsInternal {

// The last format this form saved on this thread, for the ditto key.
thread_local std::vector<unsigned char> savedFormat;

void primeReceiptProofDefaults() {
  ReceiptProofFormat format(ARL);
  format.Kind() = ReceiptProofKind;
  ARL.PRINTORDER = "E";
  ARL.ORIENTATION = "P";
  format.ReceiptType() = "B";
}

class ThisWindow : public FormatFormWindow {
public:
  ThisWindow(Window& window, NextTabStopClass& navigation)
      : FormatFormWindow("UpdateARReceiptProofLimits", window, navigation, savedFormat) {}

protected:
  std::string InsertTitle() const override { return "Adding a Receipt Proof Listing"; }
  std::string ChangeTitle() const override { return "Changing a Receipt Proof Listing"; }
  std::string HelpTopic() const override {
    return "html/AR_Receipt_Proof_Listing.htm#ar_insert_or_change_a_receipt_proof_listing_screen";
  }
  void PrimeKindDefaults() override { primeReceiptProofDefaults(); }
  bool RunReport() override { return CallProcedure("PrintARReceiptsProof"); }
  bool FromJobFillsTo() const override { return true; }

  void FormOpened() override {
    if (ARL.ORIENTATION.empty()) ARL.ORIENTATION = "P";
    // The unbranded product has neither jobs nor progress billings.
    Show({"?JobGroup", "?ARL:InvoiceKindsOnly"}, Generic == 0);
    if (Generic != 0) Show({"?ARL:SELECTEDJOBS", "?EditJobList"}, false);
  }

  // The receipt numbers are no accounts: they are taken as typed, and an
  // empty "To" takes "From".
  int OwnAccepted(int control) override {
    if (control != Use("?ARL:REFFROM") && control != Use("?ARL:REFTO")) return Level::Benign;
    if (control == Use("?ARL:REFFROM") && Decimal(ARL.REFTO).isZero()) ARL.REFTO = ARL.REFFROM;
    DISPLAY();
    return Level::Notify;
  }

  int OwnSelected(int control) override {
    if (control == Use("?ARL:REFTO") && Decimal(ARL.REFTO).isZero()) {
      ARL.REFTO = ARL.REFFROM;
      DISPLAY(control);
    }
    return Level::Benign;
  }
};

}  // namespace UpdateARReceiptProofLimitsInternal

void UpdateARReceiptProofLimits() {
  RunFormatForm<UpdateARReceiptProofLimitsInternal::ThisWindow>("zunar$zunarrcp", "UPDATEARRECEIPTPROOFLIMITS$QUICKWINDOW");
}

KV_INTERNAL_PROCEDURE(UpdateARReceiptProofLimits);

}  // namespace kv
