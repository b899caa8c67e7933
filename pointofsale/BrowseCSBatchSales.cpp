// The unposted sales of the register list: deleting a sale, moving it to
// another register or copying it by dragging it onto a register.
//
// A deleted sale's card payments are reversed at the processor first, each
// through the card procedures' ReverseCardAuthorization, and so are its
// gift cards; one that does not go through is parked under the holding
// sale of register 100, where it is retried, and is never lost with the
// sale. Then the stock its lines hold
// is given back (at each line's own location and area, with its serial
// units), and the lines and the sale are deleted, in one transaction: a
// failure leaves the sale, its lines and its stock as they were.
//
// A copy is a new sale on the target register with new record and line
// numbers that holds its own stock, made in one transaction. A sale with
// gift-card lines is not copied: a gift card's issue or reload happened
// once, at the processor.
//
// "Retrieve Lost Sale Details" (Ctrl+Alt+R) puts back sale lines that went
// missing, from the copy of the data taken before the last posting
// ("PrePost.db" in the data folder), read apart from the company's data:
// a line of the copy whose sale is still on file, and which no line of
// that sale matches by item and amount, is added as a new line, all in one
// transaction. Lines of sales no longer on file stay out.
#include <filesystem>
#include <optional>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "cards/CardReversal.h"
#include "cards/GiftCardLine.h"
#include "frame/DeleteInOneTransaction.h"
#include "invoices/entry/CommittedQuantity.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/ReadOnlyCopy.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "pointofsale/BrowseCSBatchWindow.h"
#include "pointofsale/SaleHandOver.h"
#include "pointofsale/SaleCardReversal.h"
#include "pointofsale/SaleScreenRoutines.h"

