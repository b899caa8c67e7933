/*
 * Folds the matching invoices of a batch into the first of each group. MergeBatchInvoices reads
 * the batch once into memory and walks it with a parallel list of flags for the invoices already
 * dealt with; for each one left, mergeGroup looks for matches, and absorb moves their lines and
 * dependants before deleting them. The survivor is built up in memory and written once, when its
 * taxes and date are settled. A failed step ends the merge with a message, and what was written
 * before it stays until the caller rolls back.
 */
#include "invoices/batches/InvoiceMerge.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "invoices/batches/BatchInvoices.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/FileStepChecks.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/NOTES.h"
#include "platform/runtime/Strings.h"
#include "receivables/InvoiceEntryAmounts.h"
#include "receivables/TermsDates.h"

namespace kv {

namespace InvoiceMergeInternal {

// The owner kind under which NOTES and IMAGES are searched for an invoice's records; it has to
// equal what is stored there.
constexpr const char* OwnerKind = "ARInvB";

// ARCUST and CSAUTHB are only read, so they are not listed. A file that the merge starts to write
// must be added here, or the caller's transaction will not cover it.
File* const mergeFiles[] = {&ARINVB, &ARDETB, &ARINVC, &NOTES, &IMAGES};

// The batch's invoices in the order of its key; the first of a group is
// the one that stays.
std::vector<ARINVBRecord> batchInvoices(USHORT batchID) {
  std::vector<ARINVBRecord> invoices;
  CLEAR(ARINVB);
  ARIB.BatchNo = BatchNoText(batchID);
  ScanResult scan = ScanMatching(ARIB.KEYBATCHNO, 1, [&] { invoices.push_back(ARIB); });
  if (scan.failed()) throw FileStepFailed{ERROR() + " Getting ARInvB"};
  return invoices;
}

// Whether a card authorisation belongs to the invoice: such an invoice
// stays as it is, since its authorisation is for its own amount.
bool cardPaid(ULONG invoiceID) {
  // While CSAUTHB is not open no invoice counts as paid by card, so the caller must have it open
  // for this test to hold anything back.
  if (!IsOpen(CSAUTHB)) return false;
  CLEAR(CSAUTHB);
  CSAB.INVOICEID = invoiceID;
  GET(CSAUTHB, CSAB.KEYINVOICEID);
  if (ERRORCODE() == ErrorCode::RecordNotFound) return false;
  ThrowOnFileError("Getting CSAuthB");
  return true;
}

// Blank matches blank: two invoices without a purchase order or job can belong together.
bool belongTogether(const ARINVBRecord& a, const ARINVBRecord& b) {
  return a.CustomerID == b.CustomerID && a.PurchaseOrderID.view() == b.PurchaseOrderID.view() &&
         a.TaxCode.view() == b.TaxCode.view() && a.Description.view() == b.Description.view() && a.TYPE == b.TYPE &&
         a.PREPAID == b.PREPAID && a.JobID.view() == b.JobID.view();
}

// The positions are gathered before any line is changed, because moveLines rewrites INVOICEID, the
// very key this scan follows.
std::vector<std::int64_t> linePositions(ULONG invoiceID) {
  std::vector<std::int64_t> positions;
  CLEAR(ARDETB);
  ARDB.INVOICEID = invoiceID;
  ScanResult scan = ScanMatching(ARDB.KEYINVOICEID, 1, [&] { positions.push_back(POSITION(ARDETB)); });
  if (scan.failed()) throw FileStepFailed{ERROR() + " Getting ARDetB"};
  return positions;
}

// The taxable amount of the invoice's own lines.
Decimal taxableOf(ULONG invoiceID) {
  Decimal taxable;
  for (std::int64_t position : linePositions(invoiceID)) {
    GET(ARDETB, position);
    ThrowOnFileError("Getting ARDetB");
    taxable += MergedLineTaxable(ARDB);
  }
  return taxable;
}

// `survivor` is a working copy that runs ahead of the file until mergeGroup saves it. `absorbed`
// does not count the survivor itself.
struct Group {
  ARINVBRecord survivor;
  Decimal taxable;
  LONG earliest = 0, latest = 0;
  long absorbed = 0;
};

void moveLines(ULONG from, Group& group) {
  for (std::int64_t position : linePositions(from)) {
    GET(ARDETB, position);
    ThrowOnFileError("Getting ARDetB");
    // The line is added to the survivor's figures and then saved under its number; it stays the
    // same record with the same DETAILID.
    AddMergedLine(group.survivor, group.taxable, ARDB);
    ARDB.INVOICEID = group.survivor.InvoiceID;
    PUT(ARDETB);
    ThrowOnFileError("Saving ARDetB");
  }
}

// Commissions, notes and attachments go with the lines, so that none is
// left pointing at an invoice that is gone.
void moveDependants(ULONG from, ARINVBRecord& survivor) {
  std::vector<std::int64_t> positions;
  CLEAR(ARINVC);
  ARIC.INVOICEID = from;
  if (ScanMatching(ARIC.KEYINVOICEID, 1, [&] { positions.push_back(POSITION(ARINVC)); }).failed())
    throw FileStepFailed{ERROR() + " Getting ARInvC"};
  for (std::int64_t position : positions) {
    GET(ARINVC, position);
    ThrowOnFileError("Getting ARInvC");
    ARIC.INVOICEID = survivor.InvoiceID;
    PUT(ARINVC);
    ThrowOnFileError("Saving ARInvC");
  }
  // Positions belong to one file, so the list is emptied before it serves the next.
  positions.clear();
  CLEAR(NOTES);
  NOTE.Filename = OwnerKind;
  // Notes hold the owner's number as text, so invoice 1207 is looked up as "1207", together with
  // the owner kind.
  NOTE.EntityID = std::to_string(from);
  if (ScanMatching(NOTE.KEYENTITYID, 2, [&] { positions.push_back(POSITION(NOTES)); }).failed())
    throw FileStepFailed{ERROR() + " Getting Notes"};
  for (std::int64_t position : positions) {
    GET(NOTES, position);
    ThrowOnFileError("Getting Notes");
    NOTE.EntityID = std::to_string(survivor.InvoiceID);
    PUT(NOTES);
    ThrowOnFileError("Saving Notes");
  }
  positions.clear();
  CLEAR(IMAGES);
  IMG.Type = OwnerKind;
  IMG.NUMERICID = from;
  if (ScanMatching(IMG.KEYTYPENUMERICID, 2, [&] { positions.push_back(POSITION(IMAGES)); }).failed())
    throw FileStepFailed{ERROR() + " Getting Images"};
  for (std::int64_t position : positions) {
    GET(IMAGES, position);
    ThrowOnFileError("Getting Images");
    IMG.NUMERICID = survivor.InvoiceID;
    PUT(IMAGES);
    ThrowOnFileError("Saving Images");
    // Set in the working copy only, and only when an attachment really moved; otherwise the
    // survivor's flag stays as it was.
    survivor.ATTACHMENTS = 1;
  }
}

void absorb(const ARINVBRecord& other, Group& group) {
  group.earliest = std::min(group.earliest, static_cast<LONG>(other.INVOICEDATE));
  group.latest = std::max(group.latest, static_cast<LONG>(other.INVOICEDATE));
  moveLines(other.InvoiceID, group);
  moveDependants(other.InvoiceID, group.survivor);
  AddMergedCharges(group.survivor, other);
  // The lines and dependants have left by now. The invoice is read again because DELETE removes
  // the record last read, and `other` is only a copy in memory.
  CLEAR(ARINVB);
  ARIB.InvoiceID = other.InvoiceID;
  GET(ARINVB, ARIB.KEYINVOICEID);
  ThrowOnFileError("Getting ARInvB");
  DELETE(ARINVB);
  ThrowOnFileError("Deleting ARInvB");
  ++group.absorbed;
}

// The taxes of the survivor's code on the group's taxable amount and its
// total, as the trade form works them out; a code no longer on file is
// blanked and taxes nothing. A profit stays in the record, out of the total.
void recomputeAmounts(Group& group) {
  InvoiceWindowAmounts window;
  window.TAXABLE = group.taxable;
  TaxByCode(group.survivor, window, InvoiceForm::Trade);
}

void setDate(Group& group, MergedInvoiceDate choice, LONG specifiedDate) {
  ARINVBRecord& s = group.survivor;
  LONG before = s.INVOICEDATE;
  LONG date = choice == MergedInvoiceDate::Earliest ? group.earliest
              : choice == MergedInvoiceDate::Latest ? group.latest
              : specifiedDate != 0                  ? specifiedDate
                                                    : before;
  // An unchanged date leaves the due date alone, even one that differs from the customer's terms.
  if (date == before) return;
  s.INVOICEDATE = date;
  CLEAR(ARCUST);
  ARC.CustomerID = s.CustomerID;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  // With the customer gone there are no terms to go by: the new invoice date stands beside the old
  // due date. Terms that give no due date have the same effect below.
  if (ERRORCODE() == ErrorCode::RecordNotFound) return;
  ThrowOnFileError("Getting ARCust");
  std::string type = ARC.DueType.str();
  if (std::optional<LONG> due = DueDateFromTerms(date, type.empty() ? ' ' : type[0], ARC.DueDays)) s.DUEDATE = *due;
}

void mergeGroup(const ARINVBRecord& first, std::vector<ARINVBRecord>& invoices, std::vector<bool>& gone,
                MergedInvoiceDate choice, LONG specifiedDate, long& absorbed) {
  // A card-paid invoice neither gives nor takes, but its matches may still merge: if A is paid by
  // card and B and C match it, A stays and B later absorbs C.
  if (cardPaid(first.InvoiceID)) return;
  Group group{first, taxableOf(first.InvoiceID), static_cast<LONG>(first.INVOICEDATE),
              static_cast<LONG>(first.INVOICEDATE), 0};
  for (std::size_t i = 0; i < invoices.size(); ++i) {
    const ARINVBRecord& other = invoices[i];
    if (gone[i] || other.InvoiceID == first.InvoiceID || !belongTogether(first, other)) continue;
    // Not marked as gone, so it gets its own turn as `first` and is left alone there too.
    if (cardPaid(other.InvoiceID)) continue;
    absorb(other, group);
    gone[i] = true;
  }
  // Without a match nothing is written, so a lone invoice keeps its taxes, total and date as they
  // are.
  if (group.absorbed == 0) return;
  recomputeAmounts(group);
  setDate(group, choice, specifiedDate);
  CLEAR(ARINVB);
  ARIB.InvoiceID = first.InvoiceID;
  // Makes the survivor's record the current one for PUT; the assignment then replaces the whole
  // buffer with the working copy.
  GET(ARINVB, ARIB.KEYINVOICEID);
  ThrowOnFileError("Getting ARInvB");
  ARIB = group.survivor;
  PUT(ARINVB);
  ThrowOnFileError("Saving ARInvB");
  // Added only once the survivor is saved, so after a failure the count covers finished groups
  // alone.
  absorbed += group.absorbed;
}

}  // namespace InvoiceMergeInternal

std::span<File* const> InvoiceMergeFiles() { return InvoiceMergeInternal::mergeFiles; }

InvoiceMergeResult MergeBatchInvoices(USHORT batchID, MergedInvoiceDate choice, LONG specifiedDate) {
  using namespace InvoiceMergeInternal;
  InvoiceMergeResult result;
  try {
    std::vector<ARINVBRecord> invoices = batchInvoices(batchID);
    std::vector<bool> gone(invoices.size(), false);
    for (std::size_t i = 0; i < invoices.size(); ++i) {
      if (gone[i]) continue;
      // Marked before the search, so that no later group can absorb an invoice that has had its
      // turn. `invoices` must not grow or shrink meanwhile, since mergeGroup holds a reference
      // into it.
      gone[i] = true;
      mergeGroup(invoices[i], invoices, gone, choice, specifiedDate, result.absorbed);
    }
  } catch (const FileStepFailed& failed) {
    result.failure = failed.what;
  }
  return result;
}

// Takes a count of at least one; 3 gives "3 invoices that can be merged|into matching invoices",
// where the bars break the lines.
std::string MergeQuestion(long absorbed) {
  std::string count = absorbed == 1 ? "one invoice" : std::to_string(absorbed) + " invoices";
  std::string target = absorbed == 1 ? "a matching invoice" : "matching invoices";
  return "The system has found " + count + " that can be merged|into " + target + ".|Do you wish to proceed?";
}

}  // namespace kv
