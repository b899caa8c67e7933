// UpdateARBatch: the form of one invoice batch ("Update the ARBatch File"),
// a member of the batch forms (frame/BatchForm.h), which tells what every
// batch form does.
//
// GLOBALREQUEST: 1 add, 2 change, 6 view; the batch to change or view is in
// the ARBATCH buffer, and for a change OtherBatchIDs holds the IDs of the
// other batches. GLOBALRESPONSE answers 1 when the batch was saved, 2 when
// cancelled or viewed.
//
// Its own: the defaults of a new invoice batch, its place at the end of the
// manual order, the invoice format and the Quillet form files. A changed
// batch ID takes the batch's invoices with it.
#include <optional>
#include <string>
#include <vector>

#include "frame/BatchForm.h"
#include "invoices/batches/BatchInvoices.h"
#include "invoices/batches/BatchShared.h"
#include "invoices/batches/SystemPassword.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateARBatchInternal {

// Controls of the window "UPDATEARBATCH$QUICKWINDOW".
constexpr int BatchIdEntry = 3;
constexpr int FormatButton = 22;
constexpr int QuilletGroup = 23;
constexpr int TradeFileLookup = 27;
constexpr int BillFileLookup = 30;
constexpr int HelpButton = 47;

constexpr BatchFormControls controls{.settingsGroup = 1,
                                     .batchIdEntry = BatchIdEntry,
                                     .descriptionEntry = 7,
                                     .securityList = 9,
                                     .accountEntry = 14,
                                     .accountLookup = 15,
                                     .okButton = 41,
                                     .cancelButton = 46,
                                     .overrideButton = 42,
                                     .passwordPrompt = 43,
                                     .passwordEntry = 44,
                                     .goButton = 45};

constexpr BatchFormKind kind{.procedure = "UpdateARBatch",
                             .moduleTitle = "AR Invoices",
                             .batchNoun = "invoice batch",
                             .titleNoun = "AR Invoice Batch",
                             .batchFileName = "ARBatch",
                             .passwordName = "LOC:PASSWORD",
                             .lookupAccountFilter = "Receivable Accounts",
                             .typedAccountFilter = "Receivable Accounts",
                             .usesStartPosition = true};

class ThisWindow : public BatchFormWindow {
public:
  ThisWindow(Window& window, NextTabStopClass& navigation)
      : BatchFormWindow(kind, controls, {&ARB.BatchID, &ARB.UserID, &ARB.Description, &ARB.SECURE, &ARB.ARAccount},
                        window, navigation, ARBATCH, RELATE::ARBATCH, ARINVB, ACCESS::ARINVB) {}

  void PRIMEFIELDS() override {
    ARB.UserID = UserID.view();
    ARB.DEFAULTINVOICETYPE = "T";
    ARB.WARNPREPAID = 1;
    ARB.REINSERT = 1;
    ARB.BILLCOSTCODE = 1;
  }

protected:
  void rememberEntries() override {
    RememberEntries({"?ARB:ARAccount", "?ARB:ARBillFilename", "?ARB:ARInvFilename", "?ARB:Description", "?ARB:UserID"});
  }

  void showOwnFields() override {
    if (CLIP(ARB.InvoiceFormat.view()).empty()) ARB.InvoiceFormat = "Default";
    showFormat();
  }

  void acceptOwnControl(int control) override {
    switch (control) {
      case FormatButton: chooseFormat(); break;
      case TradeFileLookup: chooseFormFile(ARB.ARInvFilename, "Select an Invoice Format"); break;
      case BillFileLookup: chooseFormFile(ARB.ARBillFilename, "Select a Billing Format"); break;
      case HelpButton: Help.ShowTopic(); break;
      default: break;
    }
  }

  void beforeInsert() override { ARB.SortID = NextBatchPosition(); }

  std::optional<bool> holdsEntries() override {
    std::optional<ULONG> count = CountBatchInvoices(ARB.BatchID);
    if (!count) return std::nullopt;
    return *count > 0;
  }

  std::optional<bool> batchOnFile(USHORT batchID) override { return BatchOnFile(batchID); }

  // A failed write of an invoice is told by the file manager.
  bool moveEntries(USHORT from, USHORT to, std::string& /*failure*/) override { return MoveBatchInvoices(from, to); }

  bool systemPasswordMatches(std::string_view entered) override {
    return CheckSystemPassword(entered) == SystemPasswordCheck::Matches;
  }

private:
  void showFormat() {
    QuickWindow[FormatButton].text = "Select Invoice Format (" + CLIP(ARB.InvoiceFormat.view()) + ")";
    QuickWindow[QuilletGroup].hidden = CLIP(ARB.InvoiceFormat.view()) != "Quillet";
    DISPLAY();
  }

  void chooseFormat() {
    FULLNAME = "AR" + CLIP(ARB.InvoiceFormat.view());
    REPORTFILTER = "ARBatchInvoiceFormat";
    std::string before = FULLNAME.str();
    CallProcedure("SELECTCHECKFORMAT");
    std::string chosen = CLIP(FULLNAME.view());
    // A selector that is not there, or was cancelled, leaves the format.
    if (chosen.empty() || chosen == CLIP(before)) return;
    ARB.InvoiceFormat = chosen.substr(0, 10);
    showFormat();
  }

  template <std::size_t N>
  void chooseFormFile(STRING<N>& field, std::string_view title) {
    Update();
    if (CLIP(field.view()).empty()) field = DATAPATH.view();
    FileDialogRequest request;
    request.title = std::string(title);
    request.fileName = CLIP(field.view());
    request.mask = "Quillet Reports|*.rpt|All Files|*.*";
    std::vector<std::string> chosen = FILEDIALOG(request);
    if (!chosen.empty()) field = chosen.front();
    else if (CLIP(field.view()) == CLIP(DATAPATH.view())) field = "";
    DISPLAY();
  }
};

}  // namespace UpdateARBatchInternal

void UpdateARBatch() {
  using namespace UpdateARBatchInternal;
  NextTabStopClass navigation;
  Window QuickWindow("zunar$zunarinv", "UPDATEARBATCH$QUICKWINDOW");
  ThisWindow manager(QuickWindow, navigation);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(UpdateARBatch);

}  // namespace kv