namespace kv {

namespace BrowseCSBatchSalesInternal {

constexpr ULONG HoldingRegister = 100;
constexpr double LockWait = 5.0;

// ", Cust: 12, Amount: $10.73" or ", Buyer: Cash Sale, Amount: $10.73".
std::string saleDescription(const CSHEADBRecord& sale) {
  std::string text = sale.CUSTOMERID != 0 ? ", Cust: " + std::to_string(sale.CUSTOMERID)
                                          : ", Buyer: " + CLIP(sale.BillToLine1.view());
  return text + ", Amount: " + CLIP(LEFT(EDITCURRENCY(Decimal(sale.TOTAL), "Amount", "$")));
}

std::vector<CSDETBRecord> saleLines(ULONG saleID, bool& failed) {
  std::vector<CSDETBRecord> lines;
  CLEAR(CSDETB);
  CSDB.HeaderID = saleID;
  failed = ScanMatching(CSDB.KEYHEADERID, 1, [&] { lines.push_back(CSDB); }).failed();
  return lines;
}

bool isGiftCardLine(const CSDETBRecord& line) { return GiftCardVoidCode(CLIP(line.ItemID.view())) != nullptr; }

Decimal lineQuantity(const CSDETBRecord& line, int sign) { return Decimal::fromDouble(line.QUANTITY * sign, 4); }

// The holding sale of register 100, made when there is none.
std::optional<ULONG> holdingSale() {
  CLEAR(CSHEADBALIAS);
  CSHA.BATCHID = HoldingRegister;
  std::optional<ULONG> found;
  ScanResult scan = ScanMatching(CSHA.KEYBATCHID, 1, ScanVisitor([&] {
                                   found = CSHA.RECORDID;
                                   return ScanStep::Stop;
                                 }));
  if (found || scan.failed()) return found;
  CLEAR(CSHEADBALIAS);
  if (!ReserveAutoNumber(CSHEADBALIAS)) {
    MESSAGE(ERROR() + " Autoincrementing CSHeadB");
    return std::nullopt;
  }
  CSHA.BATCHID = HoldingRegister;
  CSHA.Date = TODAY();
  CSHA.Time = CLOCK();
  ADD(CSHEADBALIAS);
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Inserting CSHeadB");
    ReleaseAutoNumber(CSHEADBALIAS);
    return std::nullopt;
  }
  return CSHA.RECORDID;
}

bool readCard(ULONG recordID) {
  CLEAR(CSAUTHB);
  CSAB.RECORDID = recordID;
  GET(CSAUTHB, CSAB.KEYRECORDID);
  return ERRORCODE() == 0;
}

// The gift cards the sale issued, reloaded or refunded are taken back
// through the card procedures' gift-card reversal; a line taken back goes,
// one that was not leaves the sale for the holding sale, where the retry
// pass sends it again. False when a line could be neither.
bool reverseSaleGiftCards(ULONG saleID, std::optional<ULONG>& holder, int& failures) {
  bool failed = false;
  const std::vector<CSDETBRecord> lines = saleLines(saleID, failed);
  if (failed) {
    MESSAGE(ERROR() + " Getting CSDetB");
    return false;
  }
  bool kept = true;
  for (const CSDETBRecord& line : lines) {
    if (!GiftCardVoidCode(CLIP(line.ItemID.view()))) continue;
    const bool reversed = ReverseGiftCardLine(line, true);
    CLEAR(CSDETB);
    CSDB.DETAILID = line.DETAILID;
    GET(CSDETB, CSDB.KEYDETAILID);
    if (ERRORCODE() != 0) continue;
    if (reversed) {
      DELETE(CSDETB);
      if (ERRORCODE() != 0) MESSAGE(ERROR() + " Deleting CSDetB");
      continue;
    }
    if (!holder) holder = holdingSale();
    if (!holder) {
      kept = false;
      continue;
    }
    CSDB.HeaderID = *holder;
    PUT(CSDETB);
    if (ERRORCODE() == 0) ++failures;
    else {
      MESSAGE("CSDetB Write Error" + std::to_string(ERRORCODE()) + "||" + ERROR());
      kept = false;
    }
  }
  return kept;
}

// Reverses every card payment of the sale, and its gift cards; a reversed
// one goes, one that failed is parked under the holding sale. A voice authorisation never
// reached the processor: it goes with the sale. False when a card could
// neither be reversed nor parked: the sale must then stay.
bool reverseSaleCards(ULONG saleID) {
  std::vector<CSAUTHBRecord> cards;
  CLEAR(CSAUTHB);
  CSAB.HEADERID = saleID;
  if (ScanMatching(CSAB.KEYHEADERID, 1, [&] { cards.push_back(CSAB); }).failed()) {
    MESSAGE(ERROR() + " Getting CSAuthB");
    return false;
  }
  int failures = 0;
  bool kept = true;
  std::optional<ULONG> holder;
  for (const CSAUTHBRecord& card : cards) {
    if (CLIP(card.TRANCODE.view()) == "<VoiceAuth>") continue;
    CSAB = card;
    GLO.REFNO = "";
    GLOBALRESPONSE = RequestCancelled;
    const bool reversed = CallProcedure("ReverseCardAuthorization") && GLOBALRESPONSE == RequestCompleted;
    if (!readCard(card.RECORDID)) continue;
    if (reversed) {
      DELETE(CSAUTHB);
      if (ERRORCODE() != 0) MESSAGE(ERROR() + " Deleting CSAuthB");
      continue;
    }
    if (!holder) holder = holdingSale();
    if (!holder) {
      kept = false;
      continue;
    }
    CSAB.HEADERID = *holder;
    PUT(CSAUTHB);
    if (ERRORCODE() == 0) ++failures;
    else {
      MESSAGE(ERROR() + " Saving CSAuthB");
      kept = false;
    }
  }
  kept = reverseSaleGiftCards(saleID, holder, failures) && kept;
  if (failures > 0) MESSAGE(SaleCardReversal::FailureMessage(failures), "Card Reversal", Icon::Exclamation);
  return kept;
}

// Inside the delete's transaction: the stock and serial units the lines
// hold are given back, and the lines, the cards left and the sale go.
void deleteSaleRecords(ULONG saleID) {
  bool failed = false;
  const std::vector<CSDETBRecord> lines = saleLines(saleID, failed);
  if (failed) CheckDeleteStep("Getting CSDetB");
  for (const CSDETBRecord& line : lines) {
    if (line.RelieveInventory != 1) continue;
    std::string failure;
    if (!MoveCommittedQuantity(line.ItemID.view(), line.LocationID.view(), line.BinID.view(), lineQuantity(line, -1),
                               failure))
      throw DeleteFailed{failure};
    if (!SaleScreen::ReleaseLineSerials(line)) throw DeleteFailed{"The serial numbers of the sale were not released"};
  }
  for (const CSDETBRecord& line : lines) {
    CLEAR(CSDETB);
    CSDB.DETAILID = line.DETAILID;
    GET(CSDETB, CSDB.KEYDETAILID);
    CheckDeleteStep("Getting CSDetB");
    DELETE(CSDETB);
    CheckDeleteStep("Deleting CSDetB");
  }
  CLEAR(CSAUTHB);
  CSAB.HEADERID = saleID;
  for (std::int64_t position : PositionsToDelete(
           CSAB.KEYHEADERID, CSAUTHB, [&] { return CSAB.HEADERID == saleID; }, "Getting CSAuthB")) {
    GET(CSAUTHB, position);
    CheckDeleteStep("Getting CSAuthB");
    DELETE(CSAUTHB);
    CheckDeleteStep("Deleting CSAuthB");
  }
  CLEAR(CSHEADB);
  CSHB.RECORDID = saleID;
  GET(CSHEADB, CSHB.KEYRECORDID);
  CheckDeleteStep("Getting CSHeadB");
  DELETE(CSHEADB);
  CheckDeleteStep("Deleting CSHeadB");
}

// Opens the files the window does not hold open (making one nobody has
// written yet) and closes them again when it goes.
class FilesOpened {
public:
  explicit FilesOpened(std::initializer_list<File*> files) {
    for (File* file : files) {
      if (IsOpen(*file)) continue;
      OPEN(*file);
      if (ERRORCODE() == ErrorCode::FileNotFound) {
        CREATE(*file);
        if (ERRORCODE() == 0) OPEN(*file);
      }
      if (ERRORCODE() != 0) {
        failure = ERROR() + " Opening " + NAME(*file);
        return;
      }
      opened_.push_back(file);
    }
  }
  ~FilesOpened() {
    for (File* file : opened_) CLOSE(*file);
  }
  FilesOpened(const FilesOpened&) = delete;
  FilesOpened& operator=(const FilesOpened&) = delete;
  std::string failure;

private:
  std::vector<File*> opened_;
};

File* const saleDeleteFiles[] = {&CSHEADB, &CSDETB, &CSAUTHB, &INMASTER, &INITEM, &INPURCH};

// Inside the copy's transaction: the sale in the CSHEADB buffer as a new
// sale of `target`, and each of its lines as a new line that holds stock.
// False, with `failure`, when a write failed.
bool insertCopy(const std::vector<CSDETBRecord>& lines, ULONG target, bool testing, std::string& failure) {
  const CSHEADBRecord original = CSHB;
  CLEAR(CSHEADB);
  if (!ReserveAutoNumber(CSHEADB)) {
    failure = ERROR() + " Autoincrementing CSHeadB";
    return false;
  }
  const ULONG copyID = CSHB.RECORDID;
  CSHB = original;
  CSHB.RECORDID = copyID;
  CSHB.BATCHID = target;
  ADD(CSHEADB);
  if (ERRORCODE() != 0) {
    failure = ERROR() + " Inserting CSHeadB";
    return false;
  }
  for (const CSDETBRecord& line : lines) {
    CLEAR(CSDETB);
    if (!ReserveAutoNumber(CSDETB)) {
      failure = ERROR() + " Autoincrementing CSDetB";
      return false;
    }
    const ULONG detailID = CSDB.DETAILID;
    if (testing)
      MESSAGE("Just added a record while copying sale to different batch|Records=" +
              std::to_string(RECORDS(CSDETB)));
    CSDB = line;
    CSDB.DETAILID = detailID;
    CSDB.HeaderID = copyID;
    ADD(CSDETB);
    if (ERRORCODE() != 0) {
      failure = ERROR() + " Inserting CSDetB";
      return false;
    }
    if (line.RelieveInventory == 1 &&
        !MoveCommittedQuantity(line.ItemID.view(), line.LocationID.view(), line.BinID.view(), lineQuantity(line, 1),
                               failure))
      return false;
  }
  return true;
}

// A line as the recovery compares it: its sale, item and amount.
using LineMark = std::tuple<ULONG, std::string, std::string>;

LineMark markOf(const CSDETBRecord& line) {
  return {line.HeaderID, CLIP(line.ItemID.view()), Decimal(line.AMOUNT).rounded(2).toString()};
}

// The lines of the copy that the sales on file miss; nothing (told) when a
// file could not be read.
std::optional<std::vector<CSDETBRecord>> missingLines(const std::string& copy) {
  std::set<LineMark> present;
  if (ScanFile(CSDETB, [&] { present.insert(markOf(CSDB)); }).failed()) {
    MESSAGE(ERROR() + " Getting CSDetB", "Retrieve Lost Sale Details", Icon::Hand);
    return std::nullopt;
  }
  std::set<ULONG> sales;
  if (ScanFile(CSHEADBALIAS, [&] { sales.insert(CSHA.RECORDID); }).failed()) {
    MESSAGE(ERROR() + " Getting CSHeadB", "Retrieve Lost Sale Details", Icon::Hand);
    return std::nullopt;
  }
  std::vector<CSDETBRecord> missing;
  const CSDETBRecord kept = CSDB;
  const bool read = ScanCopyOfFile(copy, CSDETB, [&] {
    if (sales.contains(CSDB.HeaderID) && !present.contains(markOf(CSDB))) missing.push_back(CSDB);
  });
  CSDB = kept;
  if (!read) {
    MESSAGE(ERROR() + " Reading the sale lines of " + copy, "Retrieve Lost Sale Details", Icon::Hand);
    return std::nullopt;
  }
  return missing;
}

// The missing lines as new lines, all or none; false (told) on failure.
bool insertRecoveredLines(const std::vector<CSDETBRecord>& lines) {
  LOGOUT(LockWait, {&CSDETB});
  std::string failure = ERRORCODE() != 0 ? ERROR() + " Starting the recovery" : std::string();
  for (std::size_t i = 0; failure.empty() && i < lines.size(); ++i) {
    CLEAR(CSDETB);
    if (!ReserveAutoNumber(CSDETB)) {
      failure = ERROR() + " Autoincrementing CSDetB";
      break;
    }
    const ULONG detailID = CSDB.DETAILID;
    CSDB = lines[i];
    CSDB.DETAILID = detailID;
    ADD(CSDETB);
    if (ERRORCODE() != 0) failure = ERROR() + " Inserting CSDetB";
  }
  if (failure.empty()) {
    COMMIT();
    if (ERRORCODE() != 0) failure = ERROR() + " Committing the recovery";
  } else if (InTransaction()) {
    ROLLBACK();
  }
  if (failure.empty()) return true;
  MESSAGE(failure + "|No detail records were recovered.", "Retrieve Lost Sale Details", Icon::Hand);
  return false;
}

}  // namespace BrowseCSBatchSalesInternal

