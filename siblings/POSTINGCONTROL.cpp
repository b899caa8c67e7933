// POSTINGCONTROL: the posting engine's invoice and receipt postings
// (PostingEngine.h).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frame/BatchReceipts.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/data/ScanMatchingFields.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/ARINVREB.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/ARRETREC.h"
#include "platform/dictionary/ARRETRECB.h"
#include "platform/dictionary/CSAUTH.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSDETAIL.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADER.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/dictionary/JCBILLHD.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/LedgerPeriods.h"
#include "receivables/CustomerBalance.h"
#include "receivables/PayStatus.h"
#include "receivables/ReceiptPostingAmounts.h"
#include "receivables/RetentionReconciliation.h"
#include "siblings/JobInvoicePostings.h"
#include "siblings/PostingCopy.h"
#include "siblings/PostedStock.h"
#include "siblings/PostingEngine.h"
#include "siblings/RegisterPostings.h"
#include "siblings/VoidPostings.h"

namespace kv {

namespace POSTINGCONTROLInternal {

constexpr BYTE InvoicePosting = 2;
constexpr BYTE ReceiptPosting = 3;
constexpr BYTE InvoiceVoidPosting = 12;
constexpr BYTE ReceiptVoidPosting = 16;
constexpr BYTE RegisterPosting = 17;
constexpr BYTE Posted = 99;

thread_local LONG lastPostingNumber = 0;
thread_local PostingOutcome lastOutcome;

// Nothing is posted: the reason is kept for the calling list and told.
void refuse(const std::string& why) {
  lastOutcome.refusal = why;
  MESSAGE(why + "|Nothing was posted.", "Posting Not Done", Icon::Hand);
}

// How a card authorisation is tied to its document: the link of the
// unposted row (CSAUTHB) and the link of the posted one (CSAUTH).
struct CardLink {
  ULONG CSAUTHBRecord::*unposted;
  ULONG CSAUTHRecord::*posted;
};

// The card authorisations of the documents a run posts go over to CSAUTH,
// each linked to its posted document, and leave CSAUTHB: the unposted
// document's number may be given out again, and the posted receipt's
// printout looks for them in CSAUTH. `postedAs` maps each document posted
// to the number it was posted under. The rows are found in one reading of
// the links alone and deleted in one step, so that a batch of any size
// costs one pass over the unposted authorisations; a different number
// deleted than copied means the file changed under the posting.
void moveCardAuthorisations(const std::map<ULONG, ULONG>& postedAs, CardLink link, const Key& byLink) {
  if (postedAs.empty()) return;
  std::vector<std::int64_t> positions;
  CLEAR(CSAUTHB);
  ScanResult scan = ScanMatchingFields(byLink, 0, {&(CSAB.*link.unposted)}, [&] {
    if (postedAs.contains(CSAB.*link.unposted)) positions.push_back(POSITION(CSAUTHB));
  });
  if (scan.failed()) CheckPostingStep("Getting CSAuthB");
  for (std::int64_t position : positions) {
    CLEAR(CSAUTH);
    ReserveAutoNumber(CSAUTH);
    CheckPostingStep("Autoincrementing CSAuth");
    ULONG id = CSA.RECORDID;
    GET(CSAUTHB, position);
    CheckPostingStep("Getting CSAuthB");
    CopyFieldsByName(CSAUTHB, CSAUTH);
    CSA.RECORDID = id;
    CSA.*link.posted = postedAs.at(CSAB.*link.unposted);
    ADD(CSAUTH);
    CheckPostingStep("Adding CSAuth");
  }
  if (positions.empty()) return;
  std::int64_t deleted = DeletePositions(CSAUTHB, positions);
  CheckPostingStep("Deleting CSAuthB");
  if (deleted != static_cast<std::int64_t>(positions.size()))
    throw PostingFailed{"Deleting CSAuthB: " + std::to_string(deleted) + " card authorisations deleted, " +
                        std::to_string(positions.size()) + " posted"};
}

// The fields of a line that its posted copy takes as they are, with or
// without the invoice ID: nullopt when some field of the same name is held
// otherwise in the two files, so that CopyFieldsByName must convert it.
std::optional<std::vector<FieldCopy>> lineFieldCopies(bool withInvoiceID) {
  std::vector<FieldCopy> fields;
  auto invoiceID = static_cast<std::size_t>(ARDETAIL.layout().fieldIndex("INVOICEID"));
  for (const FieldPair& pair : FieldPairs(ARDETB, ARDETAIL)) {
    if (!pair.same) return std::nullopt;
    if (withInvoiceID || pair.to != invoiceID) fields.push_back({pair.from, pair.to});
  }
  return fields;
}

// All but the invoice ID, which the posted invoice gives.
const std::vector<FieldCopy>* lineCopies() {
  thread_local const std::optional<std::vector<FieldCopy>> copies = lineFieldCopies(false);
  return copies ? &*copies : nullptr;
}

// All of them, for lines whose invoice keeps its ID.
const std::vector<FieldCopy>* lineCopiesKeepingID() {
  thread_local const std::optional<std::vector<FieldCopy>> copies = lineFieldCopies(true);
  return copies ? &*copies : nullptr;
}

// The fields of an invoice that its posted copy takes as they are, all but
// the stamps the posting sets (those come from ARINV's buffer): nullptr
// when some field of the same name is held otherwise in the two files.
const std::vector<FieldCopy>* invoiceCopies() {
  thread_local const std::optional<std::vector<FieldCopy>> copies = []() -> std::optional<std::vector<FieldCopy>> {
    std::vector<std::size_t> stamped;
    for (const char* name : {"Posted", "PostingNumber", "FPPosted", "PayStatusFlag"})
      stamped.push_back(static_cast<std::size_t>(ARINV.layout().fieldIndex(name)));
    std::vector<FieldCopy> fields;
    for (const FieldPair& pair : FieldPairs(ARINVB, ARINV)) {
      if (!pair.same) return std::nullopt;
      if (std::find(stamped.begin(), stamped.end(), pair.to) == stamped.end()) fields.push_back({pair.from, pair.to});
    }
    return fields;
  }();
  return copies ? &*copies : nullptr;
}

bool repeatingBatch(USHORT batchID) {
  CLEAR(ARBATCH);
  ARB.BatchID = batchID;
  GET(ARBATCH, ARB.KEYBATCHID);
  if (ERRORCODE() == ErrorCode::RecordNotFound) return false;
  CheckPostingStep("Getting ARBatch");
  return ARB.REPEATING == 1;
}

// The highest posting number on file, and the invoice IDs the posted
// invoices hold (read once: a posting asks of each invoice whether its ID
// is taken). Only those two fields of each posted invoice are read: a
// company's history holds many.
void readPosted(LONG& postingNumber, std::set<ULONG>& invoiceIDs) {
  postingNumber = 0;
  invoiceIDs.clear();
  CLEAR(ARINV);
  ScanResult scan = ScanMatchingFields(ARI.KEYINVOICEID, 0, {&ARI.InvoiceID, &ARI.PostingNumber}, [&] {
    postingNumber = std::max(postingNumber, ARI.PostingNumber);
    invoiceIDs.insert(invoiceIDs.end(), ARI.InvoiceID);
  });
  if (scan.failed()) CheckPostingStep("Getting ARInv");
}

class InvoicePostingRun {
public:
  explicit InvoicePostingRun(const PostingStep& step) : step_(step) {}

