/*
 * Defines the customer equivalency file, keyed by row number and by import source.
 */
#include "platform/dictionary/PRTIMX.h"

namespace kv {

namespace {

RecordLayout prtimxLayout{std::type_identity<PRTIMXRecord>{},
                          KV_RECORD_FIELDS(PRTIMXRecord, RECORDID, PRLIMITID, ImportCode, TYPE)};

}  // namespace

KV_DEFINE_FILE(PRTIMX, PRTX, PRTIMXRecord, "PRTimX", prtimxLayout)

const Key PRTIMXRecord::KEYRECORDID =
    PRTIMX.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&PRTIMXRecord::RECORDID));
// ImportCode is text, so "10" sorts before "9", and without NoCase its letter case counts.
const Key PRTIMXRecord::KEYPRLIMITID =
    PRTIMX.key("KEYPRLIMITID", 0, Asc(&PRTIMXRecord::PRLIMITID), Asc(&PRTIMXRecord::ImportCode));

}  // namespace kv
