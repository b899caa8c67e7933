/*
 * Binds the posted groups to the file "GLTGrpP", found by group number.
 */
#include "platform/dictionary/GLTGRPP.h"

namespace kv {

namespace {

// Reserved fields are listed to hold the places: 19 bytes put Date at 19, and 25 more after it put
// RefundCheck at 48, as in GLTRANSGROUP.
RecordLayout gltgrppLayout{
    std::type_identity<GLTGRPPRecord>{},
    KV_RECORD_FIELDS(GLTGRPPRecord, Reserved1, Date, Reserved3, RefundCheck, CheckNumber, CheckAmount, Reserved7,
                     CustomerID, Reserved9, ReceiptNumber, GroupID, FiscalPeriod)};

}  // namespace

KV_DEFINE_FILE(GLTGRPP, GLTP, GLTGRPPRecord, "GLTGrpP", gltgrppLayout)

const Key GLTGRPPRecord::KEYGROUPID = GLTGRPP.key("KEYGROUPID", 0, Asc(&GLTGRPPRecord::GroupID));

}  // namespace kv
