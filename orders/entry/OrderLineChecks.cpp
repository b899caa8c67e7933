/*
 * Looks up an item's own cost in its purchase layers and checks a line's cost code against the
 * company's list. Both functions open their file themselves, close it again once it was opened,
 * and work through the shared buffers INPU and JCD, whose contents they replace.
 */
#include "orders/entry/OrderLineChecks.h"

#include <string>

#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/dictionary/JCCODE.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace OrderLineChecksInternal {

bool hasStockLeft() { return Decimal(INPU.QuantityUsed) < Decimal(INPU.QuantityPurchased); }

}  // namespace OrderLineChecksInternal

std::optional<ItemLayerCost> OurItemCost(std::string_view itemID, std::string_view costingMethod) {
  using namespace OrderLineChecksInternal;
  if (itemID.empty()) return std::nullopt;
  const bool oldestFirst = costingMethod == "F";
  if (INPURCH.access().Open() != Level::Benign) return std::nullopt;
  std::optional<ItemLayerCost> cost;
  CLEAR(INPURCH);
  INPU.ItemID = itemID;
  // The start lies beyond the item's layers on the side the walk begins: the highest date when
  // going back from the newest, the cleared date 0 when going forward from the oldest.
  if (!oldestFirst) INPU.PurchaseDate = 0x7fffffff;
  SET(INPURCHRecord::KEYITEMDATE, INPURCHRecord::KEYITEMDATE);
  for (oldestFirst ? NEXT(INPURCH) : PREVIOUS(INPURCH); ERRORCODE() == ErrorCode::NoError;
       oldestFirst ? NEXT(INPURCH) : PREVIOUS(INPURCH)) {
    if (UPPER(INPU.ItemID.clip()) != UPPER(CLIP(itemID))) break;
    if (!hasStockLeft()) continue;
    cost = ItemLayerCost{Decimal(INPU.UnitCost), INPU.PurchaseDate};
    break;
  }
  INPURCH.access().Close();
  return cost;
}

bool ValidLineCostCode(std::string_view costCode, std::size_t codeLength) {
  const std::string code = CLIP(costCode);
  if (code.empty()) return true;
  // The type letter stands right after the code: with a codeLength of 6 at least 7 characters are
  // needed and the letter is the seventh.
  if (code.size() <= codeLength) return false;
  if (std::string_view("LMSEGB").find(code[codeLength]) == std::string_view::npos) return false;
  if (JCCODE.access().Open() != Level::Benign) return false;
  CLEAR(JCCODE);
  JCD.CostCode = code.substr(0, codeLength);
  const bool found = ACCESS::JCCODE.TryFetch(JCD.KEYCOSTCODE) == Level::Benign;
  JCCODE.access().Close();
  return found;
}

}  // namespace kv
