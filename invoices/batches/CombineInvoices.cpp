// CombineInvoices: one trade invoice for the customer of a batch whose
// invoices are all trade invoices to that customer, holding copies of all
// their lines, opened in the trade invoice form for the batch in the ARBATCH
// buffer.
//
// Combining moves the invoices, it does not duplicate them: while the form
// is open the originals stand beside the new invoice, and when the user
// saves it they go in the same transaction as the save (their lines and
// commissions deleted, their notes and attachments handed to the combined
// invoice), so that nothing the originals were made from is billed twice.
// When the user cancels the form the new invoice and its copied lines go
// again and the originals stay as they were.
//
// GLOBALRESPONSE is 1 when the combined invoice was saved, else 2.
#include <string>
#include <vector>

#include "frame/CompanySetUp.h"
#include "frame/ReadOnlyRefusal.h"
#include "invoices/batches/BatchInvoices.h"
#include "invoices/batches/BatchShared.h"
#include "invoices/entry/InvoiceEntryShared.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/RelationManager.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/InvoiceType.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Requests.h"
#include "receivables/TermsDates.h"

namespace kv {

namespace CombineInvoicesInternal {

// The combine's writes wait this long for the files' locks.
constexpr double combineLockWait = 2;
constexpr const char* unavailable = "Process Unavailable";

// The batch's invoices and, in their order, the IDs of their lines.
struct BatchContents {
  std::vector<ULONG> invoices;
  std::vector<ULONG> lines;
  ULONG customer = 0;
};

bool tellFailure(const std::string& what, const std::string& consequence) {
  MESSAGE(ERROR() + " " + what + "|" + consequence, "Invoices Not Combined", Icon::Hand);
  return false;
}

// The IDs of the records whose key starts with the buffer's values, listed
// before any is written.
template <class Id>
bool idsOf(const Key& key, File& file, const Id& id, std::vector<ULONG>& ids) {
  ScanResult scan = ScanMatching(key, 1, [&] { ids.push_back(id()); });
  if (scan.failed()) return tellFailure("Getting " + std::string(file.label()), "Nothing was changed.");
  return true;
}

// The batch's invoices, refused when it holds another kind of invoice or
// invoices of several customers; nothing on a refusal or a failed read.
std::optional<BatchContents> readBatch(USHORT batch) {
  BatchContents contents;
  std::string refusal;
  CLEAR(ARINVB);
  ARIB.BatchNo = BatchNoText(batch);
  ScanResult scan = ScanMatching(ARIB.KEYBATCHNO, 1, ScanVisitor([&] {
                                   if (IsProgressBillingOrAfter(ARIB.TYPE)) {
                                     refusal = "This will only work on a batch containing Trade Invoices.|"
                                               "This batch contains at least one invoice of another type.";
                                     return ScanStep::Stop;
                                   }
                                   if (contents.invoices.empty()) contents.customer = ARIB.CustomerID;
                                   if (ARIB.CustomerID != contents.customer) {
                                     refusal = "This will only work on a batch containing Trade Invoices|"
                                               "to a common Customer. This batch contains invoices to |"
                                               "more than one customer.";
                                     return ScanStep::Stop;
                                   }
                                   contents.invoices.push_back(ARIB.InvoiceID);
                                   return ScanStep::Next;
                                 }));
  if (scan.failed()) {
    tellFailure("Getting ARInvB", "Nothing was changed.");
    return std::nullopt;
  }
  if (!refusal.empty()) {
    MESSAGE(refusal, unavailable, Icon::Asterisk);
    return std::nullopt;
  }
  for (ULONG invoice : contents.invoices) {
    CLEAR(ARDETB);
    ARDB.INVOICEID = invoice;
    if (!idsOf(ARDB.KEYINVOICEID, ARDETB, [] { return ARDB.DETAILID; }, contents.lines)) return std::nullopt;
  }
  return contents;
}

// The company's default accounts and the customer's terms and accounts.
// False when the set-up could not be read (the error state tells why).
bool primeHeader(USHORT batch, ULONG customer) {
  if (!ReadCompanySetUp()) return false;
  CLEAR(ARCUST);
  ARC.CustomerID = customer;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  if (ERRORCODE() != 0) CLEAR(ARCUST);
  CLEAR(ARINVB);
  ARIB.BatchNo = BatchNoText(batch);
  ARIB.CustomerID = customer;
  ARIB.INVOICEDATE = TODAY();
  ARIB.Terms = ARC.DueTerms.view();
  ARIB.ARAccount = ARC.ARAccount.empty() ? SYS.DefaultARAccount.view() : ARC.ARAccount.view();
  ARIB.IncomeAccount = ARC.IncomeAccount.empty() ? SYS.DefaultIncomeAccount.view() : ARC.IncomeAccount.view();
  char type = ARC.DueType.empty() ? ' ' : ARC.DueType.view()[0];
  if (auto due = DueDateFromTerms(ARIB.INVOICEDATE, type, ARC.DueDays)) ARIB.DUEDATE = *due;
  return true;
}

// The new header with copies of the lines; its ID, or 0 when nothing was
// written (the failure told).
ULONG writeCombinedInvoice(USHORT batch, const BatchContents& contents) {
  LOGOUT(combineLockWait, ARINVB, ARDETB);
  if (ERRORCODE() != 0) {
    tellFailure("Saving ARInvB", "Nothing was changed.");
    return 0;
  }
  // Without the set-up the invoice would miss the company's default
  // accounts.
  if (!primeHeader(batch, contents.customer)) {
    const std::string text = ERROR() + " Getting Systems|Nothing was changed.";
    ROLLBACK();
    TellWriteFailure(text, "Invoices Not Combined");
    return 0;
  }
  ARINVBRecord header = ARIB;
  if (ACCESS::ARINVB.TryPrimeAutoInc() != Level::Benign) {
    ROLLBACK();
    tellFailure("Autoincrementing ARInvB", "Nothing was changed.");
    return 0;
  }
  ULONG id = ARIB.InvoiceID;
  for (ULONG line : contents.lines) {
    CLEAR(ARDETB);
    ARDB.DETAILID = line;
    bool copied = ACCESS::ARDETB.TryFetch(ARDB.KEYDETAILID) == Level::Benign &&
                  ACCESS::ARDETB.TryPrimeAutoInc() == Level::Benign;
    if (copied) {
      ARDB.INVOICEID = id;
      copied = ACCESS::ARDETB.TryInsert() == Level::Benign;
    }
    if (!copied) {
      ROLLBACK();
      tellFailure("Saving ARDetB", "Nothing was changed.");
      return 0;
    }
  }
  header.InvoiceID = id;
  ARIB = header;
  if (ACCESS::ARINVB.TryInsert() != Level::Benign) {
    ROLLBACK();
    tellFailure("Inserting ARInvB", "Nothing was changed.");
    return 0;
  }
  COMMIT();
  if (ERRORCODE() != 0) {
    tellFailure("Saving ARInvB", "Nothing was changed.");
    return 0;
  }
  return id;
}

// Deletes the records whose key starts with the buffer's values.
bool deleteMatching(const Key& key, File& file) {
  std::vector<std::int64_t> positions;
  if (ScanMatching(key, 1, [&] { positions.push_back(POSITION(file)); }).failed()) return false;
  for (std::int64_t position : positions) {
    GET(file, position);
    if (ERRORCODE() != 0) return false;
    DELETE(file);
    if (ERRORCODE() != 0) return false;
  }
  return true;
}

// Gives the owner's notes and attachments to the combined invoice.
bool handOverNotes(ULONG from, ULONG to) {
  std::vector<std::int64_t> positions;
  CLEAR(NOTES);
  NOTE.Filename = "ARInvB";
  NOTE.EntityID = std::to_string(from);
  if (ScanMatching(NOTE.KEYENTITYID, 2, [&] { positions.push_back(POSITION(NOTES)); }).failed()) return false;
  for (std::int64_t position : positions) {
    GET(NOTES, position);
    if (ERRORCODE() != 0) return false;
    NOTE.EntityID = std::to_string(to);
    PUT(NOTES);
    if (ERRORCODE() != 0) return false;
  }
  positions.clear();
  CLEAR(IMAGES);
  IMG.Type = "ARInvB";
  IMG.NUMERICID = from;
  if (ScanMatching(IMG.KEYTYPENUMERICID, 2, [&] { positions.push_back(POSITION(IMAGES)); }).failed()) return false;
  for (std::int64_t position : positions) {
    GET(IMAGES, position);
    if (ERRORCODE() != 0) return false;
    IMG.NUMERICID = to;
    PUT(IMAGES);
    if (ERRORCODE() != 0) return false;
  }
  return true;
}

// The originals go, inside the transaction of the combined invoice's save.
// The lines now belong to the combined invoice, so nothing the originals
// were made from is given back. The buffers of the form are kept.
bool removeOriginals(const std::vector<ULONG>& originals, ULONG combined) {
  ARINVBALIASRecord keptAlias = ARIB1;
  ARDETBRecord keptLine = ARDB;
  ARINVCRecord keptCommission = ARIC;
  NOTESRecord keptNote = NOTE;
  IMAGESRecord keptImage = IMG;
  bool removed = true;
  for (ULONG id : originals) {
    CLEAR(ARDETB);
    ARDB.INVOICEID = id;
    CLEAR(ARINVC);
    ARIC.INVOICEID = id;
    CLEAR(ARINVBALIAS);
    ARIB1.InvoiceID = id;
    removed = deleteMatching(ARDB.KEYINVOICEID, ARDETB) && deleteMatching(ARIC.KEYINVOICEID, ARINVC) &&
              handOverNotes(id, combined) && ACCESS::ARINVBALIAS.TryFetch(ARIB1.KEYINVOICEID) == Level::Benign &&
              ACCESS::ARINVBALIAS.TryDelete() == Level::Benign;
    if (!removed) {
      MESSAGE(ERROR() + " Deleting ARInvB|Invoice " + std::to_string(id) +
                  " could not be removed, so the combined invoice was not saved.",
              "Invoices Not Combined", Icon::Hand);
      break;
    }
  }
  ARIB1 = keptAlias;
  ARDB = keptLine;
  ARIC = keptCommission;
  NOTE = keptNote;
  IMG = keptImage;
  return removed;
}

// A cancelled form: the new invoice and its copied lines go again.
void removeCombinedInvoice(ULONG id) {
  LOGOUT(combineLockWait, ARINVB, ARDETB);
  if (ERRORCODE() != 0) {
    tellFailure("Deleting ARInvB", "The combined invoice " + std::to_string(id) + " is still in the batch.");
    return;
  }
  CLEAR(ARDETB);
  ARDB.INVOICEID = id;
  CLEAR(ARINVB);
  ARIB.InvoiceID = id;
  bool removed = deleteMatching(ARDB.KEYINVOICEID, ARDETB) &&
                 ACCESS::ARINVB.TryFetch(ARIB.KEYINVOICEID) == Level::Benign &&
                 ACCESS::ARINVB.TryDelete() == Level::Benign;
  if (!removed) {
    ROLLBACK();
    tellFailure("Deleting ARInvB", "The combined invoice " + std::to_string(id) + " is still in the batch.");
    return;
  }
  COMMIT();
  if (ERRORCODE() != 0) {
    tellFailure("Deleting ARInvB", "The combined invoice " + std::to_string(id) + " is still in the batch.");
  }
}

bool confirmed() {
  return MESSAGE("This process will create one invoice containing|all the line items from all the invoices in the|"
                 "highlighted batch.|Do you wish to proceed?",
                 "Confirm Creating Combined Invoice", Icon::Question, "&Yes|&No", 1) == 1;
}

// The combined invoice in the trade invoice form; whether the user saved it.
bool savedInForm(ULONG id, const std::vector<ULONG>& originals) {
  CLEAR(ARINVB);
  ARIB.InvoiceID = id;
  if (ACCESS::ARINVB.TryFetch(ARIB.KEYINVOICEID) != Level::Benign) {
    tellFailure("Getting ARInvB", "The combined invoice could not be opened.");
    return false;
  }
  InvoiceEntryShared& shared = SharedInvoiceEntry();
  shared.WithinSave = [originals, id] { return removeOriginals(originals, id); };
  GLOBALREQUEST = ChangeRecord;
  GLOBALRESPONSE = RequestCancelled;
  CallProcedure("UpdateARInv");
  shared.WithinSave = nullptr;
  return GLOBALRESPONSE == RequestCompleted;
}

void combine(const ARBATCHRecord& batch) {
  std::optional<ULONG> count = CountBatchInvoices(batch.BatchID);
  if (!count) {
    tellFailure("Getting ARInvB", "Nothing was changed.");
    return;
  }
  if (*count <= 1) {
    MESSAGE("This will only work on a batch with more|than one trade invoice.", unavailable, Icon::Asterisk);
    return;
  }
  if (!confirmed()) return;
  std::optional<BatchContents> contents = readBatch(batch.BatchID);
  if (!contents) return;
  ULONG id = writeCombinedInvoice(batch.BatchID, *contents);
  if (!id) return;
  if (savedInForm(id, contents->invoices)) {
    GLOBALRESPONSE = RequestCompleted;
    return;
  }
  removeCombinedInvoice(id);
  GLOBALRESPONSE = RequestCancelled;
}

}  // namespace CombineInvoicesInternal

void CombineInvoices() {
  using namespace CombineInvoicesInternal;
  GLOBALRESPONSE = RequestCancelled;
  if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return;
  ARBATCHRecord batch = ARB;
  if (BatchSecuredAgainst(batch, UserID.view())) {
    MESSAGE("The invoices of this batch can only be combined by user " + CLIP(batch.UserID.view()) + ".",
            "Secure Batch", Icon::Asterisk);
    return;
  }
  int response = GLOBALRESPONSE;
  {
    // Combining moves lines and deletes invoices: without all of its files
    // it changes nothing (the failed open was told).
    OpenedFor files({&RELATE::ARINVB, &RELATE::ARINVBALIAS, &RELATE::ARDETB, &RELATE::ARINVC, &RELATE::NOTES,
                     &RELATE::IMAGES, &RELATE::ARCUST, &RELATE::SYSTEMS});
    if (files.opened()) combine(batch);
    response = GLOBALRESPONSE;
  }
  ARB = batch;
  GLOBALRESPONSE = response;
}

KV_INTERNAL_PROCEDURE(CombineInvoices);

}  // namespace kv