void BrowseCSBatchWindow::retrieveLostLines() {
  using namespace BrowseCSBatchSalesInternal;
  if (refusedReadOnly()) return;
  const std::string copy = (std::filesystem::path(DataFolder()) / "PrePost.db").string();
  if (!std::filesystem::exists(copy)) {
    MESSAGE("System could not find a backup of the detail file to restore from.", "File Not Found", Icon::Asterisk);
    return;
  }
  if (MESSAGE("This process will recover detail records from a previous|backup. You should only proceed if you are "
              "on the line|with an Blenmar representative.",
              "Proceed?", Icon::Question, "&Proceed|&Cancel", 2) != 1)
    return;
  std::optional<std::vector<CSDETBRecord>> missing = missingLines(copy);
  if (!missing || !insertRecoveredLines(*missing)) return;
  MESSAGE("Process Complete, " + std::to_string(missing->size()) + " detail records recovered.", "Done");
  refreshLists();
}

void BrowseCSBatchWindow::deleteSale() {
  using namespace BrowseCSBatchSalesInternal;
  if (refusedReadOnly() || !highlightedSale()) return;
  const CSHEADBRecord sale = CSHB;
  if (MESSAGE("Are you sure you want to delete the highlighted record?", "Confirm Delete", Icon::Question,
              "&Yes|&No") != 1)
    return;
  FilesOpened files({&CSAUTHB, &INMASTER, &INITEM, &INPURCH});
  if (!files.failure.empty()) {
    MESSAGE(files.failure + "|The sale was not deleted.", "Delete Sale", Icon::Hand);
    return;
  }
  if (!reverseSaleCards(sale.RECORDID)) {
    MESSAGE("A card payment of the sale could be neither reversed nor kept for later.|The sale was not deleted.",
            "Delete Sale", Icon::Hand);
    refreshLists();
    return;
  }
  std::string failure;
  if (!DeleteInOneTransaction(saleDeleteFiles, [&](std::vector<IMAGESRecord>&) { deleteSaleRecords(sale.RECORDID); },
                              failure)) {
    MESSAGE(failure + "|The sale was not deleted.", "Delete Sale", Icon::Hand);
    refreshLists();
    return;
  }
  logAction("Deleted Sale #" + CLIP(sale.InvoiceNo.view()) + saleDescription(sale) +
            ", Register: " + std::to_string(sale.BATCHID));
  refreshLists();
}

