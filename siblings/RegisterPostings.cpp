#include "siblings/RegisterPostings.h"

#include <optional>
#include <string>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/CSAUTH.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSBATCH.h"
#include "platform/dictionary/CSDETAIL.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/CSHEADER.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TagQueue.h"
#include "receivables/RegisterListingTotals.h"
#include "receivables/RegisterTotals.h"
#include "siblings/PostedStock.h"
#include "siblings/PostingCopy.h"

namespace kv {

namespace RegisterPostingsInternal {

// The fields of a sale line that its posted copy takes as they are: nullopt
// when some field of the same name is held otherwise in the two files, so
// that the lines are copied one by one.
std::optional<std::vector<FieldCopy>> saleLineCopies() {
  std::vector<FieldCopy> fields;
  for (const FieldPair& pair : FieldPairs(CSDETB, CSDETAIL)) {
    if (!pair.same) return std::nullopt;
    fields.push_back({pair.from, pair.to});
  }
  return fields;
}

const std::vector<FieldCopy>* lineCopies() {
  thread_local const std::optional<std::vector<FieldCopy>> copies = saleLineCopies();
  return copies ? &*copies : nullptr;
}

// The rows posted leave their unposted file in one step; the posting holds
// the write lock, so a different number deleted means the file changed
// under it.
void deletePosted(File& file, const std::vector<std::int64_t>& positions, const std::string& name) {
  if (positions.empty()) return;
  std::int64_t deleted = DeletePositions(file, positions);
  CheckPostingStep("Deleting " + name);
  if (deleted != static_cast<std::int64_t>(positions.size()))
    throw PostingFailed{"Deleting " + name + ": " + std::to_string(deleted) + " deleted, " +
                        std::to_string(positions.size()) + " posted"};
}

File* const registerPostingFiles[] = {&CSBATCH,  &CSHEADB,  &CSDETB, &CSAUTHB,  &CSHEADER,
                                      &CSDETAIL, &CSAUTH,   &INITEM, &INMASTER, &INPURCH};

}  // namespace RegisterPostingsInternal

std::span<File* const> RegisterPostingRun::files() { return RegisterPostingsInternal::registerPostingFiles; }

void RegisterPostingRun::run() {
  using namespace RegisterPostingsInternal;
  for (long i = 1; i <= TAGQUE.Records(); ++i) {
    TAGQUE.Get(i);
    postRegister(static_cast<USHORT>(TAGQUE.ID));
  }
  deletePosted(CSAUTHB, postedCards_, "CSAuthB");
  deletePosted(CSDETB, postedLines_, "CSDetB");
  deletePosted(CSHEADB, postedSales_, "CSHeadB");
}

// The register's records that are not suspended, in the order of its key,
// listed before any is copied.
void RegisterPostingRun::postRegister(USHORT registerID) {
  std::vector<std::int64_t> positions;
  CLEAR(CSHEADB);
  CSHB.BATCHID = registerID;
  ScanResult scan = ScanMatching(CSHB.KEYBATCHID, 1, [&] {
    if (CSHB.Suspended == 0) positions.push_back(POSITION(CSHEADB));
  });
  if (scan.failed()) CheckPostingStep("Getting CSHeadB");
  for (std::int64_t position : positions) postSale(position);
  stampRegister(registerID);
}

void RegisterPostingRun::postSale(std::int64_t position) {
  GET(CSHEADB, position);
  CheckPostingStep("Getting CSHeadB");
  const std::vector<CSDETBRecord> lines = saleLines(CSHB.RECORDID);
  refuseDisagreeingSale(lines);
  CLEAR(CSHEADER);
  CopyFieldsByName(CSHEADB, CSHEADER);
  // The posted sale's period is one byte: the period within its year
  // (2603 is period 3).
  CSH.FPPosted = static_cast<BYTE>(CurrentFiscalPeriod % 100);
  ADD(CSHEADER);
  if (ERRORCODE() == ErrorCode::DuplicateKey)
    throw PostingFailed{"Sale " + std::to_string(CSHB.RECORDID) + " is already among the posted sales"};
  CheckPostingStep("Adding CSHeader");
  const ULONG saleID = CSHB.RECORDID;
  AddRegisterRow(figures_, RegisterRowFiguresOf(CSHB));
  postedSales_.push_back(position);
  postLines(saleID);
  for (const CSDETBRecord& line : lines) {
    if (line.RelieveInventory == 1)
      TakeSoldStock({line.ItemID.view(), line.LocationID.view(), line.BinID.view(),
                     Decimal::fromDouble(line.QUANTITY, 4), true, SaleLineHold, line.DETAILID});
  }
  postCardAuthorisations(saleID);
}

std::vector<CSDETBRecord> RegisterPostingRun::saleLines(ULONG saleID) {
  std::vector<CSDETBRecord> lines;
  const CSHEADBRecord sale = CSHB;
  CLEAR(CSDETB);
  CSDB.HeaderID = saleID;
  if (ScanMatching(CSDB.KEYHEADERID, 1, [&] { lines.push_back(CSDB); }).failed()) CheckPostingStep("Getting CSDetB");
  CSHB = sale;
  return lines;
}

// A sale whose header does not say what its lines come to (one a program
// left half written) would post figures nobody rang up: the posting is
// refused, naming the sale.
void RegisterPostingRun::refuseDisagreeingSale(const std::vector<CSDETBRecord>& lines) {
  if (IsDrawerRow(CSHB)) return;
  SaleLineSums sums;
  for (const CSDETBRecord& line : lines) AddSaleLine(sums, line);
  const std::string disagreement = SaleLinesDisagreement(CSHB, sums);
  if (disagreement.empty()) return;
  throw PostingFailed{"Sale " + CLIP(CSHB.InvoiceNo.view()) + " of register " + std::to_string(CSHB.BATCHID) +
                      " does not agree with its lines: " + disagreement + ". Correct or delete the sale."};
}

void RegisterPostingRun::postLines(ULONG saleID) {
  using namespace RegisterPostingsInternal;
  CLEAR(CSDETB);
  CSDB.HeaderID = saleID;
  if (const std::vector<FieldCopy>* copies = lineCopies()) {
    std::vector<std::int64_t> positions;
    if (!CopyMatching(CSDB.KEYHEADERID, 1, CSDETAIL, *copies, positions)) CheckPostingStep("Adding CSDetail");
    postedLines_.insert(postedLines_.end(), positions.begin(), positions.end());
    return;
  }
  ScanResult scan = ScanMatching(CSDB.KEYHEADERID, 1, [&] {
    CLEAR(CSDETAIL);
    CopyFieldsByName(CSDETB, CSDETAIL);
    ADD(CSDETAIL);
    CheckPostingStep("Adding CSDetail");
    postedLines_.push_back(POSITION(CSDETB));
  });
  if (scan.failed()) CheckPostingStep("Getting CSDetB");
}

// Each authorisation takes a number of the posted file and stays with its
// sale, whose record ID the posted sale keeps.
void RegisterPostingRun::postCardAuthorisations(ULONG saleID) {
  std::vector<std::int64_t> positions;
  CLEAR(CSAUTHB);
  CSAB.HEADERID = saleID;
  ScanResult scan = ScanMatching(CSAB.KEYHEADERID, 1, [&] { positions.push_back(POSITION(CSAUTHB)); });
  if (scan.failed()) CheckPostingStep("Getting CSAuthB");
  for (std::int64_t position : positions) {
    CLEAR(CSAUTH);
    ReserveAutoNumber(CSAUTH);
    CheckPostingStep("Autoincrementing CSAuth");
    const ULONG id = CSA.RECORDID;
    GET(CSAUTHB, position);
    CheckPostingStep("Getting CSAuthB");
    CopyFieldsByName(CSAUTHB, CSAUTH);
    CSA.RECORDID = id;
    ADD(CSAUTH);
    CheckPostingStep("Adding CSAuth");
    postedCards_.push_back(position);
  }
}

void RegisterPostingRun::stampRegister(USHORT registerID) {
  CLEAR(CSBATCH);
  CSB.BatchID = registerID;
  GET(CSBATCH, CSB.KEYBATCHID);
  if (ERRORCODE() == ErrorCode::RecordNotFound) return;
  CheckPostingStep("Getting CSBatch");
  CSB.DATELASTPOSTING = TODAY();
  PUT(CSBATCH);
  CheckPostingStep("Saving CSBatch");
}

}  // namespace kv
