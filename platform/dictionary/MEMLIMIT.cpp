/*
 * Sets up the favourites table for use: the record's field list, the file object built on it, and
 * one self-numbering primary key.
 */
#include "platform/dictionary/MEMLIMIT.h"

namespace kv {

namespace {

RecordLayout memlimitLayout{std::type_identity<MEMLIMITRecord>{},
                            KV_RECORD_FIELDS(MEMLIMITRecord, RecordID, LimitID, UserID, Source, ReportName, Title)};

}  // namespace

KV_DEFINE_FILE(MEMLIMIT, ML, MEMLIMITRecord, "MemLimit", memlimitLayout)

const Key MEMLIMITRecord::KEYRECORDID =
    MEMLIMIT.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&MEMLIMITRecord::RecordID));

}  // namespace kv
