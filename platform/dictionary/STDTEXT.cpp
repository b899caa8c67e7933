/*
 * Defines the standard text file, where the text's name is the primary key and "Terms" and "TERMS"
 * are one name.
 */
#include "platform/dictionary/STDTEXT.h"

namespace kv {

namespace {

RecordLayout stdtextLayout{std::type_identity<STDTEXTRecord>{}, KV_RECORD_FIELDS(STDTEXTRecord, TEXTID, TEXT)};

}  // namespace

KV_DEFINE_FILE(STDTEXT, STX, STDTEXTRecord, "StdText", stdtextLayout)

const Key STDTEXTRecord::KEYTEXTID =
    STDTEXT.key("KEYTEXTID", KeyFlag::Primary | KeyFlag::NoCase, Asc(&STDTEXTRecord::TEXTID));

}  // namespace kv
