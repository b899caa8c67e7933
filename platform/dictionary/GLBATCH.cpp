/*
 * Binds the ledger's batches to the file "GLBatch"; the key has no AutoNumber, so a new batch must
 * bring its own BATCHID.
 */
#include "platform/dictionary/GLBATCH.h"

namespace kv {

namespace {

RecordLayout glbatchLayout{std::type_identity<GLBATCHRecord>{},
                           KV_RECORD_FIELDS(GLBATCHRecord, BATCHID, DESCRIPTION)};

}  // namespace

KV_DEFINE_FILE(GLBATCH, GLB, GLBATCHRecord, "GLBatch", glbatchLayout)

const Key GLBATCHRecord::KEYBATCHID = GLBATCH.key("KEYBATCHID", KeyFlag::Primary, Asc(&GLBATCHRecord::BATCHID));

}  // namespace kv