  void run() {
    periodLabel_ = LedgerPeriodLabel(CurrentFiscalPeriod);
    readPosted(number_, postedIDs_);
    highestID_ = postedIDs_.empty() ? 0 : *postedIDs_.rbegin();
    ++number_;
    // A file without records is not looked into for each invoice. The
    // posting adds none that it would find: retention shares go to
    // ARRETREC, and the commission rows it copies are marked posted.
    commissions_ = hasRecords(ARINVC, "Getting ARInvC");
    retention_ = hasRecords(ARRETRECB, "Getting ARRetRecB");
    for (long i = 1; i <= TAGQUE.Records(); ++i) {
      TAGQUE.Get(i);
      USHORT batch = static_cast<USHORT>(TAGQUE.ID);
      postBatch(batch, repeatingBatch(batch));
    }
    deletePosted();
    jobs_.write();
    moveCardAuthorisations(cardDocuments_, {&CSAUTHBRecord::INVOICEID, &CSAUTHRecord::INVOICEID}, CSAB.KEYINVOICEID);
    for (ULONG customer : customers_) PostCustomerFigures(customer, CalcARValuesOfFigureFields(customer, 0), false);
    std::string failure;
    if (step_ && !step_(failure)) throw PostingFailed{failure};
  }
  LONG number() const { return number_; }
  long documents() const { return documents_; }
  const Decimal& total() const { return total_; }

private:
  const PostingStep& step_;

  void count(const Decimal& amount) {
    ++documents_;
    total_ += amount;
  }

  static bool hasRecords(File& file, const std::string& what) {
    SET(file);
    NEXT(file);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) return false;
    CheckPostingStep(what);
    return true;
  }

