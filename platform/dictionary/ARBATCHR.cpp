/*
 * Binds the receipt batch record to its stored file "ARBatchR", whose one key both identifies a
 * batch and supplies the next number.
 */
#include "platform/dictionary/ARBATCHR.h"

namespace kv {

namespace {

// The Reserved fields are listed with the others, in the struct's order, so that the layout covers
// the whole record.
RecordLayout arbatchrLayout{std::type_identity<ARBATCHRRecord>{},
                            KV_RECORD_FIELDS(ARBATCHRRecord, BATCHID, Reserved2, UserID, Description, SECURE, InUseBy,
                                             Reserved7, Reserved8, Reserved9, DATELASTPOSTING, Reserved11,
                                             DefaultAccount, Reserved13, REINSERT, AUTODISTRIBUTE,
                                             DEFAULTTOPROGRESSBILLING)};

}  // namespace

KV_DEFINE_FILE(ARBATCHR, ARBR, ARBATCHRRecord, "ARBatchR", arbatchrLayout)

const Key ARBATCHRRecord::KEYBATCHID =
    ARBATCHR.key("KEYBATCHID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ARBATCHRRecord::BATCHID));

}  // namespace kv
