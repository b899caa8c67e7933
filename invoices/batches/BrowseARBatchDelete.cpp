// The batch list's "&Delete" of an invoice and "Delete" of a batch with its
// invoices: each invoice goes with what it drew on given back
// (UnpostedInvoiceDelete.h), its tax document is voided at the sales-tax
// service and the deletion is logged. A card-paid invoice gives back its
// sources like any other; its payment is reversed once the invoice is gone
// (cards/CardReversal.h), so that a deletion that fails never leaves a
// reversed payment behind.
#include <optional>
#include <string>
#include <vector>

#include "frame/LogUserActivity.h"
#include "invoices/batches/BatchActivityLog.h"
#include "invoices/batches/BatchInvoices.h"
#include "invoices/batches/BatchShared.h"
#include "invoices/batches/BrowseARBatchWindow.h"
#include "cards/CardReversal.h"
#include "invoices/batches/InvoicePosting.h"
#include "invoices/batches/UnpostedInvoiceDelete.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/InvoiceType.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"

namespace kv {

namespace BrowseARBatchDeleteInternal {

// For a draw billing whose job has had another draw started since, whether
// its figures go back to where the billing started (Reset) or stay (Keep);
// nothing when the user cancels or JCPHASE cannot be read. Without another
// draw the billing's own question decides (Reset).
std::optional<DrawFigures> askDrawFigures(const ARINVBRecord& invoice, bool& started) {
  std::optional<bool> drawn = DrawStartedOnJob(invoice.JobID.view());
  if (!drawn) {
    MESSAGE(ERROR() + " Getting JCPhase|The invoice was not deleted.", "Invoice Not Deleted", Icon::Hand);
    return std::nullopt;
  }
  started = *drawn;
  if (!started) return DrawFigures::Reset;
  int choice = MESSAGE(
      "This will delete the highlighted Draw Billing "
      "record.  |It can also restore the draw "
      "figures to their settings |prior to generating "
      "this billing; however, it has been "
      "|detected that another draw has been initiated on "
      "this job.||Please indicate whether you "
      "wish to RESET the draw |figures to their prior "
      "settings, KEEP the current settings, |or "
      "CANCEL...",
      "Confirm Draw Billing Delete", Icon::Question, "&Reset|&Keep|&Cancel");
  if (choice == 1) return DrawFigures::Reset;
  if (choice == 2) return DrawFigures::Keep;
  return std::nullopt;
}

struct Question {
  const char* text;
  const char* caption;
};

// The question for the kind of invoice; the first kind that matches decides.
Question kindQuestion(const ARINVBRecord& invoice) {
  if (invoice.AIADRAW == 1)
    return {"This will delete the highlighted Draw Billing |record.  It "
            "will also restore the draw figures |to "
            "their settings prior to generating this billing.||Are you "
            "sure you want to delete the "
            "highlighted|record?",
            "Confirm Draw Billing Delete"};
  if (invoice.AUTOBILLPOSITION != 0)
    return {"This will delete the highlighted Automatic Job Billing |invoice.  "
            "It will also restore the associated G/L |Transactions to their "
            "unbilled status.||Are you sure you want to delete the highlighted record?",
            "Confirm Auto Job Billing Delete"};
  if (invoice.TIMEBILLPOSITION != 0)
    return {"This will delete the highlighted Time Billing invoice|It will also "
            "restore the associated Timesheets to |their unbilled status.||Are "
            "you sure you want to delete the highlighted record?",
            "Confirm Time Billing Delete"};
  if (invoice.UNITPRICEBILLING != 0)
    return {"This will delete the highlighted Unit Price Billing|It Will also "
            "delete any associated unposted "
            "Accounts |Payable Subcontract Invoices and restore the "
            "billed-|to-date figures for this job to their "
            "settings prior |to generating this billing.||Are you sure you want "
            "to delete the highlighted record?",
            "Confirm Unit Price Billing Delete"};
  if (!IsInvoiceType(invoice.TYPE, InvoiceType::RetentionBilling) && invoice.ORHID != 0)
    return {"This will delete the highlighted Invoice.  It will |also reset the "
            "associated Sales Order line items to an|unbilled status.||Are you "
            "sure you want to delete the |highlighted record?",
            "Confirm Delete"};
  return {"Are you sure you want to delete the highlighted record?", "Confirm Delete"};
}

// The question for the invoice's kind, and for a draw billing whether the
// draw figures go back to where the billing started (Reset) or stay
// (Keep). Nothing when the user keeps the invoice.
std::optional<DrawFigures> confirmDelete(const ARINVBRecord& invoice) {
  bool started = false;
  std::optional<DrawFigures> draw = DrawFigures::Reset;
  if (invoice.AIADRAW == 1) {
    draw = askDrawFigures(invoice, started);
    if (!draw || started) return draw;
  }
  Question question = kindQuestion(invoice);
  if (MESSAGE(question.text, question.caption, Icon::Question, "&Yes|&No") != 1) return std::nullopt;
  return draw;
}

// A card-paid invoice is deleted only when the user agrees to the reversal
// of its payment; a draw billing whose job has had another draw started
// still asks what becomes of the draw figures.
std::optional<DrawFigures> confirmCardPaidDelete(const ARINVBRecord& invoice) {
  if (MESSAGE("A card transaction has already been authorized|for this invoice. If you delete the "
              "invoice, the |transaction will be reversed.||Are you sure you want to delete this invoice?",
              "Confirm Delete", Icon::Question, "&Yes|&No") != 1)
    return std::nullopt;
  bool started = false;
  if (invoice.AIADRAW == 1) return askDrawFigures(invoice, started);
  return DrawFigures::Reset;
}

// The invoice's card authorisation, when it has one (`found`); false when
// CSAUTHB cannot be read.
bool cardAuthorisation(ULONG invoiceID, bool& found, CSAUTHBRecord& authorisation) {
  bool opened = !IsOpen(CSAUTHB);
  if (opened) OPEN(CSAUTHB);
  found = false;
  if (ERRORCODE() == ErrorCode::FileNotFound) return true;
  if (ERRORCODE() != 0 && ERRORCODE() != ErrorCode::FileAlreadyOpen) return false;
  CSAUTHBRecord kept = CSAB;
  CLEAR(CSAUTHB);
  CSAB.INVOICEID = invoiceID;
  GET(CSAUTHB, CSAB.KEYINVOICEID);
  bool read = ERRORCODE() == 0 || ERRORCODE() == ErrorCode::RecordNotFound;
  found = ERRORCODE() == 0;
  if (found) authorisation = CSAB;
  CSAB = kept;
  if (opened && IsOpen(CSAUTHB)) CLOSE(CSAUTHB);
  return read;
}

// Whether a card authorisation belongs to the invoice; nothing when
// CSAUTHB cannot be read.
std::optional<bool> cardPaid(ULONG invoiceID) {
  bool found = false;
  CSAUTHBRecord authorisation;
  if (!cardAuthorisation(invoiceID, found, authorisation)) return std::nullopt;
  return found;
}

// Reverses the deleted invoice's card payment, or queues the reversal;
// the files it needs are opened here.
void reverseCardPayment(const CSAUTHBRecord& authorisation) {
  std::vector<File*> opened;
  for (File* file : {&CSAUTHB, &CSHEADBALIAS}) {
    if (IsOpen(*file)) continue;
    OPEN(*file);
    if (ERRORCODE() == ErrorCode::FileNotFound) {
      CREATE(*file);
      if (ERRORCODE() == 0) OPEN(*file);
    }
    if (ERRORCODE() == 0) opened.push_back(file);
  }
  std::string failure;
  switch (VoidCardPayment(authorisation, failure)) {
    case CardVoid::Reversed:
      break;
    case CardVoid::Queued:
      MESSAGE(CardVoidQueuedText);
      break;
    case CardVoid::Failed:
      MESSAGE(failure, "Card Transaction", Icon::Hand);
      break;
  }
  for (File* file : opened) CLOSE(*file);
}

// Why a batch cannot go with its invoices: a generated invoice that must be
// deleted on its own first. Within one invoice a time billing is named
// before a converted sales order, a unit-price, an automatic job and a draw
// billing; the last such invoice of the list decides.
std::optional<std::string> generatedInvoiceRefusal(const std::vector<ARINVBRecord>& invoices) {
  std::optional<std::string> refusal;
  for (const ARINVBRecord& invoice : invoices) {
    if (invoice.TIMEBILLPOSITION != 0)
      refusal =
          "This batch contains at least one Time Billing invoice.  "
          "|Individual Time Billing invoices must be "
          "deleted |first before the batch can be deleted.";
    else if (invoice.ORHID != 0)
      refusal =
          "This batch contains at least one Trade Invoice that |was "
          "converted from a Sales Order.  Individual "
          "converted |Sales Order invoices invoices must be deleted "
          "first before |the batch can be deleted.";
    else if (invoice.UNITPRICEBILLING != 0)
      refusal =
          "This batch contains at least one Unit Price Billing.  "
          "|Individual Unit Price Billing invoices must "
          "be deleted |first before the batch can be deleted.";
    else if (invoice.AUTOBILLPOSITION != 0)
      refusal =
          "This batch contains at least one Automatic Job Billing.  "
          "|Individual Auto Job Billing invoices "
          "must be deleted |first before the batch can be deleted.";
    else if (invoice.AIADRAW == 1)
      refusal =
          "This batch contains at least one Draw Request billing.  "
          "|Individual Draw Billings must be deleted "
          "first before |the batch can be deleted.";
  }
  return refusal;
}

void voidTaxDocument(const ARINVBRecord& invoice) {
  if (!TaxServiceEnabled() || CLIP(invoice.TaxTransactionCode.view()).empty()) return;
  ARIB = invoice;
  REPORTFILTER = "VoidARInvB";
  CallProcedure("AvalaraInterface");
  REPORTFILTER = "";
}

}  // namespace BrowseARBatchDeleteInternal

void BrowseARBatchWindow::deleteEntry() {
  using namespace BrowseARBatchDeleteInternal;
  if (refusedReadOnly() || BatchSecuredAgainst(Highlighted, UserID.view())) return;
  if (!highlightedInvoice()) return;
  ARINVBRecord invoice = ARIB;
  if (!askInUse()) return;
  ARIB = invoice;
  bool card = false;
  CSAUTHBRecord authorisation;
  if (!cardAuthorisation(invoice.InvoiceID, card, authorisation)) {
    MESSAGE(ERROR() + " Getting CSAuthB|The invoice was not deleted.", "Invoice Not Deleted", Icon::Hand);
    return;
  }
  std::optional<DrawFigures> draw = card ? confirmCardPaidDelete(invoice) : confirmDelete(invoice);
  if (!draw) return;
  // A voice authorisation was never sent to a processor: the first delete
  // removes only it, and the invoice goes with the next one.
  if (card && CLIP(authorisation.TRANCODE.view()) == "<VoiceAuth>") {
    std::string failure;
    bool opened = !IsOpen(CSAUTHB);
    if (opened) OPEN(CSAUTHB);
    if (!DropCardAuthorisation(authorisation, failure)) MESSAGE(failure, "Invoice Not Deleted", Icon::Hand);
    if (opened) CLOSE(CSAUTHB);
    return;
  }
  std::string failure;
  if (!DeleteUnpostedInvoice(invoice.InvoiceID, failure, *draw)) {
    MESSAGE(failure + "|The invoice was not deleted.", "Invoice Not Deleted", Icon::Hand);
    return;
  }
  ARINVBRecord deleted = ARIB;
  if (card) reverseCardPayment(authorisation);
  ARIB = deleted;
  LogDeletedInvoice();
  voidTaxDocument(ARIB);
  refreshBatches();
  showBatch(Highlighted.BatchID);
  Invoices.FETCH();
  entryHighlighted();
}

// The batch's invoices (read from the file by its key, as the list shows
// them) go with the batch's "Delete", each with what it drew on given back,
// all in one transaction; with "&Batch" the batch goes too.
void BrowseARBatchWindow::deleteBatch() {
  using namespace BrowseARBatchDeleteInternal;
  if (refusedReadOnly() || Batches.Records() == 0 || !Batches.UpdateViewRecord()) return;
  ARBATCHRecord batch = ARB;
  if (BatchSecuredAgainst(batch, UserID.view())) {
    MESSAGE("This batch can only be deleted by user " + CLIP(batch.UserID.view()) + ".", "Unable to Delete Batch",
            Icon::Asterisk);
    return;
  }
  std::optional<std::vector<ULONG>> listed = BatchInvoiceIDs(batch.BatchID);
  if (!listed) {
    MESSAGE(ERROR() + " Getting ARInvB|The batch was not deleted.", "Unable to Delete Batch", Icon::Hand);
    return;
  }
  std::vector<ARINVBRecord> invoices;
  for (ULONG id : *listed) {
    std::optional<bool> card = cardPaid(id);
    if (!card) {
      MESSAGE(ERROR() + " Getting CSAuthB|The batch was not deleted.", "Unable to Delete Batch", Icon::Hand);
      return;
    }
    if (*card) {
      MESSAGE(
          "A credit card payment has been processed for one or "
          "more|invoices in this batch. Please delete "
          "credit card invoices|individually before attempting to delete "
          "the batch.",
          "Unable to Delete Batch", Icon::Asterisk);
      return;
    }
    CLEAR(ARINVB);
    ARIB.InvoiceID = id;
    GET(ARINVB, ARIB.KEYINVOICEID);
    if (ERRORCODE() != 0) {
      MESSAGE(ERROR() + " Getting ARInvB|The batch was not deleted.", "Unable to Delete Batch", Icon::Hand);
      return;
    }
    invoices.push_back(ARIB);
  }
  if (std::optional<std::string> refusal = generatedInvoiceRefusal(invoices)) {
    MESSAGE(*refusal, "Cannot Delete Batch", Icon::Exclamation);
    return;
  }
  int choice = MESSAGE(
      "This will delete any unposted invoices in the "
      "highlighted Invoice|If you desire, it can also "
      "delete the batch itself||Do you wish to delete just "
      "the invoices, or both the invoices |and "
      "the batch?",
      "Confirm Invoice Batch Delete", Icon::Question, "&Invoices|&Batch|&Cancel");
  if (choice != 1 && choice != 2) return;
  std::vector<ULONG> ids;
  for (const ARINVBRecord& invoice : invoices) ids.push_back(invoice.InvoiceID);
  std::vector<ARINVBRecord> deleted;
  std::string failure;
  if (!DeleteUnpostedInvoices(ids, DrawFigures::Reset, deleted, failure)) {
    MESSAGE(failure + "|Nothing was deleted.", "Batch Not Deleted", Icon::Hand);
    return;
  }
  for (const ARINVBRecord& invoice : deleted) {
    ARIB = invoice;
    LogDeletedInvoice();
    voidTaxDocument(invoice);
  }
  if (choice == 2) {
    LogUserActivity(InvoicesModule, DeletedBatchAction(batch.BatchID, batch.Description.view()));
    ARB = batch;
    Run(BatchForm, DeleteRecord);
  }
  refreshBatches();
  if (choice == 1) showBatch(batch.BatchID);
  batchHighlighted();
}

}  // namespace kv
