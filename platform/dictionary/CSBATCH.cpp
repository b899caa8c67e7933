/*
 * Defines the cash register file with one primary key. BatchID is not marked AutoNumber, so
 * whoever adds a register must choose a free number from 1 to 99.
 */
#include "platform/dictionary/CSBATCH.h"

namespace kv {

namespace CSBATCHInternal {

RecordLayout csbatchLayout{std::type_identity<CSBATCHRecord>{},
                           KV_RECORD_FIELDS(CSBATCHRecord, BatchID, Reserved2, UserID, Description, Secure, INUSE,
                                            PROOFED, DATELASTPOSTING, FLOATAMOUNT, CardSequence)};

}  // namespace CSBATCHInternal

KV_DEFINE_FILE(CSBATCH, CSB, CSBATCHRecord, "CSBatch", CSBATCHInternal::csbatchLayout)

const Key CSBATCHRecord::KEYBATCHID = CSBATCH.key("KEYBATCHID", KeyFlag::Primary, Asc(&CSBATCHRecord::BatchID));

}  // namespace kv
