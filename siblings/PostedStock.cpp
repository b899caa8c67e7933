/*
 * Takes one sold line out of stock in a fixed order: the location's record, the item's record,
 * then the serial units the line held. The steps work through shared record buffers, so each
 * record is cleared, keyed, read, changed and written in turn. A failed step throws and leaves
 * earlier writes for the caller's transaction to undo.
 */
#include "siblings/PostedStock.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/data/Scan.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Strings.h"
#include "siblings/PostingCopy.h"

namespace kv {

namespace PostedStockInternal {

// The quantities of a stock record less what was sold.
template <class Record>
void takeOut(Record& record, const SoldStock& sold) {
  record.QuantityOnHand = Decimal(record.QuantityOnHand) - sold.quantity;
  if (sold.releasesCommitment) record.QuantityCommitted = Decimal(record.QuantityCommitted) - sold.quantity;
}

// The units of the item that the line holds are used up and held no more.
void sellSerialUnits(const SoldStock& sold) {
  std::vector<std::int64_t> held;
  CLEAR(INPURCH);
  INPU.ItemID = std::string(sold.item);
  // The scan only gathers positions; the units are changed after it ends, because reading and
  // writing them reuses the INPURCH buffer.
  ScanResult scan = ScanMatching(INPU.KEYITEMID, 1, [&] {
    if (CLIP(INPU.Status.view()) == sold.holdLetter && INPU.DetailID == sold.line && Decimal(INPU.Quantity) == Decimal(1))
      held.push_back(POSITION(INPURCH));
  });
  if (scan.failed()) CheckPostingStep("Getting INPurch");
  for (std::int64_t position : held) {
    GET(INPURCH, position);
    CheckPostingStep("Getting INPurch");
    // Must come before Quantity is cleared: used 0 and held 1 become used 1 and held 0.
    INPU.QuantityUsed = Decimal(INPU.QuantityUsed) + Decimal(INPU.Quantity);
    INPU.Quantity = Decimal();
    INPU.Status = "";
    INPU.DetailID = 0;
    PUT(INPURCH);
    CheckPostingStep("Saving INPurch");
  }
}

}  // namespace PostedStockInternal

void TakeSoldStock(const SoldStock& sold) {
  using namespace PostedStockInternal;
  if (sold.quantity.isZero()) return;
  CLEAR(INITEM);
  INI.ItemID = std::string(sold.item);
  INI.LocationID = std::string(sold.location);
  INI.BinID = std::string(sold.area);
  GET(INITEM, INI.KEYITEMLOCBIN);
  // Only a missing record is passed over; another error throws in the check below.
  if (ERRORCODE() != ErrorCode::RecordNotFound) {
    CheckPostingStep("Getting INItem");
    takeOut(INI, sold);
    PUT(INITEM);
    CheckPostingStep("Saving INItem");
  }
  CLEAR(INMASTER);
  INM.ItemID = std::string(sold.item);
  GET(INMASTER, INM.KEYITEMID);
  // Leaving here also skips the serial units.
  if (ERRORCODE() == ErrorCode::RecordNotFound) return;
  CheckPostingStep("Getting INMaster");
  takeOut(INM, sold);
  INM.ModifyDate = TODAY();
  INM.ModifyTime = CLOCK();
  const bool serialised = INM.Serialized == 1 && INM.NonStock == 0;
  PUT(INMASTER);
  CheckPostingStep("Saving INMaster");
  if (serialised && sold.releasesCommitment && sold.line != 0) sellSerialUnits(sold);
}

}  // namespace kv