  // Each invoice of the batch, in the batch's key order: all at once when
  // each keeps its ID, else one by one as the scan reads it.
  void postBatch(USHORT batch, bool repeating) {
    if (!repeating && postKeepingIDs(batch)) return;
    CLEAR(ARINVB);
    ARIB.BatchNo = std::to_string(batch);
    ScanResult scan = ScanMatching(ARIB.KEYBATCHNO, 1, [&] { postInvoice(repeating); });
    if (scan.failed()) CheckPostingStep("Getting ARInvB");
  }

  // An unposted invoice of a batch: where it is, its ID and customer.
  struct BatchInvoice {
    std::int64_t position;
    ULONG id;
    ULONG customer;
    Decimal amount;
  };

  // What the job-cost side takes of the invoice in ARIB, posted as `postedID`.
  static JobInvoice jobInvoice(ULONG postedID) {
    return {CLIP(ARIB.JobID.view()),
            ARIB.TYPE,
            ARIB.AMOUNT,
            {ARIB.TAX1, ARIB.Tax2, ARIB.Tax3, ARIB.Tax4, ARIB.Tax5},
            ARIB.AIADRAW,
            ARIB.InvoiceID,
            postedID};
  }

  // The invoices of the batch in its key order, read in part; those of a
  // job go to the job-cost side.
  std::vector<BatchInvoice> batchInvoices(USHORT batch, std::vector<JobInvoice>& ofJobs) {
    std::vector<BatchInvoice> invoices;
    CLEAR(ARINVB);
    ARIB.BatchNo = std::to_string(batch);
    ScanResult scan = ScanMatchingFields(ARIB.KEYBATCHNO, 1,
                                         {&ARIB.InvoiceID, &ARIB.CustomerID, &ARIB.AMOUNT, &ARIB.JobID, &ARIB.TYPE,
                                          &ARIB.AIADRAW, &ARIB.TAX1, &ARIB.Tax2, &ARIB.Tax3, &ARIB.Tax4, &ARIB.Tax5},
                                         [&] {
                                           invoices.push_back({POSITION(ARINVB), ARIB.InvoiceID, ARIB.CustomerID,
                                                               Decimal(ARIB.AMOUNT)});
                                           if (!CLIP(ARIB.JobID.view()).empty()) ofJobs.push_back(jobInvoice(ARIB.InvoiceID));
                                         });
    if (scan.failed()) CheckPostingStep("Getting ARInvB");
    return invoices;
  }

  // Posts a batch none of whose invoices takes a new ID: the invoices go to
  // ARINV in one copy, stored as postInvoice would store them one by one,
  // then each takes its lines and the rest. False, with nothing written,
  // when some invoice needs a new ID or the two files hold some field
  // otherwise: postInvoice then posts them.
  bool postKeepingIDs(USHORT batch) {
    const std::vector<FieldCopy>* copies = invoiceCopies();
    if (!copies) return false;
    std::vector<JobInvoice> ofJobs;
    std::vector<BatchInvoice> invoices = batchInvoices(batch, ofJobs);
    for (const BatchInvoice& invoice : invoices) {
      if (postedIDs_.contains(invoice.id)) return false;
    }
    for (const JobInvoice& invoice : ofJobs) jobs_.posted(invoice);
    CLEAR(ARINV);
    stampPosted();
    CLEAR(ARINVB);
    ARIB.BatchNo = std::to_string(batch);
    std::vector<std::int64_t> positions;
    if (!CopyMatching(ARIB.KEYBATCHNO, 1, ARINV, *copies, positions)) CheckPostingStep("Adding ARInv");
    bool sameInvoices = positions.size() == invoices.size();
    for (std::size_t i = 0; sameInvoices && i < invoices.size(); ++i) sameInvoices = positions[i] == invoices[i].position;
    if (!sameInvoices) throw PostingFailed{"Adding ARInv: the batch's invoices changed while it was posted"};
    bool linesCopied = postLinesOfAll(invoices);
    for (const BatchInvoice& invoice : invoices) {
      postedIDs_.insert(invoice.id);
      highestID_ = std::max(highestID_, invoice.id);
      if (!linesCopied) postLines(invoice.id, invoice.id, false);
      sellStock(invoice.id, false);
      if (commissions_) postCommissions(invoice.id, invoice.id, false);
      if (retention_) postRetentionShares(invoice.id, invoice.id, false);
      cardDocuments_[invoice.id] = invoice.id;
      customers_.insert(invoice.customer);
      postedInvoices_.push_back(invoice.position);
      count(invoice.amount);
    }
    return true;
  }

