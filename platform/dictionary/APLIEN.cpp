/*
 * Builds the layout, the file object over "APLien" and its keys, each from the one before, so
 * their order must stay.
 */
#include "platform/dictionary/APLIEN.h"

namespace kv {

namespace {

// Filler numbers here are field positions, not bytes: Reserved9 stands for fields 9 to 15, which
// makes DATESENT field 16.
RecordLayout aplienLayout{
    std::type_identity<APLIENRecord>{},
    KV_RECORD_FIELDS(APLIENRecord, RECORDID, Reserved2, CUSTOMERID, CheckNumber, AMOUNT, CheckDate, CUTOFFDATE, JobID,
                     Reserved9, DATESENT, Reserved17, DATESIGNED, SignerName, SignerTitle, Reserved21, SignatureID,
                     PRINTTYPE, NOTARY, Reserved25, Comments)};

}  // namespace

KV_DEFINE_FILE(APLIEN, APLW, APLIENRecord, "APLien", aplienLayout)

const Key APLIENRecord::KEYRECORDID =
    APLIEN.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&APLIENRecord::RECORDID));
const Key APLIENRecord::KEYCUSTOMERID = APLIEN.key("KEYCUSTOMERID", 0, Asc(&APLIENRecord::CUSTOMERID));

}  // namespace kv
