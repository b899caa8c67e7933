/*
 * Ties the log record to its data file, with a key that sorts by Date first and by Time within one
 * date.
 */
#include "platform/dictionary/USERLOG.h"

namespace kv {

namespace {

RecordLayout userlogLayout{std::type_identity<USERLOGRecord>{},
                           KV_RECORD_FIELDS(USERLOGRecord, UserID, Date, Time, Title, Action)};

}  // namespace

KV_DEFINE_FILE(USERLOG, USL, USERLOGRecord, "UserLog", userlogLayout)

const Key USERLOGRecord::KEYDATETIME =
    USERLOG.key("KEYDATETIME", 0, Asc(&USERLOGRecord::Date), Asc(&USERLOGRecord::Time));

}  // namespace kv