  // The lines of all the invoices in one copy, when the invoices come in
  // ascending ID order, so that the lines go over in the order in which
  // postLines would copy them invoice by invoice. False, with nothing
  // copied, otherwise.
  bool postLinesOfAll(const std::vector<BatchInvoice>& invoices) {
    const std::vector<FieldCopy>* copies = lineCopiesKeepingID();
    if (!copies) return false;
    std::vector<std::int64_t> ids;
    for (const BatchInvoice& invoice : invoices) {
      if (!ids.empty() && invoice.id <= ids.back()) return false;
      ids.push_back(invoice.id);
    }
    if (!CopyMatchingAny(ARDB.KEYINVOICEID, ids, ARDETAIL, *copies, postedLines_)) CheckPostingStep("Adding ARDetail");
    return true;
  }

  // The marks of a posted invoice, in ARI.
  void stampPosted() const {
    ARI.Posted = 1;
    ARI.PostingNumber = number_;
    ARI.FPPosted = CurrentFiscalPeriod;
    ARI.FPPostedLabel = periodLabel_;
    ARI.PayStatusFlag = "O";
  }

  // Posts the invoice in ARIB, the current record of ARINVB.
  void postInvoice(bool repeating) {
    ULONG id = ARIB.InvoiceID;
    ULONG postedID = id;
    if (repeating || postedIDs_.contains(id)) postedID = ++highestID_;
    highestID_ = std::max(highestID_, postedID);
    postedIDs_.insert(postedID);
    CLEAR(ARINV);
    CopyFieldsByName(ARINVB, ARINV);
    ARI.InvoiceID = postedID;
    stampPosted();
    ADD(ARINV);
    CheckPostingStep("Adding ARInv");
    postLines(id, postedID, repeating);
    sellStock(id, repeating);
    if (commissions_) postCommissions(id, postedID, repeating);
    if (retention_) postRetentionShares(id, postedID, repeating);
    // A card payment belongs to the invoice posted, also when a repeating
    // batch keeps the invoice for its next billing.
    cardDocuments_[id] = postedID;
    jobs_.posted(jobInvoice(postedID));
    customers_.insert(ARIB.CustomerID);
    count(Decimal(ARIB.AMOUNT));
    // The invoice goes with its lines once every invoice is posted.
    if (!repeating) postedInvoices_.push_back(POSITION(ARINVB));
  }

  void postLines(ULONG id, ULONG postedID, bool repeating) {
    CLEAR(ARDETB);
    ARDB.INVOICEID = id;
    if (const std::vector<FieldCopy>* copies = lineCopies()) {
      // The lines go over in one reading, as the record-by-record copy
      // below would store them.
      CLEAR(ARDETAIL);
      ARD.INVOICEID = postedID;
      std::vector<std::int64_t> positions;
      if (!CopyMatching(ARDB.KEYINVOICEID, 1, ARDETAIL, *copies, positions)) CheckPostingStep("Adding ARDetail");
      if (!repeating) postedLines_.insert(postedLines_.end(), positions.begin(), positions.end());
      return;
    }
    ScanResult scan = ScanMatching(ARDB.KEYINVOICEID, 1, [&] {
      CLEAR(ARDETAIL);
      CopyFieldsByName(ARDETB, ARDETAIL);
      ARD.INVOICEID = postedID;
      ADD(ARDETAIL);
      CheckPostingStep("Adding ARDetail");
      if (!repeating) postedLines_.push_back(POSITION(ARDETB));
    });
    if (scan.failed()) CheckPostingStep("Getting ARDetB");
  }

  // The goods of the invoice's stock lines are sold. The lines of a
  // repeating batch's invoice stay unposted and hold their commitment.
  static void sellStock(ULONG id, bool repeating) {
    struct StockLine {
      std::string item, location, area;
      Decimal quantity;
      ULONG detailID;
    };
    std::vector<StockLine> lines;
    CLEAR(ARDETB);
    ARDB.INVOICEID = id;
    ScanResult scan = ScanMatchingFields(ARDB.KEYINVOICEID, 1,
                                         {&ARDB.ItemID, &ARDB.LocationID, &ARDB.BinID, &ARDB.QUANTITY,
                                          &ARDB.RELIEVEINVENTORY, &ARDB.DETAILID},
                                         [&] {
                                           if (ARDB.RELIEVEINVENTORY == 1)
                                             lines.push_back({ARDB.ItemID.str(), ARDB.LocationID.str(),
                                                              ARDB.BinID.str(), Decimal(ARDB.QUANTITY), ARDB.DETAILID});
                                         });
    if (scan.failed()) CheckPostingStep("Getting ARDetB");
    for (const StockLine& line : lines)
      TakeSoldStock({line.item, line.location, line.area, line.quantity, !repeating, InvoiceLineHold, line.detailID});
  }

