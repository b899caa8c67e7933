/*
 * Defines the file of format list rows and its two keys, one by row number and one that groups the
 * rows by format.
 */
#include "platform/dictionary/LIMLIST.h"

namespace kv {

namespace {

RecordLayout limlistLayout{std::type_identity<LIMLISTRecord>{},
                           KV_RECORD_FIELDS(LIMLISTRecord, RecordID, Source, LimitID, ListName, NumericValue,
                                            FieldName, TextValue)};

}  // namespace

KV_DEFINE_FILE(LIMLIST, LL, LIMLISTRecord, "LimList", limlistLayout)

const Key LIMLISTRecord::KEYRECORDID =
    LIMLIST.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&LIMLISTRecord::RecordID));
// Source comes before LimitID because the number alone identifies a format only within its own
// source file.
const Key LIMLISTRecord::KEYLIMIT =
    LIMLIST.key("KEYLIMIT", KeyFlag::NoCase, Asc(&LIMLISTRecord::Source), Asc(&LIMLISTRecord::LimitID),
                Asc(&LIMLISTRecord::ListName), Asc(&LIMLISTRecord::RecordID));

}  // namespace kv