void BrowseCSBatchWindow::dropSale(int row, bool copying) {
  using namespace BrowseCSBatchSalesInternal;
  if (refusedReadOnly() || !highlightedSale() || row < 1 || row > Registers.Records()) return;
  const CSHEADBRecord sale = CSHB;
  const USHORT target = static_cast<USHORT>(Registers.RowValues(row)[1].toInt64());
  const std::string moved = " sale #" + CLIP(sale.InvoiceNo.view()) + " from register " +
                            std::to_string(sale.BATCHID) + " to register " + std::to_string(target) + ", Sale #" +
                            CLIP(sale.InvoiceNo.view()) + saleDescription(sale);
  if (!copying) {
    CLEAR(CSHEADB);
    CSHB.RECORDID = sale.RECORDID;
    GET(CSHEADB, CSHB.KEYRECORDID);
    if (ERRORCODE() == 0) {
      CSHB.BATCHID = target;
      PUT(CSHEADB);
    }
    if (ERRORCODE() != 0) MESSAGE(ERROR() + " Saving CSHeadB");
    else logAction("Moved" + moved);
  } else {
    bool failed = false;
    const std::vector<CSDETBRecord> lines = saleLines(sale.RECORDID, failed);
    bool gift = false;
    for (const CSDETBRecord& line : lines) gift = gift || isGiftCardLine(line);
    if (failed) {
      MESSAGE(ERROR() + " Getting CSDetB|The sale was not copied.");
    } else if (gift) {
      MESSAGE("A sale with gift card lines cannot be copied: the gift card|was issued or reloaded once, at the "
              "card processor.",
              "Copy Sale", Icon::Exclamation);
    } else {
      FilesOpened files({&INMASTER, &INITEM});
      std::string failure = files.failure;
      if (failure.empty()) {
        LOGOUT(LockWait, {&CSHEADB, &CSDETB, &INMASTER, &INITEM});
        if (ERRORCODE() != 0) failure = ERROR() + " Starting the copy";
      }
      if (failure.empty()) {
        CSHB = sale;
        if (insertCopy(lines, target, RegisterTestingMessagesOn(), failure)) {
          COMMIT();
          if (ERRORCODE() != 0) failure = ERROR() + " Committing the copy";
        } else {
          ROLLBACK();
        }
      }
      if (!failure.empty()) MESSAGE(failure + "|The sale was not copied.", "Copy Sale", Icon::Hand);
      else logAction("Copied" + moved);
    }
  }
  untagAllRegisters();
  refreshLists();
}

}  // namespace kv