  // The unposted invoices and lines posted are deleted in one step each:
  // the posting holds the write lock, so the rows deleted are the rows
  // copied; a different number deleted means the files changed under the
  // posting.
  void deletePosted() {
    deleteRows(ARDETB, postedLines_, "ARDetB", "lines");
    deleteRows(ARINVB, postedInvoices_, "ARInvB", "invoices");
  }

  static void deleteRows(File& file, const std::vector<std::int64_t>& positions, const std::string& name,
                         const std::string& what) {
    if (positions.empty()) return;
    std::int64_t deleted = DeletePositions(file, positions);
    CheckPostingStep("Deleting " + name);
    if (deleted != static_cast<std::int64_t>(positions.size()))
      throw PostingFailed{"Deleting " + name + ": " + std::to_string(deleted) + " " + what + " deleted, " +
                          std::to_string(positions.size()) + " posted"};
  }

  // The commission rows follow the invoice: marked posted, or for a
  // repeating batch copied so that the unposted invoice keeps its own.
  void postCommissions(ULONG id, ULONG postedID, bool repeating) {
    CLEAR(ARINVC);
    ARIC.INVOICEID = id;
    std::vector<ARINVCRecord> rows;
    std::vector<std::int64_t> positions;
    ScanResult scan = ScanMatching(ARIC.KEYINVOICEID, 1, [&] {
      if (ARIC.InvoicePosted) return;
      rows.push_back(ARIC);
      positions.push_back(POSITION(ARINVC));
    });
    if (scan.failed()) CheckPostingStep("Getting ARInvC");
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (repeating) {
        ARIC = rows[i];
        ReserveAutoNumber(ARINVC);
        CheckPostingStep("Autoincrementing ARInvC");
        ULONG number = ARIC.COMMISSIONID;
        ARIC = rows[i];
        ARIC.COMMISSIONID = number;
      } else {
        GET(ARINVC, positions[i]);
        CheckPostingStep("Getting ARInvC");
      }
      ARIC.INVOICEID = postedID;
      ARIC.InvoicePosted = 1;
      if (repeating) ADD(ARINVC);
      else PUT(ARINVC);
      CheckPostingStep("Saving ARInvC");
    }
  }

  // A retention billing's shares move into ARRETREC under the posted
  // invoice; a repeating batch's billing keeps its own.
  void postRetentionShares(ULONG id, ULONG postedID, bool repeating) {
    CLEAR(ARRETRECB);
    ARRRB.InvoiceID = id;
    std::vector<std::int64_t> positions;
    ScanResult scan = ScanMatching(ARRRB.KEYINVOICEID, 1, [&] { positions.push_back(POSITION(ARRETRECB)); });
    if (scan.failed()) CheckPostingStep("Getting ARRetRecB");
    for (std::int64_t position : positions) {
      GET(ARRETRECB, position);
      CheckPostingStep("Getting ARRetRecB");
      CLEAR(ARRETREC);
      ReserveAutoNumber(ARRETREC);
      CheckPostingStep("Autoincrementing ARRetRec");
      ARRR.InvoiceID = postedID;
      ARRR.Amount = ARRRB.Amount;
      ARRR.InvoiceReconciled = ARRRB.InvoiceReconciled;
      ADD(ARRETREC);
      CheckPostingStep("Adding ARRetRec");
      applyRetentionShare(ARRRB.InvoiceReconciled, ARRRB.Amount);
      if (repeating) continue;
      DELETE(ARRETRECB);
      CheckPostingStep("Deleting ARRetRecB");
    }
  }

  // The earlier invoice whose retention the share bills has it billed
  // again from now on, and no longer waiting to be posted: left waiting, the
  // share would be counted a second time. An invoice no longer on file has
  // nothing to mark.
  void applyRetentionShare(ULONG invoiceID, const Decimal& share) {
    CLEAR(ARINV);
    ARI.InvoiceID = invoiceID;
    GET(ARINV, ARI.KEYINVOICEID);
    if (ERRORCODE() == ErrorCode::RecordNotFound) return;
    CheckPostingStep("Getting ARInv");
    ARI.RetentionBillingsApplied = RetentionBillingsAfterPosting(ARI.RetentionBillingsApplied, share);
    ARI.RetentionToBePosted = Decimal();
    PUT(ARINV);
    CheckPostingStep("Saving ARInv");
  }

