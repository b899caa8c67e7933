/*
 * Ties the record struct to the table "APBatch" in dependency order: the file object takes the
 * layout, and the key is made from the file object.
 */
#include "platform/dictionary/APBATCH.h"

namespace kv {

namespace APBATCHInternal {

RecordLayout apbatchLayout{std::type_identity<APBATCHRecord>{},
                           KV_RECORD_FIELDS(APBATCHRecord, BATCHID, DESCRIPTION)};

}  // namespace APBATCHInternal

KV_DEFINE_FILE(APBATCH, APB, APBATCHRecord, "APBatch", APBATCHInternal::apbatchLayout)

const Key APBATCHRecord::KEYBATCHID =
    APBATCH.key("KEYBATCHID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&APBATCHRecord::BATCHID));

}  // namespace kv
