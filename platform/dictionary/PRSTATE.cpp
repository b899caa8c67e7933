/*
 * Defines the state file; its one key is the state code, so "tx" and "TX" find the same state and
 * its tax rate.
 */
#include "platform/dictionary/PRSTATE.h"

namespace kv {

namespace {

RecordLayout prstateLayout{std::type_identity<PRSTATERecord>{},
                           KV_RECORD_FIELDS(PRSTATERecord, STATEID, STATENAME, SALESTAXRATE)};

}  // namespace

KV_DEFINE_FILE(PRSTATE, PRS, PRSTATERecord, "PRState", prstateLayout)

const Key PRSTATERecord::KEYSTATEID =
    PRSTATE.key("KEYSTATEID", KeyFlag::Primary | KeyFlag::NoCase, Asc(&PRSTATERecord::STATEID));

}  // namespace kv