  LONG number_ = 0;
  std::string periodLabel_;  // of the period posted into, "03/26"
  long documents_ = 0;
  Decimal total_;
  ULONG highestID_ = 0;
  std::set<ULONG> postedIDs_;
  std::set<ULONG> customers_;
  bool commissions_ = false;
  bool retention_ = false;
  std::map<ULONG, ULONG> cardDocuments_;
  std::vector<std::int64_t> postedInvoices_;
  std::vector<std::int64_t> postedLines_;
  JobInvoicePostings jobs_;
};

class ReceiptPostingRun {
public:
  void run() {
    periodLabel_ = LedgerPeriodLabel(CurrentFiscalPeriod);
    for (long i = 1; i <= TAGQUE.Records(); ++i) {
      TAGQUE.Get(i);
      USHORT batch = static_cast<USHORT>(TAGQUE.ID);
      for (ULONG receipt : batchReceipts(batch)) postReceipt(receipt);
      stampBatch(batch);
    }
    moveCardAuthorisations(cardDocuments_, {&CSAUTHBRecord::RECEIPTID, &CSAUTHRecord::RECEIPTID}, CSAB.KEYRECEIPTID);
    for (ULONG customer : customers_) PostCustomerFigures(customer, CalcARValues(customer, 0), true);
  }
  long documents() const { return documents_; }
  const Decimal& total() const { return total_; }

private:
  // The receipt numbers of the batch, in the batch's key order.
  static std::vector<ULONG> batchReceipts(USHORT batchID) {
    std::optional<std::vector<ULONG>> numbers = ReceiptsOfBatch(batchID);
    if (!numbers) CheckPostingStep("Getting ARRcptB");
    return std::move(*numbers);
  }

  // The receipt goes to the posted file after its links, whose write-offs
  // join its discount taken.
  void postReceipt(ULONG number) {
    CLEAR(ARRCPTB);
    ARRB.ReceiptNumber = number;
    GET(ARRCPTB, ARRB.KEYRECEIPTNUMBER);
    CheckPostingStep("Getting ARRcptB");
    if (ARRB.CUSTOMERID != 0) customers_.insert(ARRB.CUSTOMERID);
    ++documents_;
    total_ += Decimal(ARRB.AMOUNT);
    Decimal writtenOff = postLinks(number, {ARRB.RECEIPTDATE, CLIP(ARRB.CHECKNUMBER.view())});
    CLEAR(ARRCPT);
    CopyFieldsByName(ARRCPTB, ARRCPT);
    ARR.Posted = 1;
    ARR.FPPosted = CurrentFiscalPeriod;
    ARR.FPPostedLabel = periodLabel_;
    ARR.DiscountTaken = Decimal(ARR.DiscountTaken) + writtenOff;
    ADD(ARRCPT);
    CheckPostingStep("Adding ARRcpt");
    cardDocuments_[number] = number;
    CLEAR(ARRCPTB);
    ARRB.ReceiptNumber = number;
    GET(ARRCPTB, ARRB.KEYRECEIPTNUMBER);
    CheckPostingStep("Getting ARRcptB");
    DELETE(ARRCPTB);
    CheckPostingStep("Deleting ARRcptB");
  }

  // What an invoice paid in full by a receipt records of it.
  struct Payment {
    LONG date;
    std::string check;
  };

  // Each link is posted onto its invoice and copied to the posted file as
  // posted; the amount its receipt wrote off in all.
  Decimal postLinks(ULONG receipt, const Payment& payment) {
    CLEAR(ARINVREB);
    ARIRB.ReceiptNumber = receipt;
    SET(ARIRB.KEYRECEIPTNUMBER, ARIRB.KEYRECEIPTNUMBER);
    std::vector<std::int64_t> positions;
    for (;;) {
      NEXT(ARINVREB);
      if (ERRORCODE() == ErrorCode::RecordNotAvailable) break;
      CheckPostingStep("Getting ARInvReB");
      if (ARIRB.ReceiptNumber != receipt) break;
      positions.push_back(POSITION(ARINVREB));
    }
    Decimal writtenOff;
    for (std::int64_t position : positions) {
      GET(ARINVREB, position);
      CheckPostingStep("Getting ARInvReB");
      ReceiptLinkPosting posted = postOntoInvoice(receipt, payment);
      writtenOff += posted.writtenOff;
      CLEAR(ARINVREC);
      CopyFieldsByName(ARINVREB, ARINVREC);
      ARIR.AmountReceived = posted.link.amountReceived;
      ARIR.DiscountTaken = posted.link.discountTaken;
      ARIR.FiscalPeriod = CurrentFiscalPeriod;
      ADD(ARINVREC);
      CheckPostingStep("Adding ARInvRec");
      DELETE(ARINVREB);
      CheckPostingStep("Deleting ARInvReB");
    }
    return writtenOff;
  }

