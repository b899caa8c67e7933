#include "siblings/PostedStock.h"

#include <string>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/runtime/DateTime.h"
#include "siblings/PostingCopy.h"

namespace kv {

namespace PostedStockInternal {

// The quantities of a stock record less what was sold.
template <class Record>
void takeOut(Record& record, const SoldStock& sold) {
  record.QuantityOnHand = Decimal(record.QuantityOnHand) - sold.quantity;
  if (sold.releasesCommitment) record.QuantityCommitted = Decimal(record.QuantityCommitted) - sold.quantity;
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
  if (ERRORCODE() != ErrorCode::RecordNotFound) {
    CheckPostingStep("Getting INItem");
    takeOut(INI, sold);
    PUT(INITEM);
    CheckPostingStep("Saving INItem");
  }
  CLEAR(INMASTER);
  INM.ItemID = std::string(sold.item);
  GET(INMASTER, INM.KEYITEMID);
  if (ERRORCODE() == ErrorCode::RecordNotFound) return;
  CheckPostingStep("Getting INMaster");
  takeOut(INM, sold);
  INM.ModifyDate = TODAY();
  INM.ModifyTime = CLOCK();
  PUT(INMASTER);
  CheckPostingStep("Saving INMaster");
}

}  // namespace kv
