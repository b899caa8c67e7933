/*
 * Turns the tagged IDs into one call of POSTINGCONTROL, handing things over through shared
 * variables: TAGQUE holds the IDs, while POSTTYPE names the void on the way in and its outcome on
 * the way out. RunVoid drives the run, and the helpers read one record at a time into the file
 * buffers (USR, ARI, ARR, GLF), so each lookup overwrites what the last one left there. The checks
 * of user, list and tags come before the posting task is taken; past that point each return must
 * go through giveBackTask.
 */
#include "invoices/voiding/VoidRun.h"

#include <optional>
#include <string>
#include <string_view>

#include "frame/PostingAlert.h"
#include "frame/ReadOnlyRefusal.h"
#include "invoices/batches/InvoicePosting.h"
#include "invoices/voiding/VoidingOptions.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/FileManager.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/GLFISCAL.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/UiSession.h"
#include "siblings/PostingEngine.h"

namespace kv {

namespace VoidRunInternal {

constexpr BYTE InvoiceVoidPosting = 12;
constexpr BYTE ReceiptVoidPosting = 16;
// Looked for in POSTTYPE after POSTINGCONTROL; any other value counts as not posted.
constexpr BYTE Posted = 99;

// What differs between the two runs.
struct RunTexts {
  std::string_view noRight;
  std::string_view noRows;
  std::string_view noRowsTitle;
  std::string_view noTags;
  std::string_view noTagsTitle;
  std::string_view task;
};

// Filled by position in the order of RunTexts' fields, so swapping two fields there would still
// compile but show the wrong text.
const RunTexts invoiceTexts{"This user is not allowed to post Accounts Receivable Invoices.",
                            "No invoices are available for voiding.",
                            "No Available Invoices",
                            "Please select at least one Invoice for voiding.",
                            "No Invoices Tagged",
                            "voiding A/R Invoices"};
const RunTexts receiptTexts{"This user is not allowed to post Accounts Receivable Receipts.",
                            "No Receipts are available for voiding.",
                            "No Available Receipts",
                            "Please tag at least one Receipt for voiding.",
                            "No Receipts Tagged",
                            "voiding A/R Receipts"};

// The signed-on user's record; nothing when it cannot be read (the
// thread's error state says why), so that an unreadable file never passes
// for a right.
std::optional<USERFILERecord> signedOnUser() {
  OpenedFor users(ACCESS::USERFILE, OpenedFor::Failure::Kept);
  if (!users.opened()) return std::nullopt;
  CLEAR(USERFILE);
  USR.USERID = UserID.view();
  GET(USERFILE, USR.KEYUSERID);
  if (ERRORCODE() != 0) return std::nullopt;
  // Returned as a copy, so a later read of USERFILE cannot change the rights and backup setting
  // RunVoid still has to test.
  return USR;
}

// A release that fails is told to the user but leaves RunVoid's result alone: a posting that went
// through still returns true.
void giveBackTask() {
  if (std::optional<std::string> failed = ReleasePostingTask()) TellWriteFailure(*failed, "Voiding");
}

// The fiscal period `period` is one the ledger keeps and no longer open:
// its status is anything but open ("O"), a locked ("L") and a closed ("C")
// period alike. A blank status is read as open, since companies whose
// ledger never wrote one keep their open periods so.
bool periodClosed(USHORT period) {
  CLEAR(GLFISCAL);
  GLF.FiscalPeriod = period;
  GET(GLFISCAL, GLF.KEYFISCALPERIODDOWN);
  if (ERRORCODE() != 0) return false;
  std::string status = TRIM(GLF.Status.view());
  return !status.empty() && status != "O";
}

// Needs its file open already; ClosedPeriodMark opens just the one that fits `kind`. A document
// that cannot be read gives nothing and is passed over there.
std::optional<USHORT> postedPeriod(VoidKind kind, ULONG id) {
  if (kind == VoidKind::Invoices) {
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    GET(ARINV, ARI.KEYINVOICEID);
    if (ERRORCODE() != 0) return std::nullopt;
    return ARI.FPPosted;
  }
  CLEAR(ARRCPT);
  ARR.ReceiptNumber = id;
  GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
  if (ERRORCODE() != 0) return std::nullopt;
  return ARR.FPPosted;
}

// The invoices of the posting that carry a document of the sales-tax
// service have it voided there.
void voidTaxDocuments(const std::vector<ULONG>& tagged, const VoidRunWindows& windows) {
  if (!TaxServiceEnabled() || !windows.voidTaxDocument) return;
  OpenedFor invoices(ACCESS::ARINV);
  if (!invoices.opened()) return;
  for (auto id = tagged.rbegin(); id != tagged.rend(); ++id) {
    CLEAR(ARINV);
    ARI.InvoiceID = *id;
    GET(ARINV, ARI.KEYINVOICEID);
    // An invoice that cannot be read or has no tax transaction code is left out, and the loop goes
    // on with the rest. For the others the GET above matters twice, as the callback takes no
    // argument and finds its invoice in the ARINV buffer.
    if (ERRORCODE() != 0 || ARI.TaxTransactionCode.empty()) continue;
    windows.voidTaxDocument();
  }
}

}  // namespace VoidRunInternal

std::string ClosedPeriodMark(VoidKind kind, const std::vector<ULONG>& ids) {
  using namespace VoidRunInternal;
  OpenedFor files({kind == VoidKind::Invoices ? &ACCESS::ARINV : &ACCESS::ARRCPT, &ACCESS::GLFISCAL},
                  OpenedFor::Failure::Kept);
  if (!files.opened()) return "";
  for (ULONG id : ids) {
    std::optional<USHORT> period = postedPeriod(kind, id);
    // The first closed period settles it: of IDs 5, 8 and 9 with 8 in a closed period, 9 is not
    // read.
    if (period && periodClosed(*period)) return "!";
  }
  return "";
}

// The lambdas hold `invoices` by value, since they run after this function has returned.
VoidRunWindows StandardVoidRunWindows(VoidKind kind) {
  VoidRunWindows windows;
  bool invoices = kind == VoidKind::Invoices;
  windows.askOptions = [invoices] { CallProcedure(invoices ? "GetBatchNumber2" : "GetReceiptBatchNumber"); };
  windows.openBatchList = [invoices] { CallProcedure(invoices ? "BrowseARBatch" : "BrowseARRecpt"); };
  windows.voidTaxDocument = [] {
    // Set just for the length of the call and blanked again, so that the value does not linger for
    // a later reader of REPORTFILTER.
    REPORTFILTER = "VoidARInv";
    CallProcedure("AvalaraInterface");
    REPORTFILTER = "";
  };
  return windows;
}

bool RunVoid(VoidKind kind, std::size_t listed, const std::vector<ULONG>& tagged, const VoidRunWindows& windows) {
  using namespace VoidRunInternal;
  const RunTexts& texts = kind == VoidKind::Invoices ? invoiceTexts : receiptTexts;
  if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return false;
  std::optional<USERFILERecord> user = signedOnUser();
  if (!user) {
    MESSAGE(ERROR() + " Getting UserFile|Nothing was posted.", "Voiding Not Started", Icon::Hand);
    return false;
  }
  BYTE mayPost = kind == VoidKind::Invoices ? user->PostARInvoices : user->PostARReceipts;
  if (mayPost == 0) {
    WarningBeep();
    MESSAGE(texts.noRight, "Access Denied", Icon::Exclamation);
    return false;
  }
  if (listed == 0) {
    MESSAGE(texts.noRows, texts.noRowsTitle, Icon::Exclamation);
    return false;
  }
  // Emptied first, so that IDs left by an earlier run are not posted with this one.
  TAGQUE.Free();
  for (ULONG id : tagged) {
    TAGQUE.ID = static_cast<LONG>(id);
    TAGQUE.Add();
  }
  if (tagged.empty()) {
    MESSAGE(texts.noTags, texts.noTagsTitle, Icon::Exclamation);
    return false;
  }
  // The test that nobody else of the company is posting and the claim of
  // the task are one transaction: a run that cannot claim its task posts
  // nothing.
  std::string refusal;
  // `refusal` comes back with the text to show for both Busy and Failed; in neither case is there
  // a task to give back.
  PostingTask task = TakePostingTask(texts.task, refusal);
  if (task == PostingTask::Busy) {
    MESSAGE(refusal, "Please Wait ...", Icon::Asterisk);
    return false;
  }
  if (task == PostingTask::Failed) {
    TellWriteFailure(refusal + "|Nothing was posted.", "Voiding Not Started");
    return false;
  }
  RaisePostingAlert();
  bool backup = user->BackupBeforePosting != 0;
  // Receipts are backed up before the options window opens, so even when the user then cancels;
  // invoices only after Proceed.
  if (kind == VoidKind::Receipts && backup) PREPOSTBACKUP();
  // The value outlives a run on its thread. Without this reset, a 1 from an earlier run would pass
  // for consent when the window closes without setting it or no askOptions is given.
  VoidProceed = 0;
  if (windows.askOptions) windows.askOptions();
  if (VoidProceed != 1) {
    giveBackTask();
    return false;
  }
  // The batch number is handed on only when copies were asked for, so a number entered without
  // that choice has no effect here.
  DECIMALVARIABLE = PLACECOPYINBATCH == 1 ? Decimal(ARBATCHID) : Decimal();
  if (kind == VoidKind::Invoices && backup) PREPOSTBACKUP();
  BADTYPE = ClosedPeriodMark(kind, tagged);
  POSTTYPE = kind == VoidKind::Invoices ? InvoiceVoidPosting : ReceiptVoidPosting;
  POSTINGCONTROL();
  bool posted = POSTTYPE == Posted;
  // Tax documents are voided only once the posting has succeeded, and while the posting task is
  // still held.
  if (posted && kind == VoidKind::Invoices) voidTaxDocuments(tagged, windows);
  giveBackTask();
  CONFIRMATIONNO = "LBC";
  // Opened after the task is given back, so that other users are not kept from posting while this
  // one looks at the list.
  if (posted && PLACECOPYINBATCH == 1 && windows.openBatchList) windows.openBatchList();
  return posted;
}

}  // namespace kv