  // The link in ARIRB joins the invoice's reconciled totals and leaves its
  // pending ones, with the write-off or increase that the receipt marked on
  // the invoice when it holds it; the invoice is no longer in process by
  // the receipt, and its pay status follows what is left open.
  static ReceiptLinkPosting postOntoInvoice(ULONG receipt, const Payment& payment) {
    CLEAR(ARINV);
    ARI.InvoiceID = ARIRB.InvoiceID;
    GET(ARINV, ARI.KEYINVOICEID);
    CheckPostingStep("Getting ARInv " + std::to_string(ARIRB.InvoiceID));
    bool heldByReceipt = ARI.CurrentReceipt == receipt;
    ReceiptLinkPosting posted = PostReceiptLink(
        {ARI.AmountReconciled, ARI.DiscountReconciled, ARI.RetentionReconciled, ARI.PendingPayments,
         ARI.PendingDiscounts, ARI.PendingRetention},
        {ARIRB.AmountReceived, ARIRB.DiscountTaken, ARIRB.RetentionReceived},
        heldByReceipt ? Decimal(ARI.WriteOffThisReceipt) : Decimal());
    const InvoiceReceiptTotals& totals = posted.invoice;
    ARI.Amount = Decimal(ARI.Amount) + posted.invoiceRaise;
    ARI.AmountReconciled = totals.amountReconciled;
    ARI.DiscountReconciled = totals.discountReconciled;
    ARI.RetentionReconciled = totals.retentionReconciled;
    ARI.PendingPayments = totals.pendingPayments;
    ARI.PendingDiscounts = totals.pendingDiscounts;
    ARI.PendingRetention = totals.pendingRetention;
    if (heldByReceipt) {
      ARI.CurrentReceipt = 0;
      ARI.ReceivedThisReceipt = Decimal();
      ARI.DiscRetThisReceipt = Decimal();
      ARI.ReceivedThisReceiptOld = Decimal();
      ARI.DiscRetThisReceiptOld = Decimal();
      ARI.WriteOffThisReceipt = Decimal();
    }
    ARI.PayStatusFlag = std::string(1, PayStatusOf(ARI));
    if (ARI.PayStatusFlag.view() == "P") {
      ARI.PaidDate = payment.date;
      ARI.CheckNo = payment.check;
    }
    PUT(ARINV);
    CheckPostingStep("Saving ARInv");
    return posted;
  }

  static void stampBatch(USHORT batchID) {
    CLEAR(ARBATCHR);
    ARBR.BATCHID = batchID;
    GET(ARBATCHR, ARBR.KEYBATCHID);
    if (ERRORCODE() == ErrorCode::RecordNotFound) return;
    CheckPostingStep("Getting ARBatchR");
    ARBR.DATELASTPOSTING = TODAY();
    PUT(ARBATCHR);
    CheckPostingStep("Saving ARBatchR");
  }

  std::set<ULONG> customers_;
  std::map<ULONG, ULONG> cardDocuments_;
  std::string periodLabel_;  // of the period posted into, "03/26"
  long documents_ = 0;
  Decimal total_;
};

File* const invoicePostingFiles[] = {&ARBATCH,   &ARINVB,   &ARDETB,  &ARINVC,   &ARINV,    &ARDETAIL, &ARCUST,
                                     &ARRETRECB, &ARRETREC, &CSAUTHB, &CSAUTH,   &INITEM,   &INMASTER, &INPURCH,
                                     &JCHEADER,  &JCBILLHD};
// CalcARValues reads ARINV, ARRCPT and ARINVREC through the posting's
// connection, so that it sees what the posting has written.
File* const receiptPostingFiles[] = {&ARBATCHR, &ARRCPTB, &ARINVREB, &ARRCPT,  &ARINVREC,
                                     &ARINV,    &ARCUST,  &CSAUTHB,  &CSAUTH};

// The files a posting makes when the company has none yet.
bool madeWhenMissing(const File* file) {
  return file == &ARRETRECB || file == &ARRETREC || file == &ARRCPT || file == &ARINVREC || file == &ARRCPTB ||
         file == &CSAUTHB || file == &CSAUTH || file == &CSDETB || file == &CSHEADER || file == &CSDETAIL ||
         file == &INITEM || file == &INMASTER || file == &INPURCH || file == &JCHEADER || file == &JCBILLHD;
}

