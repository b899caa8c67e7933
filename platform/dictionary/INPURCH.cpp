/*
 * Describes the purchase-layer table and the ways through it: by record number, by serial number
 * with or without the item, and by purchase date within an item. Only the record number is flagged
 * as identifying a row, so the other keys can hold equal entries.
 */
#include "platform/dictionary/INPURCH.h"

namespace kv {

namespace INPURCHInternal {

RecordLayout inpurchLayout{std::type_identity<INPURCHRecord>{},
                           KV_RECORD_FIELDS(INPURCHRecord, RecordID, ItemID, LocationID, BinID, SerialNo, Quantity,
                                            Status, DetailID, PurchaseDate, QuantityPurchased,
                                            QuantityUsed, UnitCost)};

}  // namespace INPURCHInternal

KV_DEFINE_FILE(INPURCH, INPU, INPURCHRecord, "INPurch", INPURCHInternal::inpurchLayout)

const Key INPURCHRecord::KEYRECORDID =
    INPURCH.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&INPURCHRecord::RecordID));
const Key INPURCHRecord::KEYITEMID =
    INPURCH.key("KEYITEMID", KeyFlag::NoCase, Asc(&INPURCHRecord::ItemID), Asc(&INPURCHRecord::SerialNo));
const Key INPURCHRecord::KEYSERIALNO = INPURCH.key("KEYSERIALNO", KeyFlag::NoCase, Asc(&INPURCHRecord::SerialNo));
// Going forward on this key meets a layer bought on 3 March before one bought on 5 April. Layers
// of one day tie, since no RecordID part follows the date.
const Key INPURCHRecord::KEYITEMDATE = INPURCH.key("KEYITEMDATE", KeyFlag::NoCase, Asc(&INPURCHRecord::ItemID),
                                                   Asc(&INPURCHRecord::PurchaseDate));

}  // namespace kv
