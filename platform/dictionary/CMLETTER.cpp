/*
 * Ties the template record to its stored file "CMLetter" and to two access orders, by number and
 * by title.
 */
#include "platform/dictionary/CMLETTER.h"

namespace kv {

namespace {

RecordLayout cmletterLayout{std::type_identity<CMLETTERRecord>{},
                            KV_RECORD_FIELDS(CMLETTERRecord, LETTERID, Title, TOPMARGIN, LEFTMARGIN, RIGHTMARGIN,
                                             BOTTOMMARGIN, Type, SourceFile, TEXT)};

}  // namespace

KV_DEFINE_FILE(CMLETTER, CML, CMLETTERRecord, "CMLetter", cmletterLayout)

const Key CMLETTERRecord::KEYLETTERID =
    CMLETTER.key("KEYLETTERID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&CMLETTERRecord::LETTERID));
// NoCase sorts "invoice" beside "Invoice"; LETTERID, not the title, identifies a template.
const Key CMLETTERRecord::KEYTITLE = CMLETTER.key("KEYTITLE", KeyFlag::NoCase, Asc(&CMLETTERRecord::Title));

}  // namespace kv
