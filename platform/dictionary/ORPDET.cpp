/*
 * Makes the printable order lines a keyed file: the field list feeds the file object, and both
 * keys are built from that object.
 */
#include "platform/dictionary/ORPDET.h"

namespace kv {

namespace ORPDETInternal {

RecordLayout orpdetLayout{
    std::type_identity<ORPDETRecord>{},
    KV_RECORD_FIELDS(ORPDETRecord, RecordID, DetailID, OrderID, Type, ItemID, Date, Description, Quantity, UnitPrice,
                     UnitName, Amount, Discount, Taxable, LocationID, BinID, Status, Backorder, SerialID,
                     RelieveInventory, SequenceNo, TextFlag, Subtotal, SuppressPrint, Reserved23, UserID, CostCode,
                     Reserved26, Text)};

}  // namespace ORPDETInternal

KV_DEFINE_FILE(ORPDET, ORPD, ORPDETRecord, "ORPDet", ORPDETInternal::orpdetLayout)

const Key ORPDETRecord::KEYRECORDID =
    ORPDET.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ORPDETRecord::RecordID));
// UserID leads, so one user's copy of an order is a single run of rows. RecordID settles ties: two
// rows with SequenceNo 7 and RecordIDs 41 and 42 read back in that order.
const Key ORPDETRecord::KEYORDERID =
    ORPDET.key("KEYORDERID", KeyFlag::NoCase, Asc(&ORPDETRecord::UserID), Asc(&ORPDETRecord::OrderID),
               Asc(&ORPDETRecord::SequenceNo), Asc(&ORPDETRecord::RecordID));

}  // namespace kv
