/*
 * Builds the run-time description of the INBIN table in steps that lean on each other: record
 * layout, file, then two keys. Objects in one source file are initialised from top to bottom, so
 * this order has to stay.
 */
#include "platform/dictionary/INBIN.h"

namespace kv {

namespace INBINInternal {

RecordLayout inbinLayout{std::type_identity<INBINRecord>{},
                         KV_RECORD_FIELDS(INBINRecord, LOCATIONID, BINID, Description)};

}  // namespace INBINInternal

KV_DEFINE_FILE(INBIN, INBN, INBINRecord, "INBin", INBINInternal::inbinLayout)

const Key INBINRecord::KEYLOCBIN = INBIN.key("KEYLOCBIN", KeyFlag::Primary | KeyFlag::NoCase,
                                             Asc(&INBINRecord::LOCATIONID), Asc(&INBINRecord::BINID));
// The same area code at two locations gives two equal entries here; only KEYLOCBIN tells them
// apart.
const Key INBINRecord::KEYBINID = INBIN.key("KEYBINID", KeyFlag::NoCase, Asc(&INBINRecord::BINID));

}  // namespace kv