bool openFiles(std::span<File* const> files) {
  for (File* file : files) {
    if (IsOpen(*file)) continue;
    OPEN(*file);
    if (ERRORCODE() == ErrorCode::FileNotFound && madeWhenMissing(file)) {
      CREATE(*file);
      if (ERRORCODE() == 0) OPEN(*file);
    }
    if (ERRORCODE() != 0) {
      refuse(ERROR() + " Opening " + NAME(*file));
      return false;
    }
  }
  return true;
}

// Runs `run` in one transaction over `files`; true once committed. A
// failure is told and leaves the files as they were.
template <typename Run>
bool postInOneTransaction(std::span<File* const> files, Run& run) {
  LOGOUT(5, files);
  if (ERRORCODE() != 0) {
    refuse(ERROR() + " Starting the posting");
    return false;
  }
  try {
    run.run();
  } catch (const PostingFailed& failed) {
    ROLLBACK();
    refuse(failed.what);
    return false;
  } catch (const std::exception& failed) {
    // A copied value that does not fit its posted field.
    ROLLBACK();
    refuse(failed.what());
    return false;
  }
  COMMIT();
  if (ERRORCODE() != 0) {
    refuse(ERROR() + " Committing the posting");
    return false;
  }
  return true;
}

// A run that held: what it posted is kept, and the engine answers "posted".
template <typename Run>
void posted(const Run& run) {
  lastOutcome = {true, run.documents(), run.total(), ""};
  POSTTYPE = Posted;
}

void postInvoices(const PostingStep& step) {
  InvoicePostingRun run(step);
  if (!postInOneTransaction(invoicePostingFiles, run)) return;
  lastPostingNumber = run.number();
  posted(run);
}

void postReceipts() {
  ReceiptPostingRun run;
  if (postInOneTransaction(receiptPostingFiles, run)) posted(run);
}

void postInvoiceVoids() {
  InvoiceVoidRun run;
  if (!postInOneTransaction(InvoiceVoidRun::files(), run)) return;
  lastPostingNumber = run.number();
  posted(run);
}

void postReceiptVoids() {
  ReceiptVoidRun run;
  if (postInOneTransaction(ReceiptVoidRun::files(), run)) posted(run);
}

void postRegisters() {
  RegisterPostingRun run;
  if (postInOneTransaction(RegisterPostingRun::files(), run)) posted(run);
}

// Opens what `files` needs, runs `post` and closes again what it opened.
void withFilesOpen(std::span<File* const> files, const std::function<void()>& post) {
  std::vector<File*> opened;
  for (File* file : files) {
    if (!IsOpen(*file)) opened.push_back(file);
  }
  if (openFiles(files)) post();
  for (File* file : opened) {
    if (IsOpen(*file)) CLOSE(*file);
  }
}

// Documents are posted into the session's fiscal period, which must be one
// of the ledger's and open: otherwise nothing is posted, and that is told
// as a failure of the run.
bool periodOpenForPosting() {
  std::optional<std::string> refusal = PostingPeriodRefusal(CurrentFiscalPeriod);
  if (!refusal) return true;
  lastOutcome.refusal = *refusal;
  TellWriteFailure(*refusal + "|Nothing was posted.", "Posting Not Done");
  return false;
}

}  // namespace POSTINGCONTROLInternal

LONG LastPostingNumber() { return POSTINGCONTROLInternal::lastPostingNumber; }

PostingOutcome LastPostingOutcome() { return POSTINGCONTROLInternal::lastOutcome; }

void POSTINGCONTROL(const PostingStep& step) {
  using namespace POSTINGCONTROLInternal;
  lastOutcome = {};
  if (POSTTYPE != InvoicePosting && POSTTYPE != ReceiptPosting && POSTTYPE != InvoiceVoidPosting &&
      POSTTYPE != ReceiptVoidPosting && POSTTYPE != RegisterPosting)
    return;
  if (!periodOpenForPosting()) return;
  if (POSTTYPE == InvoicePosting) withFilesOpen(invoicePostingFiles, [&] { postInvoices(step); });
  else if (POSTTYPE == ReceiptPosting) withFilesOpen(receiptPostingFiles, postReceipts);
  else if (POSTTYPE == InvoiceVoidPosting) withFilesOpen(InvoiceVoidRun::files(), postInvoiceVoids);
  else if (POSTTYPE == RegisterPosting) withFilesOpen(RegisterPostingRun::files(), postRegisters);
  else withFilesOpen(ReceiptVoidRun::files(), postReceiptVoids);
}

void POSTINGCONTROL() { POSTINGCONTROL(PostingStep()); }

KV_INTERNAL_PROCEDURE(POSTINGCONTROL);

}  // namespace kv
