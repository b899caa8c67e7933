/*
 * Binds the attachments of all kinds of owners to the file "Images", with one key for owners known
 * by number and one for owners known by text.
 */
#include "platform/dictionary/IMAGES.h"

namespace kv {

namespace {

RecordLayout imagesLayout{std::type_identity<IMAGESRecord>{},
                          KV_RECORD_FIELDS(IMAGESRecord, RECORDID, Type, NUMERICID, STRINGID, CAPTION, IMAGETYPE,
                                           FILENAME, FILEDATE, FILETIME, SCALE, PLACEMENT, TEXTPOSITION,
                                           TypedSignature, SignatureText, SignatureFont1, SignatureFont2,
                                           SignatureFontSize, SignatureFontColor, SignatureFontStyle)};

}  // namespace

KV_DEFINE_FILE(IMAGES, IMG, IMAGESRecord, "Images", imagesLayout)

const Key IMAGESRecord::KEYRECORDID =
    IMAGES.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&IMAGESRecord::RECORDID));
// Type comes first because numbers repeat between kinds: customer 7 and e-mail 7 are different
// owners.
const Key IMAGESRecord::KEYTYPENUMERICID =
    IMAGES.key("KEYTYPENUMERICID", KeyFlag::NoCase, Asc(&IMAGESRecord::Type), Asc(&IMAGESRecord::NUMERICID));
// Numeric owners leave STRINGID blank, so within a kind their rows all share one value here; find
// those by NUMERICID instead.
const Key IMAGESRecord::KEYTYPESTRINGID =
    IMAGES.key("KEYTYPESTRINGID", KeyFlag::NoCase, Asc(&IMAGESRecord::Type), Asc(&IMAGESRecord::STRINGID));

}  // namespace kv
