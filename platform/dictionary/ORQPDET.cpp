/*
 * Binds the printable quote lines to their file. The layout lists the fields, the file definition
 * takes it, and the keys are made from the file object; objects of one source file are initialised
 * in written order, so these definitions must keep theirs.
 */
#include "platform/dictionary/ORQPDET.h"

namespace kv {

namespace ORQPDETInternal {

RecordLayout orqpdetLayout{
    std::type_identity<ORQPDETRecord>{},
    KV_RECORD_FIELDS(ORQPDETRecord, RecordID, DetailID, QuoteID, Type, ItemID, Date, Description, QuoteQuantity,
                     QuoteUnitPrice, QuoteAmount, UnitName, Discount, Taxable, LocationID, BinID, Status, SequenceNo,
                     TextFlag, Reserved19, CostCode, Text, UserID)};

}  // namespace ORQPDETInternal

KV_DEFINE_FILE(ORQPDET, ORQPD, ORQPDETRecord, "ORQPDet", ORQPDETInternal::orqpdetLayout)

const Key ORQPDETRecord::KEYRECORDID =
    ORQPDET.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ORQPDETRecord::RecordID));
// UserID leads, so two users printing quote 12 each find one unbroken run of rows.
const Key ORQPDETRecord::KEYQUOTEID =
    ORQPDET.key("KEYQUOTEID", KeyFlag::NoCase, Asc(&ORQPDETRecord::UserID), Asc(&ORQPDETRecord::QuoteID),
                Asc(&ORQPDETRecord::SequenceNo), Asc(&ORQPDETRecord::RecordID));

}  // namespace kv
