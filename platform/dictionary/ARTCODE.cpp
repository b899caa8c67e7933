/*
 * Defines the sales-tax code table, whose primary key is the code itself and not a number, so
 * codes that differ only in letter case count as the same code.
 */
#include "platform/dictionary/ARTCODE.h"

namespace kv {

namespace {

RecordLayout artcodeLayout{std::type_identity<ARTCODERecord>{},
                           KV_RECORD_FIELDS(ARTCODERecord, TAXCODE, DESCRIPTION, Reserved3, TOTALRATE, STATEID, LOCAL1,
                                            LOCAL2, LOCAL3, LOCAL4, CompanyTaxFlag)};

}  // namespace

KV_DEFINE_FILE(ARTCODE, ART, ARTCODERecord, "ARTCode", artcodeLayout)

const Key ARTCODERecord::KEYTAXCODE =
    ARTCODE.key("KEYTAXCODE", KeyFlag::Primary | KeyFlag::NoCase, Asc(&ARTCODERecord::TAXCODE));

}  // namespace kv
