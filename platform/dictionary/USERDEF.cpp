/*
 * Ties the record struct to its data file: the layout feeds the file definition, and the key is
 * built from that file object, so the order matters.
 */
#include "platform/dictionary/USERDEF.h"

namespace kv {

namespace {

RecordLayout userdefLayout{std::type_identity<USERDEFRecord>{},
                           KV_RECORD_FIELDS(USERDEFRecord, Reserved1, File, U1, U2, U3, U4, U5, U6, U7, U8, U9, U10,
                                            U11, U12, U13, U14, U15)};

}  // namespace

KV_DEFINE_FILE(USERDEF, USD, USERDEFRecord, "UserDef", userdefLayout)

const Key USERDEFRecord::KEYFILE =
    USERDEF.key("KEYFILE", KeyFlag::Primary | KeyFlag::NoCase, Asc(&USERDEFRecord::File));

}  // namespace kv
