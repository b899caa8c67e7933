/*
 * Binds the control record to the stored file "Control" and gives it one self-numbering key; the
 * layout comes first because the file object takes it.
 */
#include "platform/dictionary/CONTROL.h"

namespace kv {

namespace CONTROLInternal {

RecordLayout controlLayout{std::type_identity<CONTROLRecord>{},
                           KV_RECORD_FIELDS(CONTROLRecord, RecordID, Reserved2, PasswordSalt, PasswordHash)};

}  // namespace CONTROLInternal

KV_DEFINE_FILE(CONTROL, CTRL, CONTROLRecord, "Control", CONTROLInternal::controlLayout)

const Key CONTROLRecord::KEYRECORDID =
    CONTROL.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&CONTROLRecord::RecordID));

}  // namespace kv
