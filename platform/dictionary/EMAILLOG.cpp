/*
 * Binds the log of sent messages to the file "EmailLog" and gives it two orders, by number and by
 * sender and time.
 */
#include "platform/dictionary/EMAILLOG.h"

namespace kv {

namespace EMAILLOGInternal {

RecordLayout emaillogLayout{std::type_identity<EMAILLOGRecord>{},
                            KV_RECORD_FIELDS(EMAILLOGRecord, RecordID, UserID, From, To, CC, Subject, Date, Time,
                                             Attachments, Body)};

}  // namespace EMAILLOGInternal

KV_DEFINE_FILE(EMAILLOG, EML, EMAILLOGRecord, "EmailLog", EMAILLOGInternal::emaillogLayout)

const Key EMAILLOGRecord::KEYRECORDID =
    EMAILLOG.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&EMAILLOGRecord::RecordID));
// Date and Time follow UserID, so one user's messages lie together, oldest first; NoCase puts
// "ADM" and "adm" under the same user.
const Key EMAILLOGRecord::KEYUSERDATE =
    EMAILLOG.key("KEYUSERDATE", KeyFlag::NoCase, Asc(&EMAILLOGRecord::UserID), Asc(&EMAILLOGRecord::Date),
                 Asc(&EMAILLOGRecord::Time));

}  // namespace kv
